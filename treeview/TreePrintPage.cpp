/*
 * Lays out and draws the printed pages of the trees from a start up to an end. A TreePrintJob
 * records in m_starts where each known page begins, as a tree and a byte offset into its body.
 * PaginateTo runs pages without drawing until the asked page is known, and PrintPage then reruns
 * that page from its recorded start with drawing on. A page pass takes the header, then either
 * titles with line art or, in bunsho mode, titles with body text in columns, then the footer.
 * Lines break at Shift-JIS character boundaries under the shared kinsoku settings.
 */
#include "treeview/TreePrintPage.h"

#include <algorithm>
#include <cstring>

#include "app/CKinsokuSettings.h"
#include "foundation/TabbedText.h"
#include "model/ATREE.h"
#include "platform/base/LeadByte.h"
#include "platform/base/TimeFormat.h"

namespace {

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
// Only ASCII digits and letters count, whatever the locale, unlike the standard isalnum.
bool IsAlnum(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The start of the character that ends just before offset.
int PrevCharStart(const char* text, int offset) {
  // Walks forward from the start, because a Shift-JIS trail byte cannot be told from a lead byte
  // going backward; with a two-byte character at 0 and a one-byte one at 2, offset 3 gives 2.
  int i = 0;
  int prev = 0;
  while (i < offset) {
    prev = i;
    i += SjisCharLength(text, i, offset);
  }
  return prev;
}

// A title wrapped at its last blank before the edge, as a word-breaking text box does; the
// lines' starts and lengths.
std::vector<std::pair<int, int>> WrapTitle(TreePrintCanvas& canvas, const CString& title, int width) {
  std::vector<std::pair<int, int>> lines;
  const char* s = title.GetString();
  const int length = title.GetLength();
  int pos = 0;
  // The do-while gives an empty title one line of its own, so it still takes a line's height.
  do {
    const int rest = length - pos;
    int piece = FittingPrefix(canvas, s + pos, rest, width, 0);
    // When the rest does not fit, the line is cut at the last space inside the fitting prefix. For
    // "ab cd" with 4 bytes fitting, piece 4 becomes 2, the line is (0, 2) and the next starts at 3
    // once the space is skipped.
    if (piece < rest) {
      int lastBlank = 0;
      for (int i = 0; i < piece; i += SjisCharLength(s + pos, i, rest))
        if (s[pos + i] == ' ') lastBlank = i;
      if (lastBlank > 0) piece = lastBlank;
      // A first character wider than the width still gets a line of its own, so pos always
      // advances.
      if (piece == 0) piece = SjisCharLength(s + pos, 0, rest);
    }
    lines.emplace_back(pos, piece);
    pos += piece;
    while (pos < length && s[pos] == ' ') ++pos;
  } while (pos < length);
  return lines;
}

}  // namespace

// The page number replaces &p before the text goes to FormatTimeText with now; page 3 turns "p.&p"
// into "p.3".
CString ExpandHeaderText(const char* text, int page, const std::tm& now) {
  CString expanded(text);
  CString number;
  number.Format("%d", page);
  expanded.Replace("&p", number);
  return FormatTimeText(now, expanded);
}

// Returns how many bytes of text go on one line of the given width, at least one character. For
// "hello world" with 8 bytes fitting, pos 8 falls inside "world", word wrap backs it off to 6, and
// "hello " is the line. A word that starts the line is cut where it stands. Then a character that
// may not begin a line is pulled onto this one past the edge. Otherwise a character that may not
// end a line is pushed to the next, unless that would empty it.
int BreakPrintLine(TreePrintCanvas& canvas, const char* text, int length, int width, int tabWidth) {
  const int fit = FittingPrefix(canvas, text, length, width, tabWidth);
  if (fit >= length) return length;
  int pos = fit > 0 ? fit : SjisCharLength(text, 0, length);
  const CKinsokuSettings& kinsoku = GetKinsokuSettings();
  const CString line(text, length);
  if (kinsoku.m_nWordWrap && pos > 0 && IsAlnum(text[pos]) && IsAlnum(text[pos - 1])) {
    int run = pos;
    while (run > 0 && IsAlnum(text[run - 1])) --run;
    if (run > 0) pos = run;
  }
  if (kinsoku.m_bKinFirst && pos < length && !kinsoku.CanBeginLine(line, pos)) {
    pos += SjisCharLength(text, pos, length);  // hangs beyond the edge
  } else if (kinsoku.m_bKinLast && pos > 0 && !kinsoku.CanEndLine(line, pos)) {
    const int prev = PrevCharStart(text, pos);
    if (prev > 0) pos = prev;
  }
  return pos;
}

TreePrintJob::TreePrintJob(const ATREE& model, int start, int end, TreePrintSettings settings)
    : m_model(model), m_nStart(start), m_nEnd(end), m_settings(std::move(settings)) {
  // Columns are held to 1..10; the first page starts at the start tree, offset 0, and an empty
  // range is complete at once.
  m_settings.columns = std::clamp(m_settings.columns, 1, 10);
  m_starts.push_back({start, 0});
  m_bComplete = start >= end;
}

BOOL TreePrintJob::PaginateTo(TreePrintCanvas& canvas, const RECT& page, int pageNumber) {
  const std::tm none{};
  // Each unknown page up to pageNumber is laid out without drawing, so the header time passed is
  // only carried along. FALSE comes when the trees run out first.
  while (GetKnownPages() < pageNumber) {
    if (m_bComplete) return FALSE;
    RunPage(canvas, page, GetKnownPages(), false, none);
  }
  // A page number of 0 or below is refused, though no layout ran.
  return pageNumber >= 1;
}

BOOL TreePrintJob::PrintPage(TreePrintCanvas& canvas, const RECT& page, int pageNumber, const std::tm& now) {
  if (!PaginateTo(canvas, page, pageNumber)) return FALSE;
  RunPage(canvas, page, pageNumber, true, now);
  return TRUE;
}

void TreePrintJob::RunPage(TreePrintCanvas& canvas, RECT rect, int pageNumber, bool draw, const std::tm& now) {
  // Each run restarts from the page's recorded start, so a drawn page breaks where its layout pass
  // broke for the same canvas measures.
  m_nCurItem = m_starts[static_cast<size_t>(pageNumber - 1)].item;
  m_nCurOffset = m_starts[static_cast<size_t>(pageNumber - 1)].offset;
  PrintHeader(canvas, rect, pageNumber, draw, now);
  if (m_settings.bunsho)
    PrintColumns(canvas, rect, draw);
  else
    PrintTitles(canvas, rect, draw);
  PrintFooter(canvas, rect, pageNumber, draw, now);
  // Only a run of the newest known page extends m_starts. The next page starts where the body pass
  // left m_nCurItem and m_nCurOffset, so a page can begin in the middle of a body.
  if (pageNumber == GetKnownPages()) {
    ++m_nLaidOut;
    if (m_nCurItem < m_nEnd)
      m_starts.push_back({m_nCurItem, m_nCurOffset});
    else
      m_bComplete = TRUE;
  }
}

// Shrinks rect to the body area even when draw is off, so layout and printing see the same area.
// The top drops by one and a half header lines even without header text, and the bottom rises by
// two footer lines when any footer part is on.
void TreePrintJob::PrintHeader(TreePrintCanvas& canvas, RECT& rect, int pageNumber, bool draw, const std::tm& now) {
  canvas.SelectFont(kPrintFontHeader, m_settings.colours[kPrintFontHeader]);
  const int h = canvas.FontHeight();
  const int width = rect.right - rect.left;
  if (draw && !m_settings.header.IsEmpty()) {
    const CString text = ExpandHeaderText(m_settings.header, pageNumber, now);
    const int tabWidth = 8 * canvas.CharWidth(" ", 1);
    const int textWidth = TabbedTextWidth(canvas, text, text.GetLength(), tabWidth);
    DrawTabbed(canvas, text, text.GetLength(), rect.left + (width - textWidth) / 2, rect.top, tabWidth);
  }
  // Page setting 1 puts the number at the top right, padded to three places, as in "Page -  3";
  // setting 2 puts it in the footer instead.
  if (draw && m_settings.page == 1) {
    CString number;
    number.Format("Page -%3d", pageNumber);
    canvas.DrawChars(number, number.GetLength(), rect.right - TabbedTextWidth(canvas, number, number.GetLength(), 0),
                     rect.top);
  }
  rect.top += h + h / 2;
  if (draw && m_settings.headerLine) canvas.DrawLine(rect.left, rect.top - h / 2, rect.right, rect.top - h / 2);
  if (!m_settings.footer.IsEmpty() || m_settings.page == 2 || m_settings.footerLine) {
    canvas.SelectFont(kPrintFontFooter, m_settings.colours[kPrintFontFooter]);
    rect.bottom -= 2 * canvas.FontHeight();
  }
}

void TreePrintJob::PrintFooter(TreePrintCanvas& canvas, const RECT& rect, int pageNumber, bool draw,
                               const std::tm& now) {
  if (!draw) return;
  canvas.SelectFont(kPrintFontFooter, m_settings.colours[kPrintFontFooter]);
  const int h = canvas.FontHeight();
  // The footer sits one footer line below the body's bottom, inside the two lines the header pass
  // took off.
  const int top = rect.bottom + h;
  if (!m_settings.footer.IsEmpty()) {
    const CString text = ExpandHeaderText(m_settings.footer, pageNumber, now);
    DrawTabbed(canvas, text, text.GetLength(), rect.left, top, 8 * canvas.CharWidth(" ", 1));
  }
  if (m_settings.page == 2) {
    CString number;
    number.Format("- %d -", pageNumber);
    const int width = TabbedTextWidth(canvas, number, number.GetLength(), 0);
    canvas.DrawChars(number, number.GetLength(), rect.left + (rect.right - rect.left - width) / 2, top);
  }
  if (m_settings.footerLine) canvas.DrawLine(rect.left, rect.bottom, rect.right, rect.bottom);
}

void TreePrintJob::SelectItemFont(TreePrintCanvas& canvas, int item) {
  // The font is the tree's level, relative to the first tree when fontRel is on, clamped to
  // 0..kPrintFontLevel6; level 3 under a start at level 1 gives font 2. With treeColor on and
  // m_nIdDigit set, m_nIdHigh replaces the colour.
  int level = m_model.GetLevel(item);
  if (m_settings.fontRel) level -= m_model.GetLevel(m_nStart);
  const int font = std::clamp(level, 0, static_cast<int>(kPrintFontLevel6));
  COLORREF colour = m_settings.colours[font];
  const CDirData* data = m_model.GetDirData(item);
  if (m_settings.treeColor && data->m_nIdDigit) colour = static_cast<COLORREF>(data->m_nIdHigh);
  canvas.SelectFont(font, colour);
}

void TreePrintJob::PrintTitles(TreePrintCanvas& canvas, const RECT& rect, bool draw) {
  canvas.SelectFont(2, m_settings.colours[2]);
  // The width unit is twice font 2's average character width, taken before any tree's font, so
  // indents do not vary with each tree's font.
  const int u = 2 * canvas.AveCharWidth();
  int y = rect.top;
  bool first = true;
  while (m_nCurItem < m_nEnd) {
    const int item = m_nCurItem;
    SelectItemFont(canvas, item);
    const int fh = canvas.FontHeight();
    const int gap = m_settings.lineHeight == -1 ? fh / 2 : m_settings.lineHeight;
    const int rowIndex = m_model.GetRows().GetRowIndex(item);
    const CTreeData* row = rowIndex >= 0 ? m_model.GetRows().GetTreeData(rowIndex) : nullptr;
    // The title comes from the tree's shown row, line-art prefix included, when it has one;
    // otherwise it is the bare name.
    const CString rowText = row ? row->GetTitle() : m_model.GetName(item);
    // The line-art prefix, two bytes a piece.
    const char* s = rowText.GetString();
    int prefix = 0;
    std::vector<char> pieces;
    // Two-byte pieces are read while they match a line-art glyph or two spaces; the first other
    // pair ends the prefix.
    while (prefix + 1 < rowText.GetLength()) {
      const char* p = s + prefix;
      char kind = 0;
      if (std::strncmp(p, "┃", 2) == 0) kind = '|';
      else if (std::strncmp(p, "┣", 2) == 0) kind = '+';
      else if (std::strncmp(p, "┗", 2) == 0) kind = 'L';
      else if (std::strncmp(p, "━", 2) == 0) kind = '-';
      else if (p[0] == ' ' && p[1] == ' ') kind = ' ';
      if (!kind) break;
      pieces.push_back(kind);
      prefix += 2;
    }
    CString title = rowText.Mid(prefix);
    if (m_settings.showNumbers && row) title = row->GetNumber(m_model.GetShoStr()) + title;
    const int level = m_model.GetLevel(item) - m_model.GetLevel(m_nStart);
    // Chapter display indents by half a unit per prefix piece and draws no line art. Otherwise the
    // indent is half a unit plus two units per level below the first tree.
    int x = m_settings.chapterDisplay ? rect.left + static_cast<int>(pieces.size()) * u / 2
                                      : rect.left + u / 2 + 2 * u * std::max(level, 0);
    const bool checked = m_settings.checkPrint && (m_model.GetDirData(item)->m_nStatus & 1);
    int checkWidth = 0;
    if (checked) checkWidth = CheckWidth(canvas);
    const auto lines = WrapTitle(canvas, title, std::max(1, static_cast<int>(rect.right - x - checkWidth)));
    // Height is the wrapped lines plus the gap, which is half a line when lineHeight is -1.
    const int height = static_cast<int>(lines.size()) * fh + gap;
    // A title taller than the page still goes on a page of its own, cut at its bottom.
    if (!first && y + height > rect.bottom) break;
    if (draw) {
      // Each piece fills a u-wide cell from the page's left edge and spans the full height, gap
      // included, so its vertical strokes meet those of the next title.
      if (!m_settings.chapterDisplay) {
        const int bottom = y + height;
        const int middle = (y + bottom) / 2;
        const int pieceLeft = rect.left;
        for (size_t k = 0; k < pieces.size(); ++k) {
          const int left = pieceLeft + static_cast<int>(k) * u;
          const int centre = left + u / 2;
          switch (pieces[k]) {
            case '|': canvas.DrawLine(centre, y, centre, bottom); break;
            case '+':
              canvas.DrawLine(centre, y, centre, bottom);
              canvas.DrawLine(centre, middle, left + u, middle);
              break;
            case 'L':
              canvas.DrawLine(centre, y, centre, middle);
              canvas.DrawLine(centre, middle, left + u, middle);
              break;
            case '-': canvas.DrawLine(left, middle, left + u, middle); break;
            default: break;
          }
        }
      }
      if (checked) {
        if (m_settings.checkBmp)
          canvas.DrawCheckBitmap(x, y, 16);
        else
          canvas.DrawChars(m_settings.checkText, m_settings.checkText.GetLength(), x, y);
      }
      for (size_t i = 0; i < lines.size(); ++i)
        canvas.DrawChars(title.GetString() + lines[i].first, lines[i].second, x + checkWidth,
                         y + static_cast<int>(i) * fh);
    }
    y += height;
    first = false;
    ++m_nCurItem;
    // A title that reaches the bottom exactly ends the page.
    if (y >= rect.bottom) break;
  }
  // Titles never split across pages, so the next page starts at offset 0.
  m_nCurOffset = 0;
}

int TreePrintJob::CheckWidth(TreePrintCanvas& canvas) const {
  return m_settings.checkBmp ? 16 : TabbedTextWidth(canvas, m_settings.checkText, m_settings.checkText.GetLength(), 0);
}

int TreePrintJob::StopItem() const {
  // Finds the tree at which placing stops on this page. A negative mode runs to the range's end,
  // and 0 stops after one tree. A positive mode stops before the next tree at that level or
  // shallower, so mode 1 starts each level-1 tree on a new page.
  const int mode = m_settings.pageMode;
  if (mode < 0) return m_nEnd;
  if (mode == 0) return std::min(m_nCurItem + 1, m_nEnd);
  for (int i = m_nCurItem + 1; i < m_nEnd; ++i)
    if (m_model.GetLevel(i) <= mode) return i;
  return m_nEnd;
}

CString TreePrintJob::BodyText(int item) const {
  CString text = m_model.GetText(item);
  // With titleFirstLine the first line is taken as the title's and dropped; text without a line
  // break becomes empty. Trailing CRLF pairs go, so no blank lines follow the body.
  if (m_settings.titleFirstLine) {
    const int end = text.Find('\n');
    text = end < 0 ? CString() : text.Mid(end + 1);
  }
  while (text.GetLength() >= 2 && text.Right(2) == "\r\n") text = text.Left(text.GetLength() - 2);
  return text;
}

void TreePrintJob::PrintColumns(TreePrintCanvas& canvas, const RECT& rect, bool draw) {
  const int stop = StopItem();
  // The body width is split into equal columns, each giving up two average character widths at its
  // right as a gutter.
  const int columnWidth = (rect.right - rect.left) / m_settings.columns;
  bool first = true;
  for (int column = 0; column < m_settings.columns && m_nCurItem < stop; ++column) {
    canvas.SelectFont(kPrintFontText, m_settings.colours[kPrintFontText]);
    const RECT box = {rect.left + column * columnWidth, rect.top,
                      rect.left + (column + 1) * columnWidth - 2 * canvas.AveCharWidth(), rect.bottom};
    int y = box.top;
    while (m_nCurItem < stop) {
      if (!PrintItemWithBody(canvas, box, y, first, draw)) break;
      first = false;
      canvas.SelectFont(kPrintFontText, m_settings.colours[kPrintFontText]);
      y += canvas.FontHeight();  // one blank line between items
    }
    // After the first column no item counts as first, so only the page's first item may overflow.
    first = false;
  }
}

// Places the current tree's title and body in the column from y, moving y down. At offset 0 the
// title comes first; otherwise the body resumes at the saved offset without it. FALSE means the
// item stopped or did not start here, and it continues in the next column or page.
BOOL TreePrintJob::PrintItemWithBody(TreePrintCanvas& canvas, const RECT& column, int& y, bool first, bool draw) {
  const int item = m_nCurItem;
  canvas.SelectFont(kPrintFontText, m_settings.colours[kPrintFontText]);
  const int h = canvas.FontHeight();
  const int ave = canvas.AveCharWidth();
  int x = column.left;
  if (m_settings.indent) x += 2 * ave * std::max(0, m_model.GetLevel(item) - m_model.GetLevel(m_nStart));
  const CString text = BodyText(item);
  const int rowIndex = m_model.GetRows().GetRowIndex(item);
  // The first tree of the range, and a tree without a row, get no number.
  const CString number = rowIndex >= 0 && item != m_nStart
                             ? m_model.GetRows().GetTreeData(rowIndex)->GetNumber(m_model.GetShoStr())
                             : CString();
  int bodyLeft = x;
  if (m_nCurOffset == 0) {
    // A tree with body text starts here only if three lines fit, unless it is the page's first
    // item.
    if (!text.IsEmpty() && y + 3 * h > column.bottom && !first) return FALSE;
    // With status bit value 8 set, the title is left out and only the body prints.
    if (!(m_model.GetDirData(item)->m_nStatus & 8)) {
      SelectItemFont(canvas, item);
      const int fh = canvas.FontHeight();
      int tx = x;
      if (m_settings.checkPrint && (m_model.GetDirData(item)->m_nStatus & 1)) {
        const int width = CheckWidth(canvas);
        if (draw) {
          if (m_settings.checkBmp)
            canvas.DrawCheckBitmap(tx, y, 16);
          else
            canvas.DrawChars(m_settings.checkText, m_settings.checkText.GetLength(), tx, y);
        }
        tx += width;
      }
      const CString title = number + m_model.GetName(item);
      const auto lines = WrapTitle(canvas, title, std::max(1, static_cast<int>(column.right - tx)));
      const int height = static_cast<int>(lines.size()) * fh;
      if (!first && y + height > column.bottom) return FALSE;
      if (draw)
        for (size_t i = 0; i < lines.size(); ++i)
          canvas.DrawChars(title.GetString() + lines[i].first, lines[i].second, tx, y + static_cast<int>(i) * fh);
      y += height;
      canvas.SelectFont(kPrintFontText, m_settings.colours[kPrintFontText]);
      y += h;  // a blank line after the title
    }
  }
  if (m_settings.indentSho) {
    canvas.SelectFont(kPrintFontText, m_settings.colours[kPrintFontText]);
    // indentSho lines the body up after the number's width plus one average character, on
    // continued pieces too.
    bodyLeft += ave + TabbedTextWidth(canvas, number, number.GetLength(), 0);
  }
  if (!PrintBodyText(canvas, text, bodyLeft, column.right, y, column.bottom, draw)) return FALSE;
  y += m_settings.titleMargin;
  ++m_nCurItem;
  m_nCurOffset = 0;
  return TRUE;
}

// Draws text from m_nCurOffset one printed line at a time, and the first line always goes down, so
// a call always advances. Before any later line it stops and saves the offset if fewer than two
// lines remain above bottom. "ab\r\n\r\ncd" prints ab, an empty line, then cd.
BOOL TreePrintJob::PrintBodyText(TreePrintCanvas& canvas, const CString& text, int left, int right, int& y,
                                 int bottom, bool draw) {
  canvas.SelectFont(kPrintFontText, m_settings.colours[kPrintFontText]);
  const int h = canvas.FontHeight();
  const int tabWidth = std::max(1, m_settings.tabSpace) * canvas.CharWidth(" ", 1);
  const int width = std::max(1, right - left);
  const char* s = text.GetString();
  const int length = text.GetLength();
  int pos = m_nCurOffset;
  bool placed = false;
  while (pos < length) {
    if (placed && y + 2 * h > bottom) {
      m_nCurOffset = pos;
      return FALSE;
    }
    int lineEnd = pos;
    while (lineEnd < length && !IsLineEnd(s[lineEnd])) ++lineEnd;
    // An empty source line still takes a line's height.
    const int piece = pos == lineEnd ? 0 : BreakPrintLine(canvas, s + pos, lineEnd - pos, width, tabWidth);
    if (draw && piece > 0) DrawTabbed(canvas, s + pos, piece, left, y, tabWidth);
    y += h;
    placed = true;
    pos += piece;
    // After a break inside a source line, the blanks there are skipped; if only blanks remained,
    // the line break is taken instead.
    if (pos < lineEnd) {
      while (pos < lineEnd && IsBlank(s[pos])) ++pos;
      if (pos < lineEnd) continue;
    }
    // CR, LF and CRLF each end one source line.
    if (pos < length && s[pos] == '\r') ++pos;
    if (pos < length && s[pos] == '\n') ++pos;
  }
  return TRUE;
}
