// Drawing of the control: fonts and cell metrics, rows in colour runs, marks, the margin with line
// numbers, the ruler, and the repaints that follow the buffer's change notices.
#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "control/CLine.h"
#include "control/window/CMarkImageList.h"
#include "control/CTextBuffer.h"
#include "control/ControlRoutines.h"
#include "control/window/WrilaEdit.h"
#include "control/window/WrilaEditWindow.h"
#include "platform/base/CodePage.h"
#include "platform/base/ColorRef.h"
#include "platform/base/LeadByte.h"

namespace {

// Paints the control row by row. CreateFonts fixes the cell size that every coordinate rests on,
// and ColumnToX, RowToY and their inverses map cells to client pixels. Paint turns an update
// rectangle into rows and columns, draws each row in its colour runs through DrawRow, draws the
// selection over them, then fills the areas outside the text and adds line numbers, marks and the
// ruler. SelectRole caches in m_currentRole the role whose font and colours are set in the dc, so
// any code that sets the dc another way resets it to -1. RepaintRows and Relayout turn the
// buffer's change notices into repaints, scroll-bar updates or a full relayout. This face is used
// when the stored one is empty or not installed.
constexpr const char* kFallbackFace = "Noto Sans Mono CJK JP";

// Counts decimal digits, with 0 counting as one: 1234 gives 4.
int Digits(unsigned value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// The display text of a row: TABs expanded to spaces, with the line offset of every display byte.
struct RowCells {
  std::string text;
  std::vector<int> offset;  // per display byte, and one past the end
};

// Each TAB becomes as many spaces as CharCells gives it, each mapped to the TAB's offset. Every
// byte of another character is mapped to that character's first byte, so a two-byte character
// gives two equal entries. Columns count from the row's start. Example: a row "a\tb" whose TAB
// takes 3 cells gives text "a   b" and offsets 0,1,1,1,2, then 3.
RowCells ExpandRow(const char* line, int length, int rowStart, int rowEnd, int tabSpace) {
  RowCells cells;
  cells.text.reserve(static_cast<size_t>(rowEnd - rowStart) + 8);
  int column = 0;
  for (int i = rowStart; i < rowEnd;) {
    int bytes = 1;
    const int width = CharCells(line, i, length, column, tabSpace, &bytes);
    if (line[i] == '\t') {
      cells.text.append(static_cast<size_t>(width), ' ');
      cells.offset.insert(cells.offset.end(), static_cast<size_t>(width), i);
    } else {
      cells.text.append(line + i, static_cast<size_t>(bytes));
      for (int k = 0; k < bytes; ++k) cells.offset.push_back(i);
    }
    column += width;
    i += bytes;
  }
  cells.offset.push_back(rowEnd);
  return cells;
}

// Bytes below space, and DEL, are shown as control characters.
bool IsControlByte(unsigned char ch) { return ch < 0x20 || ch == 0x7F; }

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

// The stored height is turned into points at the screen's vertical dpi: lfHeight -16 at 96 dpi
// gives 16*72/96 = 12 points. A height of 0 is read as 16 pixels.
void WrilaEdit::CreateFonts() {
  const CLogFont logFont = CLogFont::FromBytes(m_cust.DisplayFont);
  wxScreenDC screen;
  const int ppi = std::max(screen.GetPPI().y, 1);
  // A Windows height counts pixels; both signs are taken as the character height here.
  const double points = std::max(1.0, std::abs(logFont.lfHeight ? logFont.lfHeight : 16) * 72.0 / ppi);
  wxString face = CP932ToWx(logFont.lfFaceName);
  if (face.empty() || !wxFontEnumerator::IsValidFacename(face)) face = kFallbackFace;
  m_font = wxFont(wxFontInfo(static_cast<float>(points)).FaceName(face).Family(wxFONTFAMILY_TELETYPE));
  m_fontUnderline = wxFont(wxFontInfo(static_cast<float>(points)).FaceName(face).Family(wxFONTFAMILY_TELETYPE).Underlined());
  wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // Ruler digits use a 10-pixel interface font, which fits above the ruler's baseline at y 10.
  gui.SetPixelSize(wxSize(0, 10));
  m_uiFont = gui;

  screen.SetFont(m_font);
  const wxSize half = screen.GetTextExtent("0000000000");
  // The cell is a tenth of ten digits' width, rounded: 84 pixels give (84+5)/10 = 8.
  m_columnWidth = std::max(1, (half.x + 5) / 10);
  m_charHeight = std::max(1, screen.GetCharHeight());
  // LineSpace adds tenths of the character height: height 16 with LineSpace 5 gives 16 + 16*5/10 =
  // 24.
  m_rowHeight = m_charHeight + m_charHeight * m_cust.LineSpace / 10;
  // The marks are drawn in units of half a cell across and a quarter of the character height down.
  m_markA = m_columnWidth / 2;
  m_markB = m_charHeight / 4;
  // RowToY answers INT_MIN for rows further from the top row than this, keeping their offsets
  // under 32752 pixels: row height 16 gives 2047 rows.
  m_rowReach = 32752 / m_rowHeight;
  // Whole runs go out in one call only when every kind of character advances exactly its cells;
  // otherwise each character is placed in its own cell.
  const wxString wide = CP932ToWx("日本語あア漢字");
  const wxString kana = CP932ToWx("ｶﾀｶﾅ");
  // Seven full-width characters must measure 14 cells and four half-width ones 4 cells, besides
  // the ten digits.
  m_cellExact = half.x == 10 * m_columnWidth && screen.GetTextExtent(wide).x == 14 * m_columnWidth &&
                screen.GetTextExtent(kana).x == 4 * m_columnWidth;
  // The fonts changed, so the cached role no longer describes the dc.
  m_currentRole = -1;
}

int WrilaEdit::ComputeMargin() const {
  // Without line numbers the margin is one column, or two with the mark column.
  if (!m_cust.ShowLineNumber) return m_markColumn ? 2 : 1;
  const CTextBuffer& buffer = const_cast<WrilaEdit*>(this)->GetBuffer();
  const unsigned count = static_cast<unsigned>(m_cust.ShowLogicalLine ? buffer.GetLineCount() : buffer.GetTotalRows());
  // With line numbers it is the digits of the line or row count, one separating column and the
  // mark column, at least 5: 12345 rows without marks gives 6.
  return std::max(5, Digits(count) + 1 + (m_markColumn ? 1 : 0));
}

int WrilaEdit::ColumnToX(int column) const {
  // Negative columns give -1, and INT_MAX passes through unscaled.
  if (column < 0) return -1;
  if (column == INT_MAX) return INT_MAX;
  return (m_leftMargin - m_firstColumn + column) * m_columnWidth;
}

int WrilaEdit::RowToY(int row) const {
  // Rows outside m_rowReach give INT_MIN, which InvalidateRows and Paint test for.
  if (row - m_topRow >= m_rowReach || row - m_topRow < -m_rowReach) return INT_MIN;
  return (row - m_topRow) * m_rowHeight + m_rulerHeight;
}

namespace {

// A coordinate worked out in 64 bits, as near as an int gets to it: never wrapped round.
LONG Fit(long long value) { return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

POINT WrilaEdit::CellToPoint(long row, long column) const {
  // The sums are worked in 64 bits and clamped, so a row millions away comes out as INT_MIN or
  // INT_MAX rather than a wrapped value.
  const long long x = (static_cast<long long>(m_leftMargin) - m_firstColumn + column) * m_columnWidth;
  const long long y = (static_cast<long long>(row) - m_topRow) * m_rowHeight + m_rulerHeight;
  return POINT{Fit(x), Fit(y)};
}

POINT WrilaEdit::PointToCell(int x, int y) const {
  // Half a cell is subtracted and one column added, so a point goes to the nearest cell boundary.
  // Cell width 8, margin 1, first column 0: x 19 gives (19-4)/8 + 1 - 1 = 1.
  const long long column =
      (static_cast<long long>(x) - m_columnWidth / 2) / m_columnWidth - m_leftMargin + m_firstColumn + 1;
  const long long row = (static_cast<long long>(y) - m_rulerHeight) / m_rowHeight + m_topRow;
  return POINT{Fit(column), Fit(row)};
}

// Each multiple of ten is written leftwards ending at its column: 120 puts '1', '2', '0' at
// columns 118, 119 and 120. The thresholds keep digits off numbers too short to have them, so
// column 18 stays blank because 20 has no hundreds.
char WrilaEdit::RulerLabel(int c) {
  switch (c % 10) {
    case 0: return c > 9 ? '0' : ' ';
    case 9: return c > 8 ? static_cast<char>('0' + (c + 1) / 10 % 10) : ' ';
    case 8: return c > 97 ? static_cast<char>('0' + (c + 2) / 100 % 10) : ' ';
    case 7: return c > 996 ? static_cast<char>('0' + (c + 3) / 1000 % 10) : ' ';
    case 6: return c > 9995 ? static_cast<char>('0' + (c + 4) / 10000 % 10) : ' ';
    default: return ' ';
  }
}

int WrilaEdit::SelectRole(wxDC& dc, int role, int row) {
  // A line colour from the buffer overrides the normal and caret-line roles. m_lineColorInForce
  // then forces the next role to be set again, even if it is the same role.
  if (role == ROLE_NORMAL || role == ROLE_CARETLINE) {
    COLORREF text = 0, back = 0;
    BOOL underline = FALSE;
    if (row >= 0 && GetBuffer().GetLineColor(row, &text, &back, &underline)) {
      dc.SetFont(underline ? m_fontUnderline : m_font);
      dc.SetTextForeground(ColorRefToWx(text));
      dc.SetTextBackground(ColorRefToWx(back));
      m_lineColorInForce = true;
      m_currentRole = role;
      return role;
    }
  }
  // The dc is changed only when the role differs or a line colour was in force.
  if (role != m_currentRole || m_lineColorInForce) {
    dc.SetFont(m_colors.Underline[role] ? m_fontUnderline : m_font);
    dc.SetTextForeground(ColorRefToWx(m_colors.Text[role]));
    dc.SetTextBackground(ColorRefToWx(m_colors.Back[role]));
    m_currentRole = role;
    m_lineColorInForce = false;
  }
  return role;
}

void WrilaEdit::DrawCells(wxDC& dc, const char* text, int length, int column, int row) {
  if (length <= 0) return;
  const int x = ColumnToX(column);
  const int y = RowToY(row);
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Paint sets a transparent background mode, so the run's cells are filled here first and the
  // text is drawn over them.
  dc.SetBrush(wxBrush(dc.GetTextBackground()));
  dc.DrawRectangle(x, y, length * m_columnWidth, m_rowHeight);
  // Control characters are drawn over afterwards; blanks keep the run's advance exact.
  std::string cells(text, static_cast<size_t>(length));
  for (char& ch : cells) {
    if (IsControlByte(static_cast<unsigned char>(ch))) ch = ' ';
  }
  // A byte that is no character (a stray lead byte, 0x80, 0xFD) or an unassigned pair converts to
  // the replacement character, which the font draws two cells wide: it is drawn apart, within its
  // own cells as the caret counts them, and the runs between go out as before.
  if (CP932ToUTF16(cells).find(kReplacement) == std::u16string::npos) {
    DrawCellRun(dc, cells, x, y);
    return;
  }
  int runStart = 0;
  // Each byte is one cell, so a piece starting at byte i is drawn at x + i cells.
  for (int i = 0; i < length;) {
    const int n = SjisStrictCharLength(cells.data(), i, length);
    if (CP932ToUTF16(std::string_view(cells).substr(static_cast<size_t>(i), static_cast<size_t>(n))) == u"\uFFFD") {
      DrawCellRun(dc, std::string_view(cells).substr(static_cast<size_t>(runStart), static_cast<size_t>(i - runStart)),
                  x + runStart * m_columnWidth, y);
      DrawNoCharacterMark(dc, x + i * m_columnWidth, y, n);
      runStart = i + n;
    }
    i += n;
  }
  DrawCellRun(dc, std::string_view(cells).substr(static_cast<size_t>(runStart)), x + runStart * m_columnWidth, y);
}

void WrilaEdit::DrawCellRun(wxDC& dc, std::string_view cells, int x, int y) {
  if (cells.empty()) return;
  // With exact fonts the run goes out in one call; otherwise each character is placed at its first
  // byte's cell, and spaces are skipped because the background is already filled.
  if (m_cellExact) {
    dc.DrawText(CP932ToWx(cells), x, y);
    return;
  }
  const int length = static_cast<int>(cells.size());
  for (int i = 0; i < length;) {
    const int n = SjisStrictCharLength(cells.data(), i, length);
    if (cells[static_cast<size_t>(i)] != ' ')
      dc.DrawText(CP932ToWx(cells.substr(static_cast<size_t>(i), static_cast<size_t>(n))), x + i * m_columnWidth, y);
    i += n;
  }
}

void WrilaEdit::DrawNoCharacterMark(wxDC& dc, int x, int y, int columns) {
  const int width = columns * m_columnWidth;
  const wxString mark{wxUniChar(kReplacement)};
  wxDCClipper clip(dc, wxRect(x, y, width, m_rowHeight));
  const int extent = dc.GetTextExtent(mark).x;
  // Narrowed to its cells at full height, so it reads as the same mark as in a wider cell.
  const double narrow = extent > width ? static_cast<double>(width) / extent : 1.0;
  double scaleX = 1.0, scaleY = 1.0;
  dc.GetUserScale(&scaleX, &scaleY);
  dc.SetUserScale(scaleX * narrow, scaleY);
  dc.DrawText(mark, static_cast<int>((x + (width - extent * narrow) / 2) / narrow), y);
  dc.SetUserScale(scaleX, scaleY);
}

void WrilaEdit::DrawTabMark(wxDC& dc, int x, int y) {
  const int a = m_markA, b = m_markB;
  const wxPoint stroke1[] = {{x, y + 2 * b}, {x + 2 * a, y + 2 * b}, {x + a, y + b}};
  dc.DrawLines(3, stroke1);
  dc.DrawLine(x + 2 * a, y + 2 * b, x + a, y + 3 * b);
}

void WrilaEdit::DrawDbSpaceMark(wxDC& dc, int x, int y) {
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // A full-width space is outlined across its two cells, inside a one-pixel inset.
  dc.DrawRectangle(x + 1, y + 1, 2 * m_columnWidth - 2, m_charHeight - 2);
}

void WrilaEdit::DrawLineEndMark(wxDC& dc, int x, int y, int kind, bool eof, bool selected) {
  // A selected row keeps the selection's background; other rows get the marks background in the
  // mark's cell.
  if (!selected) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColorRefToWx(m_colors.Back[ROLE_MARKS])));
    dc.DrawRectangle(x, y, m_columnWidth, m_rowHeight);
  }
  dc.SetPen(wxPen(ColorRefToWx(m_colors.Text[ROLE_MARKS])));
  const int a = m_markA, b = m_markB;
  const bool separate = m_cust.CrLfSeparateMark != 0;
  // With separate marks, the last line shows two slanted strokes, a CR shows a left arrow and a
  // CRLF shows a down-and-left arrow. Without them, the last line shows the left arrow and every
  // other line a down arrow.
  if (eof && separate) {
    dc.DrawLine(x + a, y + b / 2, x, y + 7 * b / 2);
    dc.DrawLine(x + 3 * a / 2, y + b, x + a / 2, y + 4 * b);
  } else if (eof || (separate && kind == LINEEND_CR)) {
    const wxPoint head[] = {{x + 2 * a, y + 2 * b}, {x, y + 2 * b}, {x + a, y + b}};
    dc.DrawLines(3, head);
    dc.DrawLine(x, y + 2 * b, x + a, y + 3 * b);
  } else if (separate && kind == LINEEND_CRLF) {
    const wxPoint body[] = {{x + 3 * a / 2, y + b}, {x + 3 * a / 2, y + 3 * b}, {x, y + 3 * b}, {x + a, y + 2 * b}};
    dc.DrawLines(4, body);
    dc.DrawLine(x, y + 3 * b, x + a, y + 4 * b);
  } else {
    const wxPoint body[] = {{x + a, y + b}, {x + a, y + 3 * b}, {x, y + 2 * b}};
    dc.DrawLines(3, body);
    dc.DrawLine(x + a, y + 3 * b, x + 2 * a, y + 2 * b);
  }
}

void WrilaEdit::DrawRow(wxDC& dc, int fromColumn, int row, int toColumn, bool lineEndMark, bool outside, int role) {
  CTextBuffer& buffer = GetBuffer();
  CRowSpan span;
  if (!buffer.GetRowSpan(row, 0, 0, &span)) return;
  const CLine* line = buffer.GetLine(span.line);
  // A TAB space below 1 is taken as 1.
  const RowCells cells = ExpandRow(span.text, span.lineLength, span.rowStart, span.rowEnd, std::max(1, m_cust.TabSpace));
  const int rowColumns = static_cast<int>(cells.text.size());
  const int y = RowToY(row);
  // Clears from the end of the text, or from the view's left edge, to the client's right edge. In
  // wrap mode 1 it stops two columns past the wrap width.
  if (outside) {
    const int x = std::max(ColumnToX(rowColumns), ColumnToX(m_firstColumn));
    int right = ClientSize().x;
    if (m_cust.WrapMode == 1) right = std::min(right, (m_wrapWidth + 2 - m_firstColumn + m_leftMargin) * m_columnWidth);
    if (right > x) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(dc.GetTextBackground()));
      dc.DrawRectangle(x, y, right - x, m_rowHeight);
    }
  }
  int from = std::max(fromColumn, 0);
  int to = std::min(toColumn, rowColumns);
  // A trail column continues the character of the column before it (same offset, not a TAB's
  // spaces). Moving from back and to forward keeps a two-byte character whole: with one at columns
  // 1-2, a span starting at column 2 starts at 1.
  const auto isTrail = [&](int column) {
    return column > 0 && column < rowColumns && cells.offset[static_cast<size_t>(column)] ==
                                                    cells.offset[static_cast<size_t>(column - 1)] &&
           span.text[cells.offset[static_cast<size_t>(column)]] != '\t';
  };
  if (isTrail(from)) --from;
  if (isTrail(to)) ++to;
  const char* text = cells.text.data();
  if (from < to) {
    if (role == ROLE_SELECTION) {
      DrawCells(dc, text + from, to - from, from, row);
    } else {
      CColorRunInput input;
      input.cust = &m_cust;
      input.hilite = &m_hiliteIndex;
      input.search = m_searchHilite ? m_searchString.GetString() : nullptr;
      input.searchMatchCase = m_searchMatchCase;
      // Tab runs are asked for only when marks have a background of their own.
      input.tabRuns = m_colors.Back[ROLE_MARKS] != m_colors.Back[ROLE_NORMAL];
      // The runs cover the line's logical text for this row; commentState tells whether the row
      // starts inside a comment.
      const std::vector<CColorRun>& runs = m_runs.Build(input, line->GetText(), span.rowStart, span.rowEnd, span.commentState != 0);
      int column = 0;
      for (const CColorRun& run : runs) {
        // The run's end in display columns: the first display byte at or past its end offset.
        int end = column;
        while (end < rowColumns && cells.offset[static_cast<size_t>(end)] < run.end) ++end;
        const int a = std::max(column, from), b = std::min(end, to);
        if (a < b) {
          // Normal text takes the row's role, so the caret-line colours show through.
          SelectRole(dc, run.role == ROLE_NORMAL ? role : run.role, row);
          DrawCells(dc, text + a, b - a, a, row);
        }
        column = end;
        if (column >= to) break;
      }
      // The row's role is restored so control characters below are reversed in the row's colours,
      // not the last run's.
      SelectRole(dc, role, row);
    }
    // Control characters in reversed colours.
    for (int c = from; c < to; ++c) {
      const auto ch = static_cast<unsigned char>(text[c]);
      if (!IsControlByte(ch) || span.text[cells.offset[static_cast<size_t>(c)]] == '\t') continue;
      // Byte 1 shows 'A' (1 + 64), byte 30 shows '~' and DEL shows '?'.
      const char shown = ch == 30 ? '~' : ch == 0x7F ? '?' : static_cast<char>(ch + 64);
      const wxColour fore = dc.GetTextForeground(), back = dc.GetTextBackground();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(fore));
      dc.DrawRectangle(ColumnToX(c), y, m_columnWidth, m_rowHeight);
      dc.SetTextForeground(back);
      dc.DrawText(wxString(static_cast<wxChar>(shown)), ColumnToX(c), y);
      dc.SetTextForeground(fore);
    }
  }
  dc.SetPen(wxPen(ColorRefToWx(m_colors.Text[ROLE_MARKS])));
  if (m_cust.ShowTab || m_cust.ShowDbSpace) {
    for (int c = from; c < to; ++c) {
      const int offset = cells.offset[static_cast<size_t>(c)];
      // A TAB gets its mark only at the first of its spaces; a full-width space (0x81 0x40) only
      // where 0x81 begins a character.
      if (m_cust.ShowTab && span.text[offset] == '\t' && (c == 0 || cells.offset[static_cast<size_t>(c - 1)] != offset)) {
        DrawTabMark(dc, ColumnToX(c), y);
      } else if (m_cust.ShowDbSpace && c + 1 < rowColumns && text[c] == '\x81' && text[c + 1] == '\x40' &&
                 !isTrail(c)) {
        DrawDbSpaceMark(dc, ColumnToX(c), y);
      }
    }
  }
  // The line-end mark appears only on a line's last row, when the painted span reaches past its
  // text. The last line takes the EOF setting, every other line the CR setting.
  const bool lastRowOfLine = span.rowEnd >= span.lineLength;
  if (lineEndMark && to >= rowColumns && toColumn > rowColumns && lastRowOfLine) {
    const bool lastLine = span.line == buffer.GetLineCount() - 1;
    if (lastLine ? m_cust.ShowEOF : m_cust.ShowCR) {
      DrawLineEndMark(dc, ColumnToX(rowColumns), y, line->GetKind(), lastLine, role == ROLE_SELECTION);
    }
  }
}

