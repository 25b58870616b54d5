#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/IRegExp.h"
#include "model/ATREE.h"
#include "model/KvnFile.h"
#include "platform/com/COleDispatchException.h"
#include "tests/common/AllocationFailure.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using kesta_test::AllocationFailure;
using kesta_test::MakeTempDir;
using model_test::MakeModel;
using model_test::P;

namespace {

// Each item's path and text, and its row as the outline shows it: a row that was not rebuilt after
// a change shows the item as it was, or another item.
struct ItemState {
  std::string path;
  std::string text;
  int row;
  std::string rowTitle;
  int rowLevel;
  bool operator==(const ItemState&) const = default;
  friend void PrintTo(const ItemState& item, std::ostream* out) {
    const std::string text = item.text.size() < 80 ? item.text : item.text.substr(item.text.size() - 20);
    *out << ::testing::PrintToString(item.path) << " " << ::testing::PrintToString(text) << " row " << item.row
         << " " << ::testing::PrintToString(item.rowTitle) << " level " << item.rowLevel;
  }
};

std::vector<ItemState> StateOf(const ATREE& model) {
  std::vector<ItemState> state;
  for (int i = 0; i < model.GetDirDataCount(); ++i) {
    const int row = model.GetRows().GetRowIndex(i);
    const CTreeData* shown = model.GetRows().GetTreeData(row);
    EXPECT_EQ(shown->m_nItem, i);
    state.push_back({std::string(model.GetDirData(i)->m_strPath.str()), model.GetText(i).str(), row,
                     std::string(shown->GetTitle().str()), shown->m_nLevel});
  }
  return state;
}

}  // namespace

TEST(TreeFind, ReplaceAllCountsAndNeverRescans) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    const char* expected;
    int count;
  } cases[] = {{"aaa", "a", "aa", "aaaaaa", 3}, {"xyz", "q", "r", "xyz", 0}, {"表ab表", "表", "", "ab", 2},
               {"\x95\x5C" "\\", "\\", "/", "\x95\x5C" "/", 1}};
  for (const Case& c : cases) {
    CString t(c.text);
    EXPECT_EQ(OutlineSearch::ReplaceAll(t, c.search, c.replacement), c.count) << c.text;
    EXPECT_EQ(t, c.expected);
  }
}

TEST(TreeFind, ReplaceInTreesKeepsPathsConsistent) {
  auto m = MakeModel({{"R", ""}, {"R/axb", "x\r\nx"}, {"R/axb/c", ""}, {"R/axb/d", ""}, {"R/other", "x"}});
  EXPECT_EQ(m->GetSearch().ReplaceInTrees(*m, 1, "x", "y", FALSE, FALSE), 3);
  EXPECT_EQ(m->GetDirData(3)->m_strPath, P("R/ayb/d"));
  EXPECT_EQ(m->GetSearch().ReplaceInTrees(*m, 1, "x", "y", TRUE, FALSE), 2);
  EXPECT_EQ(m->GetText(1), "y\r\ny");
  EXPECT_EQ(m->GetText(4), "x");

  auto r = MakeModel({{"R", ""}, {"R/t", "-a\r\n-b\r\nc-"}, {"R/u", "k-"}});
  EXPECT_EQ(r->GetSearch().ReplaceInTrees(*r, 1, "^-", "", TRUE, TRUE), 1);
  EXPECT_EQ(r->GetText(1), "a\r\nb\r\nc-");
  EXPECT_EQ(r->GetSearch().ReplaceInTrees(*r, 2, "-", "+", TRUE, TRUE), 1);
  EXPECT_EQ(r->GetText(2), "k+");
}

