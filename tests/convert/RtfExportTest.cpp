// The RTF export and the rich-text document under it: page breaks, level fonts, the paper words,
// the file form chosen by the extension, formats of inserted text, and the written file read back
// by a real RTF reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "convert/CCharFormat.h"
#include "convert/CREditCtrl.h"
#include "convert/ExportSlices.h"
#include "convert/ExportWriter.h"
#include "convert/RtfExport.h"
#include "convert/RtfExportWords.h"
#include "convert/CTextExporter.h"
#include "model/CTextOutputOptions.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "tests/convert/ExportFixture.h"
#include "tests/model/ModelTestSupport.h"

using export_test::Count;
using export_test::ExportTest;
using export_test::MakeLongOutline;
using export_test::MakeOutline;
using export_test::MakeSampleOutline;
using kesta_test::ReadBytes;

namespace {

// The level fonts differ in size, so a run's height tells which of them it has.
class RtfExportTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    for (int i = 0; i < kRtfLevelFonts; ++i) m_fonts[i].CreatePointFont((33 - 3 * i) * 10, "ＭＳ ゴシック");
    m_pane.CreatePointFont(100, "ＭＳ 明朝");
  }
  CREditCtrl& Export(ATREE& tree, int first = 0, int end = -1) {
    m_control = std::make_unique<CREditCtrl>();
    ExportRtf(tree, FreshOptions(), first, end < 0 ? tree.GetDirDataCount() : end, m_fonts, *m_control);
    return *m_control;
  }
  // Which level font the text's first occurrence has (by its height); -1 for none of them.
  int FontOf(const std::string& text) {
    const int at = m_control->GetText().Find(text.c_str());
    EXPECT_GE(at, 0) << text;
    m_control->SetSel(at, at + static_cast<long>(text.size()));
    const LONG height = m_control->GetSelectionCharFormat().yHeight;
    for (int i = 0; i < kRtfLevelFonts; ++i) {
      CCharFormat format;
      format.SetFromFont(m_fonts[i]);
      if (format.yHeight == height) return i;
    }
    return -1;
  }
  // The file the command streams of the trees, read back.
  std::string Streamed(const ATREE& tree, const CTextOutputOptions& options, int first, int end) {
    const std::string path = m_dir + "/streamed.rtf";
    EXPECT_TRUE(ExportRtfFile(tree, options, first, end, m_fonts, m_pane, RGB(0, 0, 0), path.c_str()));
    return ReadBytes(path);
  }
  CFont m_fonts[kRtfLevelFonts];
  CFont m_pane;
  std::unique_ptr<CREditCtrl> m_control;
};

std::unique_ptr<ATREE> DeepOutline() {
  return MakeOutline({{"a", "ta"},
                      {"a/b", "tb"},
                      {"a/b/c", "tc"},
                      {"a/b/c/d", "td"},
                      {"a/b/c/d/e", "te"},
                      {"a/b/c/d/e/f", "tf"},
                      {"a/b/c/d/e/f/g", "tg"},
                      {"a/h", "th"}});
}

TEST_F(RtfExportTest, PageFeedChoosesTheTreesThatStartAPage) {
  auto tree = DeepOutline();
  const struct {
    int pageFeed;
    int breaks;
  } cases[] = {{0, 0}, {1, 8}, {3, 3}, {6, 6}};
  for (const auto& c : cases) {
    AfxWriteProfileInt("RtfOut", "PageFeed", c.pageFeed);
    const std::string rtf = Export(*tree).StreamOut(SF_RTF);
    EXPECT_EQ(Count(rtf, " \\page\\ "), c.breaks) << "PageFeed " << c.pageFeed;
    EXPECT_EQ(Count(rtf, "page\\\\"), 0) << "PageFeed " << c.pageFeed;
  }
  // With every tree breaking, the first tree's break comes before its title.
  AfxWriteProfileInt("RtfOut", "PageFeed", 1);
  EXPECT_EQ(Export(*tree).GetText().Find("\\page\\"), 0);
}

TEST_F(RtfExportTest, TitlesTakeTheFontOfTheirLevelAndBodiesTheDefault) {
  auto tree = DeepOutline();
  Export(*tree);
  EXPECT_EQ(FontOf("a"), 0);
  EXPECT_EQ(FontOf("c"), 2);
  EXPECT_EQ(FontOf("f"), 5);
  EXPECT_EQ(FontOf("g"), 6);  // level 6 and deeper share the seventh font
  EXPECT_EQ(FontOf("tc"), -1);
  EXPECT_EQ(m_control->GetSelectionCharFormat().yHeight, m_control->GetDefaultCharFormat().yHeight);

  // Counted from the first exported tree, a subtree's root of level 2 takes the top font.
  AfxWriteProfileInt("RtfOut", "FontLevelRel", 1);
  Export(*tree, 2, 7);
  EXPECT_EQ(FontOf("c"), 0);
  EXPECT_EQ(FontOf("g"), 4);
}

