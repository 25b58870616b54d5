// The XML and Markdown writers: whole files against golden files, well-formed XML for every title
// and text (read back with a real XML parser), the Markdown line-end rule and file errors.
#include <gtest/gtest.h>

#include <expat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/ExportWriter.h"
#include "convert/MarkdownExport.h"
#include "convert/XmlExport.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "tests/convert/ExportFixture.h"
#include "tests/model/ModelTestSupport.h"

using export_test::ExportTest;
using export_test::Golden;
using export_test::MakeOutline;
using export_test::MakeSampleOutline;
using kesta_test::ReadBytes;

namespace {

// What a real XML parser reads from the bytes: each element's name and attributes, and the
// character data, in order; "error" when the document is not well-formed.
struct ParsedXml {
  std::vector<std::string> events;
  std::string error;
};

ParsedXml ParseXml(const std::string& bytes) {
  ParsedXml parsed;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &parsed);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        std::string event = std::string("<") + name;
        for (int i = 0; attributes[i]; i += 2) event += std::string(" ") + attributes[i] + "=" + attributes[i + 1];
        static_cast<ParsedXml*>(data)->events.push_back(event);
      },
      [](void* data, const XML_Char* name) { static_cast<ParsedXml*>(data)->events.push_back(std::string("/") + name); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto& events = static_cast<ParsedXml*>(data)->events;
    if (events.empty() || events.back().rfind("#", 0) != 0) events.push_back("#");
    events.back().append(text, static_cast<size_t>(length));
  });
  if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_ERROR) {
    parsed.error = XML_ErrorString(XML_GetErrorCode(parser));
  }
  XML_ParserFree(parser);
  return parsed;
}

class XmlMarkdownExportTest : public ExportTest {
 protected:
  std::string Xml(ATREE& tree, int item = 0) {
    const std::string path = m_dir + "/out.xml";
    EXPECT_TRUE(ExportXml(tree, FreshOptions(), item, path.c_str()));
    return ReadBytes(path);
  }
  std::string Markdown(ATREE& tree) {
    const std::string path = m_dir + "/out.md";
    EXPECT_EQ(ExportMarkdown(tree, path.c_str()), 1);
    return ReadBytes(path);
  }
};

TEST_F(XmlMarkdownExportTest, XmlOfTheSampleParsesAndEqualsItsGoldenFile) {
  auto tree = MakeSampleOutline();
  const std::string bytes = Xml(*tree);
  EXPECT_EQ(bytes, Golden("outline.xml"));
  const ParsedXml parsed = ParseXml(bytes);
  EXPECT_EQ(parsed.error, "");
  ASSERT_GE(parsed.events.size(), 3u);
  EXPECT_EQ(parsed.events[0], "<kestavon title=" + CP932ToUTF8("企画書") + " id=0");
}

TEST_F(XmlMarkdownExportTest, AnyTitleLinkOrTextGivesWellFormedXml) {
  auto tree = MakeOutline({{"a\"b&c<d>", "x]]>y<<<note>>> z\r\n"}, {"a\"b&c<d>/t\tab", "]]>"}});
  tree->SetLink(1, "q\"&<>");
  const std::string bytes = Xml(*tree);
  const ParsedXml parsed = ParseXml(bytes);
  ASSERT_EQ(parsed.error, "");
  const std::vector<std::string> expected = {
      "<kestavon title=a\"b&c<d> id=0",
      "#\n",
      "<text",
      "# \nx]]>y<span class=\"kestapopup\" title=\"note\">(1)</span>z\n\n ",
      "/text",
      "<tree title=t\tab id=1 linkfile=q\"&<>",
      "#\n",
      "<text",
      "# \n]]>\n ",
      "/text",
      "/tree",
      "#\n",
      "/kestavon",
  };
  // Expat reports CR LF as LF.
  EXPECT_EQ(parsed.events, expected);
}

