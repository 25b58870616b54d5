// The rows of an outline window as commands keep them: selecting items and writing the text pane's
// caret back leave the rows as they are, so that a command then updates only the rows it changes;
// the text pane keeps its text, caret and scroll position through a command that leaves the current
// item's text alone and shows the new text after one that changes it; a title of any length costs a
// row no more than a short one.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CRepDlg.h"
#include "model/CDirData.h"
#include "model/CTreeData.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "tests/treeview/ModalAnswers.h"
#include "textarea/CIEditView.h"
#include "treeview/TreeClipboard.h"
#include "treeview/TreeRowText.h"
#include "tests/app/DocTreeSupport.h"

namespace {

using treepane_test::RowTitles;
using treepane_test::TreePaneTest;

class TreePaneRowsTest : public TreePaneTest {
 protected:
  void SetUp() override {
    TreePaneTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(CWrila::RegisterControlLibrary());
    Setting("System", "DelCheck", "0");
    Setting("System", "bAddNoTitle", "1");
  }

  // Chapters with sections, every item with two lines of text.
  CKestavonDoc* OpenChapters() {
    std::vector<std::string> paths = {"top"};
    for (int c = 0; c < 6; ++c) {
      paths.push_back("top/c" + std::to_string(c));
      for (int s = 0; s < 3; ++s) paths.push_back("top/c" + std::to_string(c) + "/s" + std::to_string(s));
    }
    return OpenOutline(paths, [](ATREE& tree) {
      for (int i = 1; i < tree.GetDirDataCount(); ++i) tree.SetText(i, "first line\r\nsecond line of the text\r\n");
    });
  }

  // Selects the item's row as a click does.
  static void Select(CKestavonDoc* doc, int item) {
    COwnerListBox* list = ListOf(doc);
    const int row = doc->GetTree().GetRows().GetRowIndex(item);
    Click(list, 30, [&] {
      RECT r;
      list->GetItemRect(row, &r);
      return (r.top + r.bottom) / 2;
    }());
  }
};

// A mark in a row that only a rebuild of every row would write over.
constexpr int kUntouched = 0x123456;

TEST_F(TreePaneRowsTest, SelectingAndCommittingLeaveTheRowsSoACommandRebuildsOnlyItsOwn) {
  CKestavonDoc* doc = OpenChapters();
  ASSERT_NE(doc, nullptr);
  // Each selection loads the text pane (its display time) and writes the caret back (the commit).
  for (int item : {2, 7, 11}) {
    Select(doc, item);
    ASSERT_EQ(doc->GetCurrentTree(), item);
    TextPaneOf(doc)->GetEditCtrl().SetSel(3, 3);
    doc->CommitTextArea();
  }
  EXPECT_EQ(doc->GetTree().GetDirData(11)->m_nCaret, 3);
  ATREE& tree = app_test::TreeOf(*doc);
  tree.GetRows().GetTreeData(1)->SetMarkColor(kUntouched);
  // Deleting a section of the last chapter changes rows far below the first one.
  Select(doc, 22);
  Command(ID_TREE_DELETE);
  EXPECT_EQ(tree.GetDirDataCount(), 24);
  EXPECT_EQ(tree.GetRows().GetTreeData(1)->GetMarkColor(), static_cast<COLORREF>(kUntouched));
}

TEST_F(TreePaneRowsTest, AddingAndInsertingUpdateOnlyTheRowsOfTheirPlace) {
  CKestavonDoc* doc = OpenChapters();
  ASSERT_NE(doc, nullptr);
  ATREE& tree = app_test::TreeOf(*doc);
  for (int command : {ID_TREE_ADD_SIBLING, ID_TREE_ADD_CHILD, ID_TREE_INSERT}) {
    Select(doc, 18);
    tree.GetRows().GetTreeData(1)->SetMarkColor(kUntouched);
    const int before = tree.GetDirDataCount();
    Command(command);
    ASSERT_EQ(tree.GetDirDataCount(), before + 1) << command;
    EXPECT_EQ(tree.GetRows().GetTreeData(1)->GetMarkColor(), static_cast<COLORREF>(kUntouched)) << command;
    // What the list shows is what a rebuild gives, but for the mark.
    tree.GetRows().GetTreeData(1)->SetMarkColor(0);
    ATREE rebuilt(tree);
    rebuilt.MakeTreeData();
    tree.GetRows().GetTreeData(1)->SetMarkColor(static_cast<int>(rebuilt.GetRows().GetTreeData(1)->GetMarkColor()));
    ASSERT_EQ(ListOf(doc)->GetCount(), rebuilt.GetRows().GetTreeDataCount()) << command;
    for (int r = 0; r < ListOf(doc)->GetCount(); ++r) {
      EXPECT_EQ(ListOf(doc)->GetItemDataPtr(r)->GetTitle(), rebuilt.GetRows().GetTreeData(r)->GetTitle()) << r;
      EXPECT_EQ(ListOf(doc)->GetItemDataPtr(r)->GetNumber(tree.GetShoStr()),
                rebuilt.GetRows().GetTreeData(r)->GetNumber(rebuilt.GetShoStr()))
          << r;
    }
  }
}

TEST_F(TreePaneRowsTest, TheTextPaneKeepsItsCaretThroughACommandThatLeavesItsTextAlone) {
  CKestavonDoc* doc = OpenChapters();
  ASSERT_NE(doc, nullptr);
  CWrilaCtrl& edit = TextPaneOf(doc)->GetEditCtrl();
  Select(doc, 2);
  edit.SetSel(6, 6);
  // The item stays current, also where it moves.
  for (int command : {ID_TREE_CHECK, ID_MARK_TOGGLE, ID_TREE_STRIKE, ID_TREE_MOVE_DOWN}) {
    Select(doc, 2);
    edit.SetSel(6, 6);
    Command(command);
    long start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6) << command;
    EXPECT_EQ(std::string(edit.GetText()), std::string(doc->GetTree().GetText(doc->GetCurrentTree()))) << command;
  }
}

