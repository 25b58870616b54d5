#pragma once
// The exports walk a large outline's items in document order and read each item, then its path and
// its text through pointers of their own: on a large outline each is a cache miss, which costs more
// than the export's work on the item. Asked for ahead, at two distances (the item first, its
// values once the item is there), they arrive while the export works on the items before.
#include "model/ATREE.h"

inline void PrefetchItemsAhead(const ATREE& tree, int item, int end) {
  constexpr int kItemAhead = 16, kValueAhead = 8;
  constexpr int kCacheLine = 64;
  if (item + kItemAhead < end) {
    // What an export reads of an item lies within the line it starts in and the next one.
    const auto* data = reinterpret_cast<const char*>(tree.GetDirData(item + kItemAhead));
    __builtin_prefetch(data);
    __builtin_prefetch(data + kCacheLine);
  }
  if (item + kValueAhead < end) {
    const CDirData& data = *tree.GetDirData(item + kValueAhead);
    data.m_strPath.Prefetch();
    // The start of the text: the lines after it follow as they are read.
    const char* text = data.GetText().GetString();
    __builtin_prefetch(text);
    __builtin_prefetch(text + kCacheLine);
  }
}
