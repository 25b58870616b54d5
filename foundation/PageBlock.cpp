#include "foundation/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// A large page of the machine: where the system makes them on request, one fault makes as much as
// 512 small pages would.
constexpr size_t kLargePage = 2 << 20;

char* RoundUp(char* at, size_t step) {
  return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(at) + step - 1) & ~(uintptr_t{step} - 1));
}

// bytes of pages starting at a large page's boundary, made at once and as large pages where the
// system gives them; null when it has no room.
char* TakeLargePages(size_t bytes) {
  const size_t span = bytes + kLargePage;
  void* taken = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (taken == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(taken);
  char* const pages = RoundUp(start, kLargePage);
  char* const end = RoundUp(pages + bytes, static_cast<size_t>(sysconf(_SC_PAGESIZE)));
  if (pages != start) munmap(start, static_cast<size_t>(pages - start));
  if (start + span != end) munmap(end, static_cast<size_t>(start + span - end));
  // Both are requests: without large pages the pages are small, and without the room to make them
  // now they are made as they are first written, as MAP_POPULATE leaves them.
  madvise(pages, bytes, MADV_HUGEPAGE);
  madvise(pages, bytes, MADV_POPULATE_WRITE);
  return pages;
}

}  // namespace

void PagesRelease::operator()(char* pages) const {
  if (pages != nullptr) munmap(pages, bytes);
}

PageBlock TakePages(size_t bytes, bool filled) {
  if (filled && bytes >= kLargePage) {
    char* pages = TakeLargePages(bytes);
    if (pages == nullptr) throw std::bad_alloc();
    return PageBlock(pages, PagesRelease{bytes});
  }
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (filled ? MAP_POPULATE : 0),
                     -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return PageBlock(static_cast<char*>(pages), PagesRelease{bytes});
}
