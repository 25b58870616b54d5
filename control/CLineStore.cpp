/*
 * Keeps line objects and their texts in a doubly linked list of raw blocks, newest first. A Batch
 * uses the newest block when it has room for the planned lines, or asks NewBlock for one; Add then
 * places each CLine with its text right behind it and raises the block's live count. Drop releases
 * what a line holds and frees its block when that count reaches zero. Clear and the destructor
 * free every block, walking each block's holding list first.
 */
#include "control/CLineStore.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "control/CLine.h"
#include "control/CRefString.h"
#include "platform/base/RawMemory.h"

namespace {

constexpr std::size_t kAlign = alignof(CLine);
// Every line room is a multiple of kAlign and starts at an aligned place, so each CLine, and the
// placed text after it that needs kPlaceAlign, lands aligned.
static_assert(kAlign % CRefString::kPlaceAlign == 0 && kAlign <= alignof(std::max_align_t) &&
              sizeof(CLine) % kAlign == 0);

// Blocks for lines made together grow up to this room.
constexpr std::size_t kMostBlock = 1 << 20;

// Rounds up to a multiple of kAlign: with an alignment of 8, 13 bytes become 16.
constexpr std::size_t Aligned(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

// The lines follow the block's head.
constexpr std::size_t kHead = Aligned(sizeof(CLineBlock));

// A line takes its object and its placed text; that is at most its text's bytes and kLineExtra.
std::size_t LineRoom(int length) { return sizeof(CLine) + Aligned(CRefString::PlacedSize(length)); }
constexpr std::size_t kLineExtra = sizeof(CLine) + 24;

}  // namespace

CLine* CLineBlock::TakeHolding(CLine* line) { return std::exchange(m_holding, line); }

CLineStore::Batch::Batch(CLineStore& store, int lines, std::size_t bytes) : m_store(store) {
  // Three lines of 10, 20 and 30 bytes ask for 3 * kLineExtra + 60 bytes; zero lines still count
  // as one.
  const std::size_t room = static_cast<std::size_t>(std::max(lines, 1)) * kLineExtra + bytes;
  CLineBlock* newest = store.m_first;
  // Any batch, even a lone line, first uses what the newest block has left.
  m_newBlock = !newest || static_cast<std::size_t>(newest->m_end - newest->m_place) < room;
  m_block = m_newBlock ? store.NewBlock(room, lines > 1) : newest;
}

CLineStore::Batch::~Batch() {
  // A block made for a batch whose Add threw or was never called is given back here, since no Drop
  // would ever free it.
  if (m_newBlock && m_made == 0) m_store.Free(m_block);
}

CLine* CLineStore::Batch::Add(CEditCore* owner, const char* text, int length, int kind, bool full) {
  CLineBlock& block = *m_block;
  const std::size_t room = LineRoom(length);
  if (static_cast<std::size_t>(block.m_end - block.m_place) < room)
    throw std::length_error("more lines than the batch was made for");
  CRefString placed = CRefString::Place(block.m_place + sizeof(CLine), text, length);
  CLine* line = new (block.m_place) CLine(owner, m_block, std::move(placed), kind, full);
  block.m_place += room;
  ++block.m_live;
  ++m_made;
  return line;
}

CLineBlock* CLineStore::NewBlock(std::size_t room, bool grow) {
  std::size_t size = Aligned(room);
  if (grow) {
    // A growing block takes at least m_nextRoom, and the next one doubles: a first batch needing
    // 5000 bytes gets 5000, and later small batches get 10000, 20000 and so on up to 1 << 20.
    size = std::max(size, m_nextRoom);
    m_nextRoom = std::min(2 * size, kMostBlock);
  }
  void* memory = AllocateRaw(kHead + size);
  auto* block = new (memory) CLineBlock;
  block->m_place = static_cast<char*>(memory) + kHead;
  block->m_end = block->m_place + size;
  block->m_next = m_first;
  if (m_first) m_first->m_prev = block;
  m_first = block;
  return block;
}

CLine* CLineStore::MakeLine(CEditCore* owner, const char* text, int length, int kind, bool full) {
  Batch one(*this, 1, static_cast<std::size_t>(std::max(length, 0)));
  return one.Add(owner, text, length, kind, full);
}

void CLineStore::Drop(CLine* line) {
  line->ReleaseHeld();
  CLineBlock* block = line->GetBlock();
  if (--block->m_live == 0) Free(block);
}

void CLineStore::Release(CLineBlock* block) {
  for (CLine* line = block->m_holding; line; line = line->NextHolding()) line->ReleaseHeld();
  // The lines hold nothing now: their storage goes with the block's.
  block->~CLineBlock();
  FreeRaw(block);
}

void CLineStore::Free(CLineBlock* block) {
  if (block->m_prev) {
    block->m_prev->m_next = block->m_next;
  } else {
    m_first = block->m_next;
  }
  if (block->m_next) block->m_next->m_prev = block->m_prev;
  Release(block);
}

void CLineStore::Clear() {
  // The next link is read before Release frees the block.
  for (CLineBlock* block = m_first; block;) Release(std::exchange(block, block->m_next));
  m_first = nullptr;
  m_nextRoom = 0;
}

void CLineStore::Swap(CLineStore& other) {
  std::swap(m_first, other.m_first);
  std::swap(m_nextRoom, other.m_nextRoom);
}
