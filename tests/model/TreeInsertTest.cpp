/*
 * Exercises ATREE's insertion calls on small outlines built by MakeModel. The tests check the
 * index each call returns, where the new item's path lands, and how its title and text are
 * changed. Paths turns each stored path into a readable '/' form, so a whole outline can be
 * compared as one list. Each test builds its own model, so the tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include "model/ATREE.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;
using model_test::P;

namespace {

// Lists the item paths in model order, with each '\x01' separator replaced by '/', so an
// expectation reads as "R/a/AB".
std::vector<std::string> Paths(const ATREE& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.GetDirDataCount(); ++i) {
    std::string p(m.GetDirData(i)->m_strPath.str());
    for (char& c : p) {
      if (c == '\x01') c = '/';
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace

TEST(TreeInsert, PlacesAndTitles) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/a/x", ""}, {"R/b", ""}});
  CString title("A\r\nB"), text;
  // With FALSE the item becomes the first child of item 1 (R/a), at index 2 ahead of x. "A\r\nB"
  // loses its CR LF, and the caller's CString is rewritten as well, as the next check shows.
  EXPECT_EQ(m->InsertTree(1, title, "", text, 0, 0, 1, nullptr, FALSE), 2);
  EXPECT_EQ(title, "AB");
  EXPECT_EQ(Paths(*m)[2], "R/a/AB");
  CString leaf("L");
  // With TRUE the item goes in as the last child. R/b has no children, so the new item lands right
  // after it, at 5.
  EXPECT_EQ(m->InsertTree(4, leaf, "", text, 0, 0, 1, nullptr, TRUE), 5);  // last child of a leaf
  CString first("F");
  // TRUE puts the new sibling in front of item 1 at that index, which is why the final list has
  // R/F before R/a.
  EXPECT_EQ(m->InsertSibling(1, first, "", text, 0, 0, nullptr, TRUE), 1);
  CString none("N");
  const int before = m->GetDirDataCount();
  // The root has no siblings: the call returns 0 and adds nothing.
  EXPECT_EQ(m->InsertSibling(0, none, "", text, 0, 0, nullptr, FALSE), 0);
  EXPECT_EQ(m->GetDirDataCount(), before);
  // A title holding a separator gives a level-2 item R/A/B. The final list shows that no R/A item
  // is created for it.
  CString deep(P("A/B"));
  const int d = m->InsertTree(0, deep, "", text, 0, 0, 1, nullptr, TRUE);
  EXPECT_EQ(m->GetLevel(d), 2);
  EXPECT_EQ(Paths(*m), (std::vector<std::string>{"R", "R/F", "R/a", "R/a/AB", "R/a/x", "R/b", "R/b/L", "R/A/B"}));
}

// A title keeps no line break, whatever byte stands before it: a stray lead byte is a character of
// its own, never the first half of one with the CR or LF after it.
TEST(TreeInsert, ATitleLosesEveryLineBreakEvenAfterAStrayLeadByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"ab\x81\r\ncd", "ab\x81" "cd"}, {"ab\x81\ncd", "ab\x81" "cd"}, {"ab\x81\rcd", "ab\x81" "cd"},
      {"\xE0\r\n\x9F\n\xFC\r", "\xE0\x9F\xFC"}, {"表\r\n\x81", "表\x81"},
  };
  for (const auto& [title, expected] : cases) {
    CString text(title);
    ATREE::DeleteLineBreaks(text);
    EXPECT_EQ(text.str(), expected) << title;
    auto m = MakeModel({{"R", ""}});
    CString inserted(title), body;
    const int i = m->InsertTree(0, inserted, "", body, 0, 0, 1, nullptr, TRUE);
    EXPECT_EQ(m->GetName(i).str(), expected) << title;
  }
}

TEST(TreeInsert, AutoTitleRule) {
  struct Case {
    const char* title;
    const char* text;
    const char* expected;
  } cases[] = {{"T", "x", "T\r\nx"}, {"T", "T\r\nmore", "T\r\nmore"}, {"(無題)", "", ""}, {"T", "", "T\r\n"}};
  for (const Case& c : cases) {
    auto m = MakeModel({{"R", ""}});
    m->EditProperties().m_bAutoTitle = 1;
    CString title(c.title), text(c.text);
    const int i = m->InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
    // Both the caller's text and the stored text must match.
    EXPECT_EQ(text, c.expected) << c.title << "/" << c.text;
    EXPECT_EQ(m->GetText(i), c.expected);
  }
}

TEST(TreeInsert, ChainedAddTreeAndAppend) {
  auto m = MakeModel({{"R", ""}, {"R/p", ""}, {"R/p/c", ""}, {"R/q", ""}});
  // After SetChainIndex(-1), each AddTree under item 1 lands after the one before. R/1, R/2 and
  // R/3 end up at 3 to 5, in call order, between R/p's subtree and R/q.
  m->SetChainIndex(-1);
  for (const char* t : {"1", "2", "3"}) m->AddTree(1, t, "", "", 0, 0, "", TRUE);
  m->AddTree(6, "folded", "", "", 0, 0, nullptr, FALSE);
  EXPECT_EQ(Paths(*m), (std::vector<std::string>{"R", "R/p", "R/p/c", "R/1", "R/2", "R/3", "R/q", "R/q/folded"}));
  // The FALSE passed to AddTree leaves the new item hidden (m_nView 0), while the chained items
  // are shown.
  EXPECT_EQ(m->GetDirData(7)->m_nView, 0);
  EXPECT_EQ(m->GetDirData(4)->m_nView, 1);
  ATREE empty;
  // On an empty tree AppendTree makes exactly one item and one row.
  EXPECT_EQ(empty.AppendTree("（無題）"), 1);
  EXPECT_EQ(empty.GetDirDataCount(), 1);
  EXPECT_EQ(empty.GetRows().GetTreeDataCount(), 1);
}

TEST(TreeInsert, IdentifierTextGivesIdAndTimes) {
  auto m = MakeModel({{"R", ""}});
  CString title("a"), text;
  // The id digits are read as hex: 00000A gives 10 and 00000B gives 11. The update time is the
  // first 14-digit stamp after the '\x01'.
  const int i = m->InsertTree(0, title, "", text, 5, 1, 1, "00000A00000B1\x01" "20200102030405" "20190101000000" "00000000000000000", TRUE);
  const CDirData* d = m->GetDirData(i);
  EXPECT_EQ(d->m_nIdHigh, 10);
  EXPECT_EQ(d->m_nIdLow, 11);
  EXPECT_EQ(d->m_nStatus, 5);
  EXPECT_EQ(d->GetUpdateTimeText(TRUE), "20200102030405");
}
