// Marks and check filters of the tree pane: toggling and clearing marks, stepping and jumping to
// marked items, the frame's mark menu, the check filters and the mark texts.
#include <wx/event.h>
#include <wx/utils.h>

#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "app/CMarkDlg.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"

namespace {

// The check filter each filter command sets.
int FilterOf(int command) {
  // ID_VIEW_CHECKED_ONLY maps to 1, ID_VIEW_UNCHECKED_ONLY to 2, and any other command to 0. The
  // same mapping sets the filter and checks the menu entry, so an entry is checked exactly when
  // the tree's filter equals its value.
  switch (command) {
    case ID_VIEW_CHECKED_ONLY:
      return 1;
    case ID_VIEW_UNCHECKED_ONLY:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

// m_markedItems is brought in line with the tree first. Then the paths and the names are rebuilt
// side by side, so entry k of m_aMarkPaths is the one OnMarkJump looks up for the command
// ID_MARK_FIRST + k.
void CTrView::RebuildMarkList() {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const ATREE& tree = doc->GetTree();
  m_markedItems.Follow(tree);
  m_aMarkPaths.RemoveAll();
  CStringArray names;
  // A name shows the item's category, whose name may have changed where no item did.
  for (int i : m_markedItems.Get()) {
    m_aMarkPaths.Add(tree.GetDirData(i)->m_strPath.Get());
    names.Add(tree.GetOutputTitle(i, TRUE));
  }
  // The mark menu is the outline window's.
  IOutlineWindows* windows = Seam<IOutlineWindows>::Get();
  CFrameWnd* frame = GetParentFrame();
  // Without the outline-window seam or a parent frame, the lists are still rebuilt, but no names
  // are passed on.
  if (!windows || !frame) return;
  windows->SetMarkNames(*frame, names);
  // The mark menu is refreshed only once the pane is ready; before that, the names are only
  // stored.
  if (m_bReady) windows->UpdateMarkMenu(*frame);
}

// Returns the current item after committing the text pane, or -1 for a missing document or an
// index out of range. Text is committed only when the item is valid.
int CTrView::CommitForMarkEdit() {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return -1;
  const int item = doc->GetCurrentTree();
  if (item < 0 || item >= doc->GetTree().GetDirDataCount()) return -1;
  doc->CommitTextArea();
  return item;
}

void CTrView::OnMarkToggle(wxCommandEvent&) {
  const int item = CommitForMarkEdit();
  if (item < 0) return;
  OutlineEdit edit(*GetDocument());
  ATREE& tree = edit.Tree();
  const int mark = tree.GetBookmark(item);
  // Only marks 0 and 1 toggle: 0 becomes 1 and 1 becomes 0. Any other mark value is left alone,
  // though the list and the rows are still rebuilt.
  if (mark == 0 || mark == 1) tree.SetBookmark(item, 1 - mark);
  RebuildMarkList();
  tree.UpdateRows();
  RefillList(-1);
}

void CTrView::OnMarkClearBelow(wxCommandEvent&) {
  const int item = CommitForMarkEdit();
  if (item < 0) return;
  // The question comes before any edit is opened. Cancel leaves every mark in place.
  if (AfxMessageBox("配下のﾏｰｸを全て削除しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  OutlineEdit edit(*GetDocument());
  edit.Tree().ClearMarks(item);
  RefillList(-1);
  RebuildMarkList();
}

void CTrView::OnMarkNext(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  // The search starts one past the current item, so the current item itself is never found first.
  int found = doc->FindNextMark(doc->GetCurrentTree() + 1);
  // Round again from the first item below the top, which the wrap never lands on.
  if (found < 0) found = doc->FindNextMark(1);
  if (found < 0) {
    AfxMessageBox("見つかりません");
    return;
  }
  JumpToTree(found);
}

void CTrView::OnMarkPrev(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  // The search starts one before the current item, clamped at 0. If nothing is found, it wraps to
  // the last item. For example, with the current item at 0, it searches from 0 and then from count
  // - 1.
  int found = doc->FindPrevMark(std::max(doc->GetCurrentTree() - 1, 0));
  if (found < 0) found = doc->FindPrevMark(doc->GetTree().GetDirDataCount() - 1);
  if (found < 0) {
    AfxMessageBox("見つかりません");
    return;
  }
  JumpToTree(found);
}

void CTrView::OnMarkJump(wxCommandEvent& event) {
  CKestavonDoc* doc = GetDocument();
  // k indexes m_aMarkPaths. A command whose k falls outside the list is ignored.
  const int k = event.GetId() - ID_MARK_FIRST;
  if (!doc || !m_pListBox || k < 0 || k >= m_aMarkPaths.GetSize()) return;
  wxBusyCursor wait;
  doc->CommitTextArea();
  const ATREE& tree = doc->GetTree();
  const int item = tree.FindPath(m_aMarkPaths[k]);
  // A path the list has not caught up with names no item: nothing is touched.
  if (item < 0) return;
  // The item is made current and then shown, so that it has a row. The row is looked up only after
  // ShowTree. RefillList selects that row, and SetTopIndex scrolls it to the top.
  doc->SetCurrentTree(item);
  doc->ShowTree(item);
  const int row = tree.GetRows().GetRowIndex(item);
  RefillList(row);
  m_pListBox->SetTopIndex(row);
  doc->UpdateAllViews(nullptr);
}

void CTrView::OnCheckFilter(wxCommandEvent& event) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  doc->SetCheckFilter(FilterOf(event.GetId()));
  RefillList(-1);
}

void CTrView::OnUpdateCheckFilter(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  event.Enable(doc != nullptr);
  // The entry is enabled whenever there is a document. It is checked when the tree's filter equals
  // this command's value from FilterOf.
  event.Check(doc && doc->GetTree().GetCheckFilter() == FilterOf(event.GetId()));
}

void CTrView::LoadMarkTexts() {
  m_strMarkCheck = ReadSetting(Settings::Mark::Check);
  m_strMarkDel = ReadSetting(Settings::Mark::Del);
  m_strMarkDelCheck = ReadSetting(Settings::Mark::DelcheckShown);
  m_strMarkNormal = ReadSetting(Settings::Mark::Normal);
}

void CTrView::OnMarkText(wxCommandEvent&) {
  // The four texts are copied into the dialog, whose parent is the top-level window. Only OK
  // copies them back and writes them to the settings; Cancel changes neither.
  CMarkDlg dialog(wxGetTopLevelParent(this));
  dialog.m_strCheck = m_strMarkCheck;
  dialog.m_strDel = m_strMarkDel;
  dialog.m_strDelCheck = m_strMarkDelCheck;
  dialog.m_strNormal = m_strMarkNormal;
  if (dialog.ShowModal() != wxID_OK) return;
  m_strMarkCheck = dialog.m_strCheck;
  m_strMarkDel = dialog.m_strDel;
  m_strMarkDelCheck = dialog.m_strDelCheck;
  m_strMarkNormal = dialog.m_strNormal;
  WriteSetting(Settings::Mark::Check, m_strMarkCheck);
  WriteSetting(Settings::Mark::Del, m_strMarkDel);
  WriteSetting(Settings::Mark::Delcheck, m_strMarkDelCheck);
  WriteSetting(Settings::Mark::Normal, m_strMarkNormal);
}
