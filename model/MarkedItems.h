#pragma once
// The bookmarked items of an outline, in document order, for a list that follows every change of
// the outline. It keeps a copy of the item array it last read, which shares the items: the items
// that the outline and the copy still hold in the very same blocks are unchanged, so that only the
// blocks changed or made since are read again, however large the outline and wherever the changes.
#include <vector>

#include "model/CDirDataArray.h"

class ATREE;

class MarkedItems {
 public:
  // Brings the list up to the outline as it is now.
  void Follow(const ATREE& tree);
  // The marked items' indexes, ascending.
  const std::vector<int>& Get() const { return m_items; }

 private:
  CDirDataArray m_seen;  // the items when the list was last brought up to date
  std::vector<int> m_items;
};
