// The text and one-page HTML export: whole files against golden files, numbering, headings,
// footnotes, line ends, balanced pages when trees are left out, and file errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/CKinsokuSettings.h"
#include "convert/CTextExporter.h"
#include "convert/ExportWriter.h"
#include "model/CTextOutputOptions.h"
#include "model/Footnotes.h"
#include "convert/LinkBlocks.h"
#include "platform/framework/CWinApp.h"
#include "tests/convert/ExportFixture.h"
#include "tests/model/ModelTestSupport.h"

using export_test::Count;
using export_test::ExportTest;
using export_test::Golden;
using export_test::MakeLongOutline;
using export_test::MakeOutline;
using export_test::MakeSampleOutline;
using kesta_test::ReadBytes;

namespace {

// Every LF comes after exactly one CR, and no CR stands alone.
bool EveryLineEndsInOneCrLf(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

class TextExportTest : public ExportTest {
 protected:
  CTextOutputOptions SampleOptions() {
    CTextOutputOptions o = FreshOptions();
    o.m_nForm = 1;
    o.m_nWidth = 30;
    o.m_nFileOut = 1;
    return o;
  }
  std::string Export(ATREE& tree, const CTextOutputOptions& options, int first = 0, int end = -1) {
    const std::string path = m_dir + "/out";
    CTextExporter exporter(tree, options);
    EXPECT_TRUE(exporter.OutputTextFile(first, end < 0 ? tree.GetDirDataCount() : end, path.c_str()));
    return ReadBytes(path);
  }
};

TEST_F(TextExportTest, FreshSettingsGiveTheDefaults) {
  const CTextOutputOptions o = FreshOptions();
  EXPECT_EQ(o.m_nForm, 0);
  EXPECT_EQ(o.m_nIndent, 0);
  EXPECT_EQ(o.m_nSpaceNo, 2);
  EXPECT_EQ(o.m_nWidth, 80);
  EXPECT_EQ(o.m_nEditOut, 1);
  EXPECT_EQ(o.m_nDellineOut, 1);
  EXPECT_EQ(o.m_nFileOut, 0);
  EXPECT_EQ(o.m_nHtml, 0);
  EXPECT_EQ(o.m_strStartMark, "<<<");
  EXPECT_EQ(o.m_strEndMark, ">>> ");
  EXPECT_EQ(o.m_strNumberClose, ") ");
  EXPECT_EQ(o.m_strCheckMark, "○");
  EXPECT_EQ(o.m_strCssColor, "#0066cc");
}

TEST_F(TextExportTest, AnOptionSetFileKeepsTheFifteenLayoutValues) {
  CTextOutputOptions saved = FreshOptions();
  saved.m_nSpace = 1, saved.m_nTSpace = 1, saved.m_nWidth = 64, saved.m_nForm = 3, saved.m_nIndent = 1;
  saved.m_strShowStr = ".", saved.m_nDellineOut = 0, saved.m_nSpaceNo = 4, saved.m_nIndentPos = 2;
  saved.m_nEditOut = 0, saved.m_nFileOut = 1, saved.m_nSelectOnly = 1, saved.m_nHtml = 1, saved.m_nLevel = 7;
  saved.m_nTabNo = 4;
  const std::string set = m_dir + "/TextOut1.dat";
  saved.SaveText(set.c_str());

  CTextOutputOptions read;
  read.LoadText(set.c_str());
  CTextOutputOptions dialog = FreshOptions();
  dialog.m_nHtmlEscape = 0;
  dialog.CopyLayoutFrom(read);
  const int expected[] = {1, 1, 64, 3, 1, 0, 4, 2, 0, 1, 1, 1, 7, 4};
  const int got[] = {dialog.m_nSpace,      dialog.m_nTSpace,   dialog.m_nWidth,      dialog.m_nForm,
                     dialog.m_nIndent,     dialog.m_nDellineOut, dialog.m_nSpaceNo,  dialog.m_nIndentPos,
                     dialog.m_nEditOut,    dialog.m_nFileOut,  dialog.m_nSelectOnly, dialog.m_nHtml,
                     dialog.m_nLevel,      dialog.m_nTabNo};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(got[i], expected[i]) << i;
  EXPECT_EQ(dialog.m_strShowStr, ".");
  EXPECT_EQ(dialog.m_nHtmlEscape, 0);  // not taken from a set file
}

TEST_F(TextExportTest, TextOfTheSampleEqualsItsGoldenFile) {
  auto tree = MakeSampleOutline();
  const std::string bytes = Export(*tree, SampleOptions());
  EXPECT_EQ(bytes, Golden("outline.txt"));
  EXPECT_TRUE(EveryLineEndsInOneCrLf(bytes));
}

TEST_F(TextExportTest, OnePageHtmlOfTheSampleEqualsItsGoldenFile) {
  auto tree = MakeSampleOutline();
  CTextOutputOptions o = SampleOptions();
  o.m_nHtml = 1;
  o.m_nIndent = 2;
  o.m_nCssSet = 0;
  const std::string bytes = Export(*tree, o);
  EXPECT_EQ(bytes, Golden("outline.html"));
  EXPECT_TRUE(EveryLineEndsInOneCrLf(bytes));
}

// An indent mode that writes no text is told once, for a file and for the articles one exporter
// makes one by one (a text copy, a preview page), however many articles meet it.
TEST_F(TextExportTest, AnIndentModeThatWritesNoTextIsToldOnce) {
  auto tree = MakeSampleOutline();
  CTextOutputOptions o = FreshOptions();
  o.m_nIndent = 7;
  {
    model_test::MessageRecorder messages;
    Export(*tree, o);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"エラー：インデントモード"});
  }
  model_test::MessageRecorder messages;
  CTextExporter exporter(*tree, o);
  for (int i = 0; i < tree->GetDirDataCount(); ++i) exporter.MakeHtmlArticle(i, 1, 0, 0, nullptr);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"エラー：インデントモード"});
}