void WrilaEdit::DrawSelection(wxDC& dc, int firstRow, int lastRow, int fromColumn, int toColumn) {
  const POINT start = SelectionStart(), end = SelectionEnd();
  SelectRole(dc, ROLE_SELECTION, -1);
  // Only the selected rows within the painted range are drawn.
  const int lo = std::max<int>(firstRow, start.y), hi = std::min<int>(lastRow, end.y);
  for (int row = lo; row <= hi; ++row) {
    if (m_selKind == SEL_BOX) {
      // The box's right edge is exclusive, as the stream's end column is.
      const int left = std::min(m_selAnchor.x, m_selEnd.x), right = std::max(m_selAnchor.x, m_selEnd.x);
      if (right > left) DrawRow(dc, std::max(left, fromColumn), row, std::min(right, toColumn), false, false, ROLE_SELECTION);
    } else if (start.y == end.y) {
      // A one-row stream spans start to end. Otherwise the first row runs from start and the last
      // row up to end, and the first and middle rows run to the right edge with their line-end
      // marks, since the selection takes in those line ends.
      DrawRow(dc, std::max<int>(start.x, fromColumn), row, std::min<int>(end.x, toColumn), false, false, ROLE_SELECTION);
    } else if (row == start.y) {
      DrawRow(dc, std::max<int>(start.x, fromColumn), row, toColumn, true, false, ROLE_SELECTION);
    } else if (row == end.y) {
      DrawRow(dc, fromColumn, row, std::min<int>(end.x, toColumn), false, false, ROLE_SELECTION);
    } else {
      DrawRow(dc, fromColumn, row, toColumn, true, false, ROLE_SELECTION);
    }
  }
}

