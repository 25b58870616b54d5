#include "model/CDirDataArray.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <unordered_map>

namespace {

// The block each thread's last look-up found, and in which array: a walk in order finds its block
// at once, and threads that read one outline together each keep their own, where one guess shared
// would be moved by each of them at every look-up. Only ever taken as a guess: an array made where
// another stood finds its blocks again.
struct LastLookUp {
  const void* array = nullptr;
  int block = 0;
};
thread_local LastLookUp t_lastLookUp;

}  // namespace

int CDirDataArray::Locate(int index) const {
  // A walk in order stays in its block or goes on to the next; one that also looks a little ahead
  // comes back to the block before.
  const int blocks = static_cast<int>(m_blocks.size());
  LastLookUp& lastLookUp = t_lastLookUp;
  const int last = lastLookUp.array == this ? lastLookUp.block : 0;
  for (const int b : {last, last + 1, last - 1}) {
    if (b < 0 || b >= blocks) continue;
    const int end = b + 1 < blocks ? m_starts[static_cast<size_t>(b) + 1] : m_nCount;
    if (index >= m_starts[b] && index < end) {
      lastLookUp = LastLookUp{this, b};
      return b;
    }
  }
  const int found = static_cast<int>(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
  lastLookUp = LastLookUp{this, found};
  return found;
}

void CDirDataArray::Changed() {
  static std::atomic<std::uint64_t> s_lastVersion{0};
  m_nVersion = s_lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

CDirDataArray::Block& CDirDataArray::EditBlock(int block) {
  std::shared_ptr<Block>& b = m_blocks[static_cast<size_t>(block)];
  if (b.use_count() > 1) b = std::make_shared<Block>(*b);
  return *b;
}

void CDirDataArray::Restart() {
  m_starts.resize(m_blocks.size());
  int start = 0;
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    m_starts[b] = start;
    start += static_cast<int>(m_blocks[b]->items.size());
  }
  m_nCount = start;
}

const CDirData* CDirDataArray::GetAt(int index) const {
  const int b = Locate(index);
  return m_blocks[static_cast<size_t>(b)]->items[static_cast<size_t>(index - m_starts[b])].get();
}

void CDirDataArray::GetAll(std::vector<const CDirData*>& items) const {
  items.clear();
  items.reserve(static_cast<size_t>(m_nCount));
  for (const auto& block : m_blocks) {
    for (const ItemPtr& item : block->items) items.push_back(item.get());
  }
}

CDirData* CDirDataArray::GetMutable(int index) {
  Changed();  // the caller may change anything of the item, its path too
  const int b = Locate(index);
  ItemPtr& item = EditBlock(b).items[static_cast<size_t>(index - m_starts[b])];
  if (item.Shared()) item = ItemPtr(std::make_unique<CDirData>(*item.get()));
  return item.get();
}

namespace {

// Room for one more element, grown by doubling, made before anything is put in: the put that follows
// then cannot fail.
template <typename T>
void RoomForOneMore(std::vector<T>& v) {
  if (v.size() == v.capacity()) v.reserve(2 * v.size() + 1);
}

}  // namespace

void CDirDataArray::Add(std::unique_ptr<CDirData> item) {
  Changed();
  ItemPtr entry(std::move(item));
  const bool newBlock = m_blocks.empty() || m_blocks.back()->items.size() >= kBlockSize;
  // Every allocation comes before the array changes: one that fails leaves it as it was.
  std::shared_ptr<Block> fresh;
  if (newBlock) {
    fresh = std::make_shared<Block>();
    fresh->items.reserve(kBlockSize);
    RoomForOneMore(m_blocks);
    RoomForOneMore(m_starts);
  } else {
    Block& last = EditBlock(static_cast<int>(m_blocks.size()) - 1);
    RoomForOneMore(last.items);
  }
  if (newBlock) {
    m_blocks.push_back(std::move(fresh));
    m_starts.push_back(m_nCount);
  }
  m_blocks.back()->items.push_back(std::move(entry));
  ++m_nCount;
}

void CDirDataArray::InsertAt(int index, std::unique_ptr<CDirData> item) {
  if (index >= m_nCount) {
    Add(std::move(item));
    return;
  }
  Changed();
  ItemPtr entry(std::move(item));
  const int b = Locate(std::max(index, 0));
  Block& block = EditBlock(b);
  const auto at = block.items.begin() + (std::max(index, 0) - m_starts[b]);
  if (block.items.size() < 2 * kBlockSize) {
    block.items.insert(at, std::move(entry));  // a single move-only insert changes nothing when it fails
    for (size_t k = static_cast<size_t>(b) + 1; k < m_starts.size(); ++k) ++m_starts[k];
    ++m_nCount;
    return;
  }
  // The block splits in two. Every allocation comes before the array changes, so a failed one leaves
  // it as it was, where the item would be in and the starts and count not yet moved.
  const size_t offset = static_cast<size_t>(at - block.items.begin());
  RoomForOneMore(block.items);
  auto tail = std::make_shared<Block>();
  tail->items.reserve(block.items.size() + 1 - kBlockSize);
  RoomForOneMore(m_blocks);
  RoomForOneMore(m_starts);
  block.items.insert(block.items.begin() + static_cast<std::ptrdiff_t>(offset), std::move(entry));
  tail->items.assign(std::make_move_iterator(block.items.begin() + kBlockSize),
                     std::make_move_iterator(block.items.end()));
  block.items.erase(block.items.begin() + kBlockSize, block.items.end());
  m_blocks.insert(m_blocks.begin() + b + 1, std::move(tail));
  Restart();
}

void CDirDataArray::RemoveAt(int index, int count) {
  if (index < 0 || count <= 0 || index >= m_nCount) return;
  Changed();
  int left = std::min(count, m_nCount - index);
  while (left > 0) {
    const int b = Locate(index);
    Block& block = EditBlock(b);
    const int offset = index - m_starts[b];
    const int take = std::min(left, static_cast<int>(block.items.size()) - offset);
    block.items.erase(block.items.begin() + offset, block.items.begin() + offset + take);
    left -= take;
    if (block.items.empty()) m_blocks.erase(m_blocks.begin() + b);
    Restart();
  }
}

void CDirDataArray::RemoveAll() {
  Changed();
  m_blocks.clear();
  Restart();
}

int CDirDataArray::IndexOf(const CDirData* item) const {
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    const auto& items = m_blocks[b]->items;
    for (size_t k = 0; k < items.size(); ++k) {
      if (items[k].get() == item) return m_starts[b] + static_cast<int>(k);
    }
  }
  return -1;
}

