#include "convert/CTextExporter.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/UserFiles.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CTextOutputOptions.h"
#include "convert/ExportWriter.h"
#include "model/Footnotes.h"
#include "convert/LinkBlocks.h"
#include "convert/TextWrap.h"
#include "foundation/CTextFile.h"
#include "foundation/FindBytes.h"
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
const char kJQueryAddress[] = "https://ajax.googleapis.com/ajax/libs/jquery/1/jquery.min.js";

constexpr std::string_view kArticleStart = "<article class=\"kesta\">";

// The room an article starts with: most fit in it; a longer one makes more as it goes.
constexpr size_t kArticleRoom = 1024;

// The first CR LF that stands on a character start, as the string class finds it; npos when none.
size_t FindLineBreak(std::string_view text) {
  size_t from = 0;
  for (size_t at = FindBytes(text, "\r\n"); at != std::string_view::npos; at = FindBytes(text, "\r\n", from)) {
    if (StartsSjisChar(text, from, at)) return at;
    from = at + 1;
  }
  return std::string_view::npos;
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

// The text appended with every such CR LF ended by a line break of the page.
void AppendWithLineBreaks(CTextRoom& out, std::string_view text) {
  size_t copied = 0;
  size_t from = 0;
  for (size_t at = FindBytes(text, "\r\n"); at != std::string_view::npos; at = FindBytes(text, "\r\n", from)) {
    if (!StartsSjisChar(text, from, at)) {
      from = at + 1;
      continue;
    }
    out.Put(text.substr(copied, at - copied));
    out.Put("<br>\r\n");
    copied = from = at + 2;
  }
  out.Put(text.substr(copied));
}

// A page's text block: the text in its element, each of its line ends ended by a line break.
void AppendHtmlTextBlock(CTextRoom& out, std::string_view text) {
  if (text.empty()) {
    out.Put("<div class=\"text\"></div>");
    return;
  }
  out.Put("<div class=\"text\">\r\n");
  AppendWithLineBreaks(out, text);
  out.Put("\r\n</div>");
}

}  // namespace

CTextExporter::CTextExporter(const ATREE& tree, const CTextOutputOptions& options)
    : m_tree(tree), m_options(options), m_rows(tree) {}

CString CTextExporter::GetHtmlCharset() const {
  return m_tree.GetProperties().m_nOption12 == 1 ? "Shift_JIS" : "utf-8";
}

CString CTextExporter::GetFootnoteText() { return ::GetFootnoteText(m_options, m_footnotes); }

void CTextExporter::ResetLevelCounters(int first) {
  const int depth = m_tree.GetLevel(first);
  for (int d = 0; d < kLevelCounters; ++d) m_counters[d] = d < depth - 1 ? -1 : 0;
}

int CTextExporter::LevelOf(int item) const {
  const size_t at = static_cast<size_t>(item - m_nLevelsFirst);
  if (item < m_nLevelsFirst || at >= m_levels.size()) return m_tree.GetLevel(item);
  int& level = m_levels[at];
  if (level < 0) level = ATREE::LevelOf(ItemAt(item).m_strPath);
  return level;
}

const CDirData& CTextExporter::ItemAt(int item) const {
  return m_items.Holds(item) ? m_items.Get(item) : *m_tree.GetDirData(item);
}

bool CTextExporter::IsWritten(int item) const {
  if (m_bLevelLimit && m_options.m_nLevel != 0 && LevelOf(item) > m_options.m_nLevel) return false;
  if (!m_rows.HasRow(item)) return false;
  if (m_options.m_nDellineOut == 0 && ItemAt(item).IsStrike()) return false;
  return true;
}

int CTextExporter::NextWritten(int item) const {
  const int end = m_nRangeEnd >= 0 ? m_nRangeEnd : m_tree.GetDirDataCount();
  for (int i = item + 1; i < end; ++i) {
    if (IsWritten(i)) return i;
  }
  return -1;
}

CString CTextExporter::MakeHtmlHead(int first) {
  std::string head = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"" + GetHtmlCharset().str() + "\">\n";
  head += "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1,user-scalable=yes\">\n";
  head += "<title>" + EscapeHtml(m_tree.GetName(first)).str() + "</title>\n";
  if (m_options.m_nCssSet == 1) {
    head += "<style>\n";
    try {
      CTextFile css(GetShippedFilePath("kesta.css"), "rb");
      CString sheet = css.ReadAll();
      sheet.Replace("$color1", m_options.m_strCssColor);
      head += sheet.str();
    } catch (const CPelkoFileException&) {
      AfxMessageBox("CSSファイル読み込みエラー");
    }
    head += "</style>\n";
  }
  const CString outside = ReadSetting(Settings::Text::Css);
  if (!outside.IsEmpty()) {
    head += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + EscapeHtml(outside).str() + "\">\n";
  }
  if (m_options.m_nJQuery == 1) {
    head += "<script type=\"text/javascript\" src=\"";
    head += kJQueryAddress;
    head += "\"></script>\n";
    head += "<script type=\"text/javascript\">\n$(function(){\n\t$('.tree:not(.nochild)').css('cursor','pointer');\n";
    head += "\t$('.tree:not(.nochild)').click( function(){\n\t\t$(this).next().slideToggle(100);\n\t});\n});\n";
    head += "</script>\n";
  }
  head += "</head>\n<body>\n";
  return CString(std::move(head));
}

