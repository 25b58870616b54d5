// Titles and links in every HTML writer: whatever a title, a link or an option text holds, the
// pages show it as typed and no element or attribute is made from it.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/webview.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "convert/CTextExporter.h"
#include "convert/MarkdownExport.h"
#include "convert/RtfExport.h"
#include "convert/XmlExport.h"
#include "foundation/CPelkoInifile.h"
#include "model/KvnFile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/WebText.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/CFont.h"
#include "tests/common/TestSupport.h"
#include "tests/convert/TreeHtmlFixture.h"
#include "tests/model/ModelTestSupport.h"

using export_test::MakeOutline;
using tree_html_test::Load;
using tree_html_test::Script;
using tree_html_test::TreeHtmlTest;

namespace {

const char kScript[] = "C<script>alert(1)</script>";
const char kQuotes[] = "a & b \"q\" 'x' &lt;typed&gt;";
const char kLink[] = "x\" onmouseover=\"y.png";

std::unique_ptr<ATREE> MakeHostileOutline() {
  auto tree = MakeOutline({{"top", "top"},
                           {std::string("top/") + kQuotes, "body"},
                           {std::string("top/") + kQuotes + "/leaf", ""},
                           {"top/last", "x"}});
  // The outline's paths take "/" for a level: the title with one is given afterwards.
  tree->RenameTree(0, kScript, "");
  tree->MakeTreeData();
  tree->SetLink(1, kLink);
  tree->SetLink(2, "mailto:m\" onmouseover=\"z");
  tree->SetLink(3, "https://example.org/?a=1&b=\"2\"><script>x</script>");
  return tree;
}

// Nothing made from a title or link: no script of theirs, no handler attribute.
void ExpectNoMarkupFromTheDocument(const std::string& page, const std::string& name) {
  EXPECT_EQ(page.find("<script>alert"), std::string::npos) << name;
  EXPECT_EQ(page.find("<script>x"), std::string::npos) << name;
  EXPECT_EQ(page.find("\" onmouseover=\""), std::string::npos) << name;
}

std::string Utf8Html(const char* text) { return CP932ToUTF8(EscapeText(text).Bytes()); }

// The one-page HTML export of the whole outline with its link blocks, as its bytes.
std::string ExportOnePage(const ATREE& tree, CTextOutputOptions& options, const std::string& path) {
  options.m_nHtml = 1;
  options.m_nFileOut = 1;
  CTextExporter exporter(tree, options);
  EXPECT_TRUE(exporter.OutputTextFile(0, tree.GetDirDataCount(), path.c_str()));
  return kesta_test::ReadBytes(path);
}

TEST_F(TreeHtmlTest, EveryPageOfTheFramedExportShowsTitlesAndLinksAsText) {
  auto tree = MakeHostileOutline();
  CDocProperties& properties = tree->EditProperties();
  properties.m_bFullPath = 1;
  properties.m_bNextLink = 1;
  properties.m_bLinkFile = 1;
  properties.m_strReturnUrl = "r\" onmouseover=\"u";
  properties.m_strCss = "c\"><script>alert(2)</script>";
  properties.m_strCss2 = "p::after { content: \"</style><script>alert(3)</script>\" }";
  ASSERT_TRUE(Exporter(*tree)->ExportWithFrames(m_site.c_str(), "index.html", "main.html"));
  for (const char* name : {"main.html", "index.html", "index1.html", "index2.html", "index3.html"}) {
    ExpectNoMarkupFromTheDocument(Read(name), name);
  }
  // Main page, tree page with its children list, a page's footer back to its parent.
  EXPECT_NE(Read("main.html").find("<title>" + Utf8Html(kScript) + "</title>"), std::string::npos);
  EXPECT_NE(Read("index.html").find("<h1>" + Utf8Html(kScript) + "</h1>"), std::string::npos);
  EXPECT_NE(Read("index.html").find(">" + Utf8Html(kQuotes) + "</a>"), std::string::npos);
  EXPECT_NE(Read("index1.html").find("<h1>" + Utf8Html(kQuotes) + "</h1>"), std::string::npos);
  EXPECT_NE(Read("index2.html").find("\"index1.html\">" + Utf8Html(kQuotes)), std::string::npos);
}

TEST_F(TreeHtmlTest, TheOnePageExportAndThePreviewShowTitlesAndLinksAsText) {
  auto tree = MakeHostileOutline();
  CTextOutputOptions options = FreshOptions();
  const std::string page = ExportOnePage(*tree, options, m_dir + "/one.html");
  ExpectNoMarkupFromTheDocument(page, "one page");
  EXPECT_NE(page.find("<title>" + Utf8Html(kScript) + "</title>"), std::string::npos);
  EXPECT_NE(page.find(Utf8Html(kQuotes)), std::string::npos);
  // The preview's article of a tree is built by the same builder.
  CTextExporter exporter(*tree, options);
  const std::string article = exporter.MakeHtmlArticle(1, 1, 1, 1, nullptr).str();
  ExpectNoMarkupFromTheDocument(article, "article");
  EXPECT_NE(article.find(EscapeText(kQuotes).Bytes()), std::string::npos);
}

// As a browser reads the pages: the titles are the texts typed, and the pages hold no script or
// handler but the main page's own one.
TEST_F(TreeHtmlTest, ABrowserReadsTheTitlesAsTypedAndFindsNoElementMadeOfThem) {
  if (!kesta_test::HasGui() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    GTEST_SKIP() << "no web view here";
  }
  auto tree = MakeHostileOutline();
  tree->EditProperties().m_bLinkFile = 1;
  ASSERT_TRUE(Exporter(*tree)->ExportWithFrames(m_site.c_str(), "index.html", "main.html"));
  wxFrame frame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
  wxWebView* web = wxWebView::New(&frame, wxID_ANY);
  frame.Show();
  ASSERT_TRUE(Load(web, Out("index1.html")));
  EXPECT_EQ(Script(web, "document.title"), CP932ToUTF8(kQuotes));
  EXPECT_EQ(Script(web, "document.querySelector('h1').textContent"), CP932ToUTF8(kQuotes));
  EXPECT_EQ(Script(web, "document.querySelector('ul.linkfile a').getAttribute('href')"), kLink);
  EXPECT_EQ(Script(web, "String(document.scripts.length + document.querySelectorAll('[onmouseover]').length)"), "0");
  ASSERT_TRUE(Load(web, Out("main.html")));
  EXPECT_EQ(Script(web, "document.title"), CP932ToUTF8(kScript));
  EXPECT_EQ(Script(web, "Array.from(document.querySelectorAll('a.title')).map(a => a.textContent).join('|')"),
            CP932ToUTF8(std::string(kScript) + "|" + kQuotes + "|leaf|last"));
  EXPECT_EQ(Script(web, "String(document.scripts.length)"), "1");
}

// A tag of a page as a reader meets it: its name and its attributes' names and values, in order.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// The tags of a page; text between tags is left out.
std::vector<Element> ElementsOf(const std::string& page) {
  auto any = [](char ch, const char* set) { return ch != '\0' && std::strchr(set, ch) != nullptr; };
  std::vector<Element> elements;
  for (size_t i = page.find('<'); i != std::string::npos; i = page.find('<', i)) {
    size_t j = i + 1;
    Element element;
    if (j < page.size() && page[j] == '/') element.name += page[j++];
    while (j < page.size() && !any(page[j], " \t\r\n/>")) element.name += page[j++];
    while (j < page.size() && page[j] != '>') {
      if (any(page[j], " \t\r\n/")) {
        ++j;
        continue;
      }
      std::string name, value;
      while (j < page.size() && !any(page[j], " \t\r\n=/>")) name += page[j++];
      while (j < page.size() && any(page[j], " \t\r\n")) ++j;
      if (j < page.size() && page[j] == '=') {
        ++j;
        while (j < page.size() && any(page[j], " \t\r\n")) ++j;
        if (j < page.size() && (page[j] == '"' || page[j] == '\'')) {
          const size_t close = page.find(page[j], j + 1);
          value = page.substr(j + 1, (close == std::string::npos ? page.size() : close) - j - 1);
          j = close == std::string::npos ? page.size() : close + 1;
        } else {
          while (j < page.size() && !any(page[j], " \t\r\n>")) value += page[j++];
        }
      }
      element.attributes.emplace_back(name, value);
    }
    // A script's or a style's text is no markup up to its end tag.
    std::string lower = element.name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    elements.push_back(std::move(element));
    i = j;
    if (lower == "script" || lower == "style") {
      std::string rest = page.substr(j);
      for (char& ch : rest) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const size_t end = rest.find("</" + lower);
      i = end == std::string::npos ? page.size() : j + end;
    }
  }
  return elements;
}

// Each tag's name and the names of its attributes, in order.
std::vector<std::string> TagsOf(const std::string& page) {
  std::vector<std::string> tags;
  for (const Element& element : ElementsOf(page)) {
    std::string tag = element.name;
    for (const auto& attribute : element.attributes) tag += " " + attribute.first;
    tags.push_back(tag);
  }
  return tags;
}

// A title, a link and a text ending in the given byte, under a top tree whose title ends in it too;
// the second link would be a handler attribute if the quote before it were lost.
std::unique_ptr<ATREE> MakeOutlineEndingIn(char last) {
  const std::string end(1, last);
  auto tree = MakeOutline({{"top", "top" + end}, {"top/A" + end, "a" + end}, {"top/B" + end, "b" + end}});
  tree->RenameTree(0, ("C title" + end).c_str(), "");
  tree->MakeTreeData();
  tree->SetLink(1, ("http://a.example/" + end).c_str());
  tree->SetLink(2, "x/onmouseover=document.write(7654321)//");
  return tree;
}

// A lead byte at the end of a title, a link or a text takes no byte of the markup after it: the
// UTF-8 pages of such an outline have the very tags of the same outline with a plain letter in its
// place, every title closed, and the lead byte shows as U+FFFD.
TEST_F(TreeHtmlTest, AStrayLeadByteAtTheEndOfATitleLinkOrTextLeavesTheMarkupWhole) {
  const std::string replaced = "\xEF\xBF\xBD";
  for (const char lead : {'\x81', '\x9F', '\xE0', '\xFC'}) {
    std::vector<std::string> pages[2];
    for (int plain = 0; plain < 2; ++plain) {
      auto tree = MakeOutlineEndingIn(plain ? 'Q' : lead);
      tree->EditProperties().m_bLinkFile = 1;
      const std::string folder = m_site + (plain ? "/plain" : "/stray");
      std::filesystem::create_directories(folder);
      ASSERT_TRUE(Exporter(*tree)->ExportPages((folder + "/index.html").c_str()));
      for (const char* name : {"index.html", "index1.html", "index2.html"})
        pages[plain].push_back(kesta_test::ReadBytes(folder + "/" + name));
      CTextOutputOptions options = FreshOptions();
      pages[plain].push_back(ExportOnePage(*tree, options, folder + "/one.html"));
    }
    for (size_t k = 0; k < pages[0].size(); ++k) {
      SCOPED_TRACE(testing::Message() << std::hex << (lead & 0xFF) << " page " << k);
      EXPECT_EQ(TagsOf(pages[0][k]), TagsOf(pages[1][k]));
      EXPECT_NE(pages[0][k].find(replaced), std::string::npos);
    }
    EXPECT_NE(pages[0][0].find("<title>C title" + replaced + "</title>"), std::string::npos);
    EXPECT_NE(pages[0][1].find("<A HREF=\"http://a.example/" + replaced + "\">"), std::string::npos);
    EXPECT_NE(pages[0][3].find("<title>C title" + replaced + "</title>"), std::string::npos);
  }
}

// Image links beside addresses, each line such that a page that took the address's markup, or an
// earlier image's element, into an image's name would give the image a handler made of the text.
const char* const kImagesBesideAddresses[] = {
    "file:///./a http://e.example/x/onerror=location='javascript:document.write%287654321%29'//b.gif",
    "file:///./a https://e.example/x/onerror=alert(1)//b.jpg",
    "file:///./a mailto:m@e.example/onmouseover=alert(1)//b.jpeg",
    "file:///./x.gif file:///./y onerror=alert(1) .jpg z.gif",
};

// Every tag of a page as a reader meets it: no handler attribute, and every image a source alone.
void ExpectNoAttributeFromTheText(const std::string& page, const std::string& name) {
  for (const std::string& tag : TagsOf(page)) {
    EXPECT_EQ(tag.find(" on"), std::string::npos) << name << ": " << tag;
    if (tag.starts_with("img")) {
      EXPECT_EQ(tag, "img src") << name;
    }
  }
}

// With addresses made links and image links made images (as a new document has them), the tree
// pages and the framed site of such lines, in both character sets and with the wiki converter,
// hold no attribute made of the text.
TEST_F(TreeHtmlTest, AnImageLinkBesideAnAddressMakesNoAttributeOfTheText) {
  std::string text;
  for (const char* line : kImagesBesideAddresses) text += std::string(line) + "\r\n";
  auto tree = MakeOutline({{"top", text}, {"top/a", kImagesBesideAddresses[0]}});
  for (const int charset : {0, 1}) {
    for (const int wiki : {0, 1}) {
      CDocProperties& properties = tree->EditProperties();
      ASSERT_EQ(properties.m_bAutoLink, 1);
      ASSERT_EQ(properties.m_bImages, 1);
      properties.m_nOption12 = charset;
      properties.m_bWiki = wiki;
      const std::string folder = m_site + "/" + std::to_string(charset) + std::to_string(wiki);
      std::filesystem::create_directories(folder);
      ASSERT_TRUE(Exporter(*tree)->ExportWithFrames(folder.c_str(), "index.html", "main.html"));
      for (const char* name : {"main.html", "index.html", "index1.html"}) {
        ExpectNoAttributeFromTheText(kesta_test::ReadBytes(folder + "/" + name), folder + "/" + name);
      }
    }
  }
  // The image of the first line is still made, the address standing in its name.
  EXPECT_NE(Read("00/index1.html").find("<img src=\"a http://e.example/x/onerror=location=&apos;javascript:"),
            std::string::npos);

  // As a browser reads the page: no element carries a handler.
  if (!kesta_test::HasGui() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    GTEST_SKIP() << "no web view here";
  }
  wxFrame frame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
  wxWebView* web = wxWebView::New(&frame, wxID_ANY);
  frame.Show();
  for (const char* page : {"00/index.html", "10/index.html", "01/index.html"}) {
    ASSERT_TRUE(Load(web, Out(page)));
    EXPECT_EQ(Script(web,
                     "String(Array.from(document.querySelectorAll('*')).filter(e => "
                     "Array.from(e.attributes).some(a => a.name.startsWith('on'))).length)"),
              "0")
        << page;
  }
}

// A lead byte with no trail byte after it stands alone in every HTML output, as the escapers and
// the pages' readers take it: the line end after it is a line break, the dot after it begins the
// link's extension, so an image link is shown as an image.
TEST_F(TreeHtmlTest, AStrayLeadByteTakesNeitherALineEndNorTheDotOfAnImage) {
  auto tree = MakeOutline({{"top", "pt \x81\r\nq"}, {"top/a", "x"}});
  tree->SetLink(0, "pic\x81.png");
  CDocProperties& properties = tree->EditProperties();
  properties.m_bLinkImage = 1;
  properties.m_bLinkFile = 1;
  ASSERT_TRUE(Exporter(*tree)->ExportPages(Out("index.html").c_str()));
  const std::string replaced = "\xEF\xBF\xBD";
  const std::string page = Read("index.html");
  EXPECT_NE(page.find("pt " + replaced + "<br>\r\nq"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"pic" + replaced + ".png\">"), std::string::npos);
  EXPECT_EQ(page.find("linkfile"), std::string::npos);

  CTextOutputOptions options = FreshOptions();
  const std::string one = ExportOnePage(*tree, options, m_dir + "/one.html");
  EXPECT_NE(one.find("pt " + replaced + "<br>\r\n"), std::string::npos);
  EXPECT_NE(one.find("<img src=\"pic" + replaced + ".png\" class=\"link\">"), std::string::npos);
  // The preview's article.
  CTextExporter exporter(*tree, options);
  EXPECT_NE(exporter.MakeHtmlArticle(0, 1, 1, 1, nullptr).str().find("pt \x81<br>\r\n"), std::string::npos);
}

// A name of a file beside the pages whose text before its first ':' a browser takes for an address
// scheme ("a:b.png", "memo:x.txt", a page named after "p:index.html") is written so that it names
// that file, in every writer: the tree pages, the main page and the one-page export. A name with a
// folder before the colon, an absolute path and an address stand as they are.
TEST_F(TreeHtmlTest, NamesThatLookLikeASchemeLeadToTheirFiles) {
  auto tree = MakeOutline({{"top", "file:///./c:d.gif\r\nfile:///./e.gif"},
                           {"top/pic", ""},
                           {"top/note", "t"},
                           {"top/web", "t"},
                           {"top/sub", "t"},
                           {"top/abs", "t"}});
  tree->SetLink(1, "a:b.png");
  tree->SetLink(2, "memo:x.txt");
  tree->SetLink(3, "https://example.org/a:b.png");
  tree->SetLink(4, "dir\\a:b.png");
  tree->SetLink(5, "/pics/a:b.png");
  CDocProperties& properties = tree->EditProperties();
  properties.m_bLinkImage = 1;
  properties.m_bLinkFile = 1;
  properties.m_bImages = 1;
  // The design's images, style sheet, return page and backgrounds.
  properties.m_bNextLink = 1;
  properties.m_bFullPath = 1;
  properties.m_strHeadImage = "h:top.png";
  properties.m_strNextImage = "n:next.gif";
  properties.m_strBeforeImage = "b:prev.gif";
  properties.m_strCss = "s:own.css";
  properties.m_strReturnUrl = "r:home.html";
  properties.m_strHtmlBody = "<BODY BACKGROUND=\"w:wall.gif\">";
  properties.m_strHtmlBodyTree = "<BODY BACKGROUND=\"t:tree.gif\">";
  ASSERT_TRUE(Exporter(*tree)->ExportWithFrames(m_site.c_str(), "p:index.html", "main.html"));
  const std::string index = Read("p:index.html");
  for (const char* written : {"<img src=\"./h:top.png\">", "href=\"./s:own.css\">", "<a href=\"./r:home.html\"",
                              "background-image: url(\"./w:wall.gif\");"}) {
    EXPECT_NE(index.find(written), std::string::npos) << written;
  }
  EXPECT_NE(Read("p:index2.html").find("<img src=\"./n:next.gif\">"), std::string::npos);
  EXPECT_NE(Read("p:index2.html").find("<img src=\"./b:prev.gif\" border=\"0\">"), std::string::npos);
  EXPECT_NE(Read("main.html").find("background-image: url(\"./t:tree.gif\");"), std::string::npos);
  EXPECT_NE(index.find("<img src=\"./c:d.gif\">"), std::string::npos);
  EXPECT_NE(index.find("<img src=\"e.gif\">"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"./a:b.png\">pic</a>"), std::string::npos);  // a child with only a link
  EXPECT_NE(index.find("<a href=\"./p:index2.html\">note</a>"), std::string::npos);
  const std::string picture = Read("p:index1.html");
  EXPECT_NE(picture.find("<img src=\"./a:b.png\">"), std::string::npos);
  EXPECT_NE(picture.find("<a href=\"./p:index2.html\">"), std::string::npos);    // next
  EXPECT_NE(picture.find("<a href=\"./p:index.html\">top"), std::string::npos);  // back to the parent
  EXPECT_NE(Read("p:index2.html").find("<A HREF=\"./memo:x.txt\">"), std::string::npos);
  EXPECT_NE(Read("p:index3.html").find("<img src=\"https://example.org/a:b.png\">"), std::string::npos);
  EXPECT_NE(Read("p:index4.html").find("<img src=\"dir/a:b.png\">"), std::string::npos);
  EXPECT_NE(Read("p:index5.html").find("<img src=\"/pics/a:b.png\">"), std::string::npos);
  const std::string main = Read("main.html");
  EXPECT_NE(main.find("src=\"./p:index.html\""), std::string::npos);
  EXPECT_NE(main.find("<a href=\"./p:index1.html\""), std::string::npos);
  EXPECT_EQ(main.find("\"p:index"), std::string::npos);

  CTextOutputOptions options = FreshOptions();
  const std::string page = ExportOnePage(*tree, options, m_dir + "/one.html");
  EXPECT_NE(page.find("<img src=\"./a:b.png\""), std::string::npos);
  EXPECT_NE(page.find("<img src=\"dir\\a:b.png\""), std::string::npos);
  EXPECT_NE(page.find("<img src=\"/pics/a:b.png\""), std::string::npos);
  EXPECT_EQ(page.find("src=\"a:"), std::string::npos);

  // As a browser reads them: the image and the pages are files beside the page.
  if (!kesta_test::HasGui() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    GTEST_SKIP() << "no web view here";
  }
  wxFrame frame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
  wxWebView* web = wxWebView::New(&frame, wxID_ANY);
  frame.Show();
  ASSERT_TRUE(Load(web, Out("p:index1.html")));
  const std::string folder = "file://" + CP932ToUTF8(m_site) + "/";
  EXPECT_EQ(Script(web, "document.querySelector('div.linkimage img').src"), folder + "a:b.png");
  EXPECT_EQ(Script(web, "document.querySelector('div.next a').href"), folder + "p:index2.html");
}

// Values of an item, of the document and of the settings that reach a page, each hostile to the
// place it lands in, with a plain value of the same field beside it. The item text holds no
// markup of its own (with the escape off it is the writer's markup), only what the writers' own
// patterns could make markup of: addresses, footnotes of both kinds, the wiki's marks.
struct HostileField {
  const char* field;
  const char* hostile;
  const char* plain;
  void (*set)(ATREE& tree, CTextOutputOptions& options, const char* value);
};

const char kHostileText[] =
    // A popup whose note spans a line, an address and an image name in it.
    "本文<<<注の一行目\r\nhttp://e.example/x/onmouseover=document.body.innerHTML='X'//>>> 続き\r\n"
    "<<<一\r\nfile:///./a onmouseover=alert(1) b.gif>>> \r\n"
    "((http://e.example/x/onmouseover=document.write(7654321)//))\r\n"
    "((https://e.example/x/onfocus=alert(1)//)) ((mailto:m@e.example/onmouseover=alert(1)//))\r\n"
    "((a\"b onmouseover=\"alert(1)))\r\n"
    "http://e.example/''x''/onmouseover=alert(1)//''%%y%%file:///./z.gif\r\n"
    "<<<((f\" onmouseover=alert(1)//))>>> http://e.example/<<<x\"y>>> \r\n"
    "|http://e.example/a|b onmouseover=alert(1)//|\r\n";

const HostileField kHostileFields[] = {
    {"top title", "C</title><script>alert(1)</script>\"'", "top",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.RenameTree(0, v, ""); }},
    {"title", "T<script>alert(1)</script>\"'<style>", "a", [](ATREE& t, CTextOutputOptions&, const char* v) {
       t.RenameTree(1, v, "");
     }},
    {"text", kHostileText, "plain", [](ATREE& t, CTextOutputOptions&, const char* v) { t.SetText(0, v); }},
    {"child text", kHostileText, "plain", [](ATREE& t, CTextOutputOptions&, const char* v) { t.SetText(1, v); }},
    {"link", "x\" onmouseover=\"y.png", "v.png", [](ATREE& t, CTextOutputOptions&, const char* v) { t.SetLink(1, v); }},
    {"script link", "javascript:alert(1)//.gif", "v.gif",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.SetLink(2, v); }},
    {"mail link", "mailto:m\" onmouseover=\"z", "mailto:m", [](ATREE& t, CTextOutputOptions&, const char* v) {
       t.SetLink(3, v);
     }},
    {"menu width", "30%;}</style><script>alert(1)</script><style>", "40%",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strHtmlWidth = v; }},
    {"style sheet", "c\"><script>alert(2)</script>", "c.css",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strCss = v; }},
    {"main style", "p::after { content: \"</style><script>alert(3)</script>\" }", "p {}",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strCss2 = v; }},
    {"home", "<script>alert(4)</script>", "home",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strHomeStr = v; }},
    {"return text", "\"><script>alert(5)</script>", "up",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strReturnStr = v; }},
    {"return name", "<script>alert(6)</script>", "back",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strReturnName = v; }},
    {"return address", "javascript:alert(7)", "https://e.example/",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strReturnUrl = v; }},
    {"previous image", "p\" onerror=\"alert(8)", "p.gif",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strBeforeImage = v; }},
    {"next image", "n\" onerror=\"alert(8)", "n.gif",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strNextImage = v; }},
    {"top image", "h\" onerror=\"alert(8)", "h.gif",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strHeadImage = v; }},
    {"page background",
     "<BODY BACKGROUND='a\");}</style><script>alert(9)</script>' BGCOLOR=\"0;}</style>\" "
     "TOPMARGIN=\"1;}</style><script>alert(9)</script>\" LINK=\"#0;}</a\" VLINK='x;}</style>'>",
     "<BODY BACKGROUND=\"v.gif\" BGCOLOR=\"#123456\" TOPMARGIN=\"3\" LINK=\"#123456\" VLINK=\"#123456\">",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strHtmlBody = v; }},
    {"index background", "<BODY BGCOLOR=\"0;}</style>\" LEFTMARGIN=\"2;}</style><script>alert(9)</script>\">",
     "<BODY BGCOLOR=\"#123456\" LEFTMARGIN=\"2\">",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strHtmlBodyTree = v; }},
    {"site header colour", "red;}</style><script>alert(10)</script>", "#123456",
     [](ATREE& t, CTextOutputOptions&, const char* v) { t.EditProperties().m_strCssColor = v; }},
    {"page header colour", "red;}</style><script>alert(11)</script><style>", "#123456",
     [](ATREE&, CTextOutputOptions& o, const char* v) { o.m_strCssColor = v; }},
    {"outside style sheet", "o\"><script>alert(12)</script>", "o.css",
     [](ATREE&, CTextOutputOptions&, const char* v) { WriteSetting(Settings::Text::Css, CString(v)); }},
    {"check mark", "<script>alert(13)</script>", "*", [](ATREE&, CTextOutputOptions& o, const char* v) {
       o.m_strPlainMark = v;
     }},
    {"footnote title", "<script>alert(14)</script>", "notes",
     [](ATREE&, CTextOutputOptions& o, const char* v) { o.m_strFootnoteTitle = v; }},
    {"footnote reference", "<script>alert(15)</script>", "[", [](ATREE&, CTextOutputOptions& o, const char* v) {
       o.m_strRefOpen = v;
     }},
};

