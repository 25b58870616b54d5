// Deleting, renaming and moving subtrees. A subtree is a contiguous run of indexes starting at its
// top item, and every path begins with its parent's path and 0x01; each operation keeps both. Items
// move as one rearrangement of the array, never one at a time.
#include <algorithm>
#include <string_view>

#include "model/ATREE.h"

namespace {

// True only when p lies strictly below q, so q's own path and a sibling whose title merely extends
// q's are both excluded; for q "R\x01A", "R\x01A\x01B" is below but "R\x01AB" is not.
bool StartsBelow(std::string_view p, std::string_view q) {
  return p.size() > q.size() && p[q.size()] == '\x01' && p.compare(0, q.size(), q) == 0;
}

void AppendRange(std::vector<int>& order, int from, int to) {
  for (int i = from; i < to; ++i) order.push_back(i);
}

}  // namespace

void ATREE::RemoveAll() { DeleteContents(); }

int ATREE::RowsParentOf(int item) const { return LevelOf(GetDirData(item)->m_strPath) <= 1 ? 0 : GetParent(item); }

// Relies on a subtree being one contiguous run. It stops at the first item that is not below path
// and returns one past the last descendant, or item + 1 when there are none.
int ATREE::SubtreeEnd(int item, std::string_view path) const {
  int end = item + 1;
  while (end < GetDirDataCount() && StartsBelow(GetDirData(end)->m_strPath.str(), path)) ++end;
  return end;
}

void ATREE::DeleteTree(int item) {
  // Taken before the removal, since removing items goes through Revise and changes the rows.
  const bool current = m_rows.IsCurrent();
  const int parent = RowsParentOf(item);
  const int end = SubtreeEnd(item, GetDirData(item)->m_strPath.str());
  RemoveItems(item, end - item);
  // The last value is minus the count removed; item 5 with end 8 gives {parent, 5, 5, -3}.
  // Deleting item 0 takes the whole outline, so that case never updates the rows in place.
  m_rows.Update(*this, {parent, item, item, item - end}, current && item > 0);
}

void ATREE::DeleteTrees(const std::vector<int>& items) {
  std::vector<int> tops;
  for (const int item : items) {
    if (item >= 0 && item < GetDirDataCount()) tops.push_back(item);
  }
  std::sort(tops.begin(), tops.end());
  if (tops.empty()) return;
  // Item 0's subtree is everything, so every other top is inside it.
  if (tops.front() == 0) {
    DeleteTree(0);
    return;
  }
  const bool current = m_rows.IsCurrent();
  std::vector<std::pair<int, int>> ranges;
  std::vector<RowChange> changes;
  std::vector<int> removedBefore;  // items taken by the runs before each run
  int removed = 0;
  for (const int top : tops) {
    // Since tops are sorted, a repeated index or a descendant of an earlier top always falls
    // before that run's end.
    if (!ranges.empty() && top < ranges.back().second) continue;  // inside a subtree already taken
    const int end = SubtreeEnd(top, GetDirData(top)->m_strPath.str());
    // The parent comes before the top and outside every run taken: it moves up by the runs before it.
    const int parent = RowsParentOf(top);
    // Ranges are sorted by start, as partition_point needs. Any run starting before the parent
    // also ends at or before it, because the parent lies outside every run.
    const auto after = std::partition_point(ranges.begin(), ranges.end(), [parent](const auto& r) { return r.first < parent; });
    const int before = after == ranges.end() ? removed : removedBefore[static_cast<size_t>(after - ranges.begin())];
    // Positions are given as they stand after the earlier runs are removed. With runs (3,5) and
    // (10,12) already taken, top 20 with end 22 and parent 15 gives {11, 16, 16, -2}.
    changes.push_back({parent - before, top - removed, top - removed, top - end});
    ranges.emplace_back(top, end);
    removedBefore.push_back(removed);
    removed += end - top;
  }
  RemoveItemRanges(ranges);
  m_rows.Update(*this, changes, current);
}

void ATREE::DeleteTreeByPath(const char* path) {
  const int item = FindPath(path);
  if (item < 0) return;
  const bool current = m_rows.IsCurrent();
  const int parent = RowsParentOf(item);
  const int end = SubtreeEnd(item, path);
  RemoveItems(item, end - item);
  m_rows.Update(*this, {parent, item, item, item - end}, current && item > 0);
}

void ATREE::DeleteChildren(int item) {
  const bool current = m_rows.IsCurrent();
  const int end = GetNextSibling(item, TRUE);
  RemoveItems(item + 1, end - item - 1);
  // When the item has no children, end is item + 1, RemoveItems returns at once, and the change
  // removes nothing.
  m_rows.Update(*this, {item, item + 1, item + 1, item + 1 - end}, current);
}

