#pragma once
// An export's items composed on every core, a slice of them at a time, and written in order: the
// items are cut into slices of about kSliceBytes of text, each thread composes the slices it takes
// into room of its own and makes them ready for the disk (line ends, UTF-8), and the thread whose
// slice is next in turn writes it. Only a few slices are held at once, so a large export never
// holds its text twice.
#include <algorithm>
#include <string>
#include <vector>

#include "convert/ExportItems.h"
#include "convert/ExportWriter.h"
#include "foundation/KeptRooms.h"
#include "foundation/OrderedRuns.h"
#include "foundation/WorkerPool.h"

// About this much text makes a slice: small enough that the threads share the work finely and
// that the slices on their way to the disk hold little, large enough that a slice costs little to
// hand over.
constexpr size_t kSliceBytes = 256 * 1024;
// What an item is counted at beyond its text when the items are cut.
constexpr size_t kItemBytes = 64;
// The threads that compose slices at most, and the slices that may wait to be written beyond one
// for each of them: each slice held is a room of its own.
constexpr int kMostSliceComposers = 8;
constexpr int kSlicesWaiting = 2;
// Items read on each thread at least where the items are read ahead on every core: fewer are read
// on the calling thread alone.
constexpr int kItemsPerReader = 4096;

// Items first .. end - 1 as slices are cut from them.
struct ItemSlice {
  int first = 0;
  int end = 0;
  size_t bytes = 0;  // the slice's texts, and a little for each item
};

// Item i, counted at bytes, taken into the last slice, or into a new one begun as start once the
// last holds its share; a slice ends after the last item it took.
template <typename Slice>
void AddToSlices(std::vector<Slice>& slices, int item, size_t bytes, const Slice& start) {
  if (slices.empty() || slices.back().bytes >= kSliceBytes) {
    slices.push_back(start);
    slices.back().first = item;
    slices.back().bytes = 0;
  }
  slices.back().end = item + 1;
  slices.back().bytes += bytes;
}

// The items' levels, read on every core into levels (levels[i - first]); the items cut into
// slices by the lengths of their texts.
std::vector<ItemSlice> CutItemsIntoSlices(const CExportItems& items, int first, int end, std::vector<int>& levels);

// The threads that compose an export's slices.
inline int SliceComposers() { return std::min(MostThreadsBeside() + 1, kMostSliceComposers); }
// The slices composed and not yet written at most: a slice made on the calling thread alone is
// written at once, and its room serves the next.
inline int SlicesAhead(int composers) { return composers > 1 ? composers + kSlicesWaiting : 1; }

// The pieces that WriteSlices composes into, kept from one export to the next: made anew, a large
// export would pay every page of them again.
CKeptRooms<CDiskPiece>& KeptSlicePieces();

// Composes each slice through compose(slice, composer, text) (text empty at the call; composer the
// composing thread's index in [0, SliceComposers()), for state of its own) and writes the slices in
// order through file, after what it was given before. False, with the message shown, when the
// file could not be written.
template <typename Compose>
bool WriteSlices(CExportWriter& file, int count, Compose compose) {
  if (!file.BeginPieces()) return false;
  const int composers = SliceComposers();
  const int ahead = SlicesAhead(composers);
  CKeptRooms<CDiskPiece>::Lease pieces(KeptSlicePieces(), static_cast<size_t>(ahead));
  const bool mend = file.MendsLineEnds();
  const bool utf8 = file.IsUtf8();
  OrderedRuns(
      count, composers, ahead,
      [&](int slice, int composer) {
        // Before the slice rather than after it: the slice made is handed on at once.
        file.StartWriteBackIfDue();
        CDiskPiece& piece = pieces[static_cast<size_t>(slice % ahead)];
        piece.Reuse();
        compose(slice, composer, piece.GetText());
        piece.MakeReady(mend, utf8);
      },
      [&](int slice) { return file.WritePiece(pieces[static_cast<size_t>(slice % ahead)]); });
  return file.EndPieces();
}
