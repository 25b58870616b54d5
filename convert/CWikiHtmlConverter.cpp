#include "convert/CWikiHtmlConverter.h"

#include <algorithm>
#include <utility>

#include "foundation/FindBytes.h"
#include "foundation/IMatch.h"
#include "foundation/IMatchCollection.h"
#include "foundation/WebText.h"
#include "platform/base/LeadByte.h"
#include "platform/desktop/MessageBox.h"

namespace {

using Piece = PagePieces::Piece;

// Stands in a line's view for a piece that no mark is read in.
constexpr char kUnread = '\x01';

// A line as its marks are read: its text as the page writes it (with the escape on, the text's
// quotes and brackets are entities there, so no mark is made of them), HTML the user wrote as
// written, and one byte that no mark holds for each piece that no pass reads. Every mark is made
// of bytes that are never trail bytes but '|', which is taken only where a character starts.
class LineView {
 public:
  explicit LineView(const PagePieces& line) : m_line(line) {
    const auto& items = line.Items();
    for (size_t k = 0; k < items.size(); ++k) {
      const Piece& piece = items[k];
      if (!PagePieces::IsRead(piece)) {
        m_text += kUnread;
        m_places.push_back({k, std::string::npos});
        continue;
      }
      for (size_t i = 0; i < piece.bytes.size(); ++i) {
        const size_t before = m_text.size();
        if (piece.kind == PagePieces::Kind::kText) {
          AppendEscapedHtml(m_text, std::string_view(piece.bytes).substr(i, 1));
        } else {
          m_text += piece.bytes[i];
        }
        for (size_t b = before; b < m_text.size(); ++b) m_places.push_back({k, i});
      }
    }
  }
  const std::string& Text() const { return m_text; }

  // The pieces that the view's bytes from .. to - 1 stand for.
  PagePieces Cut(size_t from, size_t to) const {
    PagePieces out;
    const auto& items = m_line.Items();
    to = std::min(to, m_places.size());
    for (size_t at = from; at < to;) {
      const Place place = m_places[at];
      size_t next = at;
      while (next < to && m_places[next].piece == place.piece) ++next;
      const Piece& piece = items[place.piece];
      if (place.offset == std::string::npos) {
        out.AddPart(piece, piece.bytes);
      } else {
        const size_t end = next < m_places.size() && m_places[next].piece == place.piece ? m_places[next].offset
                                                                                           : piece.bytes.size();
        out.AddPart(piece, std::string_view(piece.bytes).substr(place.offset, end - place.offset));
      }
      at = next;
    }
    return out;
  }
  PagePieces From(size_t from) const { return Cut(from, m_places.size()); }

  // The places of the separator that stand where a character starts.
  std::vector<size_t> Separators(char separator) const {
    std::vector<size_t> at;
    for (size_t i = 0; i < m_text.size(); i += SjisStrictCharLength(m_text, i)) {
      if (m_text[i] == separator) at.push_back(i);
    }
    return at;
  }

