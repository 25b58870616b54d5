/*
 * Formats the native file's numbers, times and titles into a string buffer without printf, and
 * reads number fields back. Zero-padded digits are written by hand, and to_chars takes over when a
 * value outgrows its width. Titles lose their line breaks and field marks, so that a line and its
 * fields stay whole. ReadDecimal reads a field of plain digits directly and hands anything else to
 * strtol.
 */
#include "model/KvnDiskText.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "model/OutlineMarks.h"

namespace {

bool IsLineOrFieldMark(unsigned char c) { return OutlineMarks::IsMark(static_cast<char>(c)) || c == '\r' || c == '\n'; }

// Writes the number at p as "%0<width>u" does (width at most 9) and returns the end.
char* PutZeroPadded(char* p, unsigned value, int width) {
  // limit is 10 to the power width, which stays within unsigned for a width of at most 9: with
  // width 2 the limit is 100, so 7 is written "07" while 123 goes to to_chars as "123".
  unsigned limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  if (value >= limit) return std::to_chars(p, p + 10, value).ptr;
  // Digits fill from the right: with value 7 and width 2, p[1] is '7' and p[0] is '0'.
  for (int i = width - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return p + width;
}

char* PutDateDigits(char* p, const SYSTEMTIME& t) {
  p = PutZeroPadded(p, t.wYear, 4);
  for (const WORD part : {t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}) p = PutZeroPadded(p, part, 2);
  return p;
}

}  // namespace

void AppendDecimal(std::string& out, long long value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendHex6(std::string& out, int value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Only the low 24 bits count, so -1 is written "FFFFFF".
  const unsigned bits = static_cast<unsigned>(value) & 0xFFFFFFu;
  char digits[6];
  for (int i = 5, shift = 0; i >= 0; --i, shift += 4) digits[i] = kHex[(bits >> shift) & 0xF];
  out.append(digits, sizeof digits);
}

void AppendTimeDigits(std::string& out, const COleDateTime& time) {
  SYSTEMTIME t{};
  // A time that is not valid, or that cannot be converted, still fills the field's fourteen
  // places.
  if (time.GetStatus() != COleDateTime::valid || !time.GetAsSystemTime(t)) {
    out.append(14, '0');
    return;
  }
  char digits[64];
  out.append(digits, PutDateDigits(digits, t));
}

void AppendSystemTimeDigits(std::string& out, const SYSTEMTIME& time) {
  char digits[64];
  // The milliseconds follow the fourteen date digits, three wide: 5 ms is written "005".
  out.append(digits, PutZeroPadded(PutDateDigits(digits, time), time.wMilliseconds, 3));
}

bool HasLineOrFieldMarks(std::string_view text) {
  // Nearly every title is clean: one branch-free pass decides.
  bool marked = false;
  for (const char c : text) marked |= IsLineOrFieldMark(static_cast<unsigned char>(c));
  return marked;
}

void AppendWithoutMarks(std::string& out, std::string_view text) {
  if (!HasLineOrFieldMarks(text)) {
    out += text;
    return;
  }
  // run is the first byte not yet copied; each mark ends a run and is skipped, so "a\nb" becomes
  // "ab".
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLineOrFieldMark(static_cast<unsigned char>(text[i]))) continue;
    out.append(text, run, i - run);
    run = i + 1;
  }
  out.append(text, run);
}

int ReadDecimal(std::string_view field) {
  // Up to eighteen digits cannot overflow a long, so the fast path agrees with strtol's result.
  if (!field.empty() && field.size() <= 18) {
    long long value = 0;
    size_t i = 0;
    // A field such as "12" returns 12 here; a sign or a blank stops the loop early and leaves the
    // field to strtol.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
    if (i == field.size()) return static_cast<int>(value);
  }
  char digits[32];
  // A field shorter than the stack buffer gets a NUL-terminated copy there, and a longer one gets
  // a heap string.
  if (field.size() < sizeof digits) {
    field.copy(digits, field.size());
    digits[field.size()] = '\0';
    return static_cast<int>(std::strtol(digits, nullptr, 10));
  }
  return static_cast<int>(std::strtol(std::string(field).c_str(), nullptr, 10));
}
