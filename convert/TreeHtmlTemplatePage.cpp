// The main page of the framed HTML export: the template resource with its placeholders filled,
// the outline as a foldable index list beside the frame in which the tree pages open.
#include <span>
#include <string>

#include "convert/CTreeHtmlExporter.h"
#include "foundation/CssValues.h"
#include "foundation/CTextFile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "resources/TextResources.h"
#include "foundation/WebText.h"

namespace {

// The page filled. An inserted file's text first takes the placeholders filled after it, as the
// user who put them there means them: filled from the last on, each file takes values that are
// whole already, and none of them, nor any value made of the document, is read again. files says
// which placeholders are files, one flag for each.
template <size_t N>
Markup FillPage(const Markup& text, Placeholder (&placeholders)[N], const bool (&files)[N]) {
  const std::span<Placeholder> all(placeholders);
  for (size_t k = N; k-- > 0;) {
    if (files[k]) placeholders[k].value = FillPlaceholders(placeholders[k].value, all.subspan(k + 1));
  }
  return FillPlaceholders(text, all);
}

}  // namespace

Markup CTreeHtmlExporter::MakeIndexList(const char* indexName) {
  const int treeClose = ReadSetting(Settings::Html::TreeClose);
  const Markup expand = treeClose != 0 ? Markup("<a href=\"\" class=\"expand\">[+]</a> ")
                                       : Markup("<a href=\"\" class=\"expand\">[-]</a> ");
  Markup list = Markup("<h1><a href=\"") + EscapeAttribute(RelativeHref(indexName).str()) +
                "\"  target=\"content\"  class=\"title\">" + EscapeText(GetPageTitle(m_nStart).str()) + "</a></h1>\n";
  for (int i = m_nStart + 1; i < m_nEnd; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (m_noPrevSibling[at]) list += "<ul class=\"tree\">\n";
    const bool parent = m_model.HasChildren(i) != 0;
    list += parent ? Markup("<li class=\"parent\">") + expand : Markup("<li>");
    list += Markup("<a href=\"") + EscapeAttribute(RelativeHref(GetPageFileName(i - m_nStart, indexName, FALSE)).str()) +
            "\"  target=\"content\" class=\"title\">" + EscapeText(GetPageTitle(i).str()) + "</a>\n\n";
    if (m_nextSiblings[at] < 0 && !parent) {
      list += "</ul>\n";
      for (int p = m_parents[at]; p >= 0 && m_nextSiblings[static_cast<size_t>(p)] < 0 && p != m_nStart;
           p = m_parents[static_cast<size_t>(p)]) {
        list += "</ul>\n";
      }
    }
  }
  list += "</ul>\n";
  return list;
}

BOOL CTreeHtmlExporter::WriteTemplatePage(const char* mainPath, const char* indexName) {
  const ShippedResource resource(LoadTextResource, kTextResourceType, IDR_TREE_PAGE_TEMPLATE);
  const Markup shipped = ShippedMarkup(resource);
  if (!resource.Loaded() || shipped.Bytes().empty()) {
    AfxMessageBox("リソースの読み込みに失敗しました");
    return FALSE;
  }
  const CDocProperties& properties = m_model.GetProperties();
  // The body style's rules come with CR LF; the main page keeps the template's LF throughout.
  Markup backStyle = GetBodyStyleSheet("HtmlTree");
  backStyle.Replace("\r\n", Markup("\n"));
  // A stored width that is no CSS length would end its rule, or the style element.
  CString checked = CssLength(properties.m_strHtmlWidth);
  if (checked.IsEmpty()) checked = "30%";
  const Markup width = EscapeStyleText(checked.str());
  // In the order the placeholders are filled. The document's style text stands in the style
  // element as it is, but for its '<': it cannot end the element and start another.
  Placeholder placeholders[] = {
      {"%%KVN_HTML_CHARSET%%", GetCharset()},
      {"%%KVN_HTML_TITLE%%", EscapeText(m_model.GetOutputTitle(0, TRUE).str())},
      {"%%KVN_HTML_CSS%%", EscapeStyleText(properties.m_strCss2.str())},
      {"%%KVN_HTML_HEADFILE%%", AuthoredHtml(ReadTextFile(properties.m_strHeadFile2).str())},
      {"%%KVN_HTML_INSFILEUP%%", AuthoredHtml(ReadTextFile(properties.m_strInsFileUp2).str())},
      {"%%KVN_HTML_INSFILEBOTTOM%%", AuthoredHtml(ReadTextFile(properties.m_strInsFileBottom2).str())},
      {"%%KVN_HTML_INDEX1%%", EscapeAttribute(RelativeHref(indexName).str())},
      {"%%KVN_HTML_BACKSTYLE%%", backStyle},
      {"%%KVN_HTML_TREEWIDTH%%", width},
      {"%%KVN_HTML_TEXTWIDTH%%", Markup("calc(100% - ") + width + ")"},
      {"%%KVN_HTML_TREE%%", MakeIndexList(indexName)},
  };
  // The inserted files' texts: the user's own markup.
  const bool files[] = {false, false, false, true, true, true, false, false, false, false, false};
  const Markup page = FillPage(shipped, placeholders, files);
  const std::string bytes = properties.m_nOption12 != 1 ? CP932ToUTF8(page.Bytes()) : page.Bytes();
  try {
    CTextFile file(mainPath, "wb");
    file.WriteString(bytes.c_str());
    file.Close();
  } catch (const CPelkoFileException&) {
    AfxMessageBox("ファイル書き込みが出来ません");
    return FALSE;
  }
  return TRUE;
}