void WrilaEdit::DrawLineNumbers(wxDC& dc, int firstRow, int lastRow) {
  SelectRole(dc, ROLE_OUTSIDE, -1);
  CTextBuffer& buffer = GetBuffer();
  const int width = m_leftMargin - 1;
  char format[16];
  // The format right-aligns the number in the margin less one column, then adds a space: margin 6
  // gives "%5u ".
  std::snprintf(format, sizeof(format), "%%%du ", width);
  char number[32];
  for (int row = firstRow; row <= lastRow; ++row) {
    unsigned value = static_cast<unsigned>(row) + 1;
    bool blank = false;
    // In logical-line mode, every row of a wrapped line after its first shows blanks.
    if (m_cust.ShowLogicalLine) {
      const int line = buffer.RowToLine(row);
      value = static_cast<unsigned>(line) + 1;
      blank = buffer.GetFirstRow(line) != row;
    }
    int length = blank ? 0 : std::snprintf(number, sizeof(number), format, value);
    if (blank) {
      length = width + 1;
      std::memset(number, ' ', static_cast<size_t>(length));
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(dc.GetTextBackground()));
    dc.DrawRectangle(0, RowToY(row), length * m_columnWidth, m_rowHeight);
    dc.DrawText(wxString(number, static_cast<size_t>(length)), 0, RowToY(row));
  }
  // The separator runs half a column left of the text's first column.
  const int lineX = m_leftMargin * m_columnWidth - m_columnWidth / 2;
  dc.SetPen(wxPen(ColorRefToWx(m_colors.Text[ROLE_OUTSIDE])));
  dc.DrawLine(lineX, RowToY(firstRow), lineX, RowToY(lastRow) + m_rowHeight);
  // The ruler's corner above the margin gets the outside colour.
  if (m_rulerHeight) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColorRefToWx(m_colors.Back[ROLE_OUTSIDE])));
    dc.DrawRectangle(0, 0, m_leftMargin * m_columnWidth, m_rulerHeight);
  }
}