// The value with a stray lead byte before each quote and angle bracket, when lead is set; before the
// quotes alone in the item text, whose brackets are the footnote marks' (and markup where the text
// is not escaped).
std::string WithLeads(const HostileField& field, bool lead) {
  const bool text = field.hostile == kHostileText;
  std::string out;
  for (const char* p = field.hostile; *p != '\0'; ++p) {
    if (lead && std::strchr(text ? "\"'" : "\"'<>", *p) != nullptr) out += '\x81';
    out += *p;
  }
  return out;
}

// The elements whose number no value may change, and how many of each a page holds.
std::map<std::string, int> GuardedElements(const std::string& page) {
  static const std::set<std::string> kGuarded = {"script", "/script", "style", "/style", "title", "/title",
                                                 "iframe", "base",    "meta",  "link",   "object", "embed",
                                                 "form",   "svg",     "body",  "head"};
  std::map<std::string, int> counts;
  for (const Element& element : ElementsOf(page)) {
    std::string name = element.name;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (kGuarded.contains(name)) ++counts[name];
  }
  return counts;
}

// No attribute a page did not make: every name a plain one and no handler, every address one that
// leads to a document.
void ExpectOnlyTheWritersAttributes(const std::string& page, const std::string& where) {
  for (const Element& element : ElementsOf(page)) {
    for (const auto& [name, value] : element.attributes) {
      std::string lower = name;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(lower.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos)
          << where << ": <" << element.name << " " << name;
      EXPECT_FALSE(lower.starts_with("on")) << where << ": <" << element.name << " " << name;
      if (lower == "href" || lower == "src") {
        const CString scheme = AddressScheme(UnescapeHtml(value.c_str()));
        EXPECT_TRUE(scheme.IsEmpty() || LeadsToDocument(scheme)) << where << ": " << value;
      }
    }
  }
}