TEST_F(RtfExportTest, AnEmptyRangeWritesOnlyThePaperWords) {
  auto tree = DeepOutline();
  CREditCtrl& control = Export(*tree, 3, 3);
  EXPECT_EQ(control.GetText(), "\\paperw11907\\paperh16840\\");
  const std::string rtf = control.StreamOut(SF_RTF);
  const size_t body = rtf.find("\\pard");
  ASSERT_NE(body, std::string::npos);
  const std::string words = rtf.substr(rtf.find(' ', body));
  EXPECT_EQ(words, "  \\paperw11907\\paperh16840 \\par\r\n}\r\n");
}

TEST_F(RtfExportTest, FootnotesComeAsTheTextExportsBlocks) {
  auto tree = MakeSampleOutline();
  const std::string text = Export(*tree).GetText().str();
  // The note is cut out of the tree's text and its block follows the last tree, before the paper.
  EXPECT_EQ(text.find("補足です"), text.rfind("補足です"));
  EXPECT_LT(text.find("はじめに"), text.find("補足です"));
  EXPECT_LT(text.find("まとめ"), text.find("補足です"));
  EXPECT_LT(text.find("補足です"), text.find("\\paperw"));
}

// The document as the export made it one article after another on one thread: each article's
// heading in its level's font, the page breaks before the trees the settings choose, and the
// footnote list, where position 1 puts it, ended before every tree of depth 1 but the first.
void ExportOneByOne(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* fonts,
                    CREditCtrl& control) {
  CTextExporter exporter(tree, options);
  exporter.ResetLevelCounters(first);
  const int pageFeed = AfxGetProfileInt("RtfOut", "PageFeed", 0);
  const bool relative = AfxGetProfileInt("RtfOut", "FontLevelRel", 0) != 0;
  for (int i = first; i < end; ++i) {
    const int level = tree.GetLevel(i);
    // An empty list makes no text, which makes no run.
    if (i != first && options.m_nFootnotePosition == 1 && level == 1) {
      control.InsertText(exporter.GetFootnoteText().str());
    }
    int bodyStart = 0;
    const std::string text = exporter.MakeHtmlArticle(i, 1, 0, 0, &bodyStart).str();
    if (text.empty()) continue;
    const int font = std::min(std::max(0, relative ? level - tree.GetLevel(first) : level), kRtfLevelFonts - 1);
    if (pageFeed == 1 || (level != 0 && level < pageFeed)) control.InsertText("\\page\\");
    control.InsertText(std::string_view(text).substr(0, static_cast<size_t>(bodyStart)), &fonts[font]);
    control.InsertText(std::string_view(text).substr(static_cast<size_t>(bodyStart)));
  }
  control.InsertText(exporter.GetFootnoteText().str());
  control.InsertText("\\paperw11907\\paperh16840\\");
}

// A document whose articles are composed a slice at a time on several threads holds what its
// articles made one after another hold, wherever the footnotes go: their numbers and blocks carry
// from slice to slice, a chapter struck out or with its heading hidden still ends the list, the
// heading numbers (counted, and the rows' own in a folded outline) run on, and the level limit of
// the text export leaves out nothing.
TEST_F(RtfExportTest, ArticlesComposedInSlicesMakeTheDocumentTheyMakeOneByOne) {
  const struct {
    const char* name;
    bool folded;
    const char* firstChapter;  // the range starts at this chapter, relative levels; else the whole
  } ranges[] = {{"whole", false, nullptr}, {"folded", true, nullptr}, {"from a chapter", false, "章3"}};
  for (const int position : {0, 1, 2}) {
    AfxWriteProfileInt("Footnote", "Position", position);
    for (const int form : {0, 1}) {
      for (const auto& range : ranges) {
        auto tree = MakeLongOutline();
        int first = 0;
        for (int i = 1; i < tree->GetDirDataCount(); ++i) {
          if (tree->GetLevel(i) > 1 && range.folded) tree->EditDirData(i)->m_nView = 0;
          if (tree->GetLevel(i) != 1) continue;
          if (tree->GetName(i) == "章10") tree->EditDirData(i)->m_nStatus = 2;
          if (range.firstChapter && tree->GetName(i) == range.firstChapter) first = i;
        }
        tree->MakeTreeData();
        AfxWriteProfileInt("RtfOut", "PageFeed", 3);
        AfxWriteProfileInt("RtfOut", "FontLevelRel", range.firstChapter ? 1 : 0);
        CTextOutputOptions o = FreshOptions();
        o.m_nForm = form;
        o.m_nLevel = 2;
        const std::string name =
            std::string(range.name) + " position " + std::to_string(position) + " form " + std::to_string(form);
        CREditCtrl sliced;
        sliced.SetDefaultFont(m_pane, RGB(0, 0, 0));
        ExportRtf(*tree, o, first, tree->GetDirDataCount(), m_fonts, sliced);
        CREditCtrl oneByOne;
        oneByOne.SetDefaultFont(m_pane, RGB(0, 0, 0));
        ExportOneByOne(*tree, o, first, tree->GetDirDataCount(), m_fonts, oneByOne);
        // Several slices, whichever range.
        ASSERT_GT(static_cast<size_t>(sliced.GetText().GetLength()), 3 * kSliceBytes) << name;
        const std::string expected = oneByOne.StreamOut(SF_RTF);
        EXPECT_TRUE(sliced.StreamOut(SF_RTF) == expected) << name;
        EXPECT_TRUE(Streamed(*tree, o, first, tree->GetDirDataCount()) == expected) << name;
      }
    }
  }
}