void WrilaEdit::DrawMarks(wxDC& dc, int firstRow, int lastRow) {
  // The image list is built the first time marks are drawn.
  if (!m_markImages) m_markImages = std::make_unique<CMarkImageList>();
  CTextBuffer& buffer = GetBuffer();
  const int marginWidth = m_leftMargin * m_columnWidth;
  for (int row = firstRow; row <= lastRow; ++row) {
    // Marks belong to logical lines, so every row of a wrapped line shows its line's mark; a
    // negative value means none.
    const int mark = buffer.GetLineMark(buffer.RowToLine(row));
    if (mark < 0) continue;
    // A row lower than the picture shows its top part only, so neighbours keep their own marks.
    wxDCClipper clip(dc, wxRect(0, RowToY(row), marginWidth, m_rowHeight));
    m_markImages->Draw(dc, mark, 0, RowToY(row));
  }
}

void WrilaEdit::DrawRuler(wxDC& dc, int firstColumn, int lastColumn) {
  // When wrapping, the ruler stops at the wrap width.
  if (m_cust.WrapMode != 0) lastColumn = std::min(lastColumn, m_wrapWidth);
  SelectRole(dc, ROLE_OUTSIDE, -1);
  const wxColour ink = ColorRefToWx(m_colors.Text[ROLE_OUTSIDE]);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColorRefToWx(m_colors.Back[ROLE_OUTSIDE])));
  const int left = ColumnToX(firstColumn);
  const int right = ColumnToX(lastColumn + 1);
  dc.DrawRectangle(left, 0, right - left, m_rulerHeight);
  dc.SetFont(m_uiFont);
  dc.SetTextForeground(ink);
  const int offset = (m_columnWidth - 4) / 2;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const char label = RulerLabel(c);
    if (label != ' ') dc.DrawText(wxString(static_cast<wxChar>(label)), ColumnToX(c) + offset, 0);
  }
  dc.SetPen(wxPen(ink));
  // Ticks rise from the baseline at y 10: full height at tens, 7 pixels at fives and 4 elsewhere.
  dc.DrawLine(left, 10, right, 10);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const int top = c % 10 == 0 ? 0 : c % 5 == 0 ? 3 : 6;
    dc.DrawLine(ColumnToX(c), 10, ColumnToX(c), top);
  }
  // The caret's column is marked with a filled block below the ticks.
  if (m_caretView.x >= firstColumn && m_caretView.x <= lastColumn) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ink));
    dc.DrawRectangle(ColumnToX(m_caretView.x) + 1, 3, m_columnWidth - 1, 7);
  }
  // The interface font replaced the role's font, so the cache is cleared.
  m_currentRole = -1;
}