TEST_F(TreePaneRowsTest, TheTextPaneShowsTheTextACommandOrItsUndoGaveTheCurrentItem) {
  CKestavonDoc* doc = OpenChapters();
  ASSERT_NE(doc, nullptr);
  CWrilaCtrl& edit = TextPaneOf(doc)->GetEditCtrl();
  Select(doc, 2);
  {
    ModalAnswers answers([](wxDialog* dialog) {
      auto* replace = dynamic_cast<CRepDlg*>(dialog);
      if (!replace) return static_cast<int>(wxID_CANCEL);
      replace->m_strFind = "second";
      replace->m_strReplace = "2nd";
      replace->m_bTextArea = TRUE;
      replace->m_bRegExp = FALSE;
      return static_cast<int>(wxID_OK);
    });
    ScopedMessageBoxHook report(IDOK);
    Command(ID_EDIT_REPLACE);
  }
  EXPECT_EQ(std::string(edit.GetText()), "first line\r\n2nd line of the text\r\n");
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(std::string(edit.GetText()), "first line\r\nsecond line of the text\r\n");
  // A deleted current item gives way to the next one, whose text shows.
  app_test::TreeOf(*doc).SetText(3, "the next item");
  Select(doc, 2);
  Command(ID_TREE_DELETE);
  EXPECT_EQ(std::string(edit.GetText()), std::string(doc->GetTree().GetText(doc->GetCurrentTree())));
}