// Byte for byte: references in the title, blanks for the controls XML does not allow, a CDATA
// section split at each "]]>", and the UTF-8 of kanji, one-byte kana and lead bytes with no trail
// byte after them.
TEST_F(XmlMarkdownExportTest, TitlesAndTextsByteForByte) {
  struct Case {
    const char* title;
    const char* text;
    const char* titleBytes;
    const char* textBytes;
  };
  const Case cases[] = {
      {"a\"b&c<d>e'", "", "a&quot;b&amp;c&lt;d&gt;e'", nullptr},
      {"t\tu\rv\x03w\x1Fx\x7F", "x\x02y\x1F\tz\r\n\x7F", "t&#9;u&#13;v w x\x7F", "x y \tz\r\n\x7F"},
      {"表ｱ\x83", "表ｱ\x83", "\xE8\xA1\xA8\xEF\xBD\xB1\xEF\xBF\xBD", "\xE8\xA1\xA8\xEF\xBD\xB1\xEF\xBF\xBD"},
      // A lead byte before a byte that cannot be a trail byte stands alone.
      {"a\x81<\x9F\"", "b\x81<\xE0\r\n", "a\xEF\xBF\xBD&lt;\xEF\xBF\xBD&quot;", "b\xEF\xBF\xBD<\xEF\xBF\xBD\r\n"},
      {"c", "a]]>b", "c", "a]]]]><![CDATA[>b"},
      {"c", "]]>]]>", "c", "]]]]><![CDATA[>]]]]><![CDATA[>"},
      {"c", "]]]>>]]", "c", "]]]]]><![CDATA[>>]]"},
      {"c", "]]<<<]]>>>> ", "c", "]]<span class=\"kestapopup\" title=\"]]&gt;\">(1)</span>"},
      // Long enough to be looked at sixteen bytes at a time: controls at the end of the first run of
      // sixteen and in the middle of the second, none in the third, one in the bytes after them.
      {"c", "0123456789abcd\x01\t" "0123456789\x1F\x0Bxy\r\n" "0123456789abcdef" "\x7F\x02z", "c",
       "0123456789abcd \t" "0123456789  xy\r\n" "0123456789abcdef" "\x7F z"},
  };
  for (const Case& c : cases) {
    auto tree = MakeOutline({{c.title, c.text}});
    std::string expected = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<kestavon title=\"") + c.titleBytes +
                           "\" id=\"0\">\r\n";
    if (c.textBytes) expected += std::string("<text><![CDATA[ \n") + c.textBytes + "\n]]> </text>";
    expected += "</kestavon>\r\n";
    EXPECT_EQ(Xml(*tree), expected) << c.title << " " << c.text;
  }
}

TEST_F(XmlMarkdownExportTest, ASubtreeIsWrittenWithItsChildrenOnly) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", ""}, {"t/a/b", ""}, {"t/c", ""}});
  EXPECT_EQ(Xml(*tree, 1),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tree title=\"a\" id=\"1\">\r\n<tree title=\"b\" id=\"2\">\r\n"
            "</tree>\r\n</tree>\r\n");
}

TEST_F(XmlMarkdownExportTest, AnItemThatSkipsALevelIsWrittenInsideItsTree) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", ""}, {"t/a/b/c", ""}, {"t/d", ""}});
  const std::string bytes = Xml(*tree);
  EXPECT_EQ(ParseXml(bytes).error, "");
  EXPECT_NE(bytes.find("<tree title=\"a\" id=\"1\">\r\n<tree title=\"c\" id=\"2\">\r\n</tree>\r\n</tree>\r\n"
                       "<tree title=\"d\" id=\"3\">"),
            std::string::npos);
}

