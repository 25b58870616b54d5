/*
 * Maps private anonymous pages for a PageBlock, unmapping them with the byte count its deleter
 * holds; failure throws bad_alloc.
 */
#include "platform/base/PageBlock.h"

#include <sys/mman.h>

void PagesRelease::operator()(char* pages) const {
  if (pages != nullptr) munmap(pages, bytes);
}

PageBlock TakePages(size_t bytes, bool filled) {
  // With filled, MAP_POPULATE faults the pages in at once.
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (filled ? MAP_POPULATE : 0),
                     -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return PageBlock(static_cast<char*>(pages), PagesRelease{bytes});
}
