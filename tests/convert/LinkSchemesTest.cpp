// An item's link in every HTML writer (tree pages, the framed site, the one page, the preview's
// article): an address whose scheme leads to a document stands as typed; a link with any other
// scheme, one that would run script when clicked among them, is the name of a file beside the page.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/webview.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "convert/CTextExporter.h"
#include "foundation/WebText.h"
#include "tests/common/TestSupport.h"
#include "tests/convert/TreeHtmlFixture.h"

using export_test::MakeOutline;
using tree_html_test::Load;
using tree_html_test::Script;
using tree_html_test::TreeHtmlTest;

namespace {

// Each runs script, or would load a document made of the link, where it stood as an href or a src.
const char* const kScriptLinks[] = {
    "javascript://%0aalert(1)",
    "JavaScript://%0aalert(1)",
    " javascript://%0aalert(1)",
    "\x0cjavascript://%0aalert(1)",
    "java\tscript://%0aalert(1)",
    "vbscript://msgbox(1)",
    "data://text/html,<script>alert(1)</script>",
    "javascript:alert(1)//http://e.example/",
    "javascript:alert(1)",
    "javascript://%0aalert(1)//a.png",
};

// Addresses a reader follows to a document: kept as typed.
const char* const kAddresses[] = {
    "http://e.example/a?b=1&c=2", "https://e.example/", "HTTPS://E.example/X",       "ftp://e.example/f.txt",
    "file:///home/u/a.txt",       "news://n.example/comp", "mailto:someone@e.example", "kvn:///home/u/b.kvn",
};

// The values of every href and src of a page, as a reader takes them: entities read.
std::vector<std::string> AddressesOf(const std::string& page) {
  std::vector<std::string> values;
  for (size_t at = 0; at < page.size(); ++at) {
    const bool href = page.compare(at, 6, " href=") == 0 || page.compare(at, 6, " HREF=") == 0;
    const bool src = page.compare(at, 5, " src=") == 0;
    if (!href && !src) continue;
    const size_t open = at + (href ? 6 : 5);
    if (open >= page.size() || page[open] != '"') continue;
    const size_t close = page.find('"', open + 1);
    if (close == std::string::npos) break;
    values.push_back(UnescapeHtml(page.substr(open + 1, close - open - 1).c_str()).str());
    at = close;
  }
  return values;
}

// Blanks and controls anywhere left out and the letters lowered, as no reader reads more leniently.
bool RunsScript(const std::string& value) {
  std::string read;
  for (const char ch : value) {
    if (static_cast<unsigned char>(ch) > 0x20) read += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return read.starts_with("javascript:") || read.starts_with("vbscript:") || read.starts_with("data:");
}

bool Has(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// "top" with one child per link, each without a text, so that the top page lists them by their links.
std::unique_ptr<ATREE> MakeLinkOutline(std::vector<std::string>& links) {
  links.assign(std::begin(kScriptLinks), std::end(kScriptLinks));
  links.insert(links.end(), std::begin(kAddresses), std::end(kAddresses));
  std::vector<std::pair<std::string, std::string>> items{{"top", "top"}};
  for (size_t i = 0; i < links.size(); ++i) items.emplace_back("top/l" + std::to_string(i), "");
  auto tree = MakeOutline(items);
  for (size_t i = 0; i < links.size(); ++i) tree->SetLink(static_cast<int>(i + 1), links[i].c_str());
  return tree;
}

TEST_F(TreeHtmlTest, NoLinkIsWrittenAsAnAddressThatRunsScript) {
  std::vector<std::string> links;
  auto tree = MakeLinkOutline(links);
  CDocProperties& properties = tree->EditProperties();
  properties.m_bLinkFile = 1;
  properties.m_bLinkImage = 1;
  properties.m_bFullPath = 1;
  properties.m_strReturnUrl = " javascript:alert(2)";
  properties.m_strHeadImage = "java\tscript:alert(3)";
  ASSERT_TRUE(Exporter(*tree)->ExportWithFrames(m_site.c_str(), "index.html", "main.html"));
  std::vector<std::string> pages = {"main.html", "index.html"};
  // More than ten trees: page numbers of two digits.
  for (size_t i = 1; i <= links.size(); ++i) pages.push_back((i < 10 ? "index0" : "index") + std::to_string(i) + ".html");

  CTextOutputOptions options = FreshOptions();
  options.m_nHtml = 1;
  options.m_nFileOut = 1;
  options.m_nIndent = 2;  // unwrapped: each address whole on its line
  CTextExporter exporter(*tree, options);
  ASSERT_TRUE(exporter.OutputTextFile(0, tree->GetDirDataCount(), Out("one.html").c_str()));
  std::string article;
  for (int i = 0; i < tree->GetDirDataCount(); ++i) article += exporter.MakeHtmlArticle(i, 1, 1, 1, nullptr).str();

  std::vector<std::string> treePages;
  for (const std::string& name : pages) {
    for (const std::string& value : AddressesOf(Read(name))) {
      EXPECT_FALSE(RunsScript(value)) << name << ": " << value;
      treePages.push_back(value);
    }
  }
  const std::vector<std::string> onePage = AddressesOf(Read("one.html"));
  const std::vector<std::string> preview = AddressesOf(article);
  for (const std::string& value : onePage) EXPECT_FALSE(RunsScript(value)) << "one page: " << value;
  for (const std::string& value : preview) EXPECT_FALSE(RunsScript(value)) << "preview: " << value;

  // Each link is still given: an address as typed, anything else as the file of that name. The one
  // page and the preview write a block for addresses ("://" or "mailto:") alone.
  for (const std::string& link : links) {
    const bool address = std::find(std::begin(kAddresses), std::end(kAddresses), link) != std::end(kAddresses);
    const std::string href = address ? link : "./" + link;
    EXPECT_TRUE(Has(treePages, href)) << link;
    if (link.find("://") == std::string::npos && !link.starts_with("mailto:")) continue;
    EXPECT_TRUE(Has(onePage, href)) << link;
    EXPECT_TRUE(Has(preview, href)) << link;
  }
  EXPECT_TRUE(Has(treePages, "./ javascript:alert(2)"));
  EXPECT_TRUE(Has(treePages, "./java\tscript:alert(3)"));

  // As a browser reads the pages: no address of an element has a scheme that runs script.
  if (!kesta_test::HasGui() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    GTEST_SKIP() << "no web view here";
  }
  wxFrame frame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
  wxWebView* web = wxWebView::New(&frame, wxID_ANY);
  frame.Show();
  pages.push_back("one.html");
  for (const std::string& name : pages) {
    ASSERT_TRUE(Load(web, Out(name)));
    const std::string schemes =
        Script(web,
               "Array.from(document.querySelectorAll('[href],[src]')).map(e => new URL(e.getAttribute('href') ?? "
               "e.getAttribute('src'), document.baseURI).protocol).join(' ')");
    for (const char* scheme : {"javascript:", "vbscript:", "data:"}) {
      EXPECT_EQ(schemes.find(scheme), std::string::npos) << name << ": " << schemes;
    }
    if (name == "index.html" || name == "one.html") {
      EXPECT_NE(schemes.find("mailto:"), std::string::npos) << name;
    }
  }
}

}  // namespace