void CDirDataArray::Reorder(int first, const std::vector<int>& order) {
  if (order.empty()) return;
  Changed();
  // The range's blocks are made this array's own first; the holders then move without touching
  // the items, which a permutation would otherwise reach (and count) in random order.
  const int lastBlock = Locate(first + static_cast<int>(order.size()) - 1);
  for (int b = Locate(first); b <= lastBlock; ++b) EditBlock(b);
  auto slot = [this](int index) -> ItemPtr& {
    const int b = Locate(index);
    return m_blocks[static_cast<size_t>(b)]->items[static_cast<size_t>(index - m_starts[b])];
  };
  std::vector<ItemPtr> taken;
  taken.reserve(order.size());
  for (const int from : order) taken.push_back(std::move(slot(from)));
  for (size_t k = 0; k < taken.size(); ++k) slot(first + static_cast<int>(k)) = std::move(taken[k]);
}

CDirDataArray::Difference CDirDataArray::DifferenceFrom(const CDirDataArray& earlier) const {
  const int before = earlier.GetSize();
  const int after = GetSize();
  const int first = std::min(SharedPrefix(earlier), std::min(before, after));
  const int suffix = std::min(SharedSuffix(earlier), std::min(before, after) - first);
  return {first, before - suffix, after - suffix};
}

std::vector<CDirDataArray::SharedBlock> CDirDataArray::SharedBlocks(const CDirDataArray& other) const {
  std::unordered_map<const Block*, int> otherStarts;
  otherStarts.reserve(other.m_blocks.size());
  for (size_t b = 0; b < other.m_blocks.size(); ++b) otherStarts.emplace(other.m_blocks[b].get(), other.m_starts[b]);
  std::vector<SharedBlock> shared;
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    const auto it = otherStarts.find(m_blocks[b].get());
    if (it != otherStarts.end()) shared.push_back({m_starts[b], it->second, static_cast<int>(m_blocks[b]->items.size())});
  }
  return shared;
}

int CDirDataArray::SharedRun(const CDirDataArray& other, bool fromEnd) const {
  const auto block = [fromEnd](const std::vector<std::shared_ptr<Block>>& blocks, size_t k) -> const Block* {
    return blocks[fromEnd ? blocks.size() - 1 - k : k].get();
  };
  const auto item = [fromEnd](const std::vector<ItemPtr>& items, size_t k) {
    return items[fromEnd ? items.size() - 1 - k : k].get();
  };
  int count = 0;
  size_t a = 0, b = 0, ia = 0, ib = 0;  // blocks counted from the end taken, and places in them
  while (a < m_blocks.size() && b < other.m_blocks.size()) {
    const Block* left = block(m_blocks, a);
    const Block* right = block(other.m_blocks, b);
    if (ia == 0 && ib == 0 && left == right) {
      count += static_cast<int>(left->items.size());
      ++a;
      ++b;
      continue;
    }
    if (item(left->items, ia) != item(right->items, ib)) break;
    ++count;
    if (++ia == left->items.size()) {
      ia = 0;
      ++a;
    }
    if (++ib == right->items.size()) {
      ib = 0;
      ++b;
    }
  }
  return count;
}