// The streamed file names its fonts in the order the document's runs first use them, however late
// that is: a level whose font has a face of its own first met in the last slices, a face that only
// hidden headings would have used and so no run does, and a range without any tree.
TEST_F(RtfExportTest, AStreamedFileNamesItsFontsAsTheDocumentDoes) {
  const char* const faces[] = {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "IPAGothic", "ＭＳ Ｐゴシック"};
  for (int i = 0; i < kRtfLevelFonts; ++i) m_fonts[i].CreatePointFont(120, faces[i == 3 ? 2 : i == 6 ? 3 : i % 2]);
  AfxWriteProfileInt("Footnote", "Position", 1);
  auto written = [&](ATREE& tree, int first, int end, const char* name) {
    CREditCtrl control;
    control.SetDefaultFont(m_pane, RGB(0, 0, 0));
    ExportRtf(tree, FreshOptions(), first, end, m_fonts, control);
    const std::string expected = control.StreamOut(SF_RTF);
    EXPECT_TRUE(Streamed(tree, FreshOptions(), first, end) == expected) << name;
    return expected;
  };
  // Level 3 is met in the chain that ends the outline, after slices of the chapters.
  auto longTree = MakeLongOutline();
  const std::string rtf = written(*longTree, 0, longTree->GetDirDataCount(), "late");
  EXPECT_NE(rtf.find("IPAGothic"), std::string::npos);
  // Every tree of levels 3 and 6 hides its heading: their faces are in no run.
  auto tree = DeepOutline();
  for (int i = 0; i < tree->GetDirDataCount(); ++i) {
    if (tree->GetLevel(i) == 3 || tree->GetLevel(i) == 6) tree->EditDirData(i)->m_nStatus = 8;
  }
  tree->MakeTreeData();
  EXPECT_EQ(written(*tree, 0, tree->GetDirDataCount(), "never").find("IPAGothic"), std::string::npos);
  written(*tree, 3, 3, "empty");
}

// A flat outline of chapters of three lines each, with one level-2 item under the chapter at
// index under (from 0), named child: the shape in which a level's own font is first met anywhere
// in the file.
std::unique_ptr<ATREE> FlatOutline(int chapters, int under, const std::string& child = "子") {
  std::vector<std::pair<std::string, std::string>> items = {{"r", ""}};
  const std::string text = "本文の行です。" + std::string(60, 'x') + "\r\n行二<<<注>>> です\r\n行三\r\n";
  for (int i = 0; i < chapters; ++i) {
    items.push_back({"r/章" + std::to_string(i), text});
    if (i == under) items.push_back({"r/章" + std::to_string(i) + "/" + child, text});
  }
  return MakeOutline(items);
}

