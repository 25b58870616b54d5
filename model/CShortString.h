#pragma once
// A string that is nearly always a few bytes long (a row's heading number: "1.", "(a)", "IV."),
// kept inside its own eight bytes where a CString takes thirty-two; a longer one goes to the heap.
// It reads as a CString by value; it is assigned from a CString or a C string, but a CString does
// not turn into it unasked, so that a choice between the two (cond ? number : CString()) is a
// CString.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/CString.h"

class CShortString {
 public:
  CShortString() { SetInline("", 0); }
  CShortString(const CShortString& other) {
    if (other.IsInline()) {
      std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    } else {
      SetHeap(new CString(*other.Heap()));
    }
  }
  CShortString(CShortString&& other) noexcept {
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    other.SetInline("", 0);
  }
  CShortString& operator=(CShortString other) noexcept {
    std::swap(m_bytes, other.m_bytes);
    return *this;
  }
  CShortString& operator=(const char* text) { return Assign(text ? text : "", text ? std::strlen(text) : 0); }
  CShortString& operator=(const CString& text) { return Assign(text.GetString(), static_cast<size_t>(text.GetLength())); }
  ~CShortString() { Release(); }

  const char* GetString() const { return IsInline() ? reinterpret_cast<const char*>(m_bytes + 1) : Heap()->GetString(); }
  int GetLength() const { return IsInline() ? m_bytes[0] >> 1 : Heap()->GetLength(); }
  bool IsEmpty() const { return GetLength() == 0; }
  void Empty() { Assign("", 0); }
  CString Get() const { return IsInline() ? CString(GetString(), GetLength()) : *Heap(); }
  std::string str() const { return Get().str(); }
  operator CString() const { return Get(); }               // NOLINT: reads as a CString
  operator const char*() const { return GetString(); }     // NOLINT: as CString's

  friend bool operator==(const CShortString& a, const CShortString& b) { return Same(a, b.GetString(), b.GetLength()); }
  friend bool operator==(const CShortString& a, const CString& b) { return Same(a, b.GetString(), b.GetLength()); }
  friend bool operator==(const CShortString& a, const char* b) {
    return Same(a, b ? b : "", b ? static_cast<int>(std::strlen(b)) : 0);
  }
  friend CString operator+(const CShortString& a, const CString& b) { return a.Get() + b; }
  friend CString operator+(const CString& a, const CShortString& b) { return a + b.Get(); }
  friend CString operator+(const CShortString& a, const char* b) { return a.Get() + b; }
  friend CString operator+(const char* a, const CShortString& b) { return a + b.Get(); }

 private:
  // Inline: byte 0 holds the length doubled plus one (odd), the bytes follow with their NUL. On the
  // heap: the eight bytes are the address of a CString, which the allocator aligns, so it is even.
  static constexpr size_t kMostInline = 6;

  bool IsInline() const { return (m_bytes[0] & 1) != 0; }
  const CString* Heap() const {
    CString* heap = nullptr;
    std::memcpy(&heap, m_bytes, sizeof heap);
    return heap;
  }
  void SetHeap(CString* heap) { std::memcpy(m_bytes, &heap, sizeof heap); }
  void SetInline(const char* text, size_t length) {
    m_bytes[0] = static_cast<unsigned char>(length << 1 | 1);
    std::memcpy(m_bytes + 1, text, length);
    m_bytes[1 + length] = '\0';
  }
  CShortString& Assign(const char* text, size_t length) {
    // The text may be this string's own: it is copied before the old value goes.
    CShortString fresh;
    if (length <= kMostInline) {
      fresh.SetInline(text, length);
    } else {
      fresh.SetHeap(new CString(text, static_cast<int>(length)));
    }
    return *this = std::move(fresh);
  }
  void Release() {
    if (!IsInline()) delete Heap();
  }
  static bool Same(const CShortString& a, const char* b, int length) {
    return a.GetLength() == length && std::memcmp(a.GetString(), b, static_cast<size_t>(length)) == 0;
  }

  alignas(8) unsigned char m_bytes[8];
};
static_assert(sizeof(CShortString) == 8);