BOOL CTextExporter::OutputTextFile(int first, int end, const char* path) {
  CExportWriter file;
  if (!file.Open(path)) return FALSE;
  const bool html = m_options.m_nHtml != 0;
  if (html) {
    file.SetUtf8(GetHtmlCharset() == "utf-8");
    file.Write(MakeHtmlHead(first).str());
  }
  ResetLevelCounters(first);
  m_openBlocks.clear();
  m_nRangeEnd = end;
  m_bLevelLimit = true;
  m_bWriterMendsLineEnds = true;
  // An article looks at the item after it too. Each level is counted when first asked for, as the
  // articles come to the item: a pass of its own would bring every item's path in twice.
  m_nLevelsFirst = first;
  m_levels.assign(static_cast<size_t>(std::max(std::min(end + 1, m_tree.GetDirDataCount()) - first, 0)), -1);
  m_items.Take(m_tree);
  // The articles are composed straight into the file's buffer, in room made once for each block
  // the file writes.
  for (int i = first; i < end;) {
    {
      CTextRoom block(file.GetBuffer(), CExportWriter::kBlockBytes + kArticleRoom);
      for (; i < end && block.Size() < CExportWriter::kBlockBytes; ++i) {
        m_items.PrefetchAhead(i, end);
        if (m_options.m_nLevel != 0 && LevelOf(i) > m_options.m_nLevel) continue;
        AppendArticle(block, i, 0, 1, m_options.m_nHtml, nullptr);
      }
    }
    if (!file.WriteGathered()) break;
  }
  m_levels.clear();
  m_items.Clear();
  m_nRangeEnd = -1;
  m_bLevelLimit = false;
  m_bWriterMendsLineEnds = false;
  if (html) {
    file.Write("</body>\n</html>\n");
  } else {
    AppendFootnoteText(file.GetBuffer(), m_options, m_footnotes);
    file.WriteGathered();
  }
  return file.Close() ? TRUE : FALSE;
}

void CTextExporter::AppendNumberPrefix(std::string& out, int item, int d) {
  switch (m_options.m_nForm) {
    case 0:
      out += m_rows.GetNumber(item).str();
      break;
    case 1: {
      if (d < 0) {
        std::fill(std::begin(m_counters), std::end(m_counters), 0);
        break;
      }
      if (d >= kLevelCounters) break;
      ++m_counters[d];
      std::fill(m_counters + d + 1, m_counters + kLevelCounters, 0);
      const size_t start = out.size();
      char digits[16];
      for (int j = 0; j < kLevelCounters && m_counters[j] != 0; ++j) {
        if (m_counters[j] < 0) continue;
        if (out.size() != start) out += m_options.m_strShowStr.str();
        out.append(digits,
                   static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, m_counters[j]).ptr - digits));
      }
      if (out.size() != start) out += ' ';
      break;
    }
    default: break;
  }
}

std::string_view CTextExporter::ShapeText(const CDirData& data, bool html) {
  const CTextOutputOptions& o = m_options;
  m_text.clear();
  // The text goes in as far as its first NUL, as every string of the program ends there.
  const char* text = data.GetText().GetString();
  if (html) {
    AppendPopupSpans(m_text, o, text, o.m_nHtmlEscape == 1);
  } else {
    AppendExtractedFootnotes(m_text, o, m_footnotes, text);
  }
  std::string_view x = m_text;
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
    AppendArticle(article, item, crlf, footnoteBefore, html, bodyStart);
  }
  return CString(std::move(out));
}

