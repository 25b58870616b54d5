/*
 * Implements the CString methods declared in CString.h on a std::string of Shift JIS bytes.
 * Searches, trims and case changes walk from the first byte one character at a time with
 * SjisCharLength, so every offset they test is a character start. Replace and Remove step by
 * SjisStrictCharLength instead. InSet checks one character against a set that is walked the same
 * way. Formatting first measures the output with vsnprintf, then writes it into the grown string.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/LeadByte.h"

namespace {

char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Whether the character at offset i (length len) is one of the characters of set (also a Shift JIS text).
bool InSet(const std::string& s, size_t i, size_t len, const char* set) {
  // A null set matches nothing. Because the set is walked by characters, a double-byte entry
  // matches only the same two bytes, never one of its bytes alone.
  if (!set) return false;
  for (const char* p = set; *p;) {
    const size_t plen = static_cast<size_t>(SjisCharLength(p));
    if (plen == len && std::memcmp(p, s.data() + i, len) == 0) return true;
    p += plen;
  }
  return false;
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

}  // namespace

int CString::Compare(const char* text) const { return std::strcmp(m_str.c_str(), text ? text : ""); }

// Both sides are lowered as copies, so "Abc" and "aBC" compare 0, while double-byte characters
// still compare byte for byte.
int CString::CompareNoCase(const char* text) const {
  CString a(*this), b(text);
  a.MakeLower();
  b.MakeLower();
  return a.Compare(b);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// For example, Mid(3, 10) on "abcde" cuts the count to 5 - 3 = 2 and gives "de"; a first at or
// past the end gives "".
CString CString::Mid(int first, int count) const {
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= GetLength()) return CString();
  count = std::min(count, GetLength() - first);
  return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  // Right(10) on "abc" takes the whole string, and a negative count gives "".
  count = std::clamp(count, 0, GetLength());
  return CString(m_str.substr(m_str.size() - static_cast<size_t>(count)));
}

// Trace with "a,,b" and "," from 0: the token is "a" and start becomes 2, just past the comma. The
// next call skips the comma at 2, gives "b" and sets start to 4, the length. Only the call after
// that sets -1 and returns "".
CString CString::Tokenize(const char* delimiters, int& start) const {
  if (start < 0) return CString();
  size_t i = static_cast<size_t>(start);
  while (i < m_str.size() && InSet(m_str, i, SjisCharLength(m_str, i), delimiters)) i += SjisCharLength(m_str, i);
  if (i >= m_str.size()) {
    start = -1;
    return CString();
  }
  const size_t begin = i;
  while (i < m_str.size() && !InSet(m_str, i, SjisCharLength(m_str, i), delimiters)) i += SjisCharLength(m_str, i);
  start = static_cast<int>(i < m_str.size() ? i + SjisCharLength(m_str, i) : i);
  return CString(m_str.substr(begin, i - begin));
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  // The walk starts at 0 rather than at start, so a start that lands on a trail byte cannot throw
  // the character steps out of line.
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    if (static_cast<int>(i) >= start && SjisCharLength(m_str, i) == 1 && m_str[i] == ch) return static_cast<int>(i);
  }
  return -1;
}

int CString::Find(const char* sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  const size_t n = std::strlen(sub);
  size_t i = 0;
  while (i + n <= m_str.size()) {
    if (static_cast<int>(i) >= start && m_str.compare(i, n, sub, n) == 0) return static_cast<int>(i);
    // With an empty sub, n is 0 and i can reach the length; this stops the walk from stepping past
    // the end.
    if (i == m_str.size()) break;
    i += SjisCharLength(m_str, i);
  }
  return -1;
}

int CString::ReverseFind(char ch) const {
  int found = -1;
  // Walking forward and keeping the last hit means a trail byte equal to ch is never reported.
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    if (SjisCharLength(m_str, i) == 1 && m_str[i] == ch) found = static_cast<int>(i);
  }
  return found;
}

int CString::FindOneOf(const char* charSet) const {
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    if (InSet(m_str, i, SjisCharLength(m_str, i), charSet)) return static_cast<int>(i);
  }
  return -1;
}

int CString::Replace(char oldCh, char newCh) {
  int count = 0;
  for (size_t i = 0; i < m_str.size(); i += SjisStrictCharLength(m_str, i)) {
    if (SjisStrictCharLength(m_str, i) == 1 && m_str[i] == oldCh) {
      m_str[i] = newCh;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* oldText, const char* newText) {
  if (!oldText || !*oldText) return 0;
  const size_t n = std::strlen(oldText);
  const char* repl = newText ? newText : "";
  size_t found = m_str.find(oldText, 0, n);
  if (found == std::string::npos) return 0;
  // Byte matches are found by the library's search; one that starts on a trail byte is no match.
  // A byte that can be no trail byte ends no character before it, so a match that starts with one
  // starts a character wherever it stands, and the text before it needs no walk.
  const bool anywhere = !IsTrailByte(oldText[0]);
  std::string out;
  size_t copied = 0;    // the text before this has gone to out
  size_t boundary = 0;  // a character start at or before found
  int count = 0;
  while (found != std::string::npos) {
    if (anywhere) boundary = found;
    while (boundary < found) boundary += SjisStrictCharLength(m_str, boundary);
    if (boundary == found) {
      out.append(m_str, copied, found - copied);
      out += repl;
      // Resuming after the replaced text means overlapping matches are not counted again.
      copied = boundary = found + n;
      ++count;
    }
    found = m_str.find(oldText, boundary, n);
  }
  // The string is rebuilt only when something matched; otherwise it is left untouched.
  if (count) {
    out.append(m_str, copied, std::string::npos);
    m_str.swap(out);
  }
  return count;
}

// The string is always rebuilt. The count tells how many single-byte characters equal to ch were
// dropped.
int CString::Remove(char ch) {
  std::string out;
  out.reserve(m_str.size());
  int count = 0;
  for (size_t i = 0; i < m_str.size();) {
    const size_t len = SjisStrictCharLength(m_str, i);
    if (len == 1 && m_str[i] == ch) {
      ++count;
    } else {
      out.append(m_str, i, len);
    }
    i += len;
  }
  m_str.swap(out);
  return count;
}

int CString::Insert(int index, const char* text) {
  // The index is a byte offset and is only clamped: "abc" with Insert(10, "x") gives "abcx" and
  // returns 4.
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<size_t>(index), text ? text : "");
  return GetLength();
}

// The right side is trimmed first, while the character walk still starts at the real first byte.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_str.size() && IsSpace(m_str[i])) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char target) {
  size_t i = 0;
  while (i < m_str.size() && m_str[i] == target) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(const char* targets) {
  size_t i = 0;
  while (i < m_str.size()) {
    const size_t len = SjisCharLength(m_str, i);
    if (!InSet(m_str, i, len, targets)) break;
    i += len;
  }
  m_str.erase(0, i);
  return *this;
}

// Trailing trims walk forward so that a trail byte equal to the target is never taken for it.
CString& CString::TrimRight() {
  size_t keep = 0;
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    // keep ends up just past the last character that stays, and double-byte characters always
    // stay. "ab  " keeps 2 bytes.
    if (SjisCharLength(m_str, i) == 2 || !IsSpace(m_str[i])) keep = i + SjisCharLength(m_str, i);
  }
  m_str.resize(keep);
  return *this;
}

CString& CString::TrimRight(char target) {
  size_t keep = 0;
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    if (SjisCharLength(m_str, i) == 2 || m_str[i] != target) keep = i + SjisCharLength(m_str, i);
  }
  m_str.resize(keep);
  return *this;
}

CString& CString::TrimRight(const char* targets) {
  size_t keep = 0;
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    if (!InSet(m_str, i, SjisCharLength(m_str, i), targets)) keep = i + SjisCharLength(m_str, i);
  }
  m_str.resize(keep);
  return *this;
}

CString& CString::MakeUpper() {
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    // Only single-byte characters are changed, so an ASCII-letter trail byte is left alone.
    if (SjisCharLength(m_str, i) == 1) m_str[i] = AsciiUpper(m_str[i]);
  }
  return *this;
}

CString& CString::MakeLower() {
  for (size_t i = 0; i < m_str.size(); i += SjisCharLength(m_str, i)) {
    if (SjisCharLength(m_str, i) == 1) m_str[i] = AsciiLower(m_str[i]);
  }
  return *this;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  // The old text is cleared first, so Format replaces the contents and AppendFormat adds to them.
  m_str.clear();
  AppendFormatV(format, args);
}

void CString::AppendFormatV(const char* format, va_list args) {
  va_list copy;
  // The size is measured with a copy because a va_list can be read only once, and args is still
  // needed for the real write.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // An encoding error or empty output leaves the string as it was.
  if (needed <= 0) return;
  const size_t old = m_str.size();
  // One extra byte gives vsnprintf room for its terminating NUL. For "%d" with 42, needed is 2:
  // the string grows by 3, then shrinks back by 1.
  m_str.resize(old + static_cast<size_t>(needed) + 1);
  std::vsnprintf(m_str.data() + old, static_cast<size_t>(needed) + 1, format, args);
  m_str.resize(old + static_cast<size_t>(needed));
}