// Every page the writers make of one outline: the framed site (tree pages, main page, the style
// sheet copy), the one-page export and the preview's articles, by name.
std::map<std::string, std::string> WriteEveryPage(const ATREE& tree, CTextOutputOptions options,
                                                  const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::map<std::string, std::string> pages;
  CTreeHtmlExporter exporter(tree, 0, "", options);
  EXPECT_TRUE(exporter.ExportWithFrames(folder.c_str(), "index.html", "main.html"));
  for (const char* name : {"main.html", "index.html", "index1.html", "index2.html", "index3.html", "kestahtml.css"})
    pages[name] = kesta_test::ReadBytes(folder + "/" + name);
  pages["one.html"] = ExportOnePage(tree, options, folder + "/one.html");
  // The preview's outline page, every article of one builder, and its article of each tree alone.
  CTextExporter preview(tree, options);
  preview.ResetLevelCounters(0);
  for (int i = 0; i < tree.GetDirDataCount(); ++i) {
    pages["preview"] += preview.MakeHtmlArticle(i, 1, 1, 1, nullptr).str();
    pages["preview article " + std::to_string(i)] =
        CTextExporter(tree, options).MakeHtmlArticle(i, 1, 1, 1, nullptr).str();
  }
  pages["preview"] += preview.GetFootnoteText().str();
  EXPECT_TRUE(ExportXml(tree, options, 0, (folder + "/out.xml").c_str()));
  // The XML's texts are character data: read as a reader reads them, without its declaration and
  // with each character-data section's text left out up to the first end that stands in the file.
  std::string xml = kesta_test::ReadBytes(folder + "/out.xml");
  xml.erase(0, xml.find("?>") + 2);
  for (size_t at = xml.find("<![CDATA["); at != std::string::npos; at = xml.find("<![CDATA[", at)) {
    const size_t end = xml.find("]]>", at);
    xml.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
  }
  pages["out.xml"] = xml;
  return pages;
}