void WrilaEdit::Paint(wxDC& dc, const wxRect& update) {
  if (!m_window) return;
  CTextBuffer& buffer = GetBuffer();
  const wxFont oldFont = dc.GetFont();
  const wxPen oldPen = dc.GetPen();
  // Text is drawn with a transparent background, which is why every fill is an explicit rectangle.
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  m_currentRole = -1;
  m_lineColorInForce = false;
  const int totalRows = buffer.GetTotalRows();
  // Pixels become rows and columns: ruler 12, row height 16, top row 100 and update top 44 give
  // (44-12)/16 + 100 = 102. toColumn is one past the last column touched.
  const int firstRow = std::max(0, (update.GetTop() - m_rulerHeight) / m_rowHeight + m_topRow);
  const int lastRow = std::min(totalRows - 1, std::max(0, update.GetBottom() - m_rulerHeight) / m_rowHeight + m_topRow);
  const int fromColumn = std::max(0, update.GetLeft() / m_columnWidth - m_leftMargin + m_firstColumn);
  const int toColumn = update.GetRight() / m_columnWidth - m_leftMargin + m_firstColumn + 1;
  const wxSize client = ClientSize();

  for (int row = firstRow; row <= lastRow; ++row) {
    // The caret-line colours show only when focused and with no selection.
    const bool caretLine = !HasSelection() && row == m_caretView.y && m_focused;
    const int role = SelectRole(dc, caretLine ? ROLE_CARETLINE : ROLE_NORMAL, row);
    DrawRow(dc, fromColumn, row, toColumn, true, true, role);
  }
  if (HasSelection()) DrawSelection(dc, firstRow, lastRow, fromColumn, toColumn);

  // The areas outside the text: the margin without line numbers, the right of the wrap boundary,
  // below the last row.
  const wxColour outside = ColorRefToWx(m_colors.Back[ROLE_OUTSIDE]);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(outside));
  if (!m_cust.ShowLineNumber && update.GetLeft() < m_leftMargin * m_columnWidth) {
    dc.DrawRectangle(0, m_rulerHeight, m_leftMargin * m_columnWidth, client.y - m_rulerHeight);
  }
  if (m_cust.WrapMode == 1) {
    const int x = (m_wrapWidth + 2 - m_firstColumn + m_leftMargin) * m_columnWidth;
    if (x < client.x) dc.DrawRectangle(x, m_rulerHeight, client.x - x, client.y - m_rulerHeight);
  }
  // Fills below the last row; INT_MIN means the end is beyond reach, so nothing is filled.
  const int below = totalRows > 0 ? RowToY(totalRows) : m_rulerHeight;
  if (below != INT_MIN && below < client.y) {
    dc.DrawRectangle(m_leftMargin * m_columnWidth, below, client.x, client.y - below);
    if (m_cust.ShowLineNumber) dc.DrawRectangle(0, below, m_leftMargin * m_columnWidth, client.y - below);
  }

  // Line numbers and marks are drawn only when the update reaches into the margin.
  if (m_cust.ShowLineNumber && update.GetLeft() < m_leftMargin * m_columnWidth && lastRow >= firstRow) {
    DrawLineNumbers(dc, firstRow, lastRow);
  }
  if (m_markColumn && update.GetLeft() < m_leftMargin * m_columnWidth && lastRow >= firstRow) {
    DrawMarks(dc, firstRow, lastRow);
  }
  if (m_rulerHeight && update.GetTop() < m_rulerHeight) {
    // The max keeps the ruler's range from running backwards.
    DrawRuler(dc, fromColumn, std::max(fromColumn, toColumn));
    if (!m_cust.ShowLineNumber) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(outside));
      dc.DrawRectangle(0, 0, m_leftMargin * m_columnWidth, m_rulerHeight);
    }
  }
  dc.SetFont(oldFont);
  dc.SetPen(oldPen);
  m_currentRole = -1;
}

