#include "convert/CTextExporter.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>

#include "app/UserFiles.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CTextOutputOptions.h"
#include "convert/ExportSlices.h"
#include "convert/ExportWriter.h"
#include "model/Footnotes.h"
#include "convert/LinkBlocks.h"
#include "convert/TextExportRun.h"
#include "convert/TextWrap.h"
#include "foundation/CTextFile.h"
#include "foundation/CssValues.h"
#include "foundation/FindBytes.h"
#include "foundation/OrderedRuns.h"
#include "foundation/PagePieces.h"
#include "foundation/PathHelpers.h"
#include "foundation/TextRoom.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/LeadByte.h"
#include "platform/desktop/MessageBox.h"
#include "foundation/WebText.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

// Version 1 of the jQuery library, minified, from a public script host.
constexpr char kJQueryAddress[] = "https://ajax.googleapis.com/ajax/libs/jquery/1/jquery.min.js";

// The room an article starts with: most fit in it; a longer one makes more as it goes.
constexpr size_t kArticleRoom = 1024;

constexpr char kBadIndentMode[] = "エラー：インデントモード";

// The footnotes of a long footnote block made on one thread at a time.
constexpr int kFootnotesPerSlice = 8192;

// The footnotes of from moved to the end of to; from is left empty.
void MoveFootnotes(CStringArray& from, CStringArray& to) {
  for (int k = 0; k < from.GetSize(); ++k) {
    to.Add(CString());
    std::swap(to[to.GetSize() - 1], from[k]);
  }
  from.RemoveAll();
}

// A level counted on as a heading of depth d + 1 counts it: the counters below it start again;
// a heading of depth 0 starts all of them again.
void CountLevel(int* counters, int count, int d) {
  if (d < 0) {
    std::fill(counters, counters + count, 0);
  } else if (d < count) {
    ++counters[d];
    std::fill(counters + d + 1, counters + count, 0);
  }
}

// ATREE::GetOutputTitle appended: the category's name and the last part of the path, after the last
// 0x01 that stands on a character start. Paths are read in every article: the usual case, a last
// separator that no lead byte runs up to, needs no walk from the path's start.
void AppendOutputTitle(std::string& out, const ATREE& tree, int item, const CDirData& data) {
  const std::string_view path(data.m_strPath.GetString());
  const size_t separator = path.rfind('\x01');
  if (separator != std::string_view::npos && !StartsSjisChar(path, 0, separator)) {
    out += tree.GetOutputTitle(item, TRUE).str();
    return;
  }
  if (const int category = data.GetCategory(); category != 0) out += tree.GetCategoryText(category).str();
  out += path.substr(separator + 1);
}

// The end of a heading of each level and the start of its article.
constexpr Markup::Literal kHeadingEnds[] = {
    "</h1>\r\n<article class=\"kesta\">\r\n", "</h2>\r\n<article class=\"kesta\">\r\n",
    "</h3>\r\n<article class=\"kesta\">\r\n", "</h4>\r\n<article class=\"kesta\">\r\n",
    "</h5>\r\n<article class=\"kesta\">\r\n", "</h6>\r\n<article class=\"kesta\">\r\n"};

// A page line of the program's markup alone.
PageLine MarkupLine(const Markup& markup) {
  PageLine line;
  line.Add(markup);
  return line;
}

// The block of a tree's children, opened and closed.
const PageLine& ChildsStart() {
  static const PageLine line = MarkupLine(Markup("<div class=\"childs\">"));
  return line;
}

const PageLine& ChildsEnd() {
  static const PageLine line = MarkupLine(Markup("</div>"));
  return line;
}

}  // namespace

CTextExporter::CTextExporter(const ATREE& tree, const CTextOutputOptions& options)
    : m_tree(tree), m_options(options), m_rows(tree), m_article(m_rows) {}

Markup CTextExporter::GetHtmlCharset() const {
  return m_tree.GetProperties().m_nOption12 == 1 ? Markup("Shift_JIS") : Markup("utf-8");
}

CString CTextExporter::GetFootnoteText() {
  m_article.footnotesWaiting = 0;
  return ::GetFootnoteText(m_options, m_article.footnotes);
}

void CTextExporter::ResetLevelCounters(int first) {
  const int depth = m_tree.GetLevel(first);
  for (int d = 0; d < kLevelCounters; ++d) m_article.counters[d] = d < depth - 1 ? -1 : 0;
}