// Every field hostile at once, through every writer, with the wiki converter on and off, in both
// character sets, with the text escaped and not, and with stray lead bytes before the values'
// quotes and brackets: the pages hold the elements of the same outline with plain values and no
// attribute of the values' making; widths and colours that are none give the defaults.
TEST_F(TreeHtmlTest, NoValueOfTheDocumentOrTheSettingsMakesMarkupInAnyPage) {
  for (const bool lead : {false, true}) {
    for (const int wiki : {0, 1}) {
      for (const int charset : {0, 1}) {
        for (const int escape : {0, 1}) {
          std::map<std::string, std::string> pages[2];
          for (const int hostile : {0, 1}) {
            auto tree = MakeOutline({{"top", "t"}, {"top/a", "a"}, {"top/a/b", "b"}, {"top/c", ""}});
            CTextOutputOptions options = FreshOptions();
            options.m_nHtmlEscape = escape;
            CDocProperties& properties = tree->EditProperties();
            properties.m_bWiki = wiki;
            properties.m_nOption12 = charset;
            properties.m_bLinkFile = 1;
            properties.m_bNextLink = 1;
            for (const HostileField& field : kHostileFields) {
              field.set(*tree, options, hostile ? WithLeads(field, lead).c_str() : field.plain);
            }
            tree->MakeTreeData();
            pages[hostile] = WriteEveryPage(*tree, options, m_site + "/" + std::to_string(hostile));
          }
          for (const auto& [name, page] : pages[1]) {
            const std::string where = name + (lead ? " lead" : "") + " wiki " + std::to_string(wiki) + " charset " +
                                      std::to_string(charset) + " escape " + std::to_string(escape);
            EXPECT_EQ(GuardedElements(page), GuardedElements(pages[0][name])) << where;
            ExpectOnlyTheWritersAttributes(page, where);
          }
          const std::string& main = pages[1]["main.html"];
          EXPECT_NE(main.find("#tree { width: 30%;"), std::string::npos);
          EXPECT_NE(main.find("calc(100% - 30%)"), std::string::npos);
          EXPECT_EQ(pages[0]["main.html"].find("calc(100% - 30%)"), std::string::npos);  // the plain 40%
          EXPECT_NE(pages[1]["kestahtml.css"].find("color: #669933;"), std::string::npos);
          EXPECT_EQ(pages[1]["kestahtml.css"].find("script"), std::string::npos);
          EXPECT_NE(pages[1]["one.html"].find("color: #0066cc;"), std::string::npos);
        }
      }
    }
  }
}