void ATREE::RenameTree(int item, const char* title, const char* link) {
  const bool current = m_rows.IsCurrent();
  const CString path = GetDirData(item)->m_strPath.Get();
  // With no 0x01 in the path, slash is -1, so prefix is empty and old is the whole path.
  const int slash = path.ReverseFind('\x01');
  const CString prefix = path.Left(slash + 1);
  const CString old = path.Mid(slash + 1);
  CString newTitle(title);
  DeleteLineBreaks(newTitle);
  StripRecordBytes(newTitle);
  CString newLink(link);
  StripRecordBytes(newLink);

  const size_t at = static_cast<size_t>(prefix.GetLength());
  const size_t length = at + static_cast<size_t>(old.GetLength());
  int edited = item + 1;  // the end of the items whose paths change
  for (int j = item + 1; j < GetDirDataCount(); ++j) {
    const std::string_view p = GetDirData(j)->m_strPath.str();
    // Descendants directly follow the item and all start with prefix + old, so the first path that
    // does not match ends the scan.
    if (p.size() <= length || p.compare(at, old.str().size(), old.str()) != 0) break;
    if (p[length] != '\x01') continue;  // a later sibling whose title merely begins with the old one
    std::string edit(p);
    edit.replace(at, old.str().size(), newTitle.str());
    EditItem(j)->m_strPath = std::move(edit);
    edited = j + 1;
  }
  CDirData* d = EditItem(item);
  d->m_strPath = prefix + newTitle;
  d->m_strLink = newLink;
  const int end = GetNextSibling(item, TRUE);
  // The rows are updated in place only when every rewritten path lies inside the item's subtree.
  m_rows.Update(*this, {RowsParentOf(item), item, end, 0}, current && item > 0 && edited <= end);
}

int ATREE::MoveTree(int a, int b) {
  // Read before ReorderItems, which marks the rows out of date.
  const bool current = m_rows.IsCurrent();
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  const int end = GetNextSibling(hi, TRUE);
  // Only a move among siblings stays inside their parent's subtree.
  const std::string_view loPath = GetDirData(lo)->m_strPath.str();
  const std::string_view hiPath = GetDirData(hi)->m_strPath.str();
  const size_t loCut = loPath.rfind('\x01');
  // Siblings have their last 0x01 at the same offset and share everything before it, which is the
  // parent's path.
  const bool siblings = lo > 0 && loCut != std::string::npos && loCut == hiPath.rfind('\x01') &&
                        loPath.compare(0, loCut, hiPath, 0, loCut) == 0;
  const int parent = siblings ? RowsParentOf(lo) : 0;
  std::vector<int> order;
  order.reserve(static_cast<size_t>(end - lo));
  // Swaps the run lo..hi with hi's subtree. For lo 3, hi 6, end 8 the order is [6, 7, 3, 4, 5],
  // and the result 2 is that subtree's size.
  AppendRange(order, hi, end);
  AppendRange(order, lo, hi);
  ReorderItems(lo, order);
  m_rows.Update(*this, {parent, lo, end, 0}, current && siblings);
  return end - hi;
}

int ATREE::PromoteTree(int item) {
  const int level = GetLevel(item);
  // An item on level 0 or 1 has no grandparent to move under, so it stays where it is.
  if (level < 2) return item;
  const bool current = m_rows.IsCurrent();
  const int parent = GetParent(item);
  const int grandparent = RowsParentOf(parent);
  const int target = GetNextSibling(parent, TRUE);
  const int end = GetNextSibling(item, TRUE);
  for (int j = item; j < end; ++j) {
    // Cuts the parent's segment out of each path. For "R\x01P\x01X" at level 2, keep is 2 and from
    // is 4, leaving "R\x01X".
    const int keep = GetPathPos(j, level - 1);
    const int from = GetPathPos(j, level);
    std::string path(GetDirData(j)->m_strPath.str());
    path.erase(static_cast<size_t>(keep), static_cast<size_t>(from - keep));
    EditItem(j)->m_strPath = std::move(path);
  }
  std::vector<int> order;
  order.reserve(static_cast<size_t>(target - item));
  // The subtree moves behind the item's later siblings to the end of the parent's subtree. For
  // item 4, end 6, target 9 it lands at 7, which is the value returned.
  AppendRange(order, end, target);
  AppendRange(order, item, end);
  ReorderItems(item, order);
  m_rows.Update(*this, {grandparent, parent, target, 0}, current);
  return target - (end - item);
}

int ATREE::DemoteTree(int item, BOOL open) {
  // The top item has no sibling to go under.
  const int prev = item == 0 ? -1 : GetPrevSibling(item);
  if (prev < 0) return -1;
  const bool current = m_rows.IsCurrent();
  const int parent = RowsParentOf(item);
  const BOOL expanded = IsExpanded(prev);
  // Revealing under a hidden predecessor shows all of the parent's children.
  const bool revealsAll = (open || expanded) && GetDirData(prev)->m_nView == 0;
  const CString prevPath = GetDirData(prev)->m_strPath.Get();
  // The previous sibling's own title plus 0x01 goes into each path just before the item's segment.
  // "R\x01B" under "R\x01A" becomes "R\x01A\x01B".
  const CString insert = prevPath.Mid(prevPath.ReverseFind('\x01') + 1) + '\x01';
  const int level = GetLevel(item);
  const int end = GetNextSibling(item, TRUE);
  // No item moves: the item already follows its previous sibling's subtree, so it becomes that
  // sibling's last child where it stands.
  for (int j = item; j < end; ++j) {
    const int at = GetPathPos(j, level);
    std::string path(GetDirData(j)->m_strPath.str());
    path.insert(static_cast<size_t>(at), insert.str());
    EditItem(j)->m_strPath = std::move(path);
  }
  if (open || expanded) {
    RevealItem(item);
  } else {
    // When the new parent stays folded, the moved subtree is hidden with it.
    if (GetDirData(item)->m_nView != 0) EditView(item)->m_nView = 0;
    SetViewRange(item + 1, end, 0);
  }
  if (revealsAll) {
    // A hidden predecessor being revealed changes every child of the parent, so the whole run is
    // rebuilt. Otherwise only the rows from the predecessor to the subtree's end change.
    m_rows.Update(*this, {parent, parent + 1, GetNextSibling(parent, TRUE), 0}, current);
  } else {
    m_rows.Update(*this, {parent, prev, end, 0}, current);
  }
  return item;
}