TEST_F(TextExportTest, Form1NumbersASubtreeFromOne) {
  auto tree = MakeOutline({{"a", ""}, {"a/b", ""}, {"a/b/c", ""}, {"a/b/c/d", ""}, {"a/b/c/d/e", ""},
                           {"a/b/c/d/f", ""}, {"a/b/c/g", ""}});
  CTextOutputOptions o = FreshOptions();
  o.m_nForm = 1;
  o.m_nIndent = 2;
  EXPECT_EQ(Export(*tree, o, 3, 6), "1 d\r\n1-1 e\r\n1-2 f\r\n");
  o.m_strShowStr = ".";
  EXPECT_EQ(Export(*tree, o, 0, 3), "a\r\n1 b\r\n1.1 c\r\n");
}

// Folded trees are written as if every tree were unfolded, numbers and filter included: a folded
// outline writes the bytes its unfolded copy writes, and the outline keeps its folds.
TEST_F(TextExportTest, AFoldedOutlineWritesWhatItsUnfoldedCopyWrites) {
  const struct {
    const char* name;
    std::vector<int> hidden;
  } folds[] = {
      {"folded below the chapters", {2, 3, 4, 6, 8}},
      {"everything folded", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"a hidden sibling as a file may hold it", {5}},
  };
  const struct {
    int form;
    int html;
    int first;
    int end;
  } outputs[] = {{0, 0, 0, 9}, {0, 1, 0, 9}, {1, 0, 0, 9}, {0, 0, 5, 9}, {0, 1, 6, 9}, {1, 0, 2, 5}};
  for (const auto& fold : folds) {
    for (int filter : {0, 2}) {
      auto tree = MakeOutline({{"r", ""}, {"r/a", "t"}, {"r/a/x", ""}, {"r/a/x/p", "t"}, {"r/a/y", ""},
                               {"r/b", ""}, {"r/b/z", "t"}, {"r/c", ""}, {"r/c/u", "t"}});
      tree->EditDirData(3)->m_nStatus = 1;
      tree->EditDirData(7)->m_nStatus = 2;
      for (int i : fold.hidden) tree->EditDirData(i)->m_nView = 0;
      tree->SetCheckFilter(filter);
      tree->MakeTreeData();
      ATREE unfolded(*tree);
      unfolded.ExpandAll(0);
      for (const auto& output : outputs) {
        CTextOutputOptions o = FreshOptions();
        o.m_nForm = output.form;
        o.m_nHtml = output.html;
        o.m_nCssSet = 0;
        const std::string name = std::string(fold.name) + " filter " + std::to_string(filter) + " form " +
                                 std::to_string(output.form) + " html " + std::to_string(output.html) + " from " +
                                 std::to_string(output.first);
        model_test::MessageRecorder messages;
        EXPECT_EQ(Export(*tree, o, output.first, output.end), Export(unfolded, o, output.first, output.end)) << name;
        // Article by article, as the text copy and the preview make them.
        CTextExporter folded(*tree, o);
        CTextExporter open(unfolded, o);
        folded.ResetLevelCounters(output.first);
        open.ResetLevelCounters(output.first);
        for (int i = output.first; i < output.end; ++i) {
          EXPECT_EQ(folded.MakeHtmlArticle(i, 1, 0, output.html, nullptr), open.MakeHtmlArticle(i, 1, 0, output.html, nullptr))
              << name << " item " << i;
        }
        EXPECT_TRUE(messages.texts.empty()) << name;
      }
      EXPECT_EQ(tree->GetView(fold.hidden.front()), 0) << fold.name;
    }
  }
}