 private:
  struct Place {
    size_t piece;
    size_t offset;  // in the piece; npos for a piece that stands whole
  };
  const PagePieces& m_line;
  std::string m_text;
  std::vector<Place> m_places;  // one for each byte of m_text
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

Markup Repeat(const Markup& markup, int count) {
  Markup out;
  for (int i = 0; i < count; ++i) out += markup;
  return out;
}

PagePieces Of(const Markup& markup) {
  PagePieces pieces;
  pieces.AddMarkup(markup);
  return pieces;
}

// The line as it stands in an escaped block: HTML the user wrote shown as it reads in an editor,
// the text as typed (escaped as always), what the writers made before as made.
PagePieces ShownAsWritten(const PagePieces& line) {
  PagePieces out;
  for (const Piece& piece : line.Items()) {
    if (piece.kind == PagePieces::Kind::kAuthored || piece.kind == PagePieces::Kind::kTag) {
      out.AddMarkup(EscapeAngles(piece.bytes));
    } else {
      out.AddPart(piece, piece.bytes);
    }
  }
  return out;
}

bool TakesNoLineBreak(const PagePieces& line) {
  // The user's own HTML counts as the converter's does: a line that ends an element of its own
  // or a comment takes no line break.
  const std::string written = line.Write().Bytes();
  static const char* const kEnds[] = {"</UL>", "</OL>", "</P>",  "</H1>", "</H2>",    "</H3>",
                                      "</H4>", "</H5>", "</TR>", "</TD>", "<BR>", "</TABLE>", "-->"};
  for (const char* end : kEnds) {
    if (EndsWith(written, end)) return true;
  }
  return written.find("<TABLE") != std::string::npos;
}

// Three apostrophes give italic, two bold, two percent signs strike-through; greedy, so the outermost
// pair of a line wins.
struct InlineMarkup {
  const char* pattern;
  size_t marks;  // the bytes of the marks on each side
  Markup::Literal open;
  Markup::Literal close;
};
const InlineMarkup kInlineMarkup[] = {{"'''(.*)'''", 3, "<I>", "</I>"},
                                      {"''(.*)''", 2, "<B>", "</B>"},
                                      {"%%(.*)%%", 2, "<S>", "</S>"}};

}  // namespace

CWikiHtmlConverter::CWikiHtmlConverter() {
  if (!m_regExp.CreateDispatch("VBScript.RegExp")) AfxMessageBox("正規表現ライブラリの初期化に失敗しました");
}

void CWikiHtmlConverter::SetPieces(const PagePieces& text) {
  // A converter serves every page of an export; each text starts its notes afresh.
  m_footnotes.clear();
  m_lines.assign(1, PagePieces());
  for (const Piece& piece : text.Items()) {
    if (piece.kind == PagePieces::Kind::kMarkup) {
      m_lines.back().AddPart(piece, piece.bytes);
      continue;
    }
    // CR and LF are never trail bytes; the user's own HTML is cut into lines in its tags too.
    size_t start = 0;
    for (size_t at = FindBytes(piece.bytes, "\r\n"); at != std::string::npos; at = FindBytes(piece.bytes, "\r\n", start)) {
      m_lines.back().AddPart(piece, std::string_view(piece.bytes).substr(start, at - start));
      m_lines.emplace_back();
      start = at + 2;
    }
    m_lines.back().AddPart(piece, std::string_view(piece.bytes).substr(start));
  }
}

PagePieces CWikiHtmlConverter::MakeTableRow(const PagePieces& line, RowForm form) {
  const LineView view(line);
  const std::string& text = view.Text();
  std::vector<PagePieces> cells;
  {
    const char separator = form == ROW_TAB ? '\t' : form == ROW_COMMA ? ',' : '|';
    size_t start = form == ROW_TAB ? 0 : 1;
    size_t end = text.size();
    std::vector<size_t> at = view.Separators(separator);
    if (form == ROW_BAR && !at.empty() && at.back() + 1 == text.size() && at.back() > 0) {
      end = at.back();  // the closing bar adds no cell
      at.pop_back();
    }
    for (const size_t cut : at) {
      if (cut < start) continue;
      cells.push_back(view.Cut(start, cut));
      start = cut + 1;
    }
    cells.push_back(view.Cut(start, end));
  }
  PagePieces row;
  bool firstRow = false;
  if (!m_bTableOpen) {
    row.AddMarkup(Markup("<TABLE CLASS=\"style_table\" BORDER=\"1\" CELLSPACING=\"1\">\n"));
    m_bTableOpen = true;
    m_nTableColumns = cells.size();
    firstRow = true;
  }
  const bool heading = firstRow && form == ROW_TAB;
  row.AddMarkup(Markup("<TR CLASS=\"style_tr\">"));
  const size_t columns = std::max(cells.size(), m_nTableColumns);
  for (size_t j = 0; j < columns; ++j) {
    PagePieces cell;
    if (j < cells.size()) {
      cell = cells[j];
    } else {
      cell.AddText(" ");
    }
    bool th = heading;
    if (form == ROW_BAR) {
      const LineView cellView(cell);
      if (StartsWith(cellView.Text(), "*")) {
        th = true;
        cell = cellView.From(1);
      }
    }
    const Markup number = Decimal(static_cast<long long>(j + 1));
    row.AddMarkup((th ? Markup("<TH") : Markup("<TD")) + " CLASS=\"" +
                  (heading ? Markup("style_th") : Markup("style_td")) + number + "\">");
    row.Append(cell);
    row.AddMarkup(th ? Markup("</TH>") : Markup("</TD>"));
  }
  row.AddMarkup(Markup("</TR>"));
  return row;
}

PagePieces CWikiHtmlConverter::MakeInlineMarkup(const PagePieces& line, const char* pattern, size_t marks,
                                                const Markup& open, const Markup& close) {
  // Each pair of marks becomes an element around what stands between them; the marks are read in
  // the text only, never in a link's address or an element made before.
  const LineView view(line);
  m_regExp.SetPattern(pattern);
  IMatchCollection matches(m_regExp.Execute(view.Text().c_str()));
  PagePieces out;
  size_t copied = 0;
  for (LONG k = 0; k < matches.GetCount(); ++k) {
    IMatch match(matches.GetItem(k));
    const size_t at = static_cast<size_t>(match.GetByteIndex());
    const size_t length = static_cast<size_t>(match.GetValueByteLength());
    out.Append(view.Cut(copied, at));
    out.AddMarkup(open);
    out.Append(view.Cut(at + marks, at + length - marks));
    out.AddMarkup(close);
    copied = at + length;
  }
  out.Append(view.From(copied));
  return out;
}

PagePieces CWikiHtmlConverter::MakeFootnotes(const PagePieces& line) {
  // A marker is read in the text only; the footnote's title is what a reader shows of it.
  const LineView view(line);
  const std::string& text = view.Text();
  PagePieces out;
  size_t pos = 0;
  for (size_t open = FindBytes(text, "((", pos); open != std::string::npos; open = FindBytes(text, "((", pos)) {
    out.Append(view.Cut(pos, open));
    const size_t close = FindBytes(text, "))", open + 2);
    if (close == std::string::npos || close == open + 2) {
      pos = open;
      break;
    }
    const PagePieces note = view.Cut(open + 2, close);
    m_footnotes.push_back(note);
    const Markup n = Decimal(static_cast<long long>(m_footnotes.size()));
    out.AddMarkup(Markup("<A HREF=\"#fn") + n + "\" TITLE=\"" + EscapeAttribute(note.ShownText()) + "\" NAME=\"fntext" +
                  n + "\" CLASS=\"footnote\">*" + n + "</A>");
    pos = close + 2;
  }
  out.Append(view.From(pos));
  return out;
}

PagePieces CWikiHtmlConverter::MakeListItem(const PagePieces& line, bool ordered, int& depth) {
  const LineView view(line);
  const char marker = ordered ? '+' : '-';
  int level = 1;
  for (int n = 4; n >= 2; --n) {
    if (StartsWith(view.Text(), std::string(static_cast<size_t>(n), marker))) {
      level = n;
      break;
    }
  }
  PagePieces out;
  if (level > depth) out.AddMarkup(Repeat(ordered ? Markup("<OL>") : Markup("<UL>"), level - depth));
  if (level < depth) out.AddMarkup(Repeat(ordered ? Markup("</OL>") : Markup("</UL>"), depth - level));
  depth = level;
  out.AddMarkup(Markup("<LI>"));
  out.Append(view.From(static_cast<size_t>(level)));
  return out;
}

PagePieces CWikiHtmlConverter::Convert() {
  m_bTableOpen = false;
  bool wikiTable = false;
  bool lineBreaks = true;
  bool escaped = false;
  int ul = 0;
  int ol = 0;
  if (m_regExp.m_lpDispatch) m_regExp.SetGlobal(TRUE);
  for (PagePieces& line : m_lines) {
    // A block line is one whose text, written as the page writes it, is the block line.
    const std::string written = line.Write().Bytes();
    if (escaped) {
      if (written == "||<") {
        line = Of(Markup("</PRE>"));
        escaped = false;
        lineBreaks = true;
      } else {
        line = ShownAsWritten(line);
      }
      continue;
    }
    if (written == ">>") {
      line = Of(Markup("<BLOCKQUOTE>"));
      continue;
    }
    if (written == "<<") {
      line = Of(Markup("</BLOCKQUOTE>"));
      continue;
    }
    if (written == ">|" || written == ">||") {
      escaped = written == ">||";
      line = Of(Markup("<PRE>"));
      lineBreaks = false;
      continue;
    }
    if (written == "|<") {
      line = Of(Markup("</PRE>"));
      lineBreaks = true;
      continue;
    }
    if (written == ">>TABLE" || written == "<<TABLE") {
      wikiTable = written == ">>TABLE";
      line = PagePieces();
      continue;
    }
    LinkAddresses(line, false);
    if (wikiTable) {
      line = MakeTableRow(line, ROW_TAB);
      continue;
    }
    if (m_regExp.m_lpDispatch) {
      for (const InlineMarkup& markup : kInlineMarkup) {
        line = MakeInlineMarkup(line, markup.pattern, markup.marks, markup.open, markup.close);
      }
    }
    line = MakeFootnotes(line);
    const std::string start = LineView(line).Text().substr(0, 3);
    if (line.IsEmpty()) {
      if (m_bTableOpen) {
        line.AddMarkup(Markup("</TABLE>\n"));
        m_bTableOpen = false;
      }
      line.AddMarkup(Repeat(Markup("</UL>"), ul) + Repeat(Markup("</OL>"), ol));
      ul = ol = 0;
    } else if (start[0] == '-' && !StartsWith(start, "-->")) {
      line = MakeListItem(line, false, ul);
    } else if (start[0] == '+') {
      line = MakeListItem(line, true, ol);
    } else if (start[0] == '*') {
      PagePieces heading = Of(Markup("<H4>"));
      heading.Append(LineView(line).From(1));
      heading.AddMarkup(Markup("</H4>"));
      line = std::move(heading);
    } else if (start[0] == ',') {
      line = MakeTableRow(line, ROW_COMMA);
    } else if (start[0] == '|' && [&line] {
                 const LineView view(line);
                 const std::vector<size_t> bars = view.Separators('|');
                 return bars.back() + 1 == view.Text().size();
               }()) {
      line = MakeTableRow(line, ROW_BAR);
    } else if (m_bTableOpen) {
      PagePieces closed = Of(Markup("</TABLE>\n"));
      closed.Append(line);
      line = std::move(closed);
      m_bTableOpen = false;
    }
    if (lineBreaks && ul == 0 && !TakesNoLineBreak(line)) line.AddMarkup(Markup("<BR>"));
  }
  PagePieces out;
  for (const PagePieces& line : m_lines) {
    out.Append(line);
    out.AddMarkup(Markup("\n"));
  }
  out.AddMarkup(Repeat(Markup("</UL>\n"), ul) + Repeat(Markup("</OL>\n"), ol));
  if (m_bTableOpen) out.AddMarkup(Markup("</TABLE>\n"));
  if (!m_footnotes.empty()) {
    out.AddMarkup(Markup("<P CLASS=\"footnote\">\n"));
    for (size_t i = 0; i < m_footnotes.size(); ++i) {
      const Markup n = Decimal(static_cast<long long>(i + 1));
      out.AddMarkup(Markup("<SPAN CLASS=\"footnote\"><A HREF=\"#fntext") + n + "\" NAME=\"fn" + n + "\">*" + n +
                    "</A>：");
      out.Append(m_footnotes[i]);
      out.AddMarkup(Markup("</SPAN><BR>\n"));
    }
    out.AddMarkup(Markup("</P>\n"));
  }
  return out;
}
