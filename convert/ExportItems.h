#pragma once
// The items of an outline as an export walks them in document order, found once in one pass over
// the outline's blocks: found by index, an item's block is looked up again at every call, and an
// export asks for each item several times. On a large outline each item, its path and its text
// are a cache miss that costs more than the export's work on the item: asked for ahead, at two
// distances (the item first, its values once the item is there), they arrive while the export
// works on the items before.
#include <vector>

#include "model/ATREE.h"

class CExportItems {
 public:
  CExportItems() = default;
  explicit CExportItems(const ATREE& tree) { Take(tree); }

  void Take(const ATREE& tree) { tree.GetAllDirData(m_items); }
  void Clear() { m_items.clear(); }
  bool Holds(int item) const { return item >= 0 && static_cast<size_t>(item) < m_items.size(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  const CDirData& Get(int item) const { return *m_items[static_cast<size_t>(item)]; }
  int GetLevel(int item) const { return ATREE::LevelOf(Get(item).m_strPath); }

  void PrefetchAhead(int item, int end) const {
    constexpr int kItemAhead = 16, kValueAhead = 8;
    constexpr int kCacheLine = 64;
    if (item + kItemAhead < end) {
      // What an export reads of an item lies within the line it starts in and the next one.
      const auto* data = reinterpret_cast<const char*>(&Get(item + kItemAhead));
      __builtin_prefetch(data);
      __builtin_prefetch(data + kCacheLine);
    }
    if (item + kValueAhead < end) {
      const CDirData& data = Get(item + kValueAhead);
      data.m_strPath.Prefetch();
      // The start of the text: the lines after it follow as they are read.
      const char* text = data.GetText().GetString();
      __builtin_prefetch(text);
      __builtin_prefetch(text + kCacheLine);
    }
  }

 private:
  std::vector<const CDirData*> m_items;
};