// A 64-bit FNV-1a digest: the files are too large to keep beside the tests.
uint64_t Digest(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// The file streamed for every order in which the levels' fonts are first met, and for fonts that no
// run uses: its bytes stay what they were (size and digest), and they are the document's.
TEST_F(RtfExportTest, StreamedFilesKeepTheirBytesWhateverOrderTheFontsComeIn) {
  if (CFont::GetScreenPPI() != 96) GTEST_SKIP() << "the sizes are those of a 96 ppi screen";
  const int chapters = 3000;
  auto hideLevel = [](ATREE& tree, int level) {
    for (int i = 0; i < tree.GetDirDataCount(); ++i) {
      if (tree.GetLevel(i) == level) tree.EditDirData(i)->m_nStatus |= 8;
    }
    tree.MakeTreeData();
  };
  const struct {
    const char* name;
    size_t size;
    uint64_t digest;
    std::function<std::unique_ptr<ATREE>()> outline;
    std::vector<std::pair<int, const char*>> faces;  // level fonts of a face of their own
    int pageFeed = 0;
    bool relative = false;
    int footnotes = 0;
    int form = 0;
    int indent = 0;
    const char* firstName = nullptr;  // the range starts at this item, else the whole
    bool empty = false;               // the range holds no tree
    bool ownFaceUsed = true;          // a run has the first of the faces
  } cases[] = {
      {.name = "flat, the level-2 item last",
       .size = 1186676,
       .digest = 0x30fe34c537719833ull,
       .outline = [&] { return FlatOutline(chapters, chapters - 1); },
       .faces = {{2, "IPAGothic"}}},
      {.name = "flat, the level-2 item first",
       .size = 1186676,
       .digest = 0x65340935983e8abdull,
       .outline = [&] { return FlatOutline(chapters, 0); },
       .faces = {{2, "IPAGothic"}}},
      {.name = "flat, the level-2 item's heading hidden",
       .size = 1186581,
       .digest = 0xf436d1a055611026ull,
       .outline =
           [&] {
             auto tree = FlatOutline(chapters, chapters / 2);
             hideLevel(*tree, 2);
             return tree;
           },
       .faces = {{2, "IPAGothic"}},
       .ownFaceUsed = false},
      {.name = "long, level 3 hidden, faces of levels 4 and 6 late",
       .size = 2970576,
       .digest = 0xe10a8a62fad77cd6ull,
       .outline =
           [&] {
             auto tree = MakeLongOutline();
             hideLevel(*tree, 3);
             return tree;
           },
       .faces = {{3, "IPAGothic"}, {4, "ＭＳ Ｐ明朝"}, {6, "ＭＳ Ｐゴシック"}},
       .footnotes = 1,
       .ownFaceUsed = false},
      {.name = "long, levels 1 and 3 share a face, level 2 of another, page breaks",
       .size = 3841848,
       .digest = 0x45e048bb4968cfdaull,
       .outline = [&] { return MakeLongOutline(); },
       .faces = {{2, "IPAGothic"}, {1, "ＭＳ Ｐ明朝"}, {3, "ＭＳ Ｐ明朝"}},
       .pageFeed = 3,
       .footnotes = 2,
       .form = 1},
      {.name = "long from a chapter, relative levels",
       .size = 1779670,
       .digest = 0xea65e9df5506d0ffull,
       .outline = [&] { return MakeLongOutline(); },
       .faces = {{0, "IPAGothic"}, {5, "ＭＳ Ｐ明朝"}},
       .pageFeed = 1,
       .relative = true,
       .footnotes = 1,
       .firstName = "章3"},
      {.name = "an indent mode that writes no text, empty headings",
       .size = 97150,
       .digest = 0xdf406a5b629e3a1full,
       .outline = [&] { return FlatOutline(chapters, chapters - 1, ""); },
       .faces = {{2, "IPAGothic"}},
       .form = 2,
       .indent = 7,
       .ownFaceUsed = false},
      {.name = "no tree",
       .size = 216,
       .digest = 0xc08a7af6cb126c5cull,
       .outline = [&] { return FlatOutline(3, -1); },
       .faces = {{0, "IPAGothic"}},
       .empty = true,
       .ownFaceUsed = false},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < kRtfLevelFonts; ++i) m_fonts[i].CreatePointFont((33 - 3 * i) * 10, "ＭＳ ゴシック");
    for (const auto& [level, face] : c.faces) m_fonts[level].CreatePointFont((33 - 3 * level) * 10, face);
    AfxWriteProfileInt("RtfOut", "PageFeed", c.pageFeed);
    AfxWriteProfileInt("RtfOut", "FontLevelRel", c.relative ? 1 : 0);
    AfxWriteProfileInt("Footnote", "Position", c.footnotes);
    CTextOutputOptions o = FreshOptions();
    o.m_nForm = c.form;
    o.m_nIndent = c.indent;
    if (c.indent == 7) {
      o.m_strPlainMark = "";
      o.m_strCheckMark = "";
      o.m_strStrikeMark = "";
      o.m_strCheckStrikeMark = "";
    }
    auto tree = c.outline();
    int first = 0;
    int end = tree->GetDirDataCount();
    for (int i = 0; c.firstName && i < tree->GetDirDataCount(); ++i) {
      if (tree->GetName(i) == c.firstName) first = i;
    }
    if (c.empty) first = end;
    model_test::MessageRecorder messages;
    const std::string streamed = Streamed(*tree, o, first, end);
    CREditCtrl control;
    control.SetDefaultFont(m_pane, RGB(0, 0, 0));
    ExportRtf(*tree, o, first, end, m_fonts, control);
    EXPECT_TRUE(streamed == control.StreamOut(SF_RTF)) << c.name;
    EXPECT_EQ(streamed.find(c.faces.front().second) != std::string::npos, c.ownFaceUsed) << c.name;
    EXPECT_EQ(streamed.size(), c.size) << c.name;
    EXPECT_EQ(Digest(streamed), c.digest) << c.name;
  }
}

// An indent mode that writes no text is told once for the export, not once for each article.
TEST_F(RtfExportTest, AnIndentModeThatWritesNoTextIsToldOnce) {
  auto tree = MakeSampleOutline();
  CTextOutputOptions o = FreshOptions();
  o.m_nIndent = 7;
  model_test::MessageRecorder messages;
  CREditCtrl control;
  ExportRtf(*tree, o, 0, tree->GetDirDataCount(), m_fonts, control);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"エラー：インデントモード"});
  EXPECT_NE(control.GetText().Find("背景"), -1);
}

TEST_F(RtfExportTest, TheExtensionChoosesRtfOrPlainText) {
  CREditCtrl control;
  control.InsertText("本文\r\n\\page\\次");
  const struct {
    const char* name;
    int format;
    bool rtf;
  } cases[] = {{"a.rtf", -1, true}, {"b.RTF", -1, true}, {"c.Rtf", -1, true}, {"noext", -1, false},
               {"d.txt", -1, false}, {"e.txt", 0, true}, {"f.rtf", 1, false}};
  for (const auto& c : cases) {
    const std::string path = m_dir + "/" + c.name;
    control.SetModify(TRUE);
    EXPECT_TRUE(control.SaveFile(path.c_str(), c.format)) << c.name;
    EXPECT_FALSE(control.GetModify());
    const std::string bytes = ReadBytes(path);
    if (c.rtf) {
      EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u) << c.name;
      EXPECT_EQ(Count(bytes, " \\page\\ "), 1) << c.name;
    } else {
      EXPECT_EQ(bytes, "本文\r\n\\page\\次") << c.name;
    }
  }
}