// A footnote's title is what a reader shows of it, its address included, and a browser finds no
// handler on the page.
TEST_F(TreeHtmlTest, AWikiFootnotesTitleIsItsPlainText) {
  auto tree = MakeOutline({{"top", kHostileText}, {"top/a", "a"}});
  tree->EditProperties().m_bWiki = 1;
  ASSERT_TRUE(Exporter(*tree)->ExportWithFrames(m_site.c_str(), "index.html", "main.html"));
  const std::string page = Read("index.html");
  EXPECT_NE(page.find("TITLE=\"http://e.example/x/onmouseover=document.write(7654321)//\""), std::string::npos);
  EXPECT_NE(page.find("TITLE=\"a&quot;b onmouseover=&quot;alert(1\""), std::string::npos);
  if (!kesta_test::HasGui() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    GTEST_SKIP() << "no web view here";
  }
  wxFrame frame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
  wxWebView* web = wxWebView::New(&frame, wxID_ANY);
  frame.Show();
  ASSERT_TRUE(Load(web, Out("index.html")));
  EXPECT_EQ(Script(web,
                   "String(Array.from(document.querySelectorAll('*')).filter(e => "
                   "Array.from(e.attributes).some(a => a.name.startsWith('on'))).length)"),
            "0");
  EXPECT_EQ(Script(web, "document.querySelector('a.footnote').title"),
            "http://e.example/x/onmouseover=document.write(7654321)//");
}

