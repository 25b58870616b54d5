// The tree commands that work on the text and the outline together: the selected text split off
// into a new tree, the next tree joined into the current one, and the character count.
#include <wx/event.h>

#include "app/CKestavonDoc.h"
#include "app/CPaneLinks.h"
#include "app/OutlineEdit.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "platform/base/COleDateTime.h"
#include "resources/CommandIds.h"
#include "textarea/CCountDlg.h"
#include "textarea/CIEditView.h"
#include "textarea/CSplitDlg.h"
#include "textarea/SplitText.h"

void CIEditView::BindSplitJoinCommands() {
  Bind(wxEVT_MENU, &CIEditView::OnSplit, this, ID_TREE_SPLIT);
  Bind(wxEVT_MENU, &CIEditView::OnSplit, this, ID_TREE_SPLIT_BELOW);
  Bind(wxEVT_UPDATE_UI, &CIEditView::OnUpdateSplit, this, ID_TREE_SPLIT);
  Bind(wxEVT_MENU, &CIEditView::OnJoin, this, ID_TREE_JOIN);
  Bind(wxEVT_UPDATE_UI, &CIEditView::OnUpdateJoin, this, ID_TREE_JOIN);
  Bind(wxEVT_MENU, &CIEditView::OnCountChars, this, ID_VIEW_COUNT_CHARS);
}

void CIEditView::OnSplit(wxCommandEvent& event) {
  if (event.GetId() == ID_TREE_SPLIT_BELOW) GetEditCtrl().SetSel(GetEditCtrl().GetSelStart(), -1);
  SplitSelection([](CSplitDlg& dialog) { return dialog.ShowModal() == wxID_OK; });
}

void CIEditView::OnUpdateSplit(wxUpdateUIEvent& event) { event.Enable(GetEditCtrl().GetSelLength() > 0); }

BOOL CIEditView::SplitSelection(const std::function<bool(CSplitDlg&)>& ask) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return FALSE;
  CWrilaCtrl& edit = GetEditCtrl();
  const int current = doc->GetCurrentTree();
  if (current < 0 || current >= doc->GetTree().GetDirDataCount()) return FALSE;
  long start = 0;
  long end = 0;
  edit.GetSel(start, end);
  const long top = edit.GetFirstVisibleLine();
  const SplitPart split = ProposeSplit(edit.GetText().Mid(start, end - start));
  const BOOL autoTitle = doc->GetTree().GetProperties().m_bAutoTitle;

  CSplitDlg dialog(this);
  dialog.m_strTitle = split.title;
  dialog.m_bDeleteFirstLine = ReadSetting(Settings::System::SplitDell);
  dialog.m_bMoveCaret = ReadSetting(Settings::System::SplitMove);
  dialog.m_bSameLevel = ReadSetting(Settings::System::SplitSameLevel);
  dialog.m_bAutoTitle = autoTitle;
  if (ReadSetting(Settings::System::SplitDlg)) {
    dialog.TransferDataToWindow();
    if (!ask(dialog)) return FALSE;
  }
  edit.SetSel(start, end);
  WriteSetting(Settings::System::SplitDell, dialog.m_bDeleteFirstLine);
  WriteSetting(Settings::System::SplitMove, dialog.m_bMoveCaret);
  // The top tree has no siblings.
  const BOOL sameLevel = current != 0 && dialog.m_bSameLevel;
  WriteSetting(Settings::System::SplitSameLevel, sameLevel);
  if (dialog.m_strTitle.IsEmpty()) return FALSE;

  CString text = SplitTreeText(split, dialog.m_strTitle, autoTitle, dialog.m_bDeleteFirstLine);
  CString title = dialog.m_strTitle;
  // What was typed goes into the item first, so that the undo step brings it back too.
  OutlineEdit change(*doc);
  ATREE& tree = change.Tree();
  edit.ReplaceSel("");
  StoreTextInStep(tree, current);
  const int added = sameLevel ? tree.InsertSibling(current, title, dialog.m_strFile, text, 0, 0, nullptr, FALSE)
                              : tree.InsertTree(current, title, dialog.m_strFile, text, 0, 0, 0, nullptr, TRUE);
  tree.ShowTree(added);
  tree.MakeTreeData();
  doc->RefillTreeViews(current);
  change.End();
  // Moving on to the new tree is the tree pane's selection, as the user's click would be.
  if (CTreePane* pane = dialog.m_bMoveCaret ? doc->GetTreePane() : nullptr) pane->SelectTree(added);
  SetFocus();
  if (!dialog.m_bMoveCaret) {
    edit.LineScroll(top - edit.GetFirstVisibleLine(), 0);
    edit.SetSel(start, start);
  }
  return TRUE;
}