Markup CTextExporter::MakeHtmlHead(int first) {
  Markup head = Markup("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"") +
                GetHtmlCharset() + "\">\n";
  head += "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1,user-scalable=yes\">\n";
  head += Markup("<title>") + EscapeText(m_tree.GetName(first).str()) + "</title>\n";
  if (m_options.m_nCssSet == 1) {
    head += "<style>\n";
    try {
      Markup sheet = ShippedMarkup(ShippedResource(GetShippedFolder(), "kesta.css"));
      sheet.Replace("$color1", EscapeStyleText(CssColor(m_options.m_strCssColor, Settings::Text::CssColor.def).str()));
      head += sheet;
    } catch (const CPelkoFileException&) {
      AfxMessageBox("CSSファイル読み込みエラー");
    }
    head += "</style>\n";
  }
  const CString outside = ReadSetting(Settings::Text::Css);
  if (!outside.IsEmpty()) {
    head += Markup("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + EscapeAttribute(outside.str()) + "\">\n";
  }
  if (m_options.m_nJQuery == 1) {
    head += Markup("<script type=\"text/javascript\" src=\"") + kJQueryAddress + "\"></script>\n";
    head += "<script type=\"text/javascript\">\n$(function(){\n\t$('.tree:not(.nochild)').css('cursor','pointer');\n";
    head += "\t$('.tree:not(.nochild)').click( function(){\n\t\t$(this).next().slideToggle(100);\n\t});\n});\n";
    head += "</script>\n";
  }
  head += "</head>\n<body>\n";
  return head;
}

BOOL CTextExporter::OutputTextFile(int first, int end, const char* path) {
  CExportWriter file;
  if (!file.Open(path)) return FALSE;
  const bool html = m_options.m_nHtml != 0;
  if (html) {
    file.SetUtf8(GetHtmlCharset().Bytes() == "utf-8");
    file.Write(MakeHtmlHead(first).Bytes());
  }
  ResetLevelCounters(first);
  SlicedRun sliced(*this, first, end, false);
  const bool mend = file.MendsLineEnds();
  const bool utf8 = file.IsUtf8();
  // Where every footnote goes to the block at the file's end and the numbers before each slice are
  // known, each slice's part of that block is made with the slice, and the block is only written.
  const bool blockInParts = FootnotesRunOn(m_options) && m_options.m_nFootnotePosition == 0;
  std::vector<CDiskPiece> blockParts(blockInParts ? sliced.slices.size() : 0);
  auto compose = [&](int index, int composer) {
    // Before the slice rather than after it: the slice made is handed on at once.
    file.StartWriteBackIfDue();
    const FileSlice& slice = sliced.slices[static_cast<size_t>(index)];
    ArticleState& state = sliced.Start(index, composer);
    ComposedSlice& out = sliced.Composed(index);
    std::string& text = out.beforeGap.GetText();
    {
      CTextRoom room(text, slice.bytes + kArticleRoom);
      for (int i = slice.first; i < slice.end; ++i) {
        sliced.run.items.PrefetchAhead(i, slice.end);
        AppendArticle(state, room, i, 0, 1, m_options.m_nHtml, nullptr);
      }
    }
    state.slice = nullptr;
    if (blockInParts) {
      CDiskPiece& part = blockParts[static_cast<size_t>(index)];
      const int notes = state.footnotes.GetSize();
      // The block's start comes before the file's first footnote, its end after the last part.
      AppendFootnoteBlockPart(part.GetText(), m_options, state.footnotes, 0, notes,
                              notes > 0 && slice.footnotesWaiting == 0, false, slice.footnotesWaiting);
      part.MakeReady(mend, utf8);
    } else {
      std::swap(out.footnotes, state.footnotes);
    }
    state.footnotes.RemoveAll();
    out.badIndentMode = state.badIndentMode;
    if (out.gapAt != std::string::npos) {
      out.afterGap.GetText().assign(text, out.gapAt);
      text.resize(out.gapAt);
    }
    out.beforeGap.MakeReady(mend, utf8);
    out.afterGap.MakeReady(mend, utf8);
  };
  // The footnotes gathered and not yet written, in their order.
  CStringArray footnotes;
  bool badIndentMode = false;
  CDiskPiece block;
  auto write = [&](int index) {
    ComposedSlice& slice = sliced.Composed(index);
    badIndentMode = badIndentMode || slice.badIndentMode;
    if (!file.WritePiece(slice.beforeGap)) return false;
    if (slice.gapAt != std::string::npos) {
      MoveFootnotes(slice.footnotesBeforeGap, footnotes);
      if (slice.gapPrints) {
        block.GetText().clear();
        AppendFootnoteText(block.GetText(), m_options, footnotes);
        block.MakeReady(mend, utf8);
        if (!file.WritePiece(block)) return false;
      } else {
        footnotes.RemoveAll();
      }
      if (!file.WritePiece(slice.afterGap)) return false;
    }
    MoveFootnotes(slice.footnotes, footnotes);
    return true;
  };
  if (file.BeginPieces()) {
    OrderedRuns(sliced.Count(), sliced.composers, sliced.ahead, compose, write);
    file.EndPieces();
  }
  // Once for the file, however many articles met the mode.
  if (badIndentMode) AfxMessageBox(kBadIndentMode);
  if (html) {
    file.Write("</body>\n</html>\n");
  } else if (blockInParts) {
    const auto empty = [](const CDiskPiece& part) { return part.GetBytes().empty(); };
    if (!std::all_of(blockParts.begin(), blockParts.end(), empty) && file.BeginPieces()) {
      file.WritePieces(blockParts);
      if (file.EndPieces()) file.Write("\r\n");
    }
  } else if (footnotes.GetSize() > 0) {
    // A long outline's footnote block is made on every core too.
    const int count = footnotes.GetSize();
    WriteSlices(file, (count + kFootnotesPerSlice - 1) / kFootnotesPerSlice, [&](int part, int, std::string& out) {
      const int from = part * kFootnotesPerSlice;
      const int to = std::min(count, from + kFootnotesPerSlice);
      AppendFootnoteBlockPart(out, m_options, footnotes, from, to, from == 0, to == count);
    });
  }
  return file.Close() ? TRUE : FALSE;
}

std::string CTextExporter::ComposeRichSlices(int first, int end, RichSlices& sink, bool takenHere) {
  using Part = ComposedSlice::Part;
  using Kind = RichPart::Kind;
  end = std::min(end, m_tree.GetDirDataCount());
  if (first < end) ResetLevelCounters(first);
  SlicedRun sliced(*this, first, end, true);
  std::vector<int> headingLevels;
  std::vector<char> met;
  for (int i = first; i < end; ++i) {
    const size_t at = static_cast<size_t>(i - sliced.run.levelsFirst);
    if (!sliced.run.written[at] || !sliced.run.headed[at]) continue;
    const auto level = static_cast<size_t>(sliced.run.levels[at]);
    if (level >= met.size()) met.resize(level + 1, 0);
    if (!std::exchange(met[level], 1)) headingLevels.push_back(sliced.run.levels[at]);
  }
  sink.Begin(headingLevels, sliced.ahead);
  auto compose = [&](int index, int composer) {
    const FileSlice& slice = sliced.slices[static_cast<size_t>(index)];
    ArticleState& state = sliced.Start(index, composer);
    ComposedSlice& out = sliced.Composed(index);
    {
      CTextRoom room(out.beforeGap.GetText(), slice.bytes + kArticleRoom);
      ArticleOut list{state, room, "\r\n", 0};
      for (int i = slice.first; i < slice.end; ++i) {
        sliced.run.items.PrefetchAhead(i, slice.end);
        if (EndsRichListBefore(i)) {
          const size_t at = room.Size();
          const bool gapBefore = out.gapAt != std::string::npos;
          EndFootnoteList(state, &list, true);
          if (!gapBefore && out.gapAt != std::string::npos) {
            out.parts.push_back({Kind::kGap, at, at, at, 0});
          } else if (room.Size() > at) {
            out.parts.push_back({Kind::kFootnotes, at, at, room.Size(), 0});
          }
        }
        const size_t at = room.Size();
        int bodyStart = 0;
        AppendArticle(state, room, i, 1, 0, 0, &bodyStart);
        if (room.Size() > at) {
          out.parts.push_back({Kind::kArticle, at, at + static_cast<size_t>(bodyStart), room.Size(), LevelOf(i)});
        }
      }
    }
    state.slice = nullptr;
    std::swap(out.footnotes, state.footnotes);
    state.footnotes.RemoveAll();
    out.badIndentMode = state.badIndentMode;
    // The text stands now: its parts are handed on as views of it.
    const std::string_view text = out.beforeGap.GetText();
    for (const Part& part : out.parts) {
      out.richParts.push_back({part.kind, part.level, text.substr(part.start, part.body - part.start),
                               text.substr(part.body, part.end - part.body)});
    }
    sink.Made(index, out.richParts);
  };
  // The footnotes of the slices taken that no block has listed yet, in their order.
  CStringArray waiting;
  std::string block;
  bool badIndentMode = false;
  auto take = [&](int index) {
    ComposedSlice& slice = sliced.Composed(index);
    badIndentMode = badIndentMode || slice.badIndentMode;
    block.clear();
    if (slice.gapAt != std::string::npos) {
      MoveFootnotes(slice.footnotesBeforeGap, waiting);
      AppendFootnoteText(block, m_options, waiting);
    }
    const bool goOn = sink.Take(index, slice.richParts, block);
    MoveFootnotes(slice.footnotes, waiting);
    return goOn;
  };
  if (takenHere) {
    OrderedRunsTakenHere(sliced.Count(), sliced.composers, sliced.ahead, compose, take);
  } else {
    OrderedRuns(sliced.Count(), sliced.composers, sliced.ahead, compose, take);
  }
  // Once for the export, however many articles met the mode.
  if (badIndentMode && !std::exchange(m_bBadIndentModeTold, true)) AfxMessageBox(kBadIndentMode);
  block.clear();
  AppendFootnoteText(block, m_options, waiting);
  return block;
}

void CTextExporter::AppendNumberPrefix(ArticleState& state, std::string& out, int item, int d, bool html) {
  // The number's texts are the document's and the settings': text of the page, as the title is.
  const auto put = [&out, html](std::string_view text) {
    if (html) {
      AppendEscapedHtml(out, text);
    } else {
      out += text;
    }
  };
  switch (m_options.m_nForm) {
    case 0:
      put(state.rows.GetNumber(item).str());
      break;
    case 1: {
      // The levels are counted by the article's first step.
      if (d < 0 || d >= kLevelCounters) break;
      const int* counters = state.counters;
      const size_t start = out.size();
      char digits[16];
      for (int j = 0; j < kLevelCounters && counters[j] != 0; ++j) {
        if (counters[j] < 0) continue;
        if (out.size() != start) put(m_options.m_strShowStr.str());
        out.append(digits,
                   static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, counters[j]).ptr - digits));
      }
      if (out.size() != start) out += ' ';
      break;
    }
    default: break;
  }
}