TEST_F(RtfExportTest, AFileThatCannotBeWrittenIsAFailure) {
  CREditCtrl control;
  control.InsertText("x");
  model_test::MessageRecorder messages;
  const std::string path = m_dir + "/missing/out.rtf";
  EXPECT_FALSE(control.SaveFile(path.c_str()));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"出力ファイルが作れません"});
}

TEST_F(RtfExportTest, BackslashesBracesAndDoubleByteTrailsAreEscaped) {
  CREditCtrl control;
  control.InsertText("{a}\\b\t表ソ");  // the trail byte of "表" and "ソ" is '\'
  const std::string rtf = control.StreamOut(SF_RTF);
  const std::string body = rtf.substr(rtf.find("\\cf1 ") + 5);
  EXPECT_EQ(body, "\\{a\\}\\\\b\\tab \\'95\\'5c\\'83\\'5c\\par\r\n}\r\n");

  // A lead byte takes a brace as its trail byte, but no line end or TAB, which stay what they are.
  CREditCtrl stray;
  stray.InsertText("\x81{\x81\t\x81\r\nx");
  const std::string strayRtf = stray.StreamOut(SF_RTF);
  EXPECT_EQ(strayRtf.substr(strayRtf.find("\\cf1 ") + 5), "\\'81\\'7b\\'81\\tab \\'81\\par\r\nx\\par\r\n}\r\n");

  // Long stretches of plain bytes and of escaped characters, across the blocks the escaping gathers.
  for (const size_t plain : {size_t{4090}, size_t{4100}, size_t{9000}}) {
    std::string text = "{" + std::string(plain, 'a');
    std::string expected = "\\{" + std::string(plain, 'a');
    for (int i = 0; i < 1500; ++i) {
      text += "表";
      expected += "\\'95\\'5c";
    }
    text += std::string(plain, 'b') + "}";
    expected += std::string(plain, 'b') + "\\}\\par\r\n}\r\n";
    CREditCtrl stretches;
    stretches.InsertText(text.c_str());
    const std::string longRtf = stretches.StreamOut(SF_RTF);
    EXPECT_EQ(longRtf.substr(longRtf.find("\\cf1 ") + 5), expected) << plain;
  }
}

// Appends that go through more fonts than a document keeps the formats of, each after text in
// another, take each its own font.
TEST_F(RtfExportTest, AppendsInMoreFontsThanAreKeptTakeEachItsOwn) {
  constexpr int kFonts = 20;
  CFont fonts[kFonts];
  for (int i = 0; i < kFonts; ++i) fonts[i].CreatePointFont((8 + i) * 10, "ＭＳ ゴシック");
  // The first font twice, then until sixteen are known, the first again, and a new one after it:
  // the formats known are let go and the new font is known first, as the first one was.
  std::vector<int> order = {0, 0};
  for (int i = 1; i < 16; ++i) order.push_back(i);
  for (const int font : {0, 16, 0, 17, 18, 19, 1, 0}) order.push_back(font);
  CREditCtrl control;
  std::vector<LONG> heights;
  for (const int font : order) {
    control.InsertText("ab", &fonts[font]);
    CCharFormat format;
    format.SetFromFont(fonts[font]);
    heights.push_back(format.yHeight);
  }
  for (size_t k = 0; k < heights.size(); ++k) {
    control.SetSel(static_cast<long>(2 * k), static_cast<long>(2 * k + 2));
    EXPECT_EQ(control.GetSelectionCharFormat().yHeight, heights[k]) << k;
  }
}

TEST_F(RtfExportTest, InsertedTextWithoutAFontTakesTheDefaultFormat) {
  CREditCtrl control;
  CFont bold;
  LOGFONT lf{};
  lf.lfHeight = -32;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "ＭＳ ゴシック");
  bold.CreateFontIndirect(&lf);
  control.InsertText("太字", &bold);
  control.InsertText("普通");
  control.SetSel(0, 4);
  EXPECT_TRUE(control.GetSelectionCharFormat().dwEffects & CFE_BOLD);
  control.SetSel(4, 8);
  const CCharFormat plain = control.GetSelectionCharFormat();
  EXPECT_FALSE(plain.dwEffects & CFE_BOLD);
  EXPECT_EQ(plain.yHeight, control.GetDefaultCharFormat().yHeight);
  EXPECT_STREQ(plain.szFaceName, control.GetDefaultCharFormat().szFaceName);

  // Bold over a mixed selection is not common to it; toggling makes it common.
  control.SetSel(2, 6);
  EXPECT_FALSE(control.GetSelectionCharFormat().dwMask & CFM_BOLD);
  control.SetSelectionBold(TRUE);
  EXPECT_TRUE(control.GetSelectionCharFormat().dwMask & CFM_BOLD);
  control.ToggleSelectionBold();
  control.SetSel(0, 8);
  const CCharFormat all = control.GetSelectionCharFormat();
  EXPECT_FALSE(all.dwMask & CFM_BOLD);
  control.SetSel(2, 8);
  EXPECT_FALSE(control.GetSelectionCharFormat().dwEffects & CFE_BOLD);
}

