// Every search with a regular expression takes a pattern to match what the others take it to
// match: the find over the trees, the search list with its marks, the replace in titles and texts,
// and grep over outline and text files, case told apart or not. A pattern is matched line by line
// in each of them, but for a replace in texts whose pattern has neither "^" nor "$": it takes the
// text whole, so that it may join lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/IRegExp.h"
#include "model/ATREE.h"
#include "model/KvnFile.h"
#include "model/OutlineSearch.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "views/GrepSearch.h"

using kesta_test::MakeTempDir;
using kesta_test::WriteBytes;
using model_test::MakeModel;

namespace {

struct Case {
  const char* pattern;
  BOOL matchCase;
  std::string text;
  std::string replaced;  // with "<$&>"; the text itself where nothing matches
  std::string wholeReplaced = {};  // the replace in texts, where it runs over a line end
};

const Case kCases[] = {
    {"[Tt]he", TRUE, "the cat", "<the> cat"},
    {"[Tt]he", TRUE, "THE cat", "THE cat"},
    {"[Tt]he", FALSE, "THE cat", "<THE> cat"},
    {"the|The", TRUE, "the cat", "<the> cat"},
    {"the|The", TRUE, "a\r\nThe", "a\r\n<The>"},
    {"th[Ee]", TRUE, "thE", "<thE>"},
    {"th[Ee]", TRUE, "THE", "THE"},
    {"th[Ee]", FALSE, "THE", "<THE>"},
    {"x|^X", TRUE, "ab\r\nXy", "ab\r\n<X>y"},
    {"x|^X", TRUE, "aX\r\ny", "aX\r\ny"},
    {"x|^X", FALSE, "aX\r\ny", "a<X>\r\ny"},
    // No match runs over a line end, nor takes the CR of one, but in a replace of texts whole.
    {"b\\s+c", TRUE, "ab\r\ncd", "ab\r\ncd", "a<b\r\nc>d"},
    {"b\\s+c", TRUE, "ab \tcd", "a<b \tc>d"},
    {"b.", FALSE, "ab\r\ncd", "ab\r\ncd", "a<b\r>\ncd"},
    {"[^a]+", TRUE, "aaa", "aaa"},
    {"[^a]+", TRUE, "ab\r\nba\nc", "a<b>\r\n<b>a\n<c>"},
    {"[^a]+", FALSE, "aAa", "aAa"},
};

// The outline's find, the search list and its marks, and the replace, on one item that holds the
// case's text as its text or, with titles, as its title.
void CheckOutline(const Case& c, bool titles) {
  const bool found = c.replaced != c.text;
  auto tree = titles ? MakeModel({{c.text, ""}}) : MakeModel({{"a", c.text}});
  OutlineSearch& search = tree->GetSearch();
  search.SetRegExpSearch(1);
  search.SetSearchText(c.pattern);
  search.SetSearchOptions(c.matchCase, 0, 0);
  search.SetSearchTargets(titles ? 1 : 0, titles ? 0 : 1, 0);
  const std::string where = std::string(c.pattern) + (c.matchCase ? " (case) in " : " in ") + c.text;
  EXPECT_EQ(search.FindText(*tree, 0, TRUE), found ? 0 : -1) << where;
  std::vector<const CDirData*> listed;
  EXPECT_EQ(search.FindAllText(*tree, 0, listed), found ? 1 : 0) << where;
  IRegExp marks;
  ASSERT_TRUE(marks.CreateDispatch("VBScript.RegExp"));
  marks.SetPattern(c.pattern);
  marks.SetGlobal(TRUE);
  marks.SetIgnoreCase(!c.matchCase);
  EXPECT_EQ(!marks.LineMatches(c.text).empty(), found) << where;
  // The replace takes the case option that the find left.
  const bool whole = !titles && !c.wholeReplaced.empty();
  EXPECT_EQ(search.ReplaceInTrees(*tree, 0, c.pattern, "<$&>", !titles, TRUE), found || whole ? 1 : 0) << where;
  const CDirData* item = tree->GetDirData(0);
  EXPECT_EQ(std::string(titles ? item->m_strPath.str() : item->GetText().str()), whole ? c.wholeReplaced : c.replaced)
      << where;
}

}  // namespace

TEST(RegExpSearchesAgree, FindListAndReplaceInTexts) {
  for (const Case& c : kCases) CheckOutline(c, false);
}

TEST(RegExpSearchesAgree, FindListAndReplaceInTitles) {
  for (const Case& c : kCases) {
    if (c.text.find('\n') == std::string::npos) CheckOutline(c, true);
  }
}

TEST(RegExpSearchesAgree, GrepInOutlinesAndTextFiles) {
  for (const Case& c : kCases) {
    const std::string root = MakeTempDir("regexp-agree");
    ASSERT_TRUE(KvnFile::Save(*MakeModel({{"a", c.text}}), (root + "/o.kvn").c_str()));
    WriteBytes(root + "/t.txt", c.text);
    CGrepOptions options;
    options.m_strFolder = root.c_str();
    options.m_strWord = c.pattern;
    options.m_bRegExp = TRUE;
    options.m_bCase = c.matchCase;
    options.m_nFileType = 1;
    options.m_bTitle = FALSE;
    std::vector<std::unique_ptr<CGrepData>> hits;
    CGrepSearch(options, nullptr).Run(hits);
    int outlineHits = 0;
    int textHits = 0;
    for (const auto& hit : hits) (std::string(hit->m_strFile).ends_with(".kvn") ? outlineHits : textHits)++;
    const bool found = c.replaced != c.text;
    EXPECT_EQ(outlineHits, found ? 1 : 0) << c.pattern << " in " << c.text;
    EXPECT_EQ(textHits > 0, found) << c.pattern << " in " << c.text;
  }
}
