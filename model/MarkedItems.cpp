#include "model/MarkedItems.h"

#include <algorithm>

#include "model/ATREE.h"

namespace {

// The mark the list follows (the other values are no marks of the user's).
constexpr int kMarked = 1;

}  // namespace

void MarkedItems::Follow(const ATREE& tree) {
  const CDirDataArray& items = tree.GetItems();
  const auto [first, oldEnd, end] = items.DifferenceFrom(m_seen);
  const auto from = std::lower_bound(m_items.begin(), m_items.end(), first);
  const auto to = std::lower_bound(from, m_items.end(), oldEnd);
  std::vector<int> between;
  for (int i = first; i < end; ++i) {
    if (tree.GetBookmark(i) == kMarked) between.push_back(i);
  }
  // The marks after the change are the same items, moved by what it added or removed.
  for (auto it = to; it != m_items.end(); ++it) *it += end - oldEnd;
  const auto at = m_items.erase(from, to);
  m_items.insert(at, between.begin(), between.end());
  m_seen = items;
}
