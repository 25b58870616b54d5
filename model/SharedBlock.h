#pragma once
// The handle of a block that counts its holders: copies share the block, and the last holder to go
// frees it. The block (Block) keeps the count as `std::atomic<int> refs`, starting at one for the
// handle that made it, and is freed by Block::Free.
#include <atomic>
#include <utility>

template <typename Block>
class SharedBlock {
 public:
  SharedBlock() = default;
  // Takes the new block over.
  explicit SharedBlock(Block* block) : m_block(block) {}
  SharedBlock(const SharedBlock& other) : m_block(other.m_block) {
    if (m_block) m_block->refs.fetch_add(1, std::memory_order_relaxed);
  }
  SharedBlock(SharedBlock&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
  SharedBlock& operator=(SharedBlock other) noexcept {
    std::swap(m_block, other.m_block);
    return *this;
  }
  ~SharedBlock() {
    if (m_block && m_block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Block::Free(m_block);
  }

  Block* Get() const { return m_block; }
  // Whether this handle holds the block and nothing else does.
  bool IsSoleHolder() const { return m_block && m_block->refs.load(std::memory_order_acquire) == 1; }

 private:
  Block* m_block = nullptr;
};
