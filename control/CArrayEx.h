#pragma once
// The control's growable arrays: break offsets of a line (CDWordArrayEx) and string lists
// (CStringArrayEx). Growth is predictable: the first allocation is exact, later ones add a step.
// An array may keep its first few elements inside itself (kInline) and allocate only past them:
// most lines wrap into a few rows, so their breaks cost no allocation of their own.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "control/CRefString.h"

namespace array_detail {

// The elements: on the heap, or up to N inside the array while no allocation was needed.
template <typename T, int N>
struct Storage {
  static_assert(std::is_trivially_copyable_v<T>, "elements kept inside the array are copied as bytes");
  T* Inline() { return items; }
  union {
    T* heap = nullptr;
    T items[N];
  };
};

template <typename T>
struct Storage<T, 0> {
  T* Inline() { return nullptr; }
  T* heap = nullptr;
};

}  // namespace array_detail

template <typename T, int kInline = 0>
class CArrayEx {
 public:
  CArrayEx() = default;
  CArrayEx(const CArrayEx&) = delete;
  CArrayEx& operator=(const CArrayEx&) = delete;
  ~CArrayEx() { FreeHeap(); }

  int GetSize() const { return m_size; }
  int GetAllocSize() const { return std::max(m_alloc, kInline); }
  bool IsEmpty() const { return m_size == 0; }
  // Whether the elements are in an allocation of the array's own.
  bool IsOnHeap() const { return m_alloc > 0; }
  T* GetData() { return IsOnHeap() ? m_store.heap : m_store.Inline(); }
  const T* GetData() const { return const_cast<CArrayEx*>(this)->GetData(); }
  T& operator[](int index) { return Element(index); }
  const T& operator[](int index) const { return const_cast<CArrayEx*>(this)->Element(index); }
  T GetAt(int index) const { return (*this)[index]; }

  // New elements are value-initialised (0 or empty strings); 0 frees everything.
  void SetSize(int newSize) {
    if (newSize <= 0) {
      FreeHeap();
      m_size = 0;
      return;
    }
    if (newSize <= GetAllocSize()) {
      T* data = GetData();
      for (int i = newSize; i < m_size; ++i) data[i] = T();
      for (int i = m_size; i < newSize; ++i) data[i] = T();
      m_size = newSize;
      return;
    }
    // The first allocation is exact; past it, a step of an eighth of the size, 4 to 1024.
    const int alloc = IsOnHeap() ? std::max(newSize, m_alloc + std::clamp(m_size / 8, 4, 1024)) : newSize;
    T* grown = new T[static_cast<size_t>(alloc)]();
    std::move(GetData(), GetData() + m_size, grown);
    FreeHeap();
    m_store.heap = grown;
    m_alloc = alloc;
    m_size = newSize;
  }

  void SetAtGrow(int index, const T& value) {
    if (index >= m_size) SetSize(index + 1);
    Element(index) = value;
  }

  int Add(const T& value) {
    SetAtGrow(m_size, value);
    return m_size - 1;
  }

  void InsertAt(int index, const T& value, int count = 1) {
    if (count <= 0) return;
    const int oldSize = m_size;
    if (index >= oldSize) {
      SetSize(index + count);
    } else {
      SetSize(oldSize + count);
      std::move_backward(GetData() + index, GetData() + oldSize, GetData() + oldSize + count);
    }
    for (int i = index; i < index + count; ++i) GetData()[i] = value;
  }

  void RemoveAt(int index, int count = 1) {
    if (index < 0 || count <= 0 || index >= m_size) return;
    count = std::min(count, m_size - index);
    T* data = GetData();
    std::move(data + index + count, data + m_size, data + index);
    for (int i = m_size - count; i < m_size; ++i) data[i] = T();
    m_size -= count;
  }

  // Keeps the allocation: a line's breaks are emptied and refilled on every rewrap.
  void RemoveAll() {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (int i = 0; i < m_size; ++i) GetData()[i] = T();
    }
    m_size = 0;
  }

 private:
  // An element past the room inside the array can only be on the heap: said so, an index known
  // to be large never reads as one into the inline elements.
  T& Element(int index) { return index < kInline && !IsOnHeap() ? m_store.Inline()[index] : m_store.heap[index]; }

  void FreeHeap() {
    if (!IsOnHeap()) return;
    delete[] m_store.heap;
    m_store.heap = nullptr;
    m_alloc = 0;
  }

  array_detail::Storage<T, kInline> m_store;
  int m_size = 0;
  int m_alloc = 0;  // elements allocated on the heap; 0 while they fit inside
};

// A line's breaks: most lines have at most four, kept inside the line.
using CDWordArrayEx = CArrayEx<std::uint32_t, 4>;
using CStringArrayEx = CArrayEx<CRefString>;
