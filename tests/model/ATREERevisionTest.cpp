// The outline's revision: every change of what the document holds moves it, reading the outline
// and showing it otherwise (folds, filter, rows, display times, carets, the search and the way
// back) leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/CDirData.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;
using model_test::P;

namespace {

// Pairs a name, shown through SCOPED_TRACE when an expectation fails, with the step that is run on
// a fresh outline.
struct Operation {
  const char* name;
  std::function<void(ATREE&)> run;
};

// Items: 0 R, 1 R/Z (text "z", marked), 2 R/Z/z1 (hidden), 3 R/A.
std::unique_ptr<ATREE> Outline() {
  // Item 1 gets its bookmark before the outline is collapsed, so a later SetBookmark(1, 1) finds
  // the value already there and SetBookmark(3, 1) sets a new one.
  auto tree = MakeModel({{"R", "r"}, {"R/Z", "z"}, {"R/Z/z1", "zz"}, {"R/A", "a"}});
  tree->SetBookmark(1, 1);
  tree->CollapseAll(1);
  return tree;
}

TEST(ATREERevision, EveryChangeOfTheOutlineMovesIt) {
  // Setting the update time an item already has leaves the revision unmoved (see the second test),
  // so this step relies on item 1's time differing from this one.
  const COleDateTime later(2030, 1, 2, 3, 4, 5);
  const Operation changes[] = {
      {"SetText", [](ATREE& t) { t.SetText(1, "new"); }},
      {"SetLink", [](ATREE& t) { t.SetLink(1, "/x.txt"); }},
      {"SetBookmark", [](ATREE& t) { t.SetBookmark(3, 1); }},
      {"SetUpdateTime", [&later](ATREE& t) { t.SetUpdateTime(1, later); }},
      {"EditDirData", [](ATREE& t) { t.EditDirData(1)->m_nStatus |= 32; }},
      {"RenameTree", [](ATREE& t) { t.RenameTree(1, "Y", ""); }},
      {"InsertTree", [](ATREE& t) {
         CString title("N"), text;
         t.InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
       }},
      {"InsertSibling", [](ATREE& t) {
         CString title("N"), text;
         t.InsertSibling(1, title, "", text, 0, 0, nullptr, FALSE);
       }},
      {"AddTree", [](ATREE& t) { t.AddTree(0, "N", "", "", 0, 0, nullptr, FALSE); }},
      {"AppendTree", [](ATREE& t) { t.AppendTree(P("R/N")); }},
      {"AddDirData", [](ATREE& t) { t.AddDirData(std::make_unique<CDirData>(P("R/N"))); }},
      {"InsertTreeRecords", [](ATREE& t) {
         // The records of item 3's subtree are taken from the outline itself and put back in, so
         // the only change is the inserted copy, not new content.
         CString records = t.GetSubtreeRecords(3, FALSE);
         t.InsertTreeRecords(3, records, TRUE);
       }},
      {"PasteTreeRecords", [](ATREE& t) {
         CString records = t.GetSubtreeRecords(3, FALSE);
         t.PasteTreeRecords(1, records, FALSE);
       }},
      {"DeleteTree", [](ATREE& t) { t.DeleteTree(3); }},
      {"DeleteChildren", [](ATREE& t) { t.DeleteChildren(1); }},
      {"MoveTree", [](ATREE& t) { t.MoveTree(3, 1); }},
      {"PromoteTree", [](ATREE& t) { t.PromoteTree(2); }},
      {"DemoteTree", [](ATREE& t) { t.DemoteTree(3, TRUE); }},
      {"ToggleCheck", [](ATREE& t) { t.ToggleCheck(3); }},
      {"ToggleStrike", [](ATREE& t) { t.ToggleStrike(3); }},
      {"SetFlags", [](ATREE& t) { t.SetFlags(1, 2); }},
      {"SetTreeColor", [](ATREE& t) { t.SetTreeColor(1, 0xFF); }},
      {"ClearMarks", [](ATREE& t) { t.ClearMarks(0); }},
      {"SortTrees", [](ATREE& t) { ASSERT_TRUE(t.SortTrees(0, 0, TRUE, FALSE)); }},
      {"SetBelowAttributes", [](ATREE& t) { t.SetBelowAttributes(0, 1, -1); }},
      {"ReplaceInTrees", [](ATREE& t) { t.GetSearch().ReplaceInTrees(t, 0, "z", "y", TRUE, FALSE); }},
      {"EditProperties", [](ATREE& t) { t.EditProperties().m_strHeader = "h"; }},
      {"EditShoStr", [](ATREE& t) { t.EditShoStr().SetSaveInDocument(1); }},
      {"RemoveAll", [](ATREE& t) { t.RemoveAll(); }},
      {"Restore", [](ATREE& t) {
         // An ItemsOnly snapshot is taken before the edit. Restoring it must give a revision that
         // differs from the edited one, and the loop below also checks that it differs from the
         // one before.
         const ATREE before(t, ATREE::ItemsOnly());
         t.SetText(3, "changed");
         const std::uint64_t changed = t.GetRevision();
         t.Restore(before);
         EXPECT_NE(t.GetRevision(), changed);
       }},
  };
  // Each step gets its own fresh outline and a copy made first; the copy keeping the old revision
  // shows that changing one outline does not move its copy's revision.
  for (const Operation& change : changes) {
    SCOPED_TRACE(change.name);
    auto tree = Outline();
    const ATREE copy(*tree);
    EXPECT_EQ(copy.GetRevision(), tree->GetRevision()) << "a copy holds the same";
    const std::uint64_t before = tree->GetRevision();
    change.run(*tree);
    EXPECT_NE(tree->GetRevision(), before);
    EXPECT_EQ(copy.GetRevision(), before);
  }
}

TEST(ATREERevision, ReadingAndShowingTheOutlineLeaveIt) {
  SYSTEMTIME shown{};
  shown.wYear = 2024;
  shown.wMonth = 5;
  shown.wDay = 6;
  const Operation others[] = {
      {"reads", [](ATREE& t) {
         // Reading through a const reference makes the compiler pick the const overloads, so no
         // accessor that may edit runs here.
         const ATREE& read = t;
         (void)read.GetText(1);
         (void)read.GetProperties().m_strHeader;
         (void)read.GetShoStr();
         (void)read.GetSubtreeRecords(0, TRUE);
         (void)read.FindPath(P("R/A"));
         (void)read.GetNetPathName();
       }},
      {"ExpandAll", [](ATREE& t) { t.ExpandAll(0); }},
      {"CollapseAll", [](ATREE& t) { t.CollapseAll(0); }},
      {"ExpandLevels", [](ATREE& t) { t.ExpandLevels(0, 2); }},
      {"ShowTree", [](ATREE& t) { t.ShowTree(2); }},
      {"SetCheckFilter", [](ATREE& t) {
         // UpdateRows after the filter change rebuilds the rows, so the rebuild is also shown to
         // leave the revision.
         t.SetCheckFilter(1);
         t.UpdateRows();
       }},
      {"MakeTreeData", [](ATREE& t) { t.MakeTreeData(); }},
      {"SetCaret", [](ATREE& t) { t.SetCaret(1, 1); }},
      {"SetDisplayTime", [&shown](ATREE& t) { t.SetDisplayTime(1, shown); }},
      {"the way back", [&shown](ATREE& t) {
         t.SetDisplayTime(3, shown);
         t.GoBack(1);
         t.GoForward();
         t.ClearForwardList();
       }},
      {"SetChainIndex", [](ATREE& t) { t.SetChainIndex(-1); }},
      {"the search", [](ATREE& t) { t.GetSearch().SetSearchText("z"); }},
      {"SetNumberStruck", [](ATREE& t) { t.SetNumberStruck(0); }},
      {"a value there already", [](ATREE& t) {
         // Each line writes the value item 1 already holds: the text z and the bookmark come from
         // Outline, and the update time is read back. A setter that changes nothing must leave the
         // revision.
         t.SetText(1, "z");
         t.SetBookmark(1, 1);
         t.SetUpdateTime(1, t.GetDirData(1)->GetUpdateTime());
       }},
      {"a replace that finds nothing", [](ATREE& t) {
         // No item holds nowhere, so the replace changes nothing.
         t.GetSearch().ReplaceInTrees(t, 0, "nowhere", "y", TRUE, FALSE);
       }},
  };
  // As in the first test, each step starts from a fresh outline, but here the revision must end
  // exactly as it began.
  for (const Operation& other : others) {
    SCOPED_TRACE(other.name);
    auto tree = Outline();
    const std::uint64_t before = tree->GetRevision();
    other.run(*tree);
    EXPECT_EQ(tree->GetRevision(), before);
  }
}

}  // namespace