// The articles of the whole outline made one after another by one exporter, as the preview and the
// text copy make them, with LF line ends as a file's articles are made, and the footnotes left at
// the end.
std::string ArticlesOneByOne(const ATREE& tree, const CTextOutputOptions& o) {
  CTextExporter exporter(tree, o);
  exporter.ResetLevelCounters(0);
  std::string text;
  for (int i = 0; i < tree.GetDirDataCount(); ++i) text += exporter.MakeHtmlArticle(i, 0, 1, o.m_nHtml, nullptr).str();
  if (o.m_nHtml == 0) text += exporter.GetFootnoteText().str();
  return text;
}

// A file composed a slice at a time on several threads holds what the articles made one after
// another hold: numbers (counted and the rows' own, folded too), footnote numbers and blocks
// wherever the footnotes go, and the page's open blocks carry over from slice to slice.
TEST_F(TextExportTest, AFileComposedInSlicesWritesWhatItsArticlesOneByOneWrite) {
  for (const int html : {0, 1}) {
    for (const int position : {0, 1, 2}) {
      if (html && position > 0) continue;  // a page's footnotes are popups
      AfxWriteProfileInt("Footnote", "Position", position);
      for (const int form : {0, 1}) {
        for (const char* fold : {"unfolded", "folded at the top", "chapters folded"}) {
          auto tree = MakeLongOutline();
          for (int i = 1; i < tree->GetDirDataCount(); ++i) {
            const bool hidden = fold[0] == 'f' || (fold[0] == 'c' && ATREE::LevelOf(tree->GetDirData(i)->m_strPath) > 1);
            if (hidden && fold[0] != 'u') tree->EditDirData(i)->m_nView = 0;
          }
          tree->MakeTreeData();
          CTextOutputOptions o = FreshOptions();
          o.m_nHtml = html;
          o.m_nForm = form;
          o.m_nCssSet = 0;
          o.m_nIndent = html ? 2 : 0;
          const std::string name = "html " + std::to_string(html) + " position " + std::to_string(position) +
                                   " form " + std::to_string(form) + " " + fold;
          model_test::MessageRecorder messages;
          const std::string bytes = Export(*tree, o);
          const std::string articles = ArticlesOneByOne(*tree, o);
          ASSERT_GT(articles.size(), 1500000u);
          if (html) {
            const std::string body = MakeDiskText(articles + "</body>\n</html>\n", true);
            ASSERT_GT(bytes.size(), body.size()) << name;
            EXPECT_TRUE(bytes.ends_with(body)) << name;
            EXPECT_TRUE(bytes.substr(0, bytes.size() - body.size()).ends_with("<body>\r\n")) << name;
          } else {
            EXPECT_TRUE(bytes == MakeDiskText(articles, false)) << name;
          }
          EXPECT_TRUE(messages.texts.empty()) << name;
        }
      }
    }
  }
}

TEST_F(TextExportTest, HeadingsDeeperThanFiveStayH5) {
  auto tree = MakeOutline({{"0", ""}, {"0/1", ""}, {"0/1/2", ""}, {"0/1/2/3", ""}, {"0/1/2/3/4", ""},
                           {"0/1/2/3/4/5", ""}, {"0/1/2/3/4/5/6", ""}, {"0/1/2/3/4/5/6/7", ""}});
  CTextOutputOptions o = FreshOptions();
  o.m_nForm = 3;
  CTextExporter exporter(*tree, o);
  const char* expected[] = {"<h1 ", "<h2 ", "<h3 ", "<h4 ", "<h5 ", "<h6 ", "<h5 ", "<h5 "};
  for (int i = 0; i < 8; ++i) {
    const std::string article = exporter.MakeHtmlArticle(i, 1, 1, 1, nullptr).str();
    EXPECT_EQ(article.rfind(expected[i], 0), 0u) << i << article;
  }
}

