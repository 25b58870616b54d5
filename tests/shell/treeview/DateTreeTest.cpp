/*
 * Tests the tree view's AddDateTrees, which adds one item per day of a year-month-day range and
 * titles each item with a callback. Items go either under the selected item or beside it. Days are
 * filtered by a seven-entry weekday table, and holidays are left out when the flag is FALSE. One
 * undo removes the whole batch, and any typing already in the text pane survives that undo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/treeview/TreePaneFixture.h"
#include "tests/shell/textarea/TextPaneFixture.h"
#include "tests/app/DocTreeSupport.h"

namespace {

using treepane_test::RowTitles;
using treepane_test::TreePaneTest;

// Formats without zero padding, so month 3 and day 7 come out as "3-7", the form every expected
// title uses.
CString DayTitle(int y, int m, int d) {
  CString title;
  title.Format("%d-%d-%d", y, m, d);
  return title;
}

using DateTreeTest = TreePaneTest;
using Titles = std::vector<std::string>;

TEST_F(DateTreeTest, OnlyTickedWeekdaysAndHolidaysOnlyWhenAsked) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A", "Top/B"});
  COwnerListBox* list = ListOf(doc);
  // Only indexes 0 and 6 are ticked, and the first case expects only the last two days of its
  // Monday-to-Sunday range, so these two indexes must select those two days.
  const BOOL weekend[7] = {TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE};
  const BOOL everyDay[7] = {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
  // first and last hold year, month and day; added lists the expected titles in tree order, empty
  // when nothing should be made.
  struct Case {
    const BOOL* week;
    BOOL holidays;
    int first[3];
    int last[3];
    Titles added;
  } cases[] = {
      // Monday to Sunday.
      {weekend, TRUE, {2026, 3, 2}, {2026, 3, 8}, {"2026-3-7", "2026-3-8"}},
      // 3 to 6 May 2026: three holidays by law and the Monday's substitute holiday.
      {everyDay, FALSE, {2026, 5, 1}, {2026, 5, 7}, {"2026-5-1", "2026-5-2", "2026-5-7"}},
      {everyDay, TRUE, {2026, 4, 30}, {2026, 5, 1}, {"2026-4-30", "2026-5-1"}},
      {everyDay, TRUE, {2026, 5, 2}, {2026, 5, 1}, {}},
  };
  for (const Case& c : cases) {
    list->SetCurSel(1);  // A: the days become its last children
    // Kept so the tree can be checked to grow by exactly the count AddDateTrees returns.
    const int before = doc->GetTree().GetDirDataCount();
    // The fifth argument FALSE places the days as children of the selection, not as its siblings.
    const int added = ViewOf(doc)->AddDateTrees(c.first, c.last, c.week, c.holidays, FALSE, DayTitle);
    ASSERT_EQ(added, static_cast<int>(c.added.size()));
    ATREE& tree = app_test::TreeOf(*doc);
    ASSERT_EQ(tree.GetDirDataCount(), before + added);
    Titles titles;
    // A is index 1 and B follows it, so A's new last children take indexes 2 onward, directly
    // before B.
    for (int i = 2; i < 2 + added; ++i) {
      titles.push_back(tree.GetName(i).str());
      EXPECT_EQ(tree.GetParent(i), 1);
    }
    EXPECT_EQ(titles, c.added);
    // An empty range, such as the last case where first is after last, may leave the document
    // unmodified.
    EXPECT_TRUE(doc->IsModified() || added == 0);
    doc->Undo();
    // Undo brings back the three starting items, so each case begins from Top, A, B.
    EXPECT_EQ(doc->GetTree().GetDirDataCount(), 3) << "the whole date tree is one undo step";
  }
}

TEST_F(DateTreeTest, SameLevelAddsSiblingsInDateOrder) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A", "Top/B"});
  const BOOL everyDay[7] = {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
  const int first[3] = {2025, 12, 31};
  const int last[3] = {2026, 1, 1};
  ListOf(doc)->SetCurSel(1);
  // TRUE as the fifth argument adds the days as siblings after A, and parent 0 confirms they sit
  // at A's level.
  EXPECT_EQ(ViewOf(doc)->AddDateTrees(first, last, everyDay, TRUE, TRUE, DayTitle), 2);
  EXPECT_EQ(RowTitles(ListOf(doc)), (Titles{"Top", "A", "2025-12-31", "2026-1-1", "B"}));
  EXPECT_EQ(doc->GetTree().GetParent(3), 0);

  ListOf(doc)->SetCurSel(0);
  EXPECT_EQ(ViewOf(doc)->AddDateTrees(first, last, everyDay, TRUE, TRUE, DayTitle), 0)
      << "the top item has no siblings";
}

// With the editing control, as the program has it: the text pane holds typing not yet stored.
using DateTreeTypingTest = textpane_test::TextPaneTest;

TEST_F(DateTreeTypingTest, UndoingTheDaysKeepsWhatWasTypedBefore) {
  // A's text starts as "body", and the typed word is inserted in front of it.
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A", "Top/B"}, [](ATREE& tree) { tree.SetText(1, "body"); });
  ViewOf(doc)->JumpToTree(1);
  CWrilaCtrl& edit = TextPaneOf(doc)->GetEditCtrl();
  edit.SetSel(0, 0);
  TextPaneOf(doc)->SetFocus();
  edit.SetSelText("typed");
  // Reports the edit so the typed text is held by the document before the days are added.
  TextPaneOf(doc)->OnTextEdited();
  const BOOL everyDay[7] = {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
  const int first[3] = {2026, 4, 30};
  const int last[3] = {2026, 5, 1};
  ASSERT_EQ(ViewOf(doc)->AddDateTrees(first, last, everyDay, TRUE, FALSE, DayTitle), 2);
  doc->Undo();
  EXPECT_EQ(doc->GetTree().GetDirDataCount(), 3);
  EXPECT_EQ(std::string(doc->GetTree().GetText(1).str()), "typedbody\r\n") << "one undo takes the days only";
}

}  // namespace
