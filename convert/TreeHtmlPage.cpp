// One tree's page of the multi-file HTML export: head and style block, navigation, title, the
// text made HTML, the link file, the list of children and the footer link to the parent.
#include <cstring>
#include <string>
#include <utility>

#include "convert/CBodyStyle.h"
#include "convert/CTreeHtmlExporter.h"
#include "convert/CWikiHtmlConverter.h"
#include "convert/ExportWriter.h"
#include "convert/LinkBlocks.h"
#include "convert/PageFiles.h"
#include "model/Footnotes.h"
#include "foundation/IMatch.h"
#include "foundation/IMatchCollection.h"
#include "foundation/ImageSize.h"
#include "foundation/PagePieces.h"
#include "foundation/WebText.h"
#include "model/CLinkPath.h"
#include "model/UnfoldedRows.h"

namespace {

CString Slashed(const char* link) {
  CString text(link);
  text.Replace('\\', '/');
  return text;
}

bool StartsWith(const CString& text, const char* start) { return text.str().starts_with(start); }

// A name or address of the options in an attribute: a name of a file beside the pages by the rule
// of every link of the pages, so that a name such as "h:top.png" is not read as an address.
Markup Href(const char* name) { return EscapeAttribute(MakeLinkHref(name).str()); }

Markup Text(const CString& text) { return EscapeText(text.str()); }

Markup Attribute(const CString& value) { return EscapeAttribute(value.str()); }

}  // namespace

// Each page is named by its place in the range, not by its tree index: with m_nStart 10, tree 12
// is named as page 2.
CString CTreeHtmlExporter::PageName(int tree) const {
  return RelativeHref(GetPageFileName(tree - m_nStart, nullptr, FALSE));
}

CString CTreeHtmlExporter::GetPageTitle(int tree) {
  // Kept for the range: the path at the head of a page names every page above it, and a title cut
  // from its item's path each time would cost the depth of the outline again for each page.
  if (tree >= m_nStart && tree < m_nEnd) {
    // The cache is sized on the first call and then has one slot for each tree from m_nStart up to
    // m_nEnd. Each slot is filled the first time its title is asked for.
    if (m_titles.empty()) m_titles.resize(static_cast<size_t>(m_nEnd - m_nStart));
    std::optional<CString>& kept = m_titles[static_cast<size_t>(tree - m_nStart)];
    if (!kept) kept = MakePageTitle(tree);
    return *kept;
  }
  // A tree outside the range has no slot, so its title is made again on every call.
  return MakePageTitle(tree);
}

CString CTreeHtmlExporter::MakePageTitle(int tree) {
  const CString title = m_model.GetOutputTitle(tree, TRUE);
  // Numbers go before titles only when m_nHtmlShoStr is 1. Any other value gives the bare output
  // title.
  if (m_model.GetProperties().m_nHtmlShoStr != 1) return title;
  // The numbers for the whole range come from one UnfoldedRows pass the first time any title needs
  // them. A tree outside the range builds a new UnfoldedRows for each call.
  if (m_numbers.empty()) {
    UnfoldedRows rows(m_model);
    m_numbers.reserve(static_cast<size_t>(m_nEnd - m_nStart));
    for (int i = m_nStart; i < m_nEnd; ++i) m_numbers.push_back(rows.GetNumber(i));
  }
  if (tree >= m_nStart && tree < m_nEnd) return m_numbers[static_cast<size_t>(tree - m_nStart)] + title;
  return UnfoldedRows(m_model).GetNumber(tree) + title;
}

Markup CTreeHtmlExporter::GetBodyStyleSheet(const char* which) const {
  const CDocProperties& properties = m_model.GetProperties();
  const CString* tag = nullptr;
  // Only "Html" and "HtmlTree" pick a body tag. Any other value of which gives empty markup.
  if (CString(which) == "Html") tag = &properties.m_strHtmlBody;
  if (CString(which) == "HtmlTree") tag = &properties.m_strHtmlBodyTree;
  if (tag == nullptr) return Markup();
  CBodyStyle style;
  style.ParseBodyTag(*tag);
  return EscapeStyleText(style.MakeStyleSheet(0).str());
}