std::string MakePopupSpan(const CTextOutputOptions& options, const char* text, bool escape = false) {
  std::string out;
  AppendPopupSpans(out, options, text, escape);
  return out;
}

TEST_F(TextExportTest, FootnotesBecomeNumberedReferencesAndABlock) {
  CTextOutputOptions o = FreshOptions();
  CStringArray list;
  EXPECT_EQ(ExtractFootnotes(o, list, "A<<<note>>> B<<<two>>> C"), "A(1)B(2)C");
  EXPECT_EQ(ExtractFootnotes(o, list, "unpaired <<<start"), "unpaired <<<start");
  EXPECT_EQ(GetFootnoteText(o, list), "\r\n\r\n(1) note\r\n(2) two\r\n\r\n");
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(GetFootnoteText(o, list), "");

  o.m_strStartMark = "";
  o.m_strEndMark = "";
  EXPECT_EQ(ExtractFootnotes(o, list, "no <<<notes>>> here"), "no <<<notes>>> here");
  EXPECT_EQ(MakePopupSpan(o, "x"), "x");
  EXPECT_EQ(list.GetSize(), 0);
  o.m_strEndMark = "]";
  EXPECT_EQ(ExtractFootnotes(o, list, "a]b"), "(1)b");
  EXPECT_EQ(list[0], "a");
}

TEST_F(TextExportTest, PopupSpansKeepTheirMarkupWhenTheTextIsEscaped) {
  const CTextOutputOptions o = FreshOptions();
  // The note's attribute is escaped also where the text is not: a quote in it never ends it.
  EXPECT_EQ(MakePopupSpan(o, "a<b<<<\"q\" & r>>> c"),
            "a<b<span class=\"kestapopup\" title=\"q&quot; &amp; r\">(1)</span>c");
  EXPECT_EQ(MakePopupSpan(o, "a<b<<<\"x\"y\">>> c", true),
            "a&lt;b<span class=\"kestapopup\" title=\"x&quot;y\">(1)</span>c");
  EXPECT_EQ(MakePopupSpan(o, "<<<>>> "), "<span class=\"kestapopup\" title>(1)</span>");
  // A note of several lines is one value: its line ends are references that no pass over line
  // ends reaches.
  EXPECT_EQ(MakePopupSpan(o, "<<<a\r\nb>>> ", true), "<span class=\"kestapopup\" title=\"a&#13;&#10;b\">(1)</span>");
}

// A page's lines are cut at the width but never inside a character reference, which a browser would
// show as its pieces ("& amp;"): a line of 59 bytes and the five escaped characters, with the cut
// put on every byte of each reference, in the text and in a popup's title, under the fixture's
// rules (no tag keeping) and under all the rules on.
TEST_F(TextExportTest, APageIsNeverCutInsideACharacterReference) {
  const std::string line(59, 'x');
  const std::string special = "&\"<>'";
  const std::string escaped = "&amp;&quot;&lt;&gt;&apos;";
  auto tree = MakeOutline({{"t", line + special + " tail\r\n" + line + "<<<" + line + special + ">>> end"}});
  const std::regex split("&[#A-Za-z0-9]*[\r\n]");
  CKinsokuSettings& rules = GetKinsokuSettings();
  for (const bool allRules : {false, true}) {
    if (allRules) {
      rules.SetDefaultStrings();
      rules.m_nWordWrap = rules.m_nTagKinsoku = rules.m_bKinFirst = rules.m_bKinLast = 1;
    }
    for (int width = 60; width < 59 + static_cast<int>(escaped.size()); ++width) {
      CTextOutputOptions o = FreshOptions();
      o.m_nHtml = 1;
      o.m_nCssSet = 0;
      o.m_nJQuery = 0;
      o.m_nIndentPos = 2;  // the text's lines start at the margin: the cut falls at the width
      o.m_nWidth = width;
      const std::string page = Export(*tree, o);
      const std::string name = "width " + std::to_string(width) + (allRules ? " all rules" : "");
      EXPECT_FALSE(std::regex_search(page, split)) << name;
      // The cut fell among the references, and the text lost none of them.
      EXPECT_EQ(page.find(line + escaped + " tail"), std::string::npos) << name;
      std::string joined = page;
      joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
      joined.erase(std::remove(joined.begin(), joined.end(), '\r'), joined.end());
      EXPECT_NE(joined.find(line + escaped + " tail"), std::string::npos) << name;
    }
  }
}