TEST(TreeFind, ReplaceInTitlesKeepsEveryItemAtItsLevelUnderItsParent) {
  // A pattern that matches the level separator, or that would run from a parent's title into its
  // child's, must touch each title alone: after a save and a read back every item stands where it
  // stood, its title as the replace of that title alone gives it.
  const std::vector<std::pair<std::string, std::string>> items = {
      {"メモ", ""},
      {"メモ/章(仮) xa", ""},  // the replace starts here
      {"メモ/章(仮) xa/節(a) ax", ""},
      {"メモ/章(仮) xa/節(a) ax/a b.x", ""},
      {"メモ/章(仮) xa/ab", ""},
      {"メモ/別 x", ""},  // outside the subtree
  };
  struct Case {
    const char* search;
    const char* replacement;
    BOOL regExp;
  } cases[] = {
      {"\\W", "", TRUE},     {".", "z", TRUE},  {"\\s", "_", TRUE}, {"[^a-z]", "", TRUE},
      {"\\(.*\\)", "", TRUE}, {"x$", "Y", TRUE}, {"^a", "A", TRUE},  {"a", "", FALSE},
  };
  const std::string file = MakeTempDir("replace") + "/a.kvn";
  for (const Case& c : cases) {
    auto m = MakeModel(items);
    const auto original = StateOf(*m);
    std::vector<int> parents;
    for (int i = 0; i < m->GetDirDataCount(); ++i) parents.push_back(i > 0 ? m->GetParent(i) : -1);
    m->GetSearch().ReplaceInTrees(*m, 1, c.search, c.replacement, FALSE, c.regExp);
    ASSERT_TRUE(KvnFile::Write(*m, file.c_str())) << c.search;
    ATREE back;
    ASSERT_TRUE(KvnFile::Read(back, file.c_str())) << c.search;
    ASSERT_EQ(back.GetDirDataCount(), static_cast<int>(items.size())) << c.search;
    IRegExp re;
    ASSERT_TRUE(re.CreateDispatch("VBScript.RegExp"));
    re.SetPattern(c.search);
    re.SetGlobal(TRUE);
    for (int i = 0; i < back.GetDirDataCount(); ++i) {
      const std::string path = original[static_cast<size_t>(i)].path;
      EXPECT_EQ(back.GetLevel(i), ATREE::LevelOf(std::string_view(path))) << c.search << " " << i;
      if (i > 0) {
        EXPECT_EQ(back.GetParent(i), parents[static_cast<size_t>(i)]) << c.search << " " << i;
      }
      CString title(path.substr(path.rfind('\x01') == std::string::npos ? 0 : path.rfind('\x01') + 1));
      if (i >= 1 && i <= 4) {
        if (c.regExp)
          title = re.Replace(title, c.replacement);
        else
          OutlineSearch::ReplaceAll(title, c.search, c.replacement);
      }
      EXPECT_EQ(back.GetName(i), title) << c.search << " " << i;
    }
  }
}

TEST(TreeFind, RegularExpressionReplaceTakesATextWholeUnlessAnchored) {
  // A pattern without "^" or "$" runs over line ends, joining and splitting lines; with one, each
  // line is replaced on its own and keeps its own line end.
  using namespace std::string_literals;
  struct Case {
    const char* search;
    const char* replacement;
    std::string text;
    std::string after;
  } cases[] = {
      {"\\r\\n", "/", "a\r\nb\r\nc", "a/b/c"},
      {"\\r\\n", "/", "a\nb", "a\nb"},
      {"\\r?\\n", "/", "a\nb\r\nc\n", "a/b/c/"},
      {"b\\s+c", "b c", "ab\r\n\r\ncd", "ab cd"},
      {"b\\s+c", "b c", "ab\ncd", "ab cd"},
      {"(\\w)\\r\\n(\\w)", "$1 $2", "one\r\ntwo\r\n3", "one two 3"},
      {"(\\w)\\r\\n(\\w)", "$1 $2", "one\ntwo", "one\ntwo"},
      {"、(.*?)(\\r?\\n)", "$2$1$2", "前、後\r\n次、\n", "前\r\n後\r\n次\n\n"},  // split at 、
      {"the", "a", "the\r\nthe\nother", "a\r\na\noar"},
      {"^-", "", "a\r\n-b\r\n-c", "a\r\nb\r\nc"},
      {"^-", "", "-a\n-b\n", "a\nb\n"},
      {"x$", "Y", "ax\r\nbx\r\nc", "aY\r\nbY\r\nc"},
      {"x$", "Y", "ax\nbx\n", "aY\nbY\n"},
      {"^$", "-", "a\n\r\n\nb", "a\n-\r\n-\nb"},  // empty lines, each keeping its own line end
      {"^b", "B", "a\r\nc", "a\r\nc"},
      {"b\\s+c", "b c", "ab\x81\r\ncd", "ab\x81\r\ncd"},  // a stray lead byte takes no line end with it
      {"\\r\\n", "/", "a\x81\r\nb\0c\r\nd"s, "a\x81/b\0c/d"s},  // the runs on each side of a zero byte
  };
  for (const Case& c : cases) {
    auto m = MakeModel({{"R", ""}, {"R/t", ""}});
    m->EditDirData(1)->SetText(CString(c.text));
    const int count = m->GetSearch().ReplaceInTrees(*m, 1, c.search, c.replacement, TRUE, TRUE);
    EXPECT_EQ(m->GetText(1).str(), c.after) << c.search << " in " << ::testing::PrintToString(c.text);
    EXPECT_EQ(count, c.text == c.after ? 0 : 1) << c.search << " in " << ::testing::PrintToString(c.text);
  }
}