void CTextExporter::BeginArticle(ArticleCarry& carry, int depth, bool footnoteBefore, bool printList, ArticleOut* out) {
  if (m_options.m_nFootnotePosition == 1 && depth == 1 && footnoteBefore) EndFootnoteList(carry, out, printList);
  if (m_options.m_nForm == 1) CountLevel(carry.counters, kLevelCounters, depth - 1);
}

void CTextExporter::EndArticle(ArticleCarry& carry, int item, int depth, bool html, int gathered, ArticleOut* out) {
  const CTextOutputOptions& o = m_options;
  carry.footnotesWaiting += gathered;
  if (o.m_nFootnotePosition == 2) EndFootnoteList(carry, out, true);
  if (!html) return;
  // Blocks follow what is written: a tree whose children are all left out opens none, and the
  // blocks still open are closed by the last tree written, so the page stays balanced.
  const int next = NextWritten(item);
  const int nextDepth = next >= 0 ? LevelOf(next) : -1;
  if (next >= 0 && nextDepth > depth) {
    if (out != nullptr) {
      AppendIndentedPage(out->room, o.m_nIndent, o.m_nWidth, o.m_nTabNo, out->n, out->state.blockPrefix,
                         ChildsStart(), out->eol);
    }
    carry.openBlocks.push_back(depth);
    return;
  }
  if (out != nullptr) out->room.Put("\r\n</article>\r\n");
  const int step = o.m_nIndent == 0 ? o.m_nSpaceNo : 1;
  for (int n = out != nullptr ? out->n : 0; !carry.openBlocks.empty() && carry.openBlocks.back() >= nextDepth;) {
    carry.openBlocks.pop_back();
    if (out == nullptr) continue;
    n = std::max(n - step, 0);
    AppendIndentedPage(out->room, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, out->state.blockPrefix, ChildsEnd(),
                       out->eol);
    out->room.Put("\r\n</article>\r\n");
  }
}

