/*
 * These tests drive the tree pane's find, find-next and find-previous, regular-expression search,
 * replace across items, search list, bookmark navigation, mark list and check filters through menu
 * commands. TreeFindTest registers the text control library and opens a five-item outline. It
 * answers each modal dialog with a callback that resets the find fields and then applies the
 * test's own values. Message boxes are caught by ScopedMessageBoxHook, and Shown reads the last
 * one. Results are checked through the current item, the byte selection in the text pane, the
 * document's modified and undo state, and the profile.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/CFindListDlg.h"
#include "app/CWordListBox.h"
#include "app/CMarkDlg.h"
#include "app/CRepDlg.h"
#include "app/CSearchDlg.h"
#include "shell/CKestaFrame.h"
#include "model/CDirData.h"
#include "foundation/TextSearch.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/PrivateProfile.h"
#include "resources/CommandIds.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "textarea/CIEditView.h"
#include "tests/app/DocTreeSupport.h"

namespace {

using treepane_test::TreePaneTest;

class TreeFindTest : public TreePaneTest {
 protected:
  void SetUp() override {
    TreePaneTest::SetUp();
    // When the base setup skipped the test, nothing more may run.
    if (IsSkipped()) return;
    // Registration must succeed before any outline with a text pane is opened.
    ASSERT_TRUE(CWrila::RegisterControlLibrary());
  }

  // Top, three items under it and one below the second; texts as given.
  CKestavonDoc* OpenFive(const std::function<void(ATREE&)>& more = nullptr) {
    // Indices are 0 top, 1 one, 2 two, 3 deep (the child of two) and 4 three. more runs after the
    // texts are set, so it can replace one of them.
    return OpenOutline({"top", "top/one", "top/two", "top/two/deep", "top/three"}, [&](ATREE& tree) {
      tree.SetText(1, "りんごの本文");
      tree.SetText(2, "みかん\r\nりんご二つ");
      tree.SetText(3, "ぶどう");
      tree.SetText(4, "りんご");
      if (more) more(tree);
    });
  }
  // Runs the command with the find dialog answered OK after set filled it.
  void FindWith(int command, const std::function<void(CSearchDlg&)>& set,
                const std::function<int(CFindListDlg&)>& list = nullptr) {
    ModalAnswers answers([&](wxDialog* dialog) -> int {
      if (auto* find = dynamic_cast<CSearchDlg*>(dialog)) {
        // Every search field is reset before set runs, so each test names only what it checks. The
        // baseline is an empty word, no category (-1), titles and texts searched, and no links,
        // pattern or select-only.
        find->m_strSearch.Empty();
        find->m_nCategory = -1;
        find->m_bTitle = find->m_bTextArea = TRUE;
        find->m_bLink = find->m_bRegExp = find->m_bSelectOnly = FALSE;
        find->m_nMulti = 0;
        set(*find);
        return wxID_OK;
      }
      // Without a list callback the result list is cancelled.
      if (auto* found = dynamic_cast<CFindListDlg*>(dialog)) return list ? list(*found) : wxID_CANCEL;
      return wxID_CANCEL;
    });
    Command(command);
  }
  // Runs the replace in trees with its dialog answered OK.
  void ReplaceWith(const char* find, const char* replacement, BOOL inText, BOOL regExp) {
    // Any dialog other than the replace dialog is cancelled.
    ModalAnswers answers([&](wxDialog* dialog) -> int {
      auto* replace = dynamic_cast<CRepDlg*>(dialog);
      if (!replace) return wxID_CANCEL;
      replace->m_strFind = find;
      replace->m_strReplace = replacement;
      replace->m_bTextArea = inText;
      replace->m_bRegExp = regExp;
      return wxID_OK;
    });
    Command(ID_EDIT_REPLACE);
  }
  void FindWord(const char* word) {
    FindWith(ID_EDIT_FIND, [word](CSearchDlg& d) { d.m_strSearch = word; });
  }
  // Returns the text of the last message box, or an empty string when none was shown.
  static std::string Shown(const ScopedMessageBoxHook& boxes) {
    return boxes.Calls().empty() ? std::string() : boxes.Calls().back().text.str();
  }
};

TEST_F(TreeFindTest, FindSelectsTheItemAndTheHitInItsText) {
  CKestavonDoc* doc = OpenFive();
  ScopedMessageBoxHook boxes(IDOK);
  FindWord("本文");
  EXPECT_EQ(doc->GetCurrentTree(), 1);
  // "りんごの" is eight bytes.
  EXPECT_EQ(TextSelectionOf(doc), std::make_pair(8L, 12L));
  EXPECT_EQ(doc->GetTree().GetSearch().GetFoundInText(), 0);
  EXPECT_TRUE(boxes.Calls().empty());

  // A title hit selects the item and leaves its text alone.
  FindWord("deep");
  EXPECT_EQ(doc->GetCurrentTree(), 3);
  EXPECT_EQ(TextSelectionOf(doc), std::make_pair(0L, 0L));

  // A word found nowhere shows the not-found message and keeps the current item.
  FindWord("ありえない");
  EXPECT_EQ(Shown(boxes), "見つかりません");
  EXPECT_EQ(doc->GetCurrentTree(), 3);
}

TEST_F(TreeFindTest, EmptyWordStopsAtACategoryOrAnUpdateRange) {
  // Items 3 and 4 share category 2. Item 2 alone has an update time in 2024, and all the others
  // are in 2020.
  CKestavonDoc* doc = OpenFive([](ATREE& tree) {
    tree.EditDirData(3)->SetCategory(2);
    tree.EditDirData(4)->SetCategory(2);
    for (int i = 0; i < 5; ++i) tree.EditDirData(i)->SetUpdateTime(COleDateTime(2020, 1, 1, 0, 0, 0));
    tree.EditDirData(2)->SetUpdateTime(COleDateTime(2024, 5, 5, 12, 0, 0));
  });
  ScopedMessageBoxHook boxes(IDOK);
  // With an empty word, category 2 stops at item 3, the first item carrying it.
  FindWith(ID_EDIT_FIND, [](CSearchDlg& d) { d.m_nCategory = 2; });
  EXPECT_EQ(doc->GetCurrentTree(), 3);
  EXPECT_TRUE(IsEnabled(ID_EDIT_FIND_NEXT)) << "a category alone is something to find";
  Command(ID_EDIT_FIND_NEXT);
  EXPECT_EQ(doc->GetCurrentTree(), 4);

  FindWith(ID_EDIT_FIND, [](CSearchDlg& d) {
    // A null end date leaves the range open, so only item 2's 2024 time falls inside it.
    d.m_timeFrom = COleDateTime(2024, 1, 1, 0, 0, 0);
    d.m_timeTo.SetStatus(COleDateTime::null);
  });
  EXPECT_EQ(doc->GetCurrentTree(), 2);
  // The hidden item below it was unfolded on the way.
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TreeFindTest, FindNextGoesOnThroughTheItemsAndPreviousComesBack) {
  CKestavonDoc* doc = OpenFive();
  ScopedMessageBoxHook boxes(IDOK);
  // Find next is disabled until a search has been run.
  EXPECT_FALSE(IsEnabled(ID_EDIT_FIND_NEXT)) << "nothing to look for yet";
  FindWord("りんご");
  EXPECT_EQ(doc->GetCurrentTree(), 1);
  // The text pane takes the next hits: none more in item 1, so item 2's text, then item 4.
  Command(ID_EDIT_FIND_NEXT);
  EXPECT_EQ(doc->GetCurrentTree(), 2);
  // Item 2's text starts with "みかん\r\n", which is 8 bytes. The hit starts there and "りんご" adds 6
  // bytes, giving 8 to 14.
  EXPECT_EQ(TextSelectionOf(doc), std::make_pair(8L, 14L));
  Command(ID_EDIT_FIND_NEXT);
  // Item 3's "ぶどう" has no hit and is passed over.
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  Command(ID_EDIT_FIND_NEXT);
  // After the last hit there is no wrap: the not-found message shows and item 4 stays current.
  EXPECT_EQ(Shown(boxes), "見つかりません");
  EXPECT_EQ(doc->GetCurrentTree(), 4);

  // Backward from the tree pane: item 2's hit is selected from the end of its text.
  ViewOf(doc)->JumpToTree(4);
  // The command goes straight to the tree pane's handler, so the backward search starts from the
  // tree pane rather than the text pane.
  ViewOf(doc)->GetEventHandler()->ProcessEvent(*std::make_unique<wxCommandEvent>(wxEVT_MENU, ID_EDIT_FIND_PREV));
  EXPECT_EQ(doc->GetCurrentTree(), 2);
  EXPECT_EQ(TextSelectionOf(doc), std::make_pair(8L, 14L));

  // On the top item the search looks at the top item itself.
  ViewOf(doc)->JumpToTree(0);
  // Sets the search word directly, without the dialog, so the previous search has "top" to look
  // for.
  app_test::TreeOf(*doc).GetSearch().SetSearchText("top");
  ViewOf(doc)->GetEventHandler()->ProcessEvent(*std::make_unique<wxCommandEvent>(wxEVT_MENU, ID_EDIT_FIND_PREV));
  EXPECT_EQ(doc->GetCurrentTree(), 0);
}

TEST_F(TreeFindTest, ABadPatternIsReportedAndFindsNothing) {
  if (!CSearchDlg::RegExpAvailable()) GTEST_SKIP() << "no regular expressions";
  CKestavonDoc* doc = OpenFive();
  ScopedMessageBoxHook boxes(IDOK);
  FindWith(ID_EDIT_FIND, [](CSearchDlg& d) {
    d.m_strSearch = "(りんご";
    d.m_bRegExp = TRUE;
  });
  // Exactly one message is shown, and it is not the not-found message, so it reports the bad
  // pattern.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_NE(Shown(boxes), "見つかりません");
  EXPECT_EQ(doc->GetCurrentTree(), 0);

  // A good pattern finds by line; a hit in a text is selected there.
  FindWith(ID_EDIT_FIND, [](CSearchDlg& d) {
    // The anchor matches only at a line start. "りんごの本文" in item 1 does not match, but the second
    // line of item 2 does.
    d.m_strSearch = "^りんご二";
    d.m_bRegExp = TRUE;
  });
  EXPECT_EQ(doc->GetCurrentTree(), 2);
  // The hit starts after "みかん\r\n" at byte 8, and four 2-byte characters end it at 16.
  EXPECT_EQ(TextSelectionOf(doc), std::make_pair(8L, 16L));
}

TEST_F(TreeFindTest, ReplaceInTreesIsOneUndoAndKeepsWhatWasTyped) {
  CKestavonDoc* doc = OpenFive();
  ViewOf(doc)->JumpToTree(2);
  CWrilaCtrl& edit = TextPaneOf(doc)->GetEditCtrl();
  // Typing into the pane, not yet written back into the item.
  edit.SetSel(0, 0);
  TextPaneOf(doc)->SetFocus();
  edit.SetSelText("りんご追加");
  TextPaneOf(doc)->OnTextEdited();
  ScopedMessageBoxHook boxes(IDOK);
  ReplaceWith("りんご", "林檎", TRUE, FALSE);
  EXPECT_EQ(Shown(boxes), "2個を置換しました");
  const ATREE& tree = doc->GetTree();
  // The two replaced hits are the typed one and the one on item 2's second line. Item 3's "ぶどう"
  // has none, and the texts come back with a closing "\r\n".
  EXPECT_EQ(tree.GetText(2).str(), "林檎追加みかん\r\n林檎二つ\r\n");
  EXPECT_EQ(tree.GetText(1).str(), "りんごの本文\r\n") << "only the current tree and those below it";
  EXPECT_EQ(edit.GetText().str(), "林檎追加みかん\r\n林檎二つ\r\n");
  EXPECT_TRUE(doc->IsModified());

  // One undo restores both the typed text and the state before the replace.
  doc->Undo();
  EXPECT_EQ(doc->GetTree().GetText(2).str(), "りんご追加みかん\r\nりんご二つ\r\n");
}

// A replace that found nothing still counts as done: its undo step and the modified mark stay.
TEST_F(TreeFindTest, AReplaceThatFindsNothingStillLeavesItsStepAndTheMark) {
  CKestavonDoc* doc = OpenFive();
  ASSERT_FALSE(doc->IsModified());
  ScopedMessageBoxHook boxes(IDOK);
  ReplaceWith("なし", "林檎", TRUE, FALSE);
  // The count is reported even when it is zero.
  EXPECT_EQ(Shown(boxes), "0個を置換しました");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->CanUndo());
}

TEST_F(TreeFindTest, RegularExpressionReplaceReportsWithoutACount) {
  if (!CSearchDlg::RegExpAvailable()) GTEST_SKIP() << "no regular expressions";
  CKestavonDoc* doc = OpenFive();
  ScopedMessageBoxHook boxes(IDOK);
  // inText is FALSE, so only titles are searched, and $1 puts back the captured "w".
  ReplaceWith("t(w)o", "T$1O", FALSE, TRUE);
  EXPECT_EQ(Shown(boxes), "置換を完了しました");
  EXPECT_EQ(doc->GetTree().GetName(2).str(), "TwO");
  // Renaming item 2 also rewrites the stored path of its child, item 3.
  EXPECT_EQ(doc->GetTree().GetDirData(3)->m_strPath.str(), "top\x01TwO\x01" "deep");
}

TEST_F(TreeFindTest, SearchListMarksEveryHitAndJumpsToTheChosenItem) {
  // Item 4 is given three hits, two on the first line and one on the second.
  CKestavonDoc* doc = OpenFive([](ATREE& tree) { tree.SetText(4, "りんご、りんご\r\nまたりんご"); });
  ScopedMessageBoxHook boxes(IDOK);
  std::vector<std::string> titles;
  FindWith(
      ID_EDIT_SEARCH_LIST,
      [](CSearchDlg& d) {
        d.m_strSearch = "りんご";
        // Matching case with width ignored leaves FIND_IGNORE_WIDTH as the only option the list is
        // given.
        d.m_bCase = TRUE;
        d.m_bWidth = FALSE;
      },
      [&](CFindListDlg& list) {
        // Titles are taken from the paths of items 1 to 3 and keep only the last name.
        for (unsigned i = 0; i < 3; ++i)
          titles.push_back(list.ListTitle(doc->GetTree().GetDirData(static_cast<int>(i + 1))->m_strPath.Get()).str());
        // The hit titles stand in the coloured word list, which marks the search word in them
        // with the search's own case and width rules.
        auto* hitList = dynamic_cast<CWordListBox*>(list.FindWindow(CFindListDlg::IDC_LIST));
        EXPECT_NE(hitList, nullptr);
        if (hitList) {
          // The three rows are items 1, 2 and 4. Item 0 and item 3 hold no "りんご".
          EXPECT_EQ(hitList->GetCount(), 3);
          EXPECT_EQ(std::string(hitList->m_strWord), "りんご");
          EXPECT_EQ(hitList->m_nSearchOptions, FIND_IGNORE_WIDTH);
          EXPECT_TRUE(hitList->m_bMarkWords);
        }
        // Row 2 is item 4, and its text is shown in the list's text view.
        list.ShowHit(2);
        // Three hits: blue bold, the first one selected.
        EXPECT_EQ(list.GetMarks().size(), 3u);
        wxTextCtrl* text = list.GetTextView();
        long from = 0;
        long to = 0;
        text->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        // The list's text view counts characters, so the three-character first hit runs from 0 to
        // 3.
        EXPECT_EQ(to, 3);
        wxTextAttr style;
        EXPECT_TRUE(text->GetStyle(10, style));  // inside "またりんご" on the second line
        EXPECT_EQ(style.GetTextColour(), wxColour(0, 0, 255));
        EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
        // Position 3 is the comma between the first two hits and is left unmarked.
        EXPECT_TRUE(text->GetStyle(3, style));
        EXPECT_NE(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
        // Sets item 4 as the result to jump to.
        list.m_nResult = 4;
        return wxID_OK;
      });
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  // The text pane counts bytes, so the same first hit is 0 to 6 there.
  EXPECT_EQ(TextSelectionOf(doc), std::make_pair(0L, 6L)) << "the hit in the text goes to the text pane";
  EXPECT_EQ(titles, (std::vector<std::string>{"one", "two", "deep"}));

  // Under the selected tree only: item 2 and its child, of which only item 2 holds the word.
  ViewOf(doc)->JumpToTree(2);
  size_t hits = 0;
  FindWith(
      ID_EDIT_SEARCH_LIST,
      [](CSearchDlg& d) {
        d.m_strSearch = "りんご";
        d.m_bSelectOnly = TRUE;
      },
      [&](CFindListDlg& list) {
        hits = list.GetMarks().size();
        return wxID_CANCEL;
      });
  EXPECT_EQ(hits, 1u);
}

TEST(FindListTitle, CutsBeforeTheLastByte2) {
  // The part before the last \x01 and the part after the last \x02 are dropped, leaving "b\x02c".
  // A plain name with neither byte comes back whole.
  EXPECT_EQ(CFindListDlg::ListTitle("a\x01" "b\x02" "c\x02" "d").str(), "b\x02" "c");
  EXPECT_EQ(CFindListDlg::ListTitle("a").str(), "a");
}

TEST_F(TreeFindTest, MarksStepWrapAndJump) {
  // Items 0, 2 and 3 are marked, and item 3, the child of item 2, is set with m_nView 0.
  CKestavonDoc* doc = OpenFive([](ATREE& tree) {
    tree.SetBookmark(0, 1);
    tree.SetBookmark(2, 1);
    tree.SetBookmark(3, 1);
    tree.EditDirData(3)->m_nView = 0;
  });
  ScopedMessageBoxHook boxes(IDOK);
  CTrView* view = ViewOf(doc);
  ASSERT_EQ(view->GetMarkPaths().GetSize(), 3);
  view->JumpToTree(2);
  Command(ID_MARK_NEXT);
  EXPECT_EQ(doc->GetCurrentTree(), 3) << "a hidden marked item is unfolded";
  Command(ID_MARK_NEXT);
  // The forward wrap skips the marked top item and goes on to item 2.
  EXPECT_EQ(doc->GetCurrentTree(), 2) << "the wrap starts below the top item";
  Command(ID_MARK_PREV);
  EXPECT_EQ(doc->GetCurrentTree(), 3) << "the wrap backward starts at the last item";
  // Moving between marks does not mark the document as modified.
  EXPECT_FALSE(doc->IsModified());

  // The menu entry of the top item's mark reaches it.
  Command(ID_MARK_FIRST);
  EXPECT_EQ(doc->GetCurrentTree(), 0);
  // A path that names no item any more leaves everything as it was.
  app_test::TreeOf(*doc).RenameTree(2, "renamed", "");
  Command(ID_MARK_FIRST + 1);
  EXPECT_EQ(doc->GetCurrentTree(), 0);
  EXPECT_TRUE(boxes.Calls().empty());
}

// Commands that move, rename or remove items bring the mark list into step with the marked items;
// in an outline without marks it stays empty.
TEST_F(TreeFindTest, CommandsThatMoveOrRemoveMarkedItemsKeepTheMarkListInStep) {
  // Items 1 and 3 are marked, and the mark list keeps them in tree order.
  CKestavonDoc* doc = OpenFive([](ATREE& tree) {
    tree.SetBookmark(1, 1);
    tree.SetBookmark(3, 1);
  });
  ScopedMessageBoxHook boxes(IDOK);
  CTrView* view = ViewOf(doc);
  auto marks = [view] {
    std::vector<std::string> paths;
    for (int k = 0; k < view->GetMarkPaths().GetSize(); ++k) paths.push_back(view->GetMarkPaths()[k].str());
    return paths;
  };
  EXPECT_EQ(marks(), (std::vector<std::string>{"top\x01one", "top\x01two\x01" "deep"}));
  view->JumpToTree(2);
  Command(ID_TREE_MOVE_UP);
  // Moving item 2 up puts it and its child "deep" before "one", so the order flips.
  EXPECT_EQ(marks(), (std::vector<std::string>{"top\x01two\x01" "deep", "top\x01one"}));
  view->JumpToTree(3);
  Command(ID_TREE_DELETE);
  // Item 3 is now "one", and deleting it drops its mark.
  EXPECT_EQ(marks(), (std::vector<std::string>{"top\x01two\x01" "deep"}));
  view->JumpToTree(2);
  Command(ID_TREE_LEVEL_UP);
  // Raising "deep" one level rewrites its path to sit directly under top.
  EXPECT_EQ(marks(), (std::vector<std::string>{"top\x01" "deep"}));
  view->JumpToTree(2);
  Command(ID_TREE_DELETE);
  EXPECT_TRUE(marks().empty());
  view->JumpToTree(1);
  Command(ID_TREE_DELETE);
  EXPECT_TRUE(marks().empty());
  // What remains is top and three.
  EXPECT_EQ(doc->GetTree().GetDirDataCount(), 2);
}

TEST_F(TreeFindTest, ToggleIsUndoableAndFiltersChangeNothingElse) {
  // Sets the check bit on item 4 only.
  CKestavonDoc* doc = OpenFive([](ATREE& tree) { tree.EditDirData(4)->m_nStatus |= 1; });
  ScopedMessageBoxHook boxes(IDOK);
  Command(ID_MARK_NEXT);
  // With no bookmarks at all, mark next shows the not-found message.
  EXPECT_EQ(Shown(boxes), "見つかりません");

  ViewOf(doc)->JumpToTree(1);
  Command(ID_MARK_TOGGLE);
  EXPECT_EQ(doc->GetTree().GetBookmark(1), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->CanUndo());
  auto* frame = dynamic_cast<CKestaFrame*>(ViewOf(doc)->GetParentFrame());
  ASSERT_NE(frame, nullptr);
  // The frame's mark menu names follow the toggle.
  EXPECT_EQ(frame->m_aMarkNames.GetSize(), 1);
  doc->Undo();
  EXPECT_EQ(doc->GetTree().GetBookmark(1), 0);
  EXPECT_TRUE(doc->CanRedo());

  doc->SetModifiedFlag(FALSE);
  Command(ID_VIEW_CHECKED_ONLY);
  EXPECT_EQ(ListOf(doc)->GetCount(), 2) << "the top item and the checked one";
  EXPECT_FALSE(doc->IsModified());
  // A filter change does not clear redo, so it adds no undo step.
  EXPECT_TRUE(doc->CanRedo()) << "the undo stack is as it was";
  Command(ID_VIEW_UNCHECKED_ONLY);
  // Unchecked-only is filter value 2 and leaves out item 4.
  EXPECT_EQ(doc->GetTree().GetCheckFilter(), 2);
  EXPECT_EQ(ListOf(doc)->GetCount(), 4);
  Command(ID_VIEW_ALL_CHECKS);
  EXPECT_EQ(ListOf(doc)->GetCount(), 5);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(TreeFindTest, ClearMarksBelowAsksFirstAndFortyOneMarksAreAllReached) {
  std::vector<std::string> paths = {"top"};
  for (int i = 0; i < 41; ++i) paths.push_back("top/m" + std::to_string(i));
  CKestavonDoc* doc = OpenOutline(paths, [](ATREE& tree) {
    for (int i = 1; i <= 41; ++i) tree.SetBookmark(i, 1);
  });
  auto* frame = dynamic_cast<CKestaFrame*>(ViewOf(doc)->GetParentFrame());
  EXPECT_EQ(frame->m_aMarkNames.GetSize(), 41);
  // All 41 names reach the frame, the last being "m40".
  EXPECT_EQ(frame->m_aMarkNames[40].str(), "m40");
  ViewOf(doc)->JumpToTree(40);
  Command(ID_MARK_NEXT);
  // Mark next from item 40 reaches item 41, the 41st mark.
  EXPECT_EQ(doc->GetCurrentTree(), 41);

  {
    ScopedMessageBoxHook cancel(IDCANCEL);
    ViewOf(doc)->JumpToTree(0);
    Command(ID_MARK_CLEAR_BELOW);
    EXPECT_EQ(cancel.Calls().at(0).text.str(), "配下のﾏｰｸを全て削除しますか？");
  }
  // Cancelling the question leaves every mark in place and adds no undo step.
  EXPECT_FALSE(doc->CanUndo());
  ScopedMessageBoxHook ok(IDOK);
  Command(ID_MARK_CLEAR_BELOW);
  EXPECT_EQ(frame->m_aMarkNames.GetSize(), 0);
  // Clearing on OK removes all 41 marks and can be undone.
  EXPECT_TRUE(doc->CanUndo());
}

TEST_F(TreeFindTest, MarkTextsGoToTheSettings) {
  OpenFive();
  ModalAnswers answers([](wxDialog* dialog) -> int {
    auto* marks = dynamic_cast<CMarkDlg*>(dialog);
    // The dialog opens with the stored texts. Its delete field shows "○×", yet "Del" is later read
    // back as "×".
    EXPECT_EQ(marks->m_strCheck.str(), "○");
    EXPECT_EQ(marks->m_strDelCheck.str(), "○×");
    marks->m_strCheck = "[x]";
    marks->m_strNormal = "[ ]";
    return wxID_OK;
  });
  Command(ID_SETTINGS_MARK_TEXT);
  EXPECT_EQ(std::string(AfxGetProfileString("Mark", "Check", "").str()), "[x]");
  EXPECT_EQ(std::string(AfxGetProfileString("Mark", "Normal", "-").str()), "[ ]");
  EXPECT_EQ(std::string(AfxGetProfileString("Mark", "Del", "").str()), "×");
}

}  // namespace