// After every command the list and the marks list hold what reading every row and every item again
// gives, though a command measures only the rows it changed and reads only the items it changed:
// one entry per row, each as high as a full measure makes it (wrapped rows too), the horizontal
// extent of the longest row left, and the paths of the marked items in order.
TEST_F(TreePaneRowsTest, AfterEachCommandTheListAndTheMarksAreThoseOfAFreshReading) {
  struct Step {
    int item;  // selected first; -1 leaves the selection
    int command;
  };
  const Step steps[] = {
      {2, ID_TREE_ADD_CHILD},    {5, ID_TREE_ADD_SIBLING},    {6, ID_TREE_INSERT},      {4, ID_MARK_TOGGLE},
      {8, ID_TREE_DELETE},       {5, ID_TREE_MOVE_UP},        {1, ID_TREE_MOVE_DOWN},   {3, ID_TREE_LEVEL_UP},
      {12, ID_TREE_LEVEL_DOWN},  {4, ID_TREE_STRIKE},         {4, ID_TREE_CHECK},       {1, ID_TREE_HIDE_BELOW},
      {1, ID_TREE_SHOW_ALL_BELOW}, {-1, ID_EDIT_UNDO},        {-1, ID_EDIT_UNDO},       {-1, ID_EDIT_REDO},
      {9, ID_TREE_MOVE_UP},      {9, ID_TREE_DELETE},         {-1, ID_EDIT_UNDO},       {2, ID_MARK_TOGGLE},
  };
  const std::string longTitle = "a long title of many words that a narrow row wraps onto several lines of its own";
  for (const char* wrapped : {"0", "1"}) {
    Setting("View", "Turn", wrapped);
    std::vector<std::string> paths = {"top"};
    for (int c = 0; c < 5; ++c) {
      paths.push_back("top/c" + std::to_string(c) + (c == 2 ? " " + longTitle : ""));
      for (int s = 0; s < 3; ++s) paths.push_back(paths[paths.size() - 1 - s] + "/s" + std::to_string(s));
    }
    CKestavonDoc* doc = OpenOutline(paths, [](ATREE& tree) {
      for (int item : {3, 7, 10, 15}) tree.SetBookmark(item, 1);
    });
    ASSERT_NE(doc, nullptr);
    COwnerListBox* list = ListOf(doc);
    ATREE& tree = app_test::TreeOf(*doc);
    for (const Step& step : steps) {
      const std::string where = std::string("wrapped ") + wrapped + " command " + std::to_string(step.command) +
                                " on " + std::to_string(step.item);
      if (step.item >= 0) Select(doc, step.item);
      Command(step.command);
      ASSERT_EQ(list->GetCount(), tree.GetRows().GetTreeDataCount()) << where;
      std::vector<int> heights;
      for (int r = 0; r < list->GetCount(); ++r) heights.push_back(list->GetItemHeight(r));
      const int extent = list->GetHorizontalExtent();
      ViewOf(doc)->MeasureRows();
      for (int r = 0; r < list->GetCount(); ++r) EXPECT_EQ(heights[static_cast<size_t>(r)], list->GetItemHeight(r)) << where << " row " << r;
      EXPECT_EQ(extent, list->GetHorizontalExtent()) << where;
      std::vector<std::string> marked, listed;
      for (int i = 0; i < tree.GetDirDataCount(); ++i) {
        if (tree.GetBookmark(i) == 1) marked.push_back(tree.GetDirData(i)->m_strPath.Get().str());
      }
      const CStringArray& marks = ViewOf(doc)->GetMarkPaths();
      for (int k = 0; k < marks.GetSize(); ++k) listed.push_back(marks[k].str());
      EXPECT_EQ(listed, marked) << where;
    }
    m_app->CloseAllDocuments();
  }
}

