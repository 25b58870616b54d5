#pragma once
// Room at the end of a string that a text made of many small pieces is written into through a
// pointer. The room is made in one step for what the text is expected to come to and grown only
// when a piece would pass it; the string is cut back to what was written when the room goes. A
// piece then costs a copy, where an append of its own would check and mend the string each time.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

class CTextRoom {
 public:
  CTextRoom(std::string& out, size_t expected) : m_out(out), m_nStart(out.size()) {
    m_out.resize(m_nStart + expected);
    m_at = m_out.data() + m_nStart;
    m_end = m_out.data() + m_out.size();
  }
  ~CTextRoom() { m_out.resize(static_cast<size_t>(m_at - m_out.data())); }
  CTextRoom(const CTextRoom&) = delete;
  CTextRoom& operator=(const CTextRoom&) = delete;

  // Where the next bytes go, with room for at least n of them; Advance(end) when written.
  char* Make(size_t n) {
    if (static_cast<size_t>(m_end - m_at) < n) Grow(n);
    return m_at;
  }
  void Advance(char* end) { m_at = end; }
  void Put(std::string_view text) { m_at = Copy(Make(text.size()), text); }

  // The string's length with what is written so far, the bytes written from offset at on, and
  // the string cut back to length size (at least where the room began).
  size_t Size() const { return static_cast<size_t>(m_at - m_out.data()); }
  std::string_view Since(size_t at) const { return std::string_view(m_out.data() + at, Size() - at); }
  void CutBack(size_t size) { m_at = m_out.data() + std::max(size, m_nStart); }

  // The bytes at to, which the room holds, and the end of them.
  static char* Copy(char* to, std::string_view text) {
    // An empty view may point nowhere, which a copy may not be given even for no bytes.
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    return to + text.size();
  }

 private:
  // At least as much again as this text has come to so far: a text far longer than expected
  // grows its room a few times only.
  void Grow(size_t n) {
    const size_t used = static_cast<size_t>(m_at - m_out.data());
    m_out.resize(used + n + std::max<size_t>(used - m_nStart, 64));
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
  }

  std::string& m_out;
  size_t m_nStart;
  char* m_at;
  char* m_end;
};
