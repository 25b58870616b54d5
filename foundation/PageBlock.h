#pragma once
// Memory taken from the system in whole pages, for large buffers that are written from end to end.
// Asked for filled, every page is made at once, in one call: met one at a time, each page costs a
// fault, which on a virtual machine is several times the work of writing the page. Filled and of a
// large page or more, it is made of large pages where the system makes them on request, each as
// cheap to make as a small one. Unfilled, only the pages written are ever made, for a buffer that
// may stay mostly empty.
#include <cstddef>
#include <memory>
#include <new>

struct PagesRelease {
  size_t bytes = 0;
  void operator()(char* pages) const;
};
using PageBlock = std::unique_ptr<char[], PagesRelease>;

// bytes of pages. Throws std::bad_alloc when the system has none to give.
PageBlock TakePages(size_t bytes, bool filled);

// An allocator for a large array that grows as it is filled: a room of kPagesFrom bytes or more
// comes as pages made at once (the array's growth fills it), a smaller one from the heap.
template <typename T>
struct PageAllocator {
  using value_type = T;
  static constexpr size_t kPagesFrom = 1 << 20;

  PageAllocator() = default;
  template <typename U>
  PageAllocator(const PageAllocator<U>&) {}  // NOLINT: converts as allocators do

  T* allocate(size_t n) {
    if (n * sizeof(T) < kPagesFrom) return static_cast<T*>(::operator new(n * sizeof(T)));
    return reinterpret_cast<T*>(TakePages(n * sizeof(T), true).release());
  }
  void deallocate(T* p, size_t n) {
    if (n * sizeof(T) < kPagesFrom) {
      ::operator delete(p);
    } else {
      PagesRelease{n * sizeof(T)}(reinterpret_cast<char*>(p));
    }
  }
  template <typename U>
  bool operator==(const PageAllocator<U>&) const {
    return true;
  }
};
