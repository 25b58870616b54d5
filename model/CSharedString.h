#pragma once
// An immutable string shared by every copy: an item's path and link, which the undo snapshots of an
// outline would otherwise copy byte for byte whenever any other field of the item changes. The
// count of holders and the bytes lie in one block: a large outline holds a path per item, and a
// block of its own for the count would take as much memory again as most paths. Reading sees the
// bytes in place (a copy as a CString only where one is asked for); writing replaces the whole
// value, never the shared bytes, so a snapshot keeps what it saw.
#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "model/SharedBlock.h"
#include "platform/base/CString.h"

class CSharedString {
 public:
  CSharedString() = default;
  CSharedString(std::string_view text) : m_rep(Rep::Make(text)) {}                          // NOLINT: implicit as CString
  CSharedString(const char* text) : m_rep(Rep::Make(text ? std::string_view(text) : "")) {}  // NOLINT
  CSharedString(const CString& text) : m_rep(Rep::Make(text.str())) {}                       // NOLINT
  CSharedString(const std::string& text) : m_rep(Rep::Make(text)) {}                         // NOLINT

  // The bytes, followed by a NUL as a CString's are; str() sees them where they lie.
  const char* GetString() const { return m_rep.Get() ? m_rep.Get()->Bytes() : ""; }
  operator const char*() const { return GetString(); }  // NOLINT: as CString's
  std::string_view str() const {
    const Rep* rep = m_rep.Get();
    return rep ? std::string_view(rep->Bytes(), rep->length) : std::string_view();
  }
  int GetLength() const { return m_rep.Get() ? static_cast<int>(m_rep.Get()->length) : 0; }
  bool IsEmpty() const { return m_rep.Get() == nullptr; }
  void Empty() { *this = CSharedString(); }
  char operator[](int index) const { return GetString()[index]; }
  // A copy of the bytes, for a reader that keeps or changes them.
  CString Get() const { return CString(str()); }

  // A walk over many items reaches each value through a pointer: asked for ahead, it arrives while
  // the walk is busy with the items before.
  void Prefetch() const {
    if (m_rep.Get()) __builtin_prefetch(m_rep.Get());
  }

  // Whether two values hold the very same bytes, not merely equal ones.
  bool SharesWith(const CSharedString& other) const { return m_rep.Get() == other.m_rep.Get(); }

  friend bool operator==(const CSharedString& a, const CSharedString& b) { return a.str() == b.str(); }
  friend bool operator==(const CSharedString& a, const CString& b) { return a.str() == std::string_view(b.str()); }
  friend bool operator==(const CString& a, const CSharedString& b) { return b == a; }
  friend bool operator==(const CSharedString& a, const char* b) { return a.str() == (b ? b : ""); }
  friend bool operator==(const char* a, const CSharedString& b) { return b == a; }
  friend bool operator!=(const CSharedString& a, const CSharedString& b) { return !(a == b); }
  friend bool operator!=(const CSharedString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const CSharedString& b) { return !(a == b); }
  friend bool operator!=(const CSharedString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CSharedString& b) { return !(a == b); }
  friend CString operator+(const CSharedString& a, const CString& b) { return a.Get() + b; }
  friend CString operator+(const CString& a, const CSharedString& b) { return a + b.Get(); }
  friend CString operator+(const CSharedString& a, const char* b) { return a.Get() + b; }
  friend CString operator+(const char* a, const CSharedString& b) { return a + b.Get(); }
  friend CString operator+(const CSharedString& a, char b) { return a.Get() + b; }

 private:
  // The head of the block; the bytes and a NUL follow it.
  struct Rep {
    explicit Rep(size_t size) : length(static_cast<unsigned>(size)) {}
    const char* Bytes() const { return reinterpret_cast<const char*>(this + 1); }
    char* Bytes() { return reinterpret_cast<char*>(this + 1); }

    // The empty value holds nothing, which keeps the many empty links free.
    static Rep* Make(std::string_view text) {
      if (text.empty()) return nullptr;
      Rep* rep = new (::operator new(sizeof(Rep) + text.size() + 1)) Rep(text.size());
      std::memcpy(rep->Bytes(), text.data(), text.size());
      rep->Bytes()[text.size()] = '\0';
      return rep;
    }
    static void Free(Rep* rep) {
      rep->~Rep();
      ::operator delete(rep);
    }

    std::atomic<int> refs{1};
    unsigned length;
  };

  SharedBlock<Rep> m_rep;
};
