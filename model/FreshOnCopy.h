#pragma once
// An atomic value that belongs to the object holding it, not to the object's value: a copy of the
// holder starts it afresh (an item's count of the arrays that hold it).
#include <atomic>

template <typename T>
struct FreshOnCopy {
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
  std::atomic<T> value{};
};
