#include "convert/ExportSlices.h"

#include <algorithm>

#include "foundation/ParallelRuns.h"
#include "model/ATREE.h"

CKeptRooms<CDiskPiece>& KeptSlicePieces() {
  // Never destroyed: an export may end as the program does.
  static auto* const kept = new CKeptRooms<CDiskPiece>;
  return *kept;
}

std::vector<ItemSlice> CutItemsIntoSlices(const CExportItems& items, int first, int end, std::vector<int>& levels) {
  // Each item is a cache miss or more: the levels and lengths are read on every core.
  levels.assign(static_cast<size_t>(std::max(end - first, 0)), 0);
  std::vector<size_t> lengths(levels.size());
  ParallelRuns(first, end, kItemsPerReader, [&](int begin, int stop) {
    for (int i = begin; i < stop; ++i) {
      items.PrefetchAhead(i, stop);
      const CDirData& data = items.Get(i);
      levels[static_cast<size_t>(i - first)] = ATREE::LevelOf(data.m_strPath);
      lengths[static_cast<size_t>(i - first)] = static_cast<size_t>(data.GetText().GetLength());
    }
  });
  std::vector<ItemSlice> slices;
  for (int i = first; i < end; ++i) AddToSlices(slices, i, kItemBytes + lengths[static_cast<size_t>(i - first)], {});
  return slices;
}