TEST_F(TextExportTest, FootnotesBeforeEachChapterAndTheRestAtTheEnd) {
  AfxWriteProfileInt("Footnote", "Position", 1);
  auto tree = MakeOutline({{"t", ""}, {"t/a", "x<<<n1>>> "}, {"t/b", "y<<<n2>>> "}});
  CTextOutputOptions o = FreshOptions();
  o.m_nForm = 3;
  o.m_nIndent = 2;
  EXPECT_EQ(Export(*tree, o), "t\r\na\r\nx(1)\r\n\r\n\r\n(1) n1\r\n\r\nb\r\ny(1)\r\n\r\n\r\n(1) n2\r\n\r\n");
}

// The footnotes an export gathers are its own: two exports of one outline under way together each
// number theirs from 1.
TEST_F(TextExportTest, EachExportNumbersItsOwnFootnotes) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", "x<<<n1>>> "}});
  const ATREE& outline = *tree;
  CTextOutputOptions o = FreshOptions();
  o.m_nForm = 3;
  o.m_nIndent = 2;
  CTextExporter first(outline, o);
  CTextExporter second(outline, o);
  for (CTextExporter* exporter : {&first, &second})
    EXPECT_EQ(exporter->MakeHtmlArticle(1, 1, 0, 0, nullptr), "a\r\nx(1)\r\n");
  for (CTextExporter* exporter : {&first, &second}) {
    EXPECT_EQ(exporter->GetFootnoteText(), "\r\n\r\n(1) n1\r\n\r\n");
    EXPECT_EQ(exporter->GetFootnoteText(), "");
  }
}

TEST_F(TextExportTest, LineBreaksOfTheTextsBecomeOneCrLfEach) {
  auto tree = MakeOutline({{"t", "a\nb\r\r\nc\rd\r\n"}});
  CTextOutputOptions o = FreshOptions();
  o.m_nForm = 3;
  const std::string bytes = Export(*tree, o);
  EXPECT_EQ(bytes, "t\r\na\r\nb\r\nc\rd\r\n");
}

// Texts and titles are read as the program's strings are, a lead byte taking the byte after it
// whatever that is: a CR LF so taken ends no line for the page's breaks or the auto title, and a
// level separator so taken does not start the title. A category's name comes before the title.
TEST_F(TextExportTest, ArticlesReadLeadBytesAsTheProgramsStringsDo) {
  struct Case {
    const char* path;
    const char* text;
    int autoTitle;
    int category;
    int h;
    const char* title;
    const char* titleHtml;
    const char* body;
    const char* bodyHtml;
  };
  const Case cases[] = {
      // A page's line break follows the lead byte as the page's readers read it: alone.
      {"t/a", "a\x82\r\nb\r\nc\r\n", 0, 0, 2, "a", "a", "a\x82\r\nb\r\nc", "a\x82<br>\r\nb<br>\r\nc"},
      {"t/a", "\x82\r\nfirst\r\nsecond", 1, 0, 2, "a", "a", "second", "second"},
      {"t/b\x82/k", "x", 0, 0, 3, "b\x82\x01k", "b\x82\x01k", "x", "x"},
      {"t/a<&>", "x", 0, 1, 2, "【分類】a<&>", "【分類】a&lt;&amp;&gt;", "x", "x"},
  };
  for (const Case& c : cases) {
    auto tree = MakeOutline({{"t", ""}, {c.path, c.text}});
    CTreeCategory category;
    category.Name = "分類";
    tree->EditProperties().GetCategories().Add(category);
    tree->EditProperties().m_bAutoTitle = c.autoTitle;
    tree->EditDirData(1)->SetCategory(c.category);
    tree->MakeTreeData();
    CTextOutputOptions o = FreshOptions();
    o.m_nForm = 3;
    o.m_nIndent = 2;
    CTextExporter exporter(*tree, o);
    EXPECT_EQ(exporter.MakeHtmlArticle(1, 1, 1, 0, nullptr).str(), std::string(c.title) + "\r\n" + c.body + "\r\n")
        << c.path;
    const std::string h = std::to_string(c.h);
    EXPECT_EQ(exporter.MakeHtmlArticle(1, 1, 1, 1, nullptr).str(),
              "<h" + h + " class=\"tree\">" + c.titleHtml + "</h" + h +
                  ">\r\n<article class=\"kesta\">\r\n\r\n<div class=\"text\">\r\n" + c.bodyHtml +
                  "\r\n</div>\r\n\r\n</article>\r\n")
        << c.path;
  }
}