Markup CTreeHtmlExporter::MakeHeaderLinks(int tree) {
  const CDocProperties& properties = m_model.GetProperties();
  // The first page of the range has no path above it. It gets the return link instead, which is
  // empty when no return URL is set, and the URL itself is shown when no return name is given.
  if (tree == m_nStart) {
    if (properties.m_strReturnUrl.IsEmpty()) return Markup();
    const CString& name = properties.m_strReturnName.IsEmpty() ? properties.m_strReturnUrl : properties.m_strReturnName;
    return Markup("<a href=\"") + Href(properties.m_strReturnUrl) + "\"" +
           (m_nFrameMode ? Markup(" target=\"_top\"") : Markup()) + ">" + Text(name) + "</a>\n";
  }
  // From the top down, each link added once: a deep page would copy its path again for each level.
  std::vector<int> above;
  // The walk climbs parents from the page's parent and stops at m_nStart or at the first parent
  // below the range. For example, tree 7 with parent 4, whose parent is m_nStart 1, collects 4
  // then 1. The links are then written in reverse, from 1 to 4.
  for (int p = m_parents[static_cast<size_t>(tree)]; p >= m_nStart; p = m_parents[static_cast<size_t>(p)]) {
    above.push_back(p);
    if (p == m_nStart) break;
  }
  Markup collected("<div class=\"level\">");
  for (auto p = above.rbegin(); p != above.rend(); ++p) {
    // Tree 0 is shown under the home string, not its own title.
    const CString title = *p == 0 ? properties.m_strHomeStr : GetPageTitle(*p);
    collected += Markup("<a href=\"") + Attribute(PageName(*p)) + "\">" + Text(title) + "</a>:";
  }
  return collected + "</div>\n";
}

Markup CTreeHtmlExporter::MakePageNav(int tree) const {
  const CDocProperties& properties = m_model.GetProperties();
  Markup nav("<nav>\n");
  // The previous link is left out on the first page and the next link on the last page of the
  // range. Each link shows its image when one is set and its text label otherwise.
  if (tree != m_nStart) {
    nav += Markup("<div class=\"prev\"><a href=\"") + Attribute(PageName(tree - 1)) + "\">";
    nav += properties.m_strBeforeImage.IsEmpty()
               ? Markup("前へ")
               : Markup("<img src=\"") + Href(properties.m_strBeforeImage) + "\" border=\"0\">";
    nav += "</a></div>\n";
  }
  if (tree + 1 < m_nEnd) {
    nav += Markup("<div class=\"next\"><a href=\"") + Attribute(PageName(tree + 1)) + "\">";
    nav += properties.m_strNextImage.IsEmpty() ? Markup("次へ")
                                               : Markup("<img src=\"") + Href(properties.m_strNextImage) + "\">";
    nav += "</a></div>\n";
  }
  return nav + "</nav>\n";
}

Markup CTreeHtmlExporter::MakeTextHtml(PagePieces text) {
  const CDocProperties& properties = m_model.GetProperties();
  // In wiki mode the converter is created on first use and kept for later pages. Its output goes
  // through image linking but not through line breaking or address linking.
  if (properties.m_bWiki == 1) {
    if (!m_pWiki) m_pWiki = std::make_unique<CWikiHtmlConverter>();
    m_pWiki->SetPieces(text);
    PagePieces html = m_pWiki->Convert();
    MakeImages(html);
    return html.Write();
  }
  if (properties.m_bNoBR == 0) {
    text.BreakLines(Markup("<br>\n"));
  } else {
    text.BreakLines(Markup("\n"));
  }
  // Image links before addresses: an address stands in the name the greedy pattern takes.
  MakeImages(text);
  if (properties.m_bAutoLink == 1) LinkAddresses(text, true);
  // When m_bNoBR is 2, lines are broken with plain newlines and the whole text is wrapped in pre.
  if (properties.m_bNoBR == 2) return Markup("<pre>\n") + text.Write() + "\n</pre>\n";
  return text.Write();
}

void CTreeHtmlExporter::MakeImages(PagePieces& text) {
  if (m_model.GetProperties().m_bImages != 1) return;
  // The pattern object is created once and reused for every page. If it cannot be created, images
  // are skipped and the text stays as it is.
  if (!m_regExp.m_lpDispatch) m_regExp.CreateDispatch("VBScript.RegExp");
  if (!m_regExp.m_lpDispatch) return;
  m_regExp.SetGlobal(TRUE);
  m_regExp.SetIgnoreCase(TRUE);
  // There is one global, case-insensitive pass for each extension. Each pass rewrites the pieces
  // left by the pass before it.
  for (const char* extension : {"gif", "jpg", "jpeg"}) {
    m_regExp.SetPattern(CString("file:///\\./(.*)\\.") + extension);
    text.Rewrite([&](PagePieces::Piece& piece, PagePieces& out) { MakeImageElements(piece, extension, out); });
  }
}