// A paste below an item shows the item's children and what was pasted, as a rebuild of every row
// shows them, whether the item was unfolded, folded or had no children, with a folded child of its
// own staying folded; the rows before the place, in the item's subtree too, are left as they were.
TEST_F(TreePaneRowsTest, APasteBelowShowsWhatARebuildShowsAndLeavesTheRowsBeforeItsPlace) {
  struct Case {
    const char* what;
    int target;
    const char* pasteOpen;
    std::vector<int> commands;  // each with the target selected
    bool rowsBeforeKept;  // the row of a0, which every case but a fold of its parent leaves alone
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"unfolded, a folded child", 1, "1", {ID_EDIT_PASTE_CHILD}, true,
       {"top", "a", "a0", "a1", "a2", "p", "q", "b", "c"}},
      {"folded", 6, "1", {ID_EDIT_PASTE_CHILD}, true, {"top", "a", "a0", "a1", "a2", "b", "b0", "b1", "p", "q", "c"}},
      {"no children", 9, "1", {ID_EDIT_PASTE_CHILD}, true, {"top", "a", "a0", "a1", "a2", "b", "c", "p", "q"}},
      {"twice", 1, "1", {ID_EDIT_PASTE_CHILD, ID_EDIT_PASTE_CHILD}, true,
       {"top", "a", "a0", "a1", "a2", "p", "q", "p", "q", "b", "c"}},
      {"folded between two pastes", 1, "1", {ID_EDIT_PASTE_CHILD, ID_TREE_HIDE_BELOW, ID_EDIT_PASTE_CHILD}, false,
       {"top", "a", "a0", "a1", "a2", "p", "p", "q", "b", "c"}},
      {"folded, pasted folded", 6, "0", {ID_EDIT_PASTE_CHILD}, true, {"top", "a", "a0", "a1", "a2", "b", "c"}},
      {"unfolded, pasted folded", 1, "0", {ID_EDIT_PASTE_CHILD}, true,
       {"top", "a", "a0", "a1", "a2", "p", "q", "b", "c"}},
  };
  ATREE source;
  for (const char* path : {"s", "s\x01p", "s\x01p\x01q"}) source.AddDirData(std::make_unique<CDirData>(path));
  for (const Case& c : cases) {
    Setting("System", "PasteOpen", c.pasteOpen);
    // a1 and b folded.
    CKestavonDoc* doc = OpenOutline({"top", "top/a", "top/a/a0", "top/a/a1", "top/a/a1/x", "top/a/a2", "top/b",
                                     "top/b/b0", "top/b/b1", "top/c"},
                                    [](ATREE& tree) {
                                      for (int item : {4, 7, 8}) tree.EditDirData(item)->m_nView = 0;
                                    });
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(tree_clipboard::Put(source.GetSubtreeRecords(1, FALSE), "p"));
    ATREE& tree = app_test::TreeOf(*doc);
    COwnerListBox* list = ListOf(doc);
    tree.GetRows().GetTreeData(2)->SetMarkColor(kUntouched);
    for (int command : c.commands) {
      // Selected as the keys select, where a click might fold the row.
      list->SetCurSel(tree.GetRows().GetRowIndex(c.target));
      Command(command);
    }
    EXPECT_EQ(RowTitles(list), c.rows) << c.what;
    EXPECT_EQ(tree.GetRows().GetTreeData(2)->GetMarkColor() == static_cast<COLORREF>(kUntouched), c.rowsBeforeKept) << c.what;
    ExpectRowsAsRebuilt(doc, c.what);
    doc->SetModifiedFlag(FALSE);
    m_app->CloseAllDocuments();
  }
}

TEST_F(TreePaneRowsTest, ATitleOfMegabytesIsShownAndMeasuredAsFarAsARowCanShowIt) {
  const std::string huge(1 << 20, 'w');
  CKestavonDoc* doc = OpenOutline({"top", "top/" + huge, "top/short"});
  ASSERT_NE(doc, nullptr);
  COwnerListBox* list = ListOf(doc);
  Select(doc, 1);
  const CTreeData& row = *list->GetItemDataPtr(1);
  for (const TreeRowPiece& piece : list->GetTreeRowPieces(row, true)) {
    if (piece.kind == TreeRowPiece::kTitle) {
      EXPECT_EQ(piece.text.GetLength(), kShownTitleBytes);
    }
  }
  EXPECT_LE(list->GetHorizontalExtent(), 2 * kShownTitleBytes * 40);
  EXPECT_LE(static_cast<int>(StatusText().size()), kShownTitleBytes);
  EXPECT_EQ(StatusText().substr(0, 10), std::string(10, 'w'));
  // Cut at a character: a double-byte character is never split.
  const CString japanese = ShownTitle(CString("x") + CString(std::string(4000, '\x82').c_str()));
  EXPECT_EQ(japanese.GetLength() % 2, 1);
}

}  // namespace