void CTextExporter::EndFootnoteList(ArticleCarry& carry, ArticleOut* out, bool print) {
  if (out != nullptr) {
    ArticleState& state = out->state;
    if (state.slice != nullptr && carry.footnotesWaiting > state.footnotes.GetSize()) {
      // The block would list footnotes that an earlier slice holds: the writer makes it there.
      state.slice->gapAt = out->room.Size();
      state.slice->gapPrints = print;
      MoveFootnotes(state.footnotes, state.slice->footnotesBeforeGap);
    } else if (print) {
      AppendFootnoteText(out->room, m_options, state.footnotes);
    } else {
      state.footnotes.RemoveAll();
    }
  }
  carry.footnotesWaiting = 0;
}

void CTextExporter::ShapePage(ArticleState& state, const CDirData& data) {
  const CTextOutputOptions& o = m_options;
  // Its pieces: the popups' markup is never read for a line end, and the text is escaped as it is
  // written. The text goes in as far as its first NUL, as every string of the program ends there.
  PagePieces pieces;
  AppendPopupPieces(pieces, o, data.GetText().GetString(), o.m_nHtmlEscape == 1);
  if (m_tree.GetProperties().m_bAutoTitle) pieces.DropFirstLine();
  pieces.TrimLineEnds();
  pieces.BreakLines(Markup("<br>\r\n"));
  PageLine& page = state.page;
  page.Clear();
  if (pieces.IsEmpty()) {
    page.Add(Markup("<div class=\"text\"></div>"));
    return;
  }
  page.Add(Markup("<div class=\"text\">\r\n"));
  page.Add(pieces);
  page.Add(Markup("\r\n</div>"));
}

