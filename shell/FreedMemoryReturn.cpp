#include "shell/FreedMemoryReturn.h"

#include <malloc.h>

#include <cstdlib>

#include "foundation/OnKeptThreads.h"

namespace {

// A block freed on a thread makes its heap give back the free memory at its top when it is at
// least this large, merged with its free neighbours.
constexpr size_t kTrimmingBlock = size_t{64} << 10;
// The free memory the top of a heap keeps between returns, so that large blocks freed and taken
// again meanwhile do not cost their pages each time: the most the allocator's own rule lets it
// keep, a rule that ends once the threshold is set.
constexpr int kTopKept = 64 << 20;

void ReturnFreedMemory() {
  // Every top is given back down to nothing while the kept threads free their blocks.
  mallopt(M_TRIM_THRESHOLD, 0);
  RunOnKeptThreads([] {
    // Stored where it must be read again, so that the block is really taken and freed.
    void* volatile block = std::malloc(kTrimmingBlock);
    std::free(block);
  });
  malloc_trim(0);
  mallopt(M_TRIM_THRESHOLD, kTopKept);
}

}  // namespace

FreedMemoryReturn::FreedMemoryReturn(Return giveBack) : m_giveBack(giveBack ? giveBack : ReturnFreedMemory) {}

bool FreedMemoryReturn::Follow(int openDocuments, bool windowsPending) {
  if (openDocuments != m_nOpen) m_bDue = true;
  m_nOpen = openDocuments;
  if (!m_bDue) return false;
  if (windowsPending) return true;
  m_bDue = false;
  m_giveBack();
  return false;
}