void WrilaEdit::InvalidateRows(int fromColumn, int fromRow, int toColumn, int toRow, bool now) {
  if (!m_window) return;
  const wxSize client = ClientSize();
  const int top = RowToY(fromRow);
  // A start row beyond reach repaints everything from the top row down.
  if (top == INT_MIN) {
    InvalidateFrom(m_topRow);
    return;
  }
  // fromColumn 0 or less starts at the window's left edge, margin included. A negative toColumn
  // runs to the right edge; otherwise the end column is included.
  const int left = fromColumn <= 0 ? 0 : std::max(0, ColumnToX(fromColumn));
  const int right = toColumn < 0 ? client.x : std::min(client.x, ColumnToX(toColumn + 1));
  const int bottom = RowToY(toRow) == INT_MIN ? client.y : std::min(client.y, RowToY(toRow) + m_rowHeight);
  if (right > left && bottom > top) m_window->RefreshRect(wxRect(left, top, right - left, bottom - top), false);
  // With now, the window is painted before returning.
  if (now) m_window->Update();
}

void WrilaEdit::InvalidateFrom(int row) {
  if (!m_window) return;
  const wxSize client = ClientSize();
  // The repaint never reaches above the ruler or above the top row.
  const int top = std::max(m_rulerHeight, RowToY(std::max(row, m_topRow)));
  if (top < client.y) m_window->RefreshRect(wxRect(0, top, client.x, client.y - top), false);
}