// A page's lines are cut in its text alone: over titles that end at every place of a line, with
// the tag rule and the word rule on and off, no tag of the page holds a line end, a character
// reference after a stray lead byte stays whole, and a link's line ends stand in its address as
// references.
TEST_F(TextExportTest, APagesOwnTagsAreNeverCutByItsLines) {
  std::vector<std::pair<std::string, std::string>> items{{"t", ""}};
  for (int length = 1; length <= 24; ++length) {
    items.emplace_back("t/" + std::string(static_cast<size_t>(length), 'a'), "");
    items.emplace_back("t/" + std::string(static_cast<size_t>(length), 'b') + "\x81<", "x");
  }
  auto tree = MakeOutline(items);
  tree->SetLink(1, "http://a/\r\nb");
  CKinsokuSettings& rules = GetKinsokuSettings();
  for (const int tags : {0, 1}) {
    for (const int words : {0, 1}) {
      for (const int width : {6, 20}) {
        rules.m_nTagKinsoku = tags;
        rules.m_nWordWrap = words;
        CTextOutputOptions o = FreshOptions();
        o.m_nWidth = width;
        o.m_nFileOut = 1;
        CTextExporter exporter(*tree, o);
        std::string page;
        for (int i = 0; i < tree->GetDirDataCount(); ++i) page += exporter.MakePageArticle(i, 1).Bytes();
        const std::string where = "tags " + std::to_string(tags) + " words " + std::to_string(words) + " width " +
                                  std::to_string(width);
        for (size_t open = page.find('<'); open != std::string::npos; open = page.find('<', open + 1)) {
          const size_t close = page.find('>', open);
          ASSERT_NE(close, std::string::npos) << where;
          EXPECT_EQ(page.substr(open, close - open).find_first_of("\r\n"), std::string::npos)
              << where << ": " << page.substr(open, close + 1 - open);
        }
        EXPECT_EQ(Count(page, "</h2>\r\n"), 48) << where;
        EXPECT_EQ(Count(page, "&lt;"), 24) << where;
        EXPECT_NE(page.find("href=\"http://a/&#13;&#10;b\" class=\"link\">"), std::string::npos) << where;
      }
    }
  }
}

TEST_F(TextExportTest, PagesStayBalancedWhenTreesAreLeftOut) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", "x"}, {"t/a/b", "y"}, {"t/a/b/c", "z"}, {"t/d", ""}, {"t/d/e", ""}});
  tree->EditDirData(4)->m_nStatus = 2;  // a struck parent whose child stays
  tree->MakeTreeData();
  CTextOutputOptions o = FreshOptions();
  o.m_nHtml = 1;
  o.m_nCssSet = 0;
  for (const int level : {0, 1, 2}) {
    for (const int delline : {0, 1}) {
      o.m_nLevel = level;
      o.m_nDellineOut = delline;
      const std::string page = Export(*tree, o);
      EXPECT_EQ(Count(page, "<article"), Count(page, "</article>")) << level << delline;
      EXPECT_EQ(Count(page, "<div"), Count(page, "</div>")) << level << delline;
    }
  }
  o.m_nLevel = 1;
  o.m_nDellineOut = 1;
  EXPECT_EQ(Count(Export(*tree, o), "<h3"), 0);
}

