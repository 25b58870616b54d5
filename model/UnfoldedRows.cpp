#include "model/UnfoldedRows.h"

#include "model/ATREE.h"

bool UnfoldedRows::HasRow(int item) const {
  if (item == 0 || m_tree.GetCheckFilter() == 0) return true;
  const OutlineRows& rows = m_tree.GetRows();
  if (rows.IsCurrent() && rows.GetRowIndex(item) >= 0) return true;
  if (m_admitted.empty()) m_admitted = OutlineRows::FilterAdmits(m_tree);
  return m_admitted[static_cast<size_t>(item)] != 0;
}

void UnfoldedRows::Prepare() const {
  if (m_tree.GetCheckFilter() != 0 && m_admitted.empty()) m_admitted = OutlineRows::FilterAdmits(m_tree);
  RowsCountAsUnfolded();
}

bool UnfoldedRows::ShowsAllUpTo(int item) const {
  // Rows follow the items in order: an item in the row of its own index has every item before it
  // in a row too, so the rows counted what the unfolded rows count up to it.
  return m_tree.GetRows().IsCurrent() && m_tree.GetRows().GetRowIndex(item) == item;
}

bool UnfoldedRows::RowsCountAsUnfolded() const {
  const OutlineRows& rows = m_tree.GetRows();
  return m_tree.GetCheckFilter() == 0 && rows.IsCurrent() && rows.HideOnlyWholeSubtrees(m_tree);
}

int UnfoldedRows::LastRowAtOrBefore(int item) const {
  // Rows follow the items in order: the last one that shows an item up to this one is found by
  // halving, however long the run of hidden items before it.
  const OutlineRows& rows = m_tree.GetRows();
  int low = 0;  // row 0 shows the top item
  int high = rows.GetTreeDataCount() - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (rows.GetTreeData(middle)->m_nItem <= item) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return rows.GetTreeData(low)->m_nItem;
}

void UnfoldedRows::StartWalk(int item, int from) {
  // The walk starts after the item from, whose row counted as the unfolded rows count; without
  // one, at the first item that has no row of its own index, after the counters of the row before
  // it; without current rows, at the top.
  int start = 0;
  if (from >= 0) {
    start = from + 1;
  } else if (m_tree.GetRows().IsCurrent()) {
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
  const OutlineRows& rows = m_tree.GetRows();
  m_counters = start > 0 ? OutlineRows::HeadingCounters(rows, rows.GetRowIndex(start - 1)) : OutlineRows::HeadingCounters();
  m_nNext = start;
}

void UnfoldedRows::StartWalkAt(int item, const OutlineRows::HeadingCounters& counters) {
  m_counters = counters;
  m_nNext = item;
}

CString UnfoldedRows::GetNumber(int item) {
  const OutlineRows& rows = m_tree.GetRows();
  if (ShowsAllUpTo(item)) return rows.GetTreeData(item)->GetNumber(m_tree.GetShoStr());
  int from = -1;
  if (RowsCountAsUnfolded()) {
    // Folds that hide only whole subtrees leave every row's number as the unfolded rows have it:
    // only hidden items are counted, from the last row before the first one asked for. A walk
    // under way goes on from there, counting each item once, where starting again at the row
    // before each run of hidden items would gather that row's counters back over the rows above.
    if (rows.GetRowIndex(item) >= 0) return rows.GetTreeData(rows.GetRowIndex(item))->GetNumber(m_tree.GetShoStr());
    if (m_nNext < 0 || item < m_nNext) from = LastRowAtOrBefore(item);
  }
  if (m_nNext < 0 || item < m_nNext) StartWalk(item, from);
  CString number;
  // The walk meets each item and then its path through a pointer each: asked for ahead, they
  // arrive while it counts the items before.
  constexpr int kItemAhead = 16, kPathAhead = 8;
  const int count = m_tree.GetDirDataCount();
  for (; m_nNext <= item; ++m_nNext) {
    if (m_nNext + kItemAhead < count) __builtin_prefetch(m_tree.GetDirData(m_nNext + kItemAhead));
    if (m_nNext + kPathAhead < count) m_tree.GetDirData(m_nNext + kPathAhead)->m_strPath.Prefetch();
    if (!HasRow(m_nNext)) continue;
    const CDirData& data = *m_tree.GetDirData(m_nNext);
    const int level = ATREE::LevelOf(data.m_strPath);
    if (m_counters.Count(m_tree, level, data.m_nStatus) && m_nNext == item) {
      number = m_counters.GetNumber(m_tree, level);
    }
  }
  return number;
}