// The print fonts of a fresh install have a positive height (a cell height): a level font's
// height of either sign is written as the same positive size, never as a negative one that RTF
// readers refuse.
TEST_F(RtfExportTest, LevelFontsOfEitherHeightSignGiveThePositiveSize) {
  if (CFont::GetScreenPPI() != 96) GTEST_SKIP() << "the sizes are those of a 96 ppi screen";
  const struct {
    LONG height;
    const char* title;
    int halfPoints;
  } cases[] = {{22, "Alpha", 32}, {-22, "Bravo", 32}, {12, "Charlie", 18}, {-17, "Delta", 24}};
  for (int level = 0; level < 4; ++level) {
    LOGFONT lf{};
    lf.lfHeight = cases[level].height;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "ＭＳ 明朝");
    m_fonts[level].CreateFontIndirect(&lf);
  }
  auto tree = MakeOutline({{"Alpha", ""}, {"Alpha/Bravo", ""}, {"Alpha/Bravo/Charlie", ""}, {"Alpha/Bravo/Charlie/Delta", ""}});
  const std::string rtf = Export(*tree).StreamOut(SF_RTF);
  EXPECT_EQ(rtf.find("\\fs-"), std::string::npos);
  for (const auto& c : cases) {
    const size_t title = rtf.find(c.title);
    ASSERT_NE(title, std::string::npos) << c.title;
    // The size of the run the title is in: the last size word before it.
    const size_t size = rtf.rfind("\\fs", title);
    ASSERT_NE(size, std::string::npos) << c.title;
    EXPECT_EQ(std::stoi(rtf.substr(size + 3)), c.halfPoints) << c.title;
  }
}

TEST_F(RtfExportTest, CharacterFormatsAndFontsConvertBothWays) {
  const int ppi = CFont::GetScreenPPI();
  LOGFONT lf{};
  lf.lfHeight = -ppi / 6;  // 12 points
  lf.lfWeight = 600;
  lf.lfItalic = 1;
  lf.lfStrikeOut = 1;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "ＭＳ 明朝");
  CFont font;
  font.CreateFontIndirect(&lf);
  CCharFormat format;
  format.SetFromFont(font);
  EXPECT_EQ(format.cbSize, 60u);
  EXPECT_EQ(format.dwMask, 0xA800000Fu);
  EXPECT_EQ(format.dwEffects, CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT);
  EXPECT_EQ(format.yHeight, 240);
  EXPECT_STREQ(format.szFaceName, "ＭＳ 明朝");

  CFont made;
  ASSERT_TRUE(format.MakeFont(made));
  LOGFONT back{};
  made.GetLogFont(&back);
  EXPECT_EQ(back.lfHeight, lf.lfHeight);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfUnderline, 0);
  EXPECT_EQ(back.lfPitchAndFamily, lf.lfPitchAndFamily);

  format.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(format.dwMask & CFM_COLOR, CFM_COLOR);
  EXPECT_EQ(format.crTextColor, RGB(1, 2, 3));
  format.ToggleUnderline();
  format.ToggleBold();
  EXPECT_EQ(format.dwEffects, CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
}

// A document of every kind of run the export writes: level fonts of several sizes, weights and
// slants, page breaks by the settings and one typed into a body, marks, a footnote block, a lone
// CR, a stray lead byte at a run's end, and the characters RTF escapes. The file must stay what
// it was byte for byte.
TEST_F(RtfExportTest, TheWrittenFileStaysAsItWas) {
  if (CFont::GetScreenPPI() != 96) GTEST_SKIP() << "the sizes are those of a 96 ppi screen";
  for (int level = 0; level < kRtfLevelFonts; ++level) {
    LOGFONT lf{};
    lf.lfHeight = -(28 - 3 * level);
    lf.lfWeight = level % 2 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = level == 2;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = level < 3 ? VARIABLE_PITCH | FF_ROMAN : FIXED_PITCH | FF_MODERN;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", level < 3 ? "ＭＳ Ｐ明朝" : "ＭＳ ゴシック");
    m_fonts[level].CreateFontIndirect(&lf);
  }
  auto tree = MakeOutline({{"企画書", "{括弧}\\と\tタブ\r\n"},
                           {"企画書/第一章", "はじめに<<<補足です>>> 終わり。\r\nここで\\page\\次の頁\r\n"},
                           {"企画書/第一章/背景", "CRだけ\rの行\r\n表ソ\x81"},
                           {"企画書/第一章/背景/詳細", "深い\r\n"},
                           {"企画書/第二章", "削除予定\r\n"},
                           {"企画書/第二章/まとめ", "最後\\paperw11907\\paperh16840\\"}});
  tree->EditDirData(2)->m_nStatus = 1;
  tree->EditDirData(4)->m_nStatus = 2;
  tree->MakeTreeData();
  CTextOutputOptions options = FreshOptions();
  options.m_strCheckMark = "☆";
  options.m_strPlainMark = "・";
  options.m_nForm = 1;
  AfxWriteProfileInt("RtfOut", "PageFeed", 3);
  CFont pane;
  pane.CreatePointFont(100, "ＭＳ 明朝");
  CREditCtrl control;
  control.SetDefaultFont(pane, RGB(0, 0, 0));
  ExportRtf(*tree, options, 0, tree->GetDirDataCount(), m_fonts, control);
  const std::string path = m_dir + "/outline.rtf";
  ASSERT_TRUE(control.SaveFile(path.c_str()));
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes, export_test::Golden("outline.rtf"));
  EXPECT_EQ(bytes, control.StreamOut(SF_RTF));
  // Streamed as the command writes it, the file is the same.
  const std::string streamed = m_dir + "/streamed.rtf";
  ASSERT_TRUE(ExportRtfFile(*tree, options, 0, tree->GetDirDataCount(), m_fonts, pane, RGB(0, 0, 0), streamed.c_str()));
  EXPECT_EQ(ReadBytes(streamed), bytes);
}

