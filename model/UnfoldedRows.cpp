#include "model/UnfoldedRows.h"

#include "model/ATREE.h"

bool UnfoldedRows::HasRow(int item) const {
  if (item == 0 || m_tree.GetCheckFilter() == 0) return true;
  const OutlineRows& rows = m_tree.GetRows();
  if (rows.IsCurrent() && rows.GetRowIndex(item) >= 0) return true;
  if (m_admitted.empty()) m_admitted = OutlineRows::FilterAdmits(m_tree);
  return m_admitted[static_cast<size_t>(item)] != 0;
}

bool UnfoldedRows::ShowsAllUpTo(int item) const {
  // Rows follow the items in order: an item in the row of its own index has every item before it
  // in a row too, so the rows counted what the unfolded rows count up to it.
  return m_tree.GetRows().IsCurrent() && m_tree.GetRows().GetRowIndex(item) == item;
}

void UnfoldedRows::StartWalk(int item) {
  // The walk starts at the first item that has no row of its own index, after the counters of the
  // row before it; without current rows, at the top.
  int start = 0;
  if (m_tree.GetRows().IsCurrent()) {
    int low = 0;
    int high = item;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (ShowsAllUpTo(middle)) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    start = low;
  }
  m_counters = start > 0 ? OutlineRows::HeadingCounters(m_tree.GetRows(), start - 1) : OutlineRows::HeadingCounters();
  m_nNext = start;
}

const CString& UnfoldedRows::GetNumber(int item) {
  if (ShowsAllUpTo(item)) return m_tree.GetRows().GetTreeData(item)->m_strNumber;
  if (m_nNext < 0 || item < m_nNext) StartWalk(item);
  m_number.Empty();
  for (; m_nNext <= item; ++m_nNext) {
    if (!HasRow(m_nNext)) continue;
    const CDirData& data = *m_tree.GetDirData(m_nNext);
    const int level = ATREE::LevelOf(data.m_strPath);
    if (m_counters.Count(m_tree, level, data.m_nStatus) && m_nNext == item) {
      m_number = m_counters.GetNumber(m_tree, level);
    }
  }
  return m_number;
}
