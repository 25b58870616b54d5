/*
 * Tests the tree picker dialogs and a few small dialogs by driving them while they are shown. Each
 * test sets the dialog's public fields, sets up a WhenShown action that reads or changes the
 * controls and clicks a button, then runs ShowModal and checks the fields the dialog wrote back.
 * The fixture's five-item outline is shared by the three picker tests. The help test records the
 * topics asked for by F1 and the help button, in the order they were pressed.
 */
#include "treeview/CTreePickerDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "model/ATREE.h"
#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"
#include "tests/convert/DialogDriving.h"
#include "treeview/CInputDlg.h"
#include "treeview/CNewLinkFileDlg.h"
#include "app/COtherEditDlg.h"
#include "treeview/CTreeEditDlg.h"
#include "treeview/OutlinePickerList.h"

namespace {

// Top, A (with B and its child D under it), C: five items.
class TreePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    // Parents come before their children, so the items take indexes 0 to 4 as Top, A, B, D, C, and
    // the tests below select by these numbers.
    for (const char* path : {"Top", "Top\x01" "A", "Top\x01" "A\x01" "B", "Top\x01" "A\x01" "B\x01" "D", "Top\x01" "C"})
      tree.AppendTree(path);
    // Called once, after every path has been appended.
    tree.MakeTreeData();
  }
  // The model item of the tree control's selection.
  static int Selected(CTreePickerDlg* picker) { return picker->GetTreeItems().GetSelectedIndex(); }

  ATREE tree;
};

// Index 3 is D, the deepest item, under B and A.
TEST_F(TreePickerTest, RefPickerStartsAtTheItemAndReturnsTheChosenOne) {
  CTreeRefDlg picker(nullptr);
  EXPECT_EQ(WxToCP932(picker.GetTitle()), "ツリーの参照");
  picker.m_pTree = &tree;
  picker.m_nIndex = 3;
  // Starts at -1, so the checks fail if the shown action never runs.
  int startSelection = -1;
  unsigned shown = 0;
  // The action must be set up before ShowModal, which only returns after the click in the action
  // closes the dialog.
  WhenShown act([&](wxDialog* dialog) {
    startSelection = Selected(&picker);
    shown = static_cast<unsigned>(picker.GetTreeItems().GetShownItems().size());
    picker.GetTreeItems().SelectIndex(4);
    Click(dialog, wxID_OK);
  });
  ASSERT_EQ(picker.ShowModal(), wxID_OK);
  EXPECT_EQ(startSelection, 3);
  // All five items are listed, although the start item lies two folds below the top.
  EXPECT_EQ(shown, 5u);
  EXPECT_EQ(picker.m_nIndex, 4);
}

// Moving from A (index 1) to B (index 2).
TEST_F(TreePickerTest, MovePickerReturnsTheTargetAndTheSameLevelChoice) {
  CTreeMoveDlg picker(nullptr);
  picker.m_pTree = &tree;
  picker.m_nIndex = 1;
  WhenShown act([&](wxDialog* dialog) {
    picker.GetTreeItems().SelectIndex(2);
    dynamic_cast<wxCheckBox*>(dialog->FindWindow(CTreeMoveDlg::IDC_SAMELEVEL))->SetValue(true);
    Click(dialog, wxID_OK);
  });
  ASSERT_EQ(picker.ShowModal(), wxID_OK);
  EXPECT_EQ(picker.m_nIndex, 2);
  EXPECT_TRUE(picker.m_bSameLevel);
}

// Items are ticked in the order 4, 3, 1, 2, and then 2 is unticked.
TEST_F(TreePickerTest, MultiPickerReturnsTheTickedItemsInAscendingOrder) {
  CTreeMultiDlg picker(nullptr);
  EXPECT_EQ(WxToCP932(picker.GetTitle()), "複数ツリーの選択");
  picker.m_pTree = &tree;
  picker.m_nIndex = 0;
  WhenShown act([&](wxDialog* dialog) {
    // Every item starts unticked; ticks come by the box or the key.
    EXPECT_FALSE(picker.GetCheck(1));
    OutlinePickerList& items = picker.GetTreeItems();
    items.SetCheck(4, true);
    items.SetCheck(3, true);
    items.SetCheck(1, true);
    items.SetCheck(2, true);
    items.SetCheck(2, false);
    Click(dialog, wxID_OK);
  });
  ASSERT_EQ(picker.ShowModal(), wxID_OK);
  std::vector<UINT> ticked;
  for (int i = 0; i < picker.m_checkArray.GetSize(); ++i) ticked.push_back(picker.m_checkArray[i]);
  // The result is in ascending order whatever the tick order, and the unticked item is left out.
  EXPECT_EQ(ticked, (std::vector<UINT>{1, 3, 4}));
}

TEST(CInputDlg, ShowsThePromptAndReturnsWhatWasTypedEvenWhenEmpty) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  CInputDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), "Kestavon");
  CString prompt = "URLを入力してください";
  dialog.SetPrompt(prompt);
  dialog.SetText("初期値");
  CString shownPrompt, shownText;
  WhenShown act([&](wxDialog* shown) {
    shownPrompt = WxToCP932(shown->FindWindow(CInputDlg::IDC_PROMPT)->GetLabel());
    auto* edit = dynamic_cast<wxTextCtrl*>(shown->FindWindow(CInputDlg::IDC_TEXT));
    shownText = WxToCP932(edit->GetValue());
    // ChangeValue empties the field, so the checks show that an empty text comes back with OK and
    // does not keep the initial value.
    edit->ChangeValue("");
    Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(shownPrompt, "URLを入力してください");
  EXPECT_EQ(shownText, "初期値");
  EXPECT_TRUE(dialog.m_strText.IsEmpty());
}

TEST(COtherEditDlg, WaitsForOk) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  COtherEditDlg dialog(nullptr);
  EXPECT_EQ(WxToCP932(dialog.GetTitle()), "外部ソフトで編集中です");
  WhenShown act([](wxDialog* shown) { Click(shown, wxID_OK); });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

TEST(TreeDialogHelp, F1AndTheHelpButtonAskForTheirTopics) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  HelpRecorder help;
  CTreeEditDlg edit(nullptr);
  PressF1(&edit);
  Click(&edit, CTreeEditDlg::IDC_HELPBUTTON);
  CNewLinkFileDlg newFile(nullptr);
  PressF1(&newFile);
  CTreeMoveDlg move(nullptr);
  PressF1(&move);
  // One topic for each press, in press order: F1 and the help button on the edit dialog, then F1
  // on the new-file dialog and on the move dialog.
  EXPECT_EQ(help.topics, (std::vector<DWORD>{199, 49, 200, 177}));
}

}  // namespace