void CTreeHtmlExporter::MakeImageElements(PagePieces::Piece& piece, const char* extension, PagePieces& out) {
  const CString text(piece.bytes);
  // A piece with no match is copied whole.
  if (!m_regExp.TestLines(text)) {
    out.AddPart(piece, piece.bytes);
    return;
  }
  // Each match is "file:///./", the name, "." and the extension: the name goes between the two.
  constexpr int kStart = 10;
  const int around = kStart + 1 + static_cast<int>(std::strlen(extension));
  const bool authored = piece.kind == PagePieces::Kind::kAuthored;
  IMatchCollection matches(m_regExp.Execute(text));
  int copied = 0;
  for (LONG k = 0; k < matches.GetCount(); ++k) {
    IMatch match(matches.GetItem(k));
    const int at = match.GetByteIndex();
    const int length = match.GetValueByteLength();
    const CString name = text.Mid(at + kStart, length - around);
    // A name in HTML the user wrote stands in the attribute as written: one with a tag or a quote
    // in it, which could end the attribute, stays text.
    if (authored && name.str().find_first_of("<>\"'") != std::string::npos) continue;
    // copied is the end of the last match made into an image. A match skipped above is copied
    // along with the text that follows it.
    out.AddPart(piece, text.Mid(copied, at - copied).str());
    const std::string source = (RelativeHref(name) + "." + extension).str();
    out.AddMarkup(Markup("<img src=\"") + (authored ? AuthoredHtml(source) : EscapeAttribute(source)) + "\">");
    // Everything after the last image, or the whole piece when every match was skipped, is copied
    // as text by the line below the loop.
    copied = at + length;
  }
  out.AddPart(piece, text.Mid(copied).str());
}

CString CTreeHtmlExporter::MakeLinkFileHref(const char* link, CString& name) const {
  const CString text = Slashed(link);
  // The name out-parameter is the link text with forward slashes unless the link resolves to a
  // tree in the range. In that case it becomes that tree's name.
  name = text;
  if (StartsWith(text, "./") || StartsWith(text, "file:///./")) {
    // A link that names no tree of the pages written keeps its own text as the target.
    const CLinkPath path(text);
    int wanted = 0;
    // wanted is the index of the last non-empty title in the link path. The tree found must sit at
    // least that deep in the outline.
    for (int k = 1; k < path.GetTitleCount(); ++k) {
      if (!path.GetTitle(k).IsEmpty()) wanted = k;
    }
    const int found = m_model.GetDirDataCount() > 0 ? m_model.FindTreeByLink(path) : -1;
    // A tree found outside m_nStart..m_nEnd has no page here, so the link keeps its own target.
    if (found >= m_nStart && found < m_nEnd && m_model.GetLevel(found) >= wanted && path.GetTitleCount() > 0) {
      name = m_model.GetName(found);
      return PageName(found);
    }
  }
  return MakeLinkHref(text);
}