// An outline long enough that its items are composed in several slices, whose levels rise and fall
// (and skip) across every cut between them.
std::unique_ptr<ATREE> MakeLongOutline(std::vector<int>& levels) {
  std::vector<std::pair<std::string, std::string>> items = {{"t", ""}};
  levels = {0};
  const std::string text = "本文の行です。" + std::string(200, 'x') + "\r\n二行目\r\n";
  std::vector<std::string> path = {"t"};
  for (int i = 1; i < 12000; ++i) {
    // Down a level or two, up to the top, or on at the same level.
    const int level = i % 97 == 0 ? 1 : i % 7 == 0 ? std::max(1, static_cast<int>(path.size()) - 2)
                                  : i % 3 == 0     ? static_cast<int>(path.size()) + (i % 2 ? 2 : 1)
                                                   : static_cast<int>(path.size());
    std::string slashed;
    for (int l = 0; l < level; ++l) slashed += (l ? "/" : "") + (l < static_cast<int>(path.size()) ? path[l] : "s");
    const std::string name = "項目" + std::to_string(i);
    slashed += "/" + name;
    path.resize(static_cast<size_t>(level), "s");
    path.push_back(name);
    items.push_back({slashed, text});
    levels.push_back(level);
  }
  return MakeOutline(items);
}

// The XML, composed in slices on several threads, nests every item in the last item before it that
// stands higher, across the cuts; the Markdown of the same outline is every item's heading and text
// in order.
TEST_F(XmlMarkdownExportTest, ALongOutlineComposedInSlicesKeepsItsNestingAndOrder) {
  std::vector<int> levels;
  auto tree = MakeLongOutline(levels);
  const int count = tree->GetDirDataCount();
  ASSERT_EQ(count, static_cast<int>(levels.size()));
  for (int i = 0; i < count; ++i) ASSERT_EQ(tree->GetLevel(i), levels[static_cast<size_t>(i)]) << i;

  const ParsedXml parsed = ParseXml(Xml(*tree));
  ASSERT_EQ(parsed.error, "");
  std::vector<std::string> starts;  // each element's id, with the ids of those open around it
  std::vector<std::string> open;
  for (const std::string& event : parsed.events) {
    // The items' elements; their texts' elements are left out.
    if (event.rfind("<text", 0) == 0 || event.rfind("/text", 0) == 0) continue;
    if (event.rfind("<", 0) == 0) {
      const size_t id = event.find(" id=");
      ASSERT_NE(id, std::string::npos) << event;
      open.push_back(event.substr(id + 4, event.find(' ', id + 4) - id - 4));
      std::string chain;
      for (const std::string& outer : open) chain += outer + ">";
      starts.push_back(chain);
    } else if (event.rfind("/", 0) == 0) {
      open.pop_back();
    }
  }
  std::vector<std::string> expected;
  std::vector<std::pair<int, int>> stack;  // item, level
  for (int i = 0; i < count; ++i) {
    while (!stack.empty() && stack.back().second >= levels[static_cast<size_t>(i)]) stack.pop_back();
    stack.emplace_back(i, levels[static_cast<size_t>(i)]);
    std::string chain;
    for (const auto& [item, level] : stack) chain += std::to_string(item) + ">";
    expected.push_back(chain);
  }
  EXPECT_TRUE(starts == expected);

  std::string markdown;
  for (int i = 0; i < count; ++i) {
    markdown += std::string(static_cast<size_t>(levels[static_cast<size_t>(i)]) + 1, '#') + " " +
                tree->GetName(i).str() + "\r\n";
    const std::string text = tree->GetText(i).str();
    if (!text.empty()) markdown += "本文の行です。" + std::string(200, 'x') + "  \r\n二行目  \r\n";
  }
  EXPECT_TRUE(Markdown(*tree) == markdown);
}

TEST_F(XmlMarkdownExportTest, MarkdownOfTheSampleEqualsItsGoldenFile) {
  auto tree = MakeSampleOutline();
  EXPECT_EQ(Markdown(*tree), Golden("outline.md"));
}