TEST(TreeFind, ReplaceThatRunsOutOfMemoryLeavesTheOutlineAsItWas) {
  // Whichever allocation fails, the replace fails whole and says so: every item as it was and the
  // rows its own; the run that meets no failure replaces everything.
  const std::string longText = std::string(5000, 'q') + "\r\nxa";  // a text the items share when long
  const std::vector<std::pair<std::string, std::string>> items = {
      {"R", ""}, {"R/xa", "xa\r\nb"}, {"R/xa/bxa", longText}, {"R/xa/bxa/c", ""}, {"R/xa/d", "xa"}, {"R/e", "xa"}};
  for (const BOOL regExp : {TRUE, FALSE}) {
    auto expected = MakeModel(items);
    expected->GetSearch().ReplaceInTrees(*expected, 1, regExp ? "(x)a$" : "xa", regExp ? "[$1]" : "[x]", TRUE, regExp);
    const auto after = StateOf(*expected);
    auto m = MakeModel(items);
    const auto before = StateOf(*m);
    const long completed = AllocationFailure::ForEach(
        [&] { m->GetSearch().ReplaceInTrees(*m, 1, regExp ? "(x)a$" : "xa", regExp ? "[$1]" : "[x]", TRUE, regExp); },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_TRUE(failure.escaped) << failure.nth;
          ASSERT_EQ(StateOf(*m), before) << failure.nth;
        });
    EXPECT_GT(completed, 1);
    EXPECT_EQ(StateOf(*m), after);
    EXPECT_NE(after, before);
  }
}

TEST(TreeFind, RegularExpressionReplaceKeepsEveryByteItDidNotMatch) {
  // Bytes that are no character, unassigned pairs and second forms sit beside the matches: only the
  // matched bytes may change, in titles and texts alike.
  struct Case {
    const char* title;
    const char* text;
    const char* title_after;
    const char* text_after;
  } cases[] = {
      {"ab\x81\tcd x", "ab\x81\r\ncd x", "ab\x81\tcd Y", "ab\x81\r\ncd Y"},  // stray lead byte before TAB, CR LF
      {"\x81 x", "x\x81 ", "\x81 Y", "Y\x81 "},                              // ... and before a blank
      {"x\xA0y", "x\x80\xA0y", "Y\xA0y", "Y\x80\xA0y"},                     // bytes that are no character
      {"x\xFD\xFE\xFF", "\xFD\xFE\xFFx", "Y\xFD\xFE\xFF", "\xFD\xFE\xFFY"},
      {"G\x85\x40H x", "x G\x85\x40H", "G\x85\x40H Y", "Y G\x85\x40H"},     // an unassigned pair
      {"\xED\x40\x87\x90 x", "x\xEE\xEF", "\xED\x40\x87\x90 Y", "Y\xEE\xEF"},  // second forms of 纊, ≒, ⅰ
      {"\x95\x5Cx", "ｱx\x95\x5C", "\x95\x5CY", "ｱY\x95\x5C"},                // a trail byte '\', half-width kana
  };
  std::vector<std::pair<std::string, std::string>> items = {{"R", ""}};
  for (const Case& c : cases) items.emplace_back(std::string("R/") + c.title, c.text);
  auto m = MakeModel(items);
  m->GetSearch().ReplaceInTrees(*m, 0, "x", "Y", TRUE, TRUE);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(m->GetDirData(static_cast<int>(i) + 1)->m_strPath, P(std::string("R/") + cases[i].title_after)) << i;
    EXPECT_EQ(m->GetText(static_cast<int>(i) + 1), cases[i].text_after) << i;
  }

  // What the replacement takes from the match is its bytes; an anchored pattern keeps each line's end.
  auto r = MakeModel({{"R", ""}, {"R/t", "Q\x85\x40Q \xED\x40-\x81"}, {"R/u", "a\x81\r\nb\xFD\nc"}});
  r->GetSearch().ReplaceInTrees(*r, 1, "Q.Q (.)", "<$&|$`|$'>", TRUE, TRUE);
  EXPECT_EQ(r->GetText(1), "<Q\x85\x40Q \xED\x40||-\x81>-\x81");
  r->GetSearch().ReplaceInTrees(*r, 2, "^(.)", "[$1]", TRUE, TRUE);
  EXPECT_EQ(r->GetText(2), "[a]\x81\r\n[b]\xFD\n[c]");
}