void CIEditView::StoreTextInStep(ATREE& tree, int item) {
  // Straight into the item: the document's own text store would add an undo step of its own.
  tree.SetText(item, GetEditCtrl().GetText());
  tree.EditDirData(item)->SetUpdateTime(COleDateTime::GetCurrentTime());
  TextStored();
}

bool CIEditView::CanJoin() const {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return false;
  const ATREE& tree = doc->GetTree();
  const int current = doc->GetCurrentTree();
  return current > 0 && current < tree.GetDirDataCount() - 1 && tree.GetLevel(current + 1) >= tree.GetLevel(current);
}

void CIEditView::OnUpdateJoin(wxUpdateUIEvent& event) { event.Enable(CanJoin()); }

void CIEditView::OnJoin(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !CanJoin()) return;
  CWrilaCtrl& edit = GetEditCtrl();
  const int current = doc->GetCurrentTree();
  const int next = current + 1;
  long start = 0;
  long end = 0;
  edit.GetSel(start, end);
  const long top = edit.GetFirstVisibleLine();
  OutlineEdit change(*doc);
  ATREE& tree = change.Tree();

  CString appended;
  if (!tree.GetProperties().m_bAutoTitle) appended = tree.GetName(next) + "\r\n";
  if (!tree.GetText(next).IsEmpty()) appended += "\r\n" + tree.GetText(next);
  const CString joined = edit.GetText() + "\r\n" + appended;

  if (!tree.HasChildren(next)) {
    tree.DeleteTree(next);
  } else if (tree.GetLevel(next) > tree.GetLevel(current)) {
    // The next tree is the current one's first child: its children move up to the current tree
    // in their order (the last first, each behind the next tree's shrinking subtree), and the
    // current tree's other children stay where they are.
    while (tree.HasChildren(next)) {
      int last = next + 1;
      for (int child = last; child >= 0; child = tree.GetNextSibling(child, FALSE)) last = child;
      tree.PromoteTree(last);
    }
    tree.DeleteTree(next);
  } else {
    // A sibling with children takes the current tree's place and name; the current tree has no
    // children of its own here (the next tree would be one), so it goes alone. It goes first:
    // renamed alike, the two would share a path and the next tree's children would go with it.
    const CString title = tree.GetName(current);
    const CString link = tree.GetDirData(current)->m_strLink.Get();
    tree.DeleteTree(current);
    tree.RenameTree(current, title, link);
  }
  tree.SetText(current, joined);
  tree.EditDirData(current)->SetUpdateTime(COleDateTime::GetCurrentTime());
  tree.MakeTreeData();
  // The views load the joined text from the item.
  doc->RefillTreeViews(current);
  change.End();
  SetFocus();
  edit.LineScroll(top - edit.GetFirstVisibleLine(), 0);
  edit.SetSel(start, start);
}

void CIEditView::OnCountChars(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  CCountDlg dialog(this, CountOutline(doc->GetTree(), doc->GetCurrentTree(), GetEditCtrl().GetSelText()));
  dialog.ShowModal();
}