std::string_view CTextExporter::ShapeText(ArticleState& state, const CDirData& data) {
  const CTextOutputOptions& o = m_options;
  std::string& shaped = state.text;
  shaped.clear();
  // The text goes in as far as its first NUL, as every string of the program ends there.
  const char* text = data.GetText().GetString();
  AppendExtractedFootnotes(shaped, o, state.footnotes, text, state.footnotesWaiting - state.footnotes.GetSize());
  std::string_view x = shaped;
  if (m_tree.GetProperties().m_bAutoTitle) {
    const size_t lineEnd = FindLineBreak(x);
    if (lineEnd != std::string_view::npos) x.remove_prefix(lineEnd + 2);
  }
  // A step back over each line end at the end: a search for the last other byte would look each
  // byte up in the set of line ends through a call of its own.
  size_t keep = x.size();
  while (keep > 0 && (x[keep - 1] == '\r' || x[keep - 1] == '\n')) --keep;
  return x.substr(0, keep);
}

CString CTextExporter::MakeHtmlArticle(int item, int crlf, int footnoteBefore, int html, int* bodyStart) {
  std::string out;
  {
    CTextRoom article(out, kArticleRoom);
    AppendArticle(m_article, article, item, crlf, footnoteBefore, html, bodyStart);
  }
  if (m_article.badIndentMode && !m_bBadIndentModeTold) {
    // Once, however many articles of a text copy or a preview page meet the mode.
    m_bBadIndentModeTold = true;
    AfxMessageBox(kBadIndentMode);
  }
  m_article.badIndentMode = false;
  return CString(std::move(out));
}

Markup CTextExporter::MakePageArticle(int item, int crlf) {
  return Markup(Markup::Made{}, MakeHtmlArticle(item, crlf, 1, 1, nullptr).str());
}

