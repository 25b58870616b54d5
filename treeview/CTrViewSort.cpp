// Sorting the trees below the selected one through the sort dialog.
#include <wx/event.h>

#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CSortDlg.h"
#include "treeview/CTrView.h"

void CTrView::OnSort(wxCommandEvent&) {
  int item = -1;
  CKestavonDoc* doc = BeginEdit(item);
  if (!doc || !doc->GetTree().HasChildren(item)) return;
  // Before the dialog: a cancelled sort leaves this step on the stack.
  OutlineEdit edit(*doc);
  edit.LeaveUndoStep();
  CSortDlg dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  ATREE& tree = edit.Tree();
  // The order is part of the document: an outline whose order changed needs saving, one already
  // in order does not.
  if (!tree.SortTrees(item, dialog.m_nMode, dialog.m_bSameLevel, dialog.m_bNumbers)) return;
  tree.UpdateRows();
  EndEdit(item);
}

void CTrView::OnUpdateHasChildren(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  const int item = SelectedItem();
  event.Enable(doc && item >= 0 && doc->GetTree().HasChildren(item));
}