// The source of a definition, as its file in the source tree holds it.
std::string SourceOf(const char* file) {
  std::ifstream in(kesta_test::FixturePath(std::string("../../") + file));
  std::stringstream source;
  source << in.rdbuf();
  return source.str();
}

// The text settings as the settings table defines them: section and key of every text entry, a
// numbered one with its first number. A text setting added to the table is here by itself.
std::vector<std::pair<std::string, std::string>> TextSettingsOfTheTable() {
  const std::string text = SourceOf("foundation/SettingsTable.h");
  const std::regex entry(R"re(MakeText(?:ByCaller)?\("([A-Za-z0-9]+)", "([^"]+)")re");
  std::vector<std::pair<std::string, std::string>> keys;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
    std::string key = (*it)[2];
    if (const size_t number = key.find("%d"); number != std::string::npos) key.replace(number, 2, "0");
    keys.emplace_back((*it)[1], key);
  }
  return keys;
}

// The text keys of a document's header as its writer names them: every key the properties write
// from a text member. A text key added to the writer is here by itself.
std::vector<std::string> DocumentTextKeys() {
  const std::string text = SourceOf("model/CDocProperties.cpp");
  const std::regex line(R"re(Line(?:If)?\(out, "([A-Za-z0-9]+)", m_str)re");
  std::vector<std::string> keys;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    keys.push_back((*it)[1]);
  return keys;
}

// Every text field of the items in a native file set to value, as the item writer lays them out:
// on an item's line, its title (each level of its path) and each field between the marks that
// holds no number; between its text's mark lines, its text, of two lines with a footnote. A text
// field added to the item line is here by itself. Returns how many fields an item has.
int WithItemValues(std::string& file, const std::string& value) {
  const auto isMark = [](char ch) { return ch >= '\x01' && ch <= '\x08'; };
  std::string out;
  int fields = 0;
  bool inText = false;
  size_t at = file.find("\x08\r\n", 3) + 3;  // after the header
  out = file.substr(0, at);
  while (at < file.size()) {
    const size_t end = file.find("\r\n", at);
    const std::string line = file.substr(at, end - at);
    at = end + 2;
    if (line == "\x04") {
      out += line + "\r\n";
      if (!inText) out += value + "\r\r\n<<<" + value + ">>> " + value + "\r\r\n";
      inText = !inText;
      continue;
    }
    if (inText) continue;
    // The path: every level's title, the item's own the last; then the fields, each after its mark.
    size_t field = 0;
    while (field < line.size() && (line[field] == '\x01' || !isMark(line[field]))) ++field;
    const int levels = static_cast<int>(std::count(line.begin(), line.begin() + static_cast<long>(field), '\x01'));
    for (int level = 0; level <= levels; ++level) out += (level > 0 ? "\x01" : "") + value;
    int count = 0;
    if (field < line.size()) out += line[field++];
    while (field < line.size()) {
      size_t next = field;
      while (next < line.size() && !isMark(line[next])) ++next;
      const std::string held = line.substr(field, next - field);
      const bool number = held.find_first_not_of("0123456789abcdefABCDEF@") == std::string::npos;
      out += number ? held : value;
      count += number ? 0 : 1;
      if (next < line.size()) out += line[next];
      field = next + 1;
    }
    fields = std::max(fields, count);
    out += "\r\n";
  }
  file = out;
  return fields + 2;  // and the title and the text
}

// The outline as a received file holds it: the native file of tree with every text key of its
// header (the document's, and the heading-number styles' as their writer writes them) set to
// value, read back by the native reader. Numbers and switches stay as the tree has them.
std::unique_ptr<ATREE> WithHeaderValues(ATREE& tree, const std::string& value, const std::string& path,
                                        int* textKeys) {
  std::vector<std::string> keys = DocumentTextKeys();
  std::istringstream styles(std::as_const(tree).GetShoStr().GetLinesText().str());
  for (std::string line; std::getline(styles, line);) {
    const std::string current = line.substr(line.find('=') + 1);
    if (current.empty() || current.find_first_not_of("0123456789") != std::string::npos)
      keys.push_back(line.substr(0, line.find('=')));
  }
  std::string file;
  KvnFile::Format(tree, [&file](CString& block) { file += block.str(); });
  for (const std::string& key : keys) {
    const std::string set = key + "=" + value + "\r\n";
    if (const size_t at = file.find("\n" + key + "="); at != std::string::npos) {
      file.replace(at + 1, file.find('\n', at + 1) - at, set);
    } else {
      file.insert(file.find("TreeView="), set);
    }
  }
  *textKeys = static_cast<int>(keys.size()) + WithItemValues(file, value);
  std::ofstream(path, std::ios::binary) << file;
  auto read = std::make_unique<ATREE>();
  EXPECT_TRUE(KvnFile::Read(*read, path.c_str()).Ok()) << path;
  return read;
}

// The lines of a Markdown file that begin a heading.
int HeadingsOf(const std::string& markdown) {
  int headings = markdown.starts_with('#') ? 1 : 0;
  for (size_t at = markdown.find("\n#"); at != std::string::npos; at = markdown.find("\n#", at + 1)) ++headings;
  return headings;
}

// An RTF file's groups and control words and symbols, in order, each word without its number.
std::vector<std::string> ControlsOf(const std::string& rtf) {
  std::vector<std::string> controls;
  for (size_t at = 0; at < rtf.size(); ++at) {
    const char ch = rtf[at];
    if (ch == '{' || ch == '}') {
      controls.emplace_back(1, ch);
    } else if (ch == '\\' && at + 1 < rtf.size()) {
      std::string word = "\\";
      if (!std::isalpha(static_cast<unsigned char>(rtf[at + 1]))) {
        // An escaped brace or backslash is a character of the text.
        if (std::strchr("\\{}", rtf[++at]) != nullptr) continue;
        word += rtf[at];
      } else {
        while (at + 1 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[at + 1]))) word += rtf[++at];
        while (at + 1 < rtf.size() && (rtf[at + 1] == '-' || std::isdigit(static_cast<unsigned char>(rtf[at + 1])))) ++at;
      }
      controls.push_back(word);
    }
  }
  return controls;
}

