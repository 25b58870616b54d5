#include "model/MarkedItems.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/ATREE.h"

namespace {

// The mark the list follows (the other values are no marks of the user's).
constexpr int kMarked = 1;

}  // namespace

void MarkedItems::Follow(const ATREE& tree) {
  const CDirDataArray& items = tree.GetItems();
  std::vector<int> marks;
  int next = 0;  // the first item not yet looked at
  auto read = [&](int end) {
    for (; next < end; ++next) {
      if (tree.GetBookmark(next) == kMarked) marks.push_back(next);
    }
  };
  // The items the list saw in blocks that are still there keep their marks, however far apart
  // the changes between them lie (a changed top item and a paste at the end): only the others
  // are read.
  for (const CDirDataArray::SharedBlock& shared : items.SharedBlocks(m_seen)) {
    read(shared.first);
    const auto from = std::lower_bound(m_items.begin(), m_items.end(), shared.otherFirst);
    const auto to = std::lower_bound(from, m_items.end(), shared.otherFirst + shared.count);
    for (auto it = from; it != to; ++it) marks.push_back(*it - shared.otherFirst + shared.first);
    next = shared.first + shared.count;
  }
  read(items.GetSize());
  m_items = std::move(marks);
  m_seen = items;
}