void WrilaEdit::RepaintRows(int code, POINT caretView, int rows) {
  // Any change invalidates the cached colour runs.
  m_runs.Invalidate();
  // A change in the line-number width moves every column, so the whole layout is redone.
  if (m_cust.ShowLineNumber && ComputeMargin() != m_leftMargin) {
    Relayout(RELAYOUT_PLAIN);
    return;
  }
  const int row = caretView.y;
  // Code 0 repaints everything and code 1 the caret row and rows further down. Code 2 repaints
  // from the caret row to the bottom, and codes 4 and 5 also take one or two rows above. Any other
  // code repaints from the row down.
  switch (code) {
    case 0:
      RecalcScrollBars();
      if (m_window) m_window->Refresh(false);
      break;
    case 1:
      InvalidateRows(0, row, -1, row + rows + 1, false);
      RecalcScrollBars();
      break;
    case 2:
      // The rows below moved as well.
      RecalcScrollBars();
      InvalidateFrom(row);
      break;
    case 4:
    case 5:
      InvalidateRows(0, row - (code == 4 ? 1 : 2), -1, row + rows + 1, false);
      break;
    default:
      InvalidateFrom(row);
      break;
  }
}

void WrilaEdit::Relayout(int reason) {
  m_runs.Invalidate();
  // A caret relayout only puts the caret back on a valid position.
  if (reason == RELAYOUT_CARET) {
    const POINT view = GetBuffer().NormalizePos(m_caretView);
    MoveCaret(GetBuffer().ViewToLogical(view.x, view.y, -1));
    return;
  }
  // The input method is attached only while the text can be edited.
  if (m_window) m_window->AttachInputMethod(!m_readOnly);
  if (reason == RELAYOUT_READONLY) return;
  m_rulerHeight = m_cust.ShowRuler ? 12 : 0;
  m_leftMargin = ComputeMargin();
  // Rewrapping changes view positions, so the selection is dropped.
  if (reason == RELAYOUT_REWRAP) CancelSelection(true);
  m_caretView = GetBuffer().LogicalToViewClamped(m_caretLogical.x, m_caretLogical.y);
  RecalcScrollBars();
  // Vertical motions restart from the caret's present column.
  m_desiredColumn = m_caretView.x;
  EnsureCaretVisible(false);
  if (m_window) m_window->Refresh(false);
}
