// The main page of the framed HTML export: the template resource with its placeholders filled,
// the outline as a foldable index list beside the frame in which the tree pages open.
#include <cstring>
#include <span>
#include <string>

#include "convert/CTreeHtmlExporter.h"
#include "foundation/CssValues.h"
#include "foundation/CTextFile.h"
#include "foundation/ReplaceBytes.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "resources/TextResources.h"
#include "foundation/WebText.h"

namespace {

struct Placeholder {
  const char* name;
  std::string value;
  bool file;  // the text of an inserted file: the user's own markup
};

// Every placeholder of the text replaced by its value in one pass, so that no value is read again
// for placeholders.
std::string ReplacePlaceholders(const std::string& text, std::span<const Placeholder> placeholders) {
  std::string out;
  size_t copied = 0;
  for (size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at)) {
    const Placeholder* found = nullptr;
    for (const Placeholder& placeholder : placeholders) {
      if (text.compare(at, std::strlen(placeholder.name), placeholder.name) == 0) found = &placeholder;
    }
    if (found == nullptr) {
      at += 1;
      continue;
    }
    out.append(text, copied, at - copied);
    out += found->value;
    copied = at + std::strlen(found->name);
    at = copied;
  }
  return out + text.substr(copied);
}

// The page filled. An inserted file's text first takes the placeholders filled after it, as the
// user who put them there means them: filled from the last on, each file takes values that are
// whole already, and none of them, nor any value made of the document, is read again.
std::string FillPlaceholders(const std::string& text, std::span<Placeholder> placeholders) {
  for (size_t k = placeholders.size(); k-- > 0;) {
    Placeholder& file = placeholders[k];
    if (file.file) file.value = ReplacePlaceholders(file.value, placeholders.subspan(k + 1));
  }
  return ReplacePlaceholders(text, placeholders);
}

}  // namespace

CString CTreeHtmlExporter::MakeIndexList(const char* indexName) {
  const int treeClose = ReadSetting(Settings::Html::TreeClose);
  const CString expand = treeClose != 0 ? "<a href=\"\" class=\"expand\">[+]</a> " : "<a href=\"\" class=\"expand\">[-]</a> ";
  std::string list = "<h1><a href=\"";
  list += EscapeHtml(RelativeHref(indexName)).str();
  list += "\"  target=\"content\"  class=\"title\">" + EscapeHtml(GetPageTitle(m_nStart)).str() + "</a></h1>\n";
  for (int i = m_nStart + 1; i < m_nEnd; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (m_noPrevSibling[at]) list += "<ul class=\"tree\">\n";
    const bool parent = m_model.HasChildren(i) != 0;
    list += parent ? "<li class=\"parent\">" + expand.str() : std::string("<li>");
    list += "<a href=\"" + EscapeHtml(RelativeHref(GetPageFileName(i - m_nStart, indexName, FALSE))).str() +
            "\"  target=\"content\" class=\"title\">" + EscapeHtml(GetPageTitle(i)).str() + "</a>\n\n";
    if (m_nextSiblings[at] < 0 && !parent) {
      list += "</ul>\n";
      for (int p = m_parents[at]; p >= 0 && m_nextSiblings[static_cast<size_t>(p)] < 0 && p != m_nStart;
           p = m_parents[static_cast<size_t>(p)]) {
        list += "</ul>\n";
      }
    }
  }
  list += "</ul>\n";
  return CString(std::move(list));
}

BOOL CTreeHtmlExporter::WriteTemplatePage(const char* mainPath, const char* indexName) {
  CString page;
  if (!LoadTextResource(kTextResourceType, IDR_TREE_PAGE_TEMPLATE, page) || page.IsEmpty()) {
    AfxMessageBox("リソースの読み込みに失敗しました");
    return FALSE;
  }
  const CDocProperties& properties = m_model.GetProperties();
  // The body style's rules come with CR LF; the main page keeps the template's LF throughout.
  CString backStyle = GetBodyStyleSheet("HtmlTree");
  backStyle.Replace("\r\n", "\n");
  // A stored width that is no CSS length would end its rule, or the style element.
  CString width = CssLength(properties.m_strHtmlWidth);
  if (width.IsEmpty()) width = "30%";
  // In the order the placeholders are filled. The document's style text stands in the style element
  // as it is, with every '<' written as the escape CSS reads alike (never a trail byte): it cannot
  // end the element and start another.
  Placeholder placeholders[] = {
      {"%%KVN_HTML_CHARSET%%", GetCharset().str(), false},
      {"%%KVN_HTML_TITLE%%", EscapeHtml(m_model.GetOutputTitle(0, TRUE)).str(), false},
      {"%%KVN_HTML_CSS%%", ReplaceBytes(properties.m_strCss2.str(), "<", "\\3c ").str(), false},
      {"%%KVN_HTML_HEADFILE%%", ReadTextFile(properties.m_strHeadFile2).str(), true},
      {"%%KVN_HTML_INSFILEUP%%", ReadTextFile(properties.m_strInsFileUp2).str(), true},
      {"%%KVN_HTML_INSFILEBOTTOM%%", ReadTextFile(properties.m_strInsFileBottom2).str(), true},
      {"%%KVN_HTML_INDEX1%%", EscapeHtml(RelativeHref(indexName)).str(), false},
      {"%%KVN_HTML_BACKSTYLE%%", backStyle.str(), false},
      {"%%KVN_HTML_TREEWIDTH%%", width.str(), false},
      {"%%KVN_HTML_TEXTWIDTH%%", "calc(100% - " + width.str() + ")", false},
      {"%%KVN_HTML_TREE%%", MakeIndexList(indexName).str(), false},
  };
  page = CString(FillPlaceholders(page.str(), placeholders));
  if (properties.m_nOption12 != 1) page = CString(CP932ToUTF8(page.str()));
  try {
    CTextFile file(mainPath, "wb");
    file.WriteString(page.GetString());
    file.Close();
  } catch (const CPelkoFileException&) {
    AfxMessageBox("ファイル書き込みが出来ません");
    return FALSE;
  }
  return TRUE;
}