void CTextExporter::AppendArticle(CTextRoom& out, int item, int crlf, int footnoteBefore, int html, int* bodyStart) {
  const std::string_view eol = crlf ? "\r\n" : "\n";
  const CTextOutputOptions& o = m_options;
  if (!m_rows.HasRow(item)) return;
  const CDirData& data = ItemAt(item);
  if (o.m_nDellineOut == 0 && data.IsStrike()) return;

  const int depth = LevelOf(item);
  const int d = depth - 1;
  const int step = o.m_nIndent == 0 ? o.m_nSpaceNo : 1;
  const int status = data.m_nStatus;
  // A heading left out moves the numbering on and empties the footnote list as a written one does.
  const bool headingShown = (status & 8) == 0;
  if (headingShown && item > 0 && d < 1 && o.m_nTSpace == 1) out.Put(eol);
  const size_t headStart = out.Size();
  if (o.m_nFootnotePosition == 1 && depth == 1 && footnoteBefore) {
    if (headingShown) {
      AppendFootnoteText(out, o, m_footnotes);
    } else {
      m_footnotes.RemoveAll();
    }
  }

  const int h = depth <= 5 ? depth + 1 : 5;
  m_prefix.clear();
  if (html) {
    // A title is text on the page, whatever it holds: it never makes an element.
    const bool hasChildren = item + 1 < m_tree.GetDirDataCount() && LevelOf(item + 1) == depth + 1;
    m_prefix += "<h";
    m_prefix += static_cast<char>('0' + h);
    m_prefix += !hasChildren && data.GetText().IsEmpty() ? " class=\"tree nochild\">" : " class=\"tree\">";
  }
  int n = 0;
  if (d >= 0 || o.m_nForm == 1) {
    AppendNumberPrefix(m_prefix, item, d);
    if (o.m_nForm != 3 && d >= 0) n = d * step;
  }

  if (headingShown) {
    const CString& mark = (status & 3) == 3 ? o.m_strCheckStrikeMark
                          : (status & 1)    ? o.m_strCheckMark
                          : (status & 2)    ? o.m_strStrikeMark
                                            : o.m_strPlainMark;
    m_title = mark.str();
    AppendOutputTitle(m_title, m_tree, item, data);
    std::string_view title = m_title;
    if (html) {
      m_heading.clear();
      AppendEscapedHtml(m_heading, m_title.c_str());
      m_heading += "</h";
      m_heading += static_cast<char>('0' + h);
      m_heading += ">\r\n";
      m_heading += kArticleStart;
      m_heading += "\r\n";
      title = m_heading;
    }
    AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, m_prefix, title, eol);
    if (bodyStart) *bodyStart = static_cast<int>(out.Size() - headStart);
    if (o.m_nSpace == 1) {
      out.Put(eol);
    } else if (d < 1 && o.m_nTSpace == 1) {
      out.Put(eol);
    }
  } else {
    // The heading is left out; a page keeps the article it opened, which the tree's end closes.
    if (html) {
      out.Put(kArticleStart);
      out.Put(eol);
    }
    if (bodyStart) *bodyStart = 0;
  }

  m_blockPrefix.clear();
  if (o.m_nIndent != 2) {
    if (o.m_nIndentPos == 0) {
      m_blockPrefix.assign(m_prefix.size(), ' ');
    } else if (o.m_nIndentPos == 1) {
      const size_t keep = m_prefix.find_last_not_of(' ');
      m_blockPrefix.assign(keep == std::string::npos ? 0 : keep + 1, ' ');
    } else if (o.m_nIndentPos >= 3) {
      m_blockPrefix = "\t";
    }
  }

  if (o.m_nEditOut == 1) {
    std::string_view x = ShapeText(data, html);
    if (html || !x.empty()) {
      if (o.m_nIndent >= 0 && o.m_nIndent <= 2) {
        const size_t blockStart = out.Size();
        if (html && o.m_nIndent == 2) {
          // Neither indented nor wrapped: a page's block goes straight where it is written.
          AppendHtmlTextBlock(out, x);
          out.Put(eol);
        } else {
          if (html) {
            m_block.clear();
            {
              CTextRoom block(m_block, x.size() + kArticleRoom);
              AppendHtmlTextBlock(block, x);
            }
            x = m_block;
          }
          AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, m_blockPrefix, x, eol);
        }
        if (!crlf && !m_bWriterMendsLineEnds) {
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
        AfxMessageBox("エラー：インデントモード");
      }
    }
  }

  if (o.m_nFileOut == 1 && !data.m_strLink.IsEmpty()) {
    const CString link = html ? MakeLinkHtml(data.m_strLink) : GetLinkText(data.m_strLink);
    AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, m_blockPrefix, link.str(), eol);
  }
  if (o.m_nFootnotePosition == 2) AppendFootnoteText(out, o, m_footnotes);

  if (html) {
    // Blocks follow what is written: a tree whose children are all left out opens none, and the
    // blocks still open are closed by the last tree written, so the page stays balanced.
    const int next = NextWritten(item);
    const int nextDepth = next >= 0 ? LevelOf(next) : -1;
    if (next >= 0 && nextDepth > depth) {
      AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, m_blockPrefix, "<div class=\"childs\">", eol);
      m_openBlocks.push_back(depth);
    } else {
      out.Put("\r\n</article>\r\n");
      while (!m_openBlocks.empty() && m_openBlocks.back() >= nextDepth) {
        m_openBlocks.pop_back();
        n = std::max(n - step, 0);
        AppendIndentedText(out, o.m_nIndent, o.m_nWidth, o.m_nTabNo, n, m_blockPrefix, "</div>", eol);
        out.Put("\r\n</article>\r\n");
      }
    }
  }
}

BOOL OutputUnfoldedTextFile(const ATREE& outline, const CTextOutputOptions& options, int first, int end,
                            const char* path) {
  if (!ShowResult(KvnFile::AskWritePassword(outline))) return FALSE;
  CTextExporter exporter(outline, options);
  return exporter.OutputTextFile(first, end, path);
}