const char kHostileValue[] = "v\"'<>&amp;]]></style></title><script>alert(1)</script><img src=x onerror=alert(2)>"
                             "{\\b}\\par \\'41[x](javascript:alert(4)) javascript:alert(3)";

// Every text field that a definition names, hostile at once: the text settings of the settings
// table and the text keys of the document's header, through every writer, wiki on and off, in both
// character sets: each page holds the elements of the same outline with a plain value in every
// field and no attribute made of a value.
TEST_F(TreeHtmlTest, NoFieldThatADefinitionNamesMakesMarkupInAnyPage) {
  const auto settings = TextSettingsOfTheTable();
  ASSERT_GT(settings.size(), 40u);
  for (const int wiki : {0, 1}) {
    for (const int charset : {0, 1}) {
      std::map<std::string, std::string> pages[2];
      std::string markdown[2];
      std::string rtf[2];
      for (const int hostile : {0, 1}) {
        const std::string value = hostile ? kHostileValue : "v";
        CPelkoInifile conf(m_conf.c_str());
        for (const auto& [section, key] : settings) conf.WriteProfileString(section.c_str(), key.c_str(), value.c_str());
        auto tree = MakeOutline({{"top", "t<<<note>>> x"}, {"top/a", "a"}, {"top/a/b", "b"}, {"top/c", ""}});
        CDocProperties& properties = tree->EditProperties();
        properties.m_bHtmlDirSet = properties.m_bHtmlFramesSet = properties.m_bHtmlOptionsSet = 1;
        properties.m_bWiki = wiki;
        properties.m_nOption12 = charset;
        properties.m_bLinkFile = properties.m_bNextLink = properties.m_bFullPath = properties.m_nHtmlShoStr = 1;
        tree->EditShoStr().ParseLine("ShoStrCount", "2");
        tree->EditShoStr().ParseLine("ShoStrNo1", "12");
        tree->EditShoStr().ParseLine("ShoStrCustom1", "x");
        tree->SetLink(1, "l.png");
        const std::string folder = m_site + "/" + std::to_string(hostile);
        std::filesystem::create_directories(folder);
        int textKeys = 0;
        auto received = WithHeaderValues(*tree, value, folder + "/doc.kvn", &textKeys);
        EXPECT_GT(textKeys, 25);
        received->MakeTreeData();
        CTextOutputOptions options = FreshOptions();
        ASSERT_EQ(options.m_strFootnoteTitle.str(), value);
        options.m_nForm = 1;  // numbers joined by the separator
        pages[hostile] = WriteEveryPage(*received, options, folder);
        options.m_nForm = 0;  // the header's heading-number styles
        pages[hostile]["one.html form 0"] = ExportOnePage(*received, options, folder + "/one0.html");
        EXPECT_TRUE(ExportMarkdown(*received, (folder + "/out.md").c_str()));
        markdown[hostile] = kesta_test::ReadBytes(folder + "/out.md");
        CFont fonts[kRtfLevelFonts];
        for (CFont& font : fonts) font.CreatePointFont(100, "ＭＳ ゴシック");
        options.m_nWidth = 100000;  // no line wrapped: a paragraph is an item's line
        EXPECT_TRUE(ExportRtfFile(*received, options, 0, received->GetDirDataCount(), fonts, fonts[0], RGB(0, 0, 0),
                                  (folder + "/out.rtf").c_str()));
        rtf[hostile] = kesta_test::ReadBytes(folder + "/out.rtf");
      }
      // Markdown writes titles and texts as they are, but a value begins no heading of its own;
      // RTF makes no control word or group of a value.
      EXPECT_EQ(HeadingsOf(markdown[1]), HeadingsOf(markdown[0]));
      EXPECT_NE(markdown[1].find(kHostileValue), std::string::npos);
      EXPECT_EQ(ControlsOf(rtf[1]), ControlsOf(rtf[0]));
      EXPECT_NE(rtf[1].find("alert(1)"), std::string::npos);
      // The values reach the pages: as text.
      const std::string shown = EscapeText(kHostileValue).Bytes();
      for (const char* name : {"one.html", "one.html form 0", "index1.html", "main.html", "preview"})
        EXPECT_NE(pages[1][name].find(shown), std::string::npos) << name;
      for (const auto& [name, page] : pages[1]) {
        const std::string where = name + " wiki " + std::to_string(wiki) + " charset " + std::to_string(charset);
        EXPECT_EQ(GuardedElements(page), GuardedElements(pages[0][name])) << where;
        EXPECT_EQ(TagsOf(page).size(), TagsOf(pages[0][name]).size()) << where;
        ExpectOnlyTheWritersAttributes(page, where);
      }
    }
  }
}

}  // namespace
