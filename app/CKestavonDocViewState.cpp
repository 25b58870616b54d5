// How the document's outline is shown: the folds, the rows, the check filter, the way back and
// forth, display times and the run of sequential insertions. The model keeps them with the outline,
// but none is an edit of it (its revision stays, ATREE::GetRevision): no undo step, no modified
// mark, and the caller refills or tells the views as it needs.
#include "app/CKestavonDoc.h"

void CKestavonDoc::ShowTree(int item) { m_tree.ShowTree(item); }

void CKestavonDoc::ExpandLevels(int item, int levels) { m_tree.ExpandLevels(item, levels); }

void CKestavonDoc::CollapseAll(int item) { m_tree.CollapseAll(item); }

void CKestavonDoc::ExpandAll(int item) { m_tree.ExpandAll(item); }

void CKestavonDoc::SetCheckFilter(int filter) {
  m_tree.SetCheckFilter(filter);
  m_tree.UpdateRows();
}

void CKestavonDoc::UpdateRows() { m_tree.UpdateRows(); }

OutlineRows::Changed CKestavonDoc::TakeChangedRows(int shown) { return m_tree.GetRows().TakeChanged(shown); }

int CKestavonDoc::GoBack(int current) { return m_tree.GoBack(current); }

int CKestavonDoc::GoForward() { return m_tree.GoForward(); }

void CKestavonDoc::ClearForwardList() { m_tree.ClearForwardList(); }

void CKestavonDoc::SetDisplayTime(int item, const SYSTEMTIME& time) { m_tree.SetDisplayTime(item, time); }

void CKestavonDoc::EndInsertChain() { m_tree.SetChainIndex(-1); }