TEST(TreeFind, FindForwardBackwardAndAll) {
  auto m = MakeModel({{"R", ""}, {"R/apple", ""}, {"R/b", "has Apple inside"}, {"R/b/c", ""}, {"R/d", "link"},
                      {"R/e", "apple"}});
  m->GetSearch().SetSearchTargets(1, 1, 0);
  m->GetSearch().SetSearchOptions(0, 0, 0);
  m->GetSearch().SetSearchText("apple");
  EXPECT_EQ(m->GetSearch().FindText(*m, 0, TRUE), 1);
  EXPECT_EQ(m->GetSearch().GetFoundInText(), 0);
  EXPECT_EQ(m->GetSearch().FindText(*m, 1, FALSE), 2);
  EXPECT_EQ(m->GetSearch().GetFoundInText(), 1);
  EXPECT_EQ(m->GetSearch().FindTextBackward(*m, 4), 2);
  std::vector<const CDirData*> found;
  EXPECT_EQ(m->GetSearch().FindAllText(*m, 2, found), 1);
  EXPECT_EQ(m->GetSearch().FindAllText(*m, 3, found), 0);  // later nodes match, but not inside the subtree
  EXPECT_EQ(found.size(), 1u);

  m->EditDirData(4)->SetCategory(3);
  m->GetSearch().SetCategoryFilter(3);
  m->GetSearch().SetSearchText("");
  EXPECT_EQ(m->GetSearch().FindText(*m, 0, TRUE), 4);
  m->GetSearch().SetCategoryFilter(-1);
  m->GetSearch().SetSearchText("apple");
  m->GetSearch().SetUpdateRange(DateLimit(COleDateTime(2020, 1, 1, 0, 0, 0)), DateLimit(COleDateTime(2030, 1, 1, 0, 0, 0)));
  EXPECT_EQ(m->GetSearch().FindText(*m, 0, TRUE), -1);  // no node has an updated time
  m->EditDirData(5)->SetUpdateTime(COleDateTime(2024, 1, 1, 0, 0, 0));
  EXPECT_EQ(m->GetSearch().FindText(*m, 0, TRUE), 5);

  COleDateTime none;
  none.SetStatus(COleDateTime::null);
  m->GetSearch().SetUpdateRange(DateLimit(none), DateLimit());
  m->GetSearch().SetRegExpSearch(1);
  m->GetSearch().SetSearchText("^has");
  EXPECT_EQ(m->GetSearch().FindText(*m, 0, TRUE), 2);
}

TEST(TreeFind, RegularExpressionSearchesTitlesAndTextsLineByLine) {
  auto m = MakeModel({{"R", ""}, {"R/アpple", "x"}, {"R/b", "an APPLE"}, {"R/c", "\x83\nApple"}, {"R/d", "pie"}});
  m->GetSearch().SetRegExpSearch(1);
  m->GetSearch().SetSearchTargets(1, 1, 0);
  struct Case {
    const char* pattern;
    int matchCase;
    std::vector<int> hits;
  } cases[] = {
      {"^Apple$", 1, {3}},  // never in "アpple", whose "A" is a trail byte; a lone lead byte ends its line
      {"APPLE", 0, {2, 3}},
      {"pp", 1, {1, 3}},
      {"[ie]$", 1, {1, 3, 4}},  // nothing required
  };
  for (const Case& c : cases) {
    m->GetSearch().SetSearchText(c.pattern);
    m->GetSearch().SetSearchOptions(c.matchCase, 1, 0);
    std::vector<const CDirData*> found;
    m->GetSearch().FindAllText(*m, 0, found);
    std::vector<int> hits;
    for (const CDirData* d : found) hits.push_back(m->FindPath(d->m_strPath.GetString()));
    EXPECT_EQ(hits, c.hits) << c.pattern;
  }
  // Backward, the pattern of the last forward find; a bad pattern raises its error for the caller.
  m->GetSearch().SetSearchText("an");
  EXPECT_EQ(m->GetSearch().FindText(*m, 0, TRUE), 2);
  EXPECT_EQ(m->GetSearch().FindTextBackward(*m, 4), 2);
  m->GetSearch().SetSearchText("(");
  EXPECT_THROW(m->GetSearch().FindText(*m, 0, TRUE), COleDispatchException);
  std::vector<const CDirData*> none;
  EXPECT_THROW(m->GetSearch().FindAllText(*m, 0, none), COleDispatchException);
}