// The document is written out a block at a time, a long run a piece at a time, and a large one a
// slice of runs at a time on every core: runs far larger than a block, with markers, double-byte
// characters and line ends all through them, come out as the same text in a run per line does, and
// the file as the whole document in one piece, whether a slice starts at a change of format or
// inside a stretch of one.
TEST_F(RtfExportTest, ALargeDocumentIsWrittenAsItStreams) {
  const std::string lines[] = {"本文{表}\\page\\行\r\n", "\x81\r\n", "ソ\\\\page\\\\x\tCR\rだけ\r\n", "\n"};
  CREditCtrl whole;
  CREditCtrl byLine;
  CFont bold;
  bold.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  for (int run = 0; run < 3; ++run) {
    std::string text;
    for (int i = 0; i < 12000; ++i) {
      const std::string& line = lines[(i + run) % 4];
      text += line;
      byLine.InsertText(line.c_str(), run == 1 ? &bold : nullptr);
    }
    whole.InsertText(text.c_str(), run == 1 ? &bold : nullptr);
  }
  const std::string rtf = whole.StreamOut(SF_RTF);
  EXPECT_EQ(rtf, byLine.StreamOut(SF_RTF));
  EXPECT_EQ(Count(rtf, " \\page\\ "), 18000);
  for (CREditCtrl* control : {&whole, &byLine}) {
    for (const auto& [name, format] : {std::pair{"big.rtf", SF_RTF}, std::pair{"big.txt", SF_TEXT}}) {
      const std::string path = m_dir + "/" + name;
      ASSERT_TRUE(control->SaveFile(path.c_str()));
      // The plain text goes to the disk with its line ends made CR LF.
      const std::string expected = control->StreamOut(format);
      EXPECT_EQ(ReadBytes(path), format == SF_RTF ? expected : MakeDiskText(expected, false)) << name;
    }
  }
}

// A document's memory is kept for the next one: a document made after a larger one was dropped, or
// beside another that holds the kept memory, holds its own text and formats only.
TEST_F(RtfExportTest, ADocumentMadeAfterOrBesideAnotherHoldsOnlyItsOwnText) {
  CFont bold;
  bold.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  const std::string line = "前の文書の行です。" + std::string(100, 'x') + "\r\n";
  {
    // Blocks of text, a text longer than a block, and more runs than the heap is asked for.
    CREditCtrl larger;
    for (int i = 0; i < 60000; ++i) larger.InsertText(line, i % 2 ? &bold : nullptr);
    larger.InsertText(std::string(3 << 19, 'z'));
    EXPECT_EQ(larger.GetText().GetLength(), 60000 * static_cast<int>(line.size()) + (3 << 19));
  }
  // The first takes the memory kept; the second, made beside it, memory of its own.
  CREditCtrl after;
  CREditCtrl beside;
  for (CREditCtrl* control : {&after, &beside}) {
    control->InsertText("次", &bold);
    control->InsertText("x");
  }
  EXPECT_EQ(after.GetText(), "次x");
  EXPECT_EQ(after.StreamOut(SF_RTF), beside.StreamOut(SF_RTF));
  EXPECT_EQ(Count(after.StreamOut(SF_RTF), "\\plain"), 2);
}

// Text put inside the document, over a selection that spans runs, takes the format of the character
// before it, and the runs after it keep theirs; a colour given to part of a run splits it.
TEST_F(RtfExportTest, EditsInsideTheDocumentKeepTheRunsAroundThem) {
  CREditCtrl control;
  CFont bold;
  bold.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  control.InsertText("AAAA", &bold);
  control.InsertText("BBBB");
  control.InsertText("CCCC", &bold);
  control.SetSel(2, 10);
  control.ReplaceSel("xy");
  EXPECT_EQ(control.GetText(), "AAxyCC");
  const auto boldAt = [&control](long at) {
    control.SetSel(at, at + 1);
    return (control.GetSelectionCharFormat().dwEffects & CFE_BOLD) != 0;
  };
  EXPECT_TRUE(boldAt(3));
  control.SetSel(2, 2);
  control.InsertText("-");
  EXPECT_EQ(control.GetText(), "AA-xyCC");
  EXPECT_FALSE(boldAt(2));
  EXPECT_TRUE(boldAt(3));
  EXPECT_TRUE(boldAt(6));
  control.SetSel(4, 6);
  control.SetSelectionColor(RGB(255, 0, 0));
  control.SetSel(3, 6);
  EXPECT_FALSE(control.GetSelectionCharFormat().dwMask & CFM_COLOR);
  const std::string rtf = control.StreamOut(SF_RTF);
  EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\b\\cf1 x\\plain"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\b\\cf2 yC\\plain"), std::string::npos) << rtf;
}

