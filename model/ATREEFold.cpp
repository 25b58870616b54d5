// Folding (view flags of descendants) and the check and strike-through marks. Only items whose flag
// really changes are written, so that undo snapshots keep sharing the others.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/ATREE.h"
#include "model/ModelPrompts.h"

namespace {

constexpr char kSameStateQuestion[] = "子ツリーもすべて同じ状態にしますか？";

// With no one to ask, the children keep their own states.
bool AskSameStateForChildren() {
  IModelPrompts* prompts = Seam<IModelPrompts>::Get();
  return prompts && prompts->AskYesNo(kSameStateQuestion);
}

}  // namespace

void ATREE::SetViewRange(int first, int end, int view) {
  for (int j = first; j < end; ++j) {
    if (GetDirData(j)->m_nView != view) EditView(j)->m_nView = view;
  }
}

ATREE::RowChange ATREE::SetViewBelow(int item, int view, int depth, int first, int end) {
  const int level = LevelOf(GetDirData(item)->m_strPath);
  const int deepest = depth < 0 ? INT_MAX : level + depth;
  RowChange changed{item, first, first, 0};
  for (int j = first; j < end; ++j) {
    const CDirData* d = GetDirData(j);
    const int other = LevelOf(d->m_strPath);
    if (other <= level) break;
    if (other > deepest || d->m_nView == view) continue;
    EditView(j)->m_nView = view;
    if (changed.first == changed.end) changed.first = j;
    changed.end = j + 1;
  }
  return changed;
}

void ATREE::ReportRows(const RowChange& change, bool current) {
  // No row changed: the rows are brought up to date as they were before.
  if (change.first == change.end) {
    m_rows.Refresh(*this);
    return;
  }
  if (!current && m_rows.HasPending()) {
    m_rows.UpdatePending(*this, change);
    return;
  }
  m_rows.Update(*this, change, current);
}

void ATREE::ExpandAll(int item) {
  const bool current = m_rows.IsCurrent();
  ReportRows(SetViewBelow(item, 1, -1, item + 1, GetDirDataCount()), current);
}

void ATREE::CollapseAll(int item) {
  const bool current = m_rows.IsCurrent();
  ReportRows(SetViewBelow(item, 0, -1, item + 1, GetDirDataCount()), current);
}

void ATREE::ExpandLevels(int item, int depth) {
  const bool current = m_rows.IsCurrent();
  const std::uint64_t before = m_items.GetVersion();
  Work::ShownChildren& shown = m_work.shownChildren;
  // Pasting again and again under one item would walk its ever longer subtree each time to show
  // its children, which are all shown but for what the pastes since put there.
  const bool known = depth == 1 && shown.parent == item && shown.items == before;
  const RowChange changed = known ? SetViewBelow(item, 1, depth, shown.first, shown.end)
                                  : SetViewBelow(item, 1, depth, item + 1, GetDirDataCount());
  // Showing items moves none: the end of the last paste stays where it was.
  if (m_work.pasteEnd.items == before) m_work.pasteEnd.items = m_items.GetVersion();
  if (depth != 0) shown = {item, 0, 0, m_items.GetVersion()};
  ReportRows(changed, current);
}

ATREE::RowChange ATREE::RevealItem(int item) {
  RowChange change{0, 0, 0, 0};
  int c = item;
  while (c != 0) {
    const int p = GetParent(c);
    const int level = GetLevel(c);
    const int end = GetNextSibling(p, TRUE);
    for (int j = p + 1; j < end; ++j) {
      if (GetLevel(j) != level || GetDirData(j)->m_nView == 1) continue;
      EditView(j)->m_nView = 1;
      // Every change so far lies below p: the change of this level holds them.
      change.first = change.first == change.end ? j : std::min(change.first, j);
      change.end = std::max(change.end, j + 1);
      change.parent = p;
    }
    c = p;
    if (GetDirData(p)->m_nView != 0) break;
  }
  return change;
}

void ATREE::ShowTree(int item) {
  const bool current = m_rows.IsCurrent();
  const RowChange revealed = RevealItem(item);
  if (revealed.first != revealed.end) ReportRows(revealed, current);
  UpdateRows();
}

int ATREE::IsExpanded(int item) const { return HasChildren(item) && GetDirData(item + 1)->m_nView != 0 ? 1 : 0; }

void ATREE::ToggleCheck(int item) {
  auto setBit = [this](int j, int on) {
    if ((GetDirData(j)->m_nStatus & 1) != on) EditItem(j)->m_nStatus ^= 1;
    m_rows.ShowCheck(j, on);
  };
  // Unfiltered, the check shows in the row's status alone, which follows here.
  const bool current = m_rows.IsCurrent() && m_nCheckFilter == 0;
  const int on = (GetDirData(item)->m_nStatus & 1) ^ 1;
  setBit(item, on);
  if (HasChildren(item) && AskSameStateForChildren()) {
    const int end = GetNextSibling(item, TRUE);
    for (int j = item + 1; j < end; ++j) setBit(j, on);
  }
  m_rows.SetCurrent(current);
}

void ATREE::ToggleStrike(int item) {
  const bool current = m_rows.IsCurrent();
  EditItem(item)->m_nStatus ^= 2;
  const int on = GetDirData(item)->m_nStatus & 2;
  if (HasChildren(item) && AskSameStateForChildren()) {
    const int end = GetNextSibling(item, TRUE);
    for (int j = item + 1; j < end; ++j) {
      if ((GetDirData(j)->m_nStatus & 2) != on) EditItem(j)->m_nStatus ^= 2;
    }
  }
  m_rows.Update(*this, {RowsParentOf(item), item, GetNextSibling(item, TRUE), 0}, current && item > 0);
}

int ATREE::IsInCheckedTree(int item) const {
  int c = item;
  for (;;) {
    if (GetDirData(c)->m_nStatus & 1) return 1;
    if (c == 0) return 0;
    c = GetParent(c);
  }
}

int ATREE::HasCheckInSubtree(int item) const {
  const int end = GetNextSibling(item, TRUE);
  for (int j = item; j < end; ++j) {
    if (GetDirData(j)->m_nStatus & 1) return 1;
  }
  return 0;
}
