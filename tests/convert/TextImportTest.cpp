// Plain text as an outline: the top item, headings placed by the style of their marks, body text,
// and the open of files that no other reader claims.
#include "tests/convert/ImportFixture.h"

using Items = std::vector<std::string>;

TEST_F(ImportTest, TextHeadingsPlacedByTheirStyle) {
  struct Case {
    const char* name;
    const char* file;
    Items items;
  } cases[] = {
      {"blank lines before the top, body before the first heading",
       "\n   \n  Top\r\nfirst\r\n   indented\r\n1 One\r\nbody\r\n\r\n\r\n",
       {"  Top=first\r\nindented\r\n", "  Top/One=body\r\n"}},
      {"same style siblings, new style a child, old style back to its level",
       "T\n1 A\n- a1\n- a2\n2 B\n",
       {"T=", "T/A=", "T/A/a1=", "T/A/a2=", "T/B="}},
      {"1. and 1.1 share a style; 1 without a separator is another",
       "T\n1. Intro\n1.1 Detail\n1 Other\n",
       {"T=", "T/Intro=", "T/Detail=", "T/Detail/Other="}},
      {"a mark with nothing after its space is body text; spaces after a mark go",
       "T\n1 \n2    Spaced\n3  \n",
       {"T=1 \r\n", "T/Spaced=", "T/="}},
      {"a tab line before the top is the top", "\t\n1 A\n", {"\t=", "\t/A="}},
  };
  for (const Case& c : cases) {
    const std::string path = Write("notes.txt", c.file);
    ASSERT_GT(Open(path), 0) << c.name;
    EXPECT_EQ(c.items, Dump()) << c.name;
  }
}

// A style seen before goes back to its level when the parent path reaches that deep, else one
// level below the item before it; the levels of the styles stay as they first appeared.
TEST_F(ImportTest, TextStylesSeenBeforeTakeTheirLevelOrGoBelow) {
  ASSERT_GT(Open(Write("styles.txt", "T\n1 a\n1.1 b\n1.1.1 c\n2 d\n1.1.1 e\n1.1 f\n1.1 g\n3 h\nbody\n")), 0);
  EXPECT_EQ((Items{"T=", "T/a=", "T/a/b=", "T/a/b/c=", "T/d=", "T/d/e=", "T/d/e/f=", "T/d/e/g=", "T/h=body\r\n"}),
            Dump());
}

// Each mark one separator longer than the one before: a style never seen, one level deeper each.
TEST_F(ImportTest, TextDeepChainReadsWhole) {
  constexpr int kDepth = 300;
  std::string file = "top\r\n";
  Items expected{"top="};
  std::string path = "top";
  std::string mark = "1";
  for (int i = 1; i <= kDepth; ++i) {
    const std::string title = "t" + std::to_string(i);
    file += mark + " " + title + "\r\nbody\r\n";
    mark += ".1";
    path += "/" + title;
    expected.push_back(path + "=body\r\n");
  }
  file += "1 back\r\n";
  expected.push_back("top/back=");
  ASSERT_GT(Open(Write("chain.txt", file)), 0);
  EXPECT_EQ(expected, Dump());
  EXPECT_EQ(kDepth + 2, m_model.GetRows().GetTreeDataCount());
}

TEST_F(ImportTest, TextWithoutContentOrFileFails) {
  EXPECT_LT(Open(Write("blank.txt", "\n   \n\n")), 0);
  EXPECT_EQ(0, m_model.GetDirDataCount());
  EXPECT_LT(Open(m_dir + "/missing.txt"), 0);
  ASSERT_FALSE(m_boxes.Calls().empty());
  EXPECT_EQ(CString("ファイルが見つかりません"), m_boxes.Calls().back().text);
}

TEST_F(ImportTest, ControlBytesNeverEnterTheOutline) {
  ASSERT_GT(Open(Write("c.html", "T\x02op\n1 A\x01" "b\nte\x05xt\n")), 0);
  EXPECT_EQ((Items{"Top=", "Top/Ab=text\r\n"}), Dump());
}