TEST_F(TextExportTest, TheStyleSheetComesFromBesideTheProgramWithItsColour) {
  auto tree = MakeOutline({{"t", ""}});
  CTextOutputOptions o = FreshOptions();
  o.m_nHtml = 1;
  o.m_nJQuery = 0;
  o.m_strCssColor = "#123456";
  AfxWriteProfileString("Text", "Css", "my.css");
  const std::string page = Export(*tree, o);
  EXPECT_NE(page.find("<style>\r\nbody"), std::string::npos);
  EXPECT_NE(page.find("#123456"), std::string::npos);
  EXPECT_EQ(page.find("$color1"), std::string::npos);
  EXPECT_NE(page.find("<link rel=\"stylesheet\" type=\"text/css\" href=\"my.css\">\r\n"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST_F(TextExportTest, AFileThatCannotBeWrittenIsReported) {
  auto tree = MakeOutline({{"t", "x"}});
  model_test::MessageRecorder messages;
  CTextExporter exporter(*tree, FreshOptions());
  EXPECT_FALSE(exporter.OutputTextFile(0, 1, (m_dir + "/missing/out.txt").c_str()));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "出力ファイルが作れません");
}

TEST_F(TextExportTest, ALinkIsClassedByItsForm) {
  const std::pair<const char*, int> cases[] = {
      {"http://a/b.txt", 4}, {"mailto:x@y", 5}, {"a/mailto:x.png", 2}, {"doc.KVN", 0}, {"a/readme.txt", 1},
      {"x.rb", 1},           {"p.JPEG", 2},     {"file", 3},           {"a.b/c", 3},     {"z.zip", 3}};
  for (const auto& [link, kind] : cases) EXPECT_EQ(GetLinkKind(link), kind) << link;
  EXPECT_EQ(MakeLinkHtml("http://a/").Bytes(), "<div class=\"link\"><a href=\"http://a/\" class=\"link\">http://a/</a></div>");
  EXPECT_EQ(MakeLinkHtml("doc.kvn").Bytes(), "");
  EXPECT_EQ(MakeLinkHtml("z.zip").Bytes(), "");
}

TEST_F(TextExportTest, ALinkedTextFileIsReadLineByLine) {
  const std::string file = m_dir + "/linked.txt";
  kesta_test::WriteBytes(file, "one\r\ntwo\n" + std::string(3000, 'x') + "\n");
  EXPECT_EQ(GetLinkText(file.c_str()), "one\r\ntwo\r\n" + std::string(2046, 'x') + "\r\n" + std::string(954, 'x') + "\r\n");
  EXPECT_EQ(MakeLinkHtml(file.c_str()).Bytes().substr(0, 30), "<div class=\"link\">\r\none<br/>\r\n");
  EXPECT_EQ(GetLinkText((m_dir + "/none.txt").c_str()), "");
  // What the file holds is its text, shown as it is: no element of the page is made of it.
  const std::string page = m_dir + "/page.html";
  kesta_test::WriteBytes(page, "<script>alert(1)</script>\r\n<b title=\"x\">");
  EXPECT_EQ(MakeLinkHtml(page.c_str()).Bytes(),
            "<div class=\"link\">\r\n&lt;script&gt;alert(1)&lt;/script&gt;<br/>\r\n&lt;b title=&quot;x&quot;&gt;<br/>\r\n\r\n</div>");
}

TEST_F(TextExportTest, RenamingLinksPrefixesOrReplacesInTheSubtree) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", ""}, {"t/a/b", ""}, {"t/c", ""}});
  tree->SetLink(1, "x/a.txt");
  tree->SetLink(3, "x/c.txt");
  EXPECT_EQ(ReplaceLinkFileNames(*tree, 1, "", "../", FALSE), 1);
  EXPECT_EQ(tree->GetLink(1), "../x/a.txt");
  EXPECT_EQ(tree->GetLink(2), "");
  EXPECT_EQ(ReplaceLinkFileNames(*tree, 0, "x/", "yy/", FALSE), 2);
  EXPECT_EQ(tree->GetLink(1), "../yy/a.txt");
  EXPECT_EQ(tree->GetLink(3), "yy/c.txt");
  EXPECT_EQ(ReplaceLinkFileNames(*tree, 0, "^YY/(.*)$", "z/$1", TRUE), 1);
  EXPECT_EQ(tree->GetLink(3), "z/c.txt");
  // A regular expression changes only the bytes it matched.
  tree->SetLink(3, "\xED\x40/a\x81 \x85\x40.txt");
  EXPECT_EQ(ReplaceLinkFileNames(*tree, 3, "a(.)", "b", TRUE), 1);
  EXPECT_EQ(tree->GetLink(3), "\xED\x40/b \x85\x40.txt");
}

}  // namespace
