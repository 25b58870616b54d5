// Folding of the tree pane: showing and hiding the levels below the current item, staged display,
// fold-or-move steps and the scroll commands.
#include <wx/event.h>

#include <functional>

#include "app/CKestavonDoc.h"
#include "model/CTreeData.h"
#include "resources/CommandIds.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"

// -1 when there is no list or no selected row; the update handlers enable show below at 1 and hide
// below at 2.
int CTrView::SelectedFoldState() const {
  const CTreeData* row = m_pListBox ? m_pListBox->GetItemDataPtr(m_pListBox->GetCurSel()) : nullptr;
  return row ? row->m_nFold : -1;
}

// The text pane is committed before the change, and the list is refilled with -1 afterwards, so
// every folding command goes through the same steps.
void CTrView::ChangeFolding(const std::function<void(CKestavonDoc&, int)>& change) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox) return;
  const int item = m_pListBox->GetCurTree();
  if (item < 0) return;
  doc->CommitTextArea();
  change(*doc, item);
  RefillList(-1);
}

void CTrView::ShowSubtree(int levels) {
  ChangeFolding([levels](CKestavonDoc& doc, int item) { doc.ExpandLevels(item, levels); });
}

void CTrView::HideSubtree() {
  ChangeFolding([](CKestavonDoc& doc, int item) { doc.CollapseAll(item); });
}

// OnSelChange is called directly, with an empty event, after the row is set, so the document
// follows the new row.
void CTrView::SelectRowAndNotify(int row) {
  m_pListBox->SetCurSel(row);
  wxCommandEvent event;
  OnSelChange(event);
}

void CTrView::OnShowBelow(wxCommandEvent&) { ShowSubtree(1); }
void CTrView::OnUpdateShowBelow(wxUpdateUIEvent& event) { event.Enable(SelectedFoldState() == 1); }
void CTrView::OnHideBelow(wxCommandEvent&) { HideSubtree(); }
void CTrView::OnUpdateHideBelow(wxUpdateUIEvent& event) { event.Enable(SelectedFoldState() == 2); }

void CTrView::OnShowAllBelow(wxCommandEvent&) {
  ChangeFolding([](CKestavonDoc& doc, int item) { doc.ExpandAll(item); });
}

void CTrView::OnUpdateShowAllBelow(wxUpdateUIEvent& event) {
  const int state = SelectedFoldState();
  // Only state 1 enables it here; any other state but 2 disables it.
  if (state != 2) {
    event.Enable(state == 1);
    return;
  }
  const ATREE& tree = GetDocument()->GetTree();
  const int item = m_pListBox->GetCurTree();
  const int end = tree.GetNextSibling(item, TRUE);
  // Current rows answer at once: without a check filter an item has a row exactly when its flag
  // shows it. A filter takes rows from shown items too, and only the flags can tell.
  const OutlineRows& rows = tree.GetRows();
  const bool everyRow = rows.ShowsEvery(item + 1, end);
  if (everyRow || (rows.IsCurrent() && tree.GetCheckFilter() == 0)) {
    event.Enable(!everyRow);
    return;
  }
  bool hidden = false;
  for (int j = item + 1; j < end && !hidden; ++j) hidden = tree.GetView(j) == 0;
  event.Enable(hidden);
}

// The level count comes from the command's offset: ID_TREE_SHOW_LEVELS2 shows 2 levels, the next
// id 3, assuming the ids are consecutive.
void CTrView::OnShowLevels(wxCommandEvent& event) { ShowSubtree(event.GetId() - ID_TREE_SHOW_LEVELS2 + 2); }

void CTrView::OnToggleBelow(wxCommandEvent&) {
  if (SelectedFoldState() == 2) {
    HideSubtree();
  } else {
    ShowSubtree(1);
  }
}

void CTrView::OnUpdateToggleBelow(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  const int item = m_pListBox ? m_pListBox->GetCurTree() : -1;
  // With no document or no selection the event is left as it is.
  if (!doc || item < 0) return;
  event.Enable(doc->GetTree().HasChildren(item) != 0);
}

void CTrView::OnShowOrDown(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox) return;
  doc->CommitTextArea();
  const int item = m_pListBox->GetCurTree();
  const ATREE& tree = doc->GetTree();
  // A folded item with children opens one level; anything else moves to the next row.
  if (item >= 0 && tree.HasChildren(item) && !tree.IsExpanded(item)) {
    ShowSubtree(1);
  } else {
    SelectNextRow();
  }
}

void CTrView::OnHideOrUp(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox) return;
  doc->CommitTextArea();
  const int item = m_pListBox->GetCurTree();
  if (item < 0) return;
  const ATREE& tree = doc->GetTree();
  // An open item with children folds; otherwise the selection goes to the parent's row, and the
  // top item 0 stays where it is.
  if (tree.HasChildren(item) && tree.IsExpanded(item)) {
    HideSubtree();
  } else if (item > 0) {
    SelectRowAndNotify(tree.GetRows().GetRowIndex(tree.GetParent(item)));
  }
}

void CTrView::OnScrollUp(wxCommandEvent&) {
  // The top index never goes below 0.
  if (m_pListBox && m_pListBox->GetTopIndex() >= 1) m_pListBox->SetTopIndex(m_pListBox->GetTopIndex() - 1);
}

void CTrView::OnScrollDown(wxCommandEvent&) {
  // The top index stays at most count - 1, so the last row can still show.
  if (m_pListBox && m_pListBox->GetTopIndex() < m_pListBox->GetCount() - 1) {
    m_pListBox->SetTopIndex(m_pListBox->GetTopIndex() + 1);
  }
}