void CTextExporter::AppendArticle(ArticleState& state, CTextRoom& out, int item, int crlf, int footnoteBefore,
                                  int html, int* bodyStart) {
  const std::string_view eol = crlf ? "\r\n" : "\n";
  const CTextOutputOptions& o = m_options;
  if (!IsWritten(item)) return;
  const CDirData& data = ItemAt(item);

  const int depth = LevelOf(item);
  const int d = depth - 1;
  const int step = o.m_nIndent == 0 ? o.m_nSpaceNo : 1;
  const int status = data.m_nStatus;
  // A heading left out moves the numbering on and empties the footnote list as a written one does.
  const bool headingShown = ShowsHeading(data);
  if (headingShown && item > 0 && d < 1 && o.m_nTSpace == 1) out.Put(eol);
  const size_t headStart = out.Size();
  ArticleOut written{state, out, eol, o.m_nForm != 3 && d >= 0 ? d * step : 0};
  const int n = written.n;
  BeginArticle(state, depth, footnoteBefore != 0, headingShown, &written);

  const int h = depth <= 5 ? depth + 1 : 5;
  state.prefix.clear();
  if (html) {
    // A title is text on the page, whatever it holds: it never makes an element.
    const bool hasChildren = item + 1 < m_tree.GetDirDataCount() && LevelOf(item + 1) == depth + 1;
    state.prefix += "<h";
    state.prefix += static_cast<char>('0' + h);
    state.prefix += !hasChildren && data.GetText().IsEmpty() ? " class=\"tree nochild\">" : " class=\"tree\">";
  }
  if (d >= 0 || o.m_nForm == 1) AppendNumberPrefix(state, state.prefix, item, d, html != 0);

  if (headingShown) {
    const CString& mark = (status & 3) == 3 ? o.m_strCheckStrikeMark
                          : (status & 1)    ? o.m_strCheckMark
                          : (status & 2)    ? o.m_strStrikeMark
                                            : o.m_strPlainMark;
    state.title = mark.str();
    AppendOutputTitle(state.title, m_tree, item, data);
    if (html) {
      state.page.Clear();
      state.page.AddText(state.title.c_str());
      state.page.Add(Markup(kHeadingEnds[h - 1]));
      AppendIndentedPage(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, state.prefix, state.page, eol);
    } else {
      AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, state.prefix, state.title, eol);
    }
    if (bodyStart) *bodyStart = static_cast<int>(out.Size() - headStart);
    if (o.m_nSpace == 1) {
      out.Put(eol);
    } else if (d < 1 && o.m_nTSpace == 1) {
      out.Put(eol);
    }
  } else {
    // The heading is left out; a page keeps the article it opened, which the tree's end closes.
    if (html) {
      out.Put("<article class=\"kesta\">");
      out.Put(eol);
    }
    if (bodyStart) *bodyStart = 0;
  }

  state.blockPrefix.clear();
  if (o.m_nIndent != 2) {
    if (o.m_nIndentPos == 0) {
      state.blockPrefix.assign(state.prefix.size(), ' ');
    } else if (o.m_nIndentPos == 1) {
      const size_t keep = state.prefix.find_last_not_of(' ');
      state.blockPrefix.assign(keep == std::string::npos ? 0 : keep + 1, ' ');
    } else if (o.m_nIndentPos >= 3) {
      state.blockPrefix = "\t";
    }
  }

  int gathered = 0;
  if (o.m_nEditOut == 1) {
    const int listed = state.footnotes.GetSize();
    std::string_view x;
    if (html) {
      ShapePage(state, data);
    } else {
      x = ShapeText(state, data);
    }
    gathered = state.footnotes.GetSize() - listed;
    if (html || !x.empty()) {
      if (o.m_nIndent >= 0 && o.m_nIndent <= 2) {
        const size_t blockStart = out.Size();
        if (html && o.m_nIndent == 2) {
          // Neither indented nor wrapped: a page's block goes straight where it is written.
          out.Put(state.page.Bytes());
          out.Put(eol);
        } else if (html) {
          AppendIndentedPage(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, state.blockPrefix, state.page, eol);
        } else {
          AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, state.blockPrefix, x, eol);
        }
        if (!crlf && m_pRun == nullptr) {
          // Line ends as LF alone; the file's writer drops every CR before an LF anyway.
          CString block(out.Since(blockStart));
          block.Replace("\r\n", "\n");
          out.CutBack(blockStart);
          out.Put(block.str());
        }
        if (o.m_nSpace == 1) {
          out.Put(eol);
        } else if (d <= 1 && o.m_nTSpace == 1) {
          out.Put(eol);
        }
      } else {
        state.badIndentMode = true;
      }
    }
  }

  if (o.m_nFileOut == 1 && !data.m_strLink.IsEmpty()) {
    if (html) {
      state.page.Clear();
      state.page.Add(MakeLinkHtml(data.m_strLink));
      AppendIndentedPage(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, state.blockPrefix, state.page, eol);
    } else {
      AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, state.blockPrefix,
                         GetLinkText(data.m_strLink).str(), eol);
    }
  }
  EndArticle(state, item, depth, html != 0, gathered, &written);
}

BOOL OutputUnfoldedTextFile(const ATREE& outline, const CTextOutputOptions& options, int first, int end,
                            const char* path) {
  if (!ShowResult(KvnFile::AskWritePassword(outline))) return FALSE;
  CTextExporter exporter(outline, options);
  return exporter.OutputTextFile(first, end, path);
}
