#include "tests/common/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations still to pass before the one that fails; 0 when nothing is armed.
std::atomic<long> g_countdown{0};
std::atomic<bool> g_fired{false};

// True when this allocation is the armed one: exactly one caller sees its count reach zero.
bool ShouldFail() {
  long left = g_countdown.load(std::memory_order_relaxed);
  while (left > 0) {
    if (g_countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
      if (left != 1) return false;
      g_fired.store(true, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

void* Allocate(std::size_t size) {
  if (ShouldFail()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (ShouldFail()) return nullptr;
  const std::size_t alignment = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void* OrThrow(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace kesta_test {

void AllocationFailure::Arm(long nth) {
  g_fired.store(false, std::memory_order_relaxed);
  g_countdown.store(nth, std::memory_order_relaxed);
}

bool AllocationFailure::Disarm() {
  g_countdown.store(0, std::memory_order_relaxed);
  return g_fired.load(std::memory_order_relaxed);
}

long AllocationFailure::ForEach(const std::function<void()>& run, const std::function<void(const Failure&)>& check,
                                long limit) {
  for (long nth = 1; nth <= limit; ++nth) {
    bool escaped = false;
    Arm(nth);
    try {
      run();
    } catch (const std::bad_alloc&) {
      escaped = true;
    }
    if (!Disarm()) return nth;
    check(Failure{nth, escaped});
  }
  return 0;
}

}  // namespace kesta_test