// The plain-text form makes the page words of the markers first, then the paper words, over the
// whole text: a page marker that ends a paper marker is taken as the page's.
TEST_F(RtfExportTest, ThePlainTextFormMakesPageWordsBeforePaperWords) {
  CREditCtrl control;
  control.InsertText("a\\\\pa");
  control.InsertText("ge\\\\b\\\\paperw11907\\\\paperh16840\\\\c\\\\paperw11907\\\\paperh16840\\\\page\\\\");
  EXPECT_EQ(control.StreamOut(SF_TEXT), "a \\page\\ b \\paperw11907\\paperh16840 c\\\\paperw11907\\\\paperh16840 \\page\\ ");
  // As RTF, each run is escaped on its own: a marker split between two runs is no marker.
  CREditCtrl split;
  split.InsertText("\\pa");
  split.InsertText("ge\\ \\page\\");
  EXPECT_EQ(Count(split.StreamOut(SF_RTF), " \\page\\ "), 1);
}

// A name without ".rtf" gets the plain text written a slice at a time, and the bytes are those of
// the whole document in its plain-text form, without the page and paper markers: markers that the
// trees' own text holds are made words as in the whole, even where a line is split between slices.
TEST_F(RtfExportTest, PlainTextWrittenASliceAtATimeIsTheWholeDocumentsText) {
  AfxWriteProfileInt("Footnote", "Position", 2);
  auto tree = MakeLongOutline();
  for (int i = 1; i + 1 < tree->GetDirDataCount(); i += 97) {
    const std::string text = tree->GetText(i).str() + "前\\\\pa" "ge\\\\後\n行\r孤\\\\paperw11907\\\\paperh16840\\\\page\\\\";
    tree->EditDirData(i)->SetText(text.c_str());
  }
  tree->MakeTreeData();
  // The document as the control holds it, with no page break; its paper marker, which the plain
  // text leaves out, ends it.
  AfxWriteProfileInt("RtfOut", "PageFeed", 0);
  CREditCtrl control;
  ExportRtf(*tree, FreshOptions(), 0, tree->GetDirDataCount(), m_fonts, control);
  std::string whole = control.StreamOut(SF_TEXT);
  ASSERT_TRUE(whole.ends_with(kRtfPaperMarker));
  whole.resize(whole.size() - std::string_view(kRtfPaperMarker).size());
  ASSERT_GT(whole.size(), 3 * kSliceBytes);
  ASSERT_GT(Count(whole, " \\page\\ "), 20);
  AfxWriteProfileInt("RtfOut", "PageFeed", 1);
  const std::string path = m_dir + "/plain.txt";
  ASSERT_TRUE(ExportRtfTextFile(*tree, FreshOptions(), 0, tree->GetDirDataCount(), m_fonts, m_pane, RGB(0, 0, 0),
                                path.c_str()));
  EXPECT_TRUE(ReadBytes(path) == MakeDiskText(whole, false));
}

// What unrtf reads from a file, as text in Shift JIS: its HTML form (the form in which it
// decodes the Japanese charset) with the tags dropped and the character references decoded.
std::string ReadWithUnrtf(const std::string& path) {
  std::string html;
  FILE* pipe = popen(("unrtf --html '" + CP932ToUTF8(path) + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return html;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) html.append(buffer, n);
  pclose(pipe);
  const size_t body = html.find("<body");
  if (body == std::string::npos) return std::string();
  std::u32string text;
  for (size_t i = body; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      if (i == std::string::npos) break;
    } else if (html.compare(i, 2, "&#") == 0) {
      const size_t semicolon = html.find(';', i);
      text += static_cast<char32_t>(std::stoul(html.substr(i + 2, semicolon - i - 2)));
      i = semicolon;
    } else {
      text += static_cast<char32_t>(static_cast<unsigned char>(html[i]));
    }
  }
  std::string utf8;
  for (char32_t c : text) utf8 += wxString(wxUniChar(static_cast<unsigned>(c))).utf8_string();
  return UTF8ToCP932(utf8).str();
}

TEST_F(RtfExportTest, ARealRtfReaderReadsTheItemsInOrder) {
  auto tree = MakeSampleOutline();
  AfxWriteProfileInt("RtfOut", "PageFeed", 1);
  Export(*tree);
  const std::string path = m_dir + "/企画書.rtf";
  ASSERT_TRUE(m_control->SaveFile(path.c_str()));
  const std::string text = ReadWithUnrtf(path);
  ASSERT_FALSE(text.empty()) << "unrtf is missing (scripts/install-deps installs it)";
  size_t at = 0;
  for (const char* part : {"企画書", "第一章", "はじめに", "背景", "あいうえお", "目的", "目的を書く。", "第二章",
                           "削除予定", "まとめ", "補足です"}) {
    const size_t found = text.find(part, at);
    EXPECT_NE(found, std::string::npos) << part << " in\n" << text;
    if (found != std::string::npos) at = found + 1;
  }
  EXPECT_EQ(text.find("paper"), std::string::npos);
  EXPECT_EQ(text.find("page"), std::string::npos);
}

}  // namespace