BOOL CTreeHtmlExporter::WritePage(int tree, int pageNumber, CPageFiles& files) {
  const CDocProperties& properties = m_model.GetProperties();
  // The title is escaped once and used in both the title element and the h1.
  const Markup title = Text(GetPageTitle(tree));
  Markup page = Markup("<!DOCTYPE html>\n<head>\n<meta charset=\"") + GetCharset() + "\">\n<title>" + title +
                "</title>\n";
  page += "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1,user-scalable=yes\">\n";
  page += "<style type=\"text/css\">\n";
  page += "dfn.popup {text-decoration: underline;cursor: help;font-weight: bold}\n";
  page += ".center {text-align: center}\n";
  page += "img {max-width: 100%;}\n";
  if (properties.m_bMargin == 1) page += ".text {margin-left: 3em;margin-right: 3em;}\n";
  page += GetBodyStyleSheet("Html");
  page += "</style>\n";
  if (!properties.m_strCss.IsEmpty()) {
    page += Markup("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + Href(properties.m_strCss) + "\">\n";
  }
  if (properties.m_nCssSet == 1) page += "<link rel=\"stylesheet\" type=\"text/css\" href=\"kestahtml.css\">\n";
  // The head text is inserted only while a head file is named in the properties.
  if (!properties.m_strHeadFile.IsEmpty()) page += AuthoredHtml(m_strHeadText.str());
  page += "</head>\n<body>\n";
  // The path of parent pages comes before the header, and only when m_bFullPath is 1.
  if (properties.m_bFullPath == 1) page += MakeHeaderLinks(tree);
  page += "<header>\n";
  // The head image appears on the first page of the range only.
  if (!properties.m_strHeadImage.IsEmpty() && tree == m_nStart) {
    page += Markup("<div class=\"center\"><img src=\"") + Href(properties.m_strHeadImage) + "\"></div>";
  }
  if (properties.m_bCenter == 1) page += "<div class=\"center\">\n";
  page += Markup("<h1>") + title + "</h1>\n";
  if (properties.m_bCenter == 1) page += "</div>\n";
  page += "</header>\n";
  page += AuthoredHtml(m_strTopText.str());
  if (properties.m_bNextLink == 1) page += MakePageNav(tree);
  page += "<hr>\n";

  PagePieces text;
  AppendPopupPieces(text, m_options, m_model.GetText(tree), m_options.m_nHtmlEscape != 0);
  // With m_bAutoTitle set, the text's first line is dropped, and a text left empty produces no
  // text block.
  if (properties.m_bAutoTitle == 1) text.DropFirstLine();
  if (!text.IsEmpty()) page += Markup("<div class=\"text\">\n") + MakeTextHtml(std::move(text)) + "\n</div>\n\n<hr>\n";

  const CString link = m_model.GetLink(tree).Get();
  bool imageShown = false;
  // The linked file is shown as an image only when it is an image file. Width and height are
  // written only when the measured size is not 0 by 0.
  if (properties.m_bLinkImage == 1 && !link.IsEmpty() && IsImageFile(link)) {
    const SIZE size = GetImageSize(link, m_strDocumentPath);
    Markup image = Markup("<img src=\"") + Href(Slashed(link));
    if (size.cx != 0 || size.cy != 0) {
      image += Markup("\" width=\"") + Decimal(size.cx) + "\" height=\"" + Decimal(size.cy);
    }
    page += Markup("<div class= \"linkimage\" align=\"center\">") + image + "\">\n<hr>\n</div>";
    imageShown = true;
  }
  // The link-file list is used only when no link image was shown. An empty href leaves it out.
  if (properties.m_bLinkFile == 1 && !imageShown) {
    CString name;
    const CString href = MakeLinkFileHref(link, name);
    if (!href.IsEmpty()) {
      page += Markup("<ul class=\"linkfile\">\n<li><A HREF=\"") + Attribute(href) + "\">" + Text(name) +
              "</a>\n</ul>\n<hr>\n";
    }
  }

  if (m_model.HasChildren(tree)) {
    page += "<ul class=\"child\">";
    // Children are visited from the first child, tree + 1, along m_nextSiblings until a negative
    // index ends the chain.
    for (int child = tree + 1; child >= 0; child = m_nextSiblings[static_cast<size_t>(child)]) {
      const Markup childTitle = Text(GetPageTitle(child));
      // A child with no text and no children gets no page link. It links to its own link target
      // when it has one, and is plain text otherwise.
      if (m_model.GetText(child).IsEmpty() && !m_model.HasChildren(child)) {
        const CString childLink = m_model.GetLink(child).Get();
        CString name;
        page += Markup("<li>") +
                (childLink.IsEmpty() ? childTitle
                                     : Markup("<a href=\"") + Attribute(MakeLinkFileHref(childLink, name)) + "\">" +
                                           childTitle + "</a>") +
                "\n";
      } else {
        // Every other child links to its own page.
        page += Markup("<li><a href=\"") + Attribute(PageName(child)) + "\">" + childTitle + "</a>\n";
      }
    }
    page += "</ul>\n<hr>\n";
  }

  page += AuthoredHtml(m_strBottomText.str());
  if (properties.m_bNextBottom == 1) page += MakePageNav(tree);
  // Every page but the first of the range ends with a link back to its parent, titled with the
  // parent's title followed by the return string.
  if (tree != m_nStart) {
    const int parent = m_parents[static_cast<size_t>(tree)];
    page += Markup("<footer>\n<span class=\"return\"><a href=\"") + Attribute(PageName(parent)) + "\">" +
            Text(GetPageTitle(parent)) + Text(properties.m_strReturnStr) + "</a></span>\n</footer>\n";
  }
  page += "</body></html>\n";
  // The file is named by pageNumber rather than by tree. TRUE only when CPageFiles reports the
  // write done.
  return files.Write(GetPageFileName(pageNumber, nullptr, TRUE), MakeDiskText(page.Bytes(), properties.m_nOption12 != 1))
             ? TRUE
             : FALSE;
}