TEST_F(XmlMarkdownExportTest, HashesInTextsAndTheAutoTitle) {
  auto tree = MakeOutline({{"t", "#a\r\n#b"}});
  EXPECT_EQ(Markdown(*tree), "# t\r\n#a  \r\n#b\r\n");
  AfxWriteProfileInt("System", "MarkdownExportHashChange", 1);
  EXPECT_EQ(Markdown(*tree), "# t\r\n #a  \r\n #b\r\n");
  tree->EditProperties().m_bAutoTitle = 1;
  EXPECT_EQ(Markdown(*tree), "# t\r\n #b\r\n");
  tree->SetText(0, "only a title");
  EXPECT_EQ(Markdown(*tree), "# t\r\n");
}

// The text of each item in one pass against the rule as replacements over the whole text: a blank
// before a leading '#' and after every LF that a '#' follows, then two blanks before every CR LF.
TEST_F(XmlMarkdownExportTest, MarkdownTextsAgreeWithTheReplacements) {
  auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  const char* texts[] = {"#",   "\n#",  "#\r\n#\r\n", "a\r\n",     "a\n",   "\r\r\n\n#\r", "表\r\n#見\n##\r\n",
                         "x\r", "\r\n", "\n",         "a\r\n\r\n", "#\n\n#"};
  for (const int hashChange : {0, 1}) {
    AfxWriteProfileInt("System", "MarkdownExportHashChange", hashChange);
    for (const char* text : texts) {
      auto tree = MakeOutline({{"t", text}});
      std::string expected = text;
      if (hashChange) {
        if (expected[0] == '#') expected = " " + expected;
        expected = replaceAll(expected, "\n#", "\n #");
      }
      expected = replaceAll(expected, "\r\n", "  \r\n");
      if (!expected.ends_with("\r\n")) expected += "\r\n";
      EXPECT_EQ(Markdown(*tree), "# t\r\n" + expected) << hashChange << " " << text;
    }
  }
}

TEST_F(XmlMarkdownExportTest, AFileErrorIsShownAndReported) {
  auto tree = MakeOutline({{"t", "x"}});
  model_test::MessageRecorder messages;
  const std::string path = m_dir + "/missing/out";
  EXPECT_FALSE(ExportXml(*tree, FreshOptions(), 0, path.c_str()));
  EXPECT_EQ(ExportMarkdown(*tree, path.c_str()), 0);
  ASSERT_EQ(messages.texts.size(), 2u);
  EXPECT_EQ(messages.texts[0], "ファイルのオープンに失敗しました:" + path);
}

// A disk that fills up while a small file is still in the library's buffer fails the export as a
// large write does: the export says so, and the old file stays.
TEST_F(XmlMarkdownExportTest, AnExportTheDiskRefusesAfterTheBufferTookItFailsAndKeepsTheOldFile) {
  auto tree = MakeOutline({{"t", std::string(6000, 'x')}});
  model_test::MessageRecorder messages;  // the children's boxes are answered as well
  const std::string xml = m_dir + "/old.xml", markdown = m_dir + "/old.md", text = m_dir + "/old.txt";
  for (const long long limit : {0LL, 4096LL}) {
    for (const std::string& path : {xml, markdown, text}) kesta_test::WriteBytes(path, "old");
    EXPECT_TRUE(kesta_test::RunWithFileSizeLimit(limit, [&] { return !ExportXml(*tree, FreshOptions(), 0, xml.c_str()); }));
    EXPECT_TRUE(kesta_test::RunWithFileSizeLimit(limit, [&] { return ExportMarkdown(*tree, markdown.c_str()) == 0; }));
    EXPECT_TRUE(kesta_test::RunWithFileSizeLimit(limit, [&] {
      CExportWriter file;
      return file.Open(text.c_str()) && file.Write(std::string(6000, 'y')) && !file.Close();
    }));
    for (const std::string& path : {xml, markdown, text}) EXPECT_EQ(ReadBytes(path), "old") << path << " " << limit;
  }
}

}  // namespace
