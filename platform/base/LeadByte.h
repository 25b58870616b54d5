#pragma once
// The bytes of code page 932 (Shift JIS) and the step over one character. Lead bytes are 0x81-0x9F
// and 0xE0-0xFC, trail bytes 0x40-0x7E and 0x80-0xFC. Two rules step over a character, and both
// stand:
// - the program's (SjisCharLength): a lead byte takes the byte after it, whatever that is, so that
//   the program's searches, cuts and string operations agree on their offsets;
// - the strict one (SjisStrictCharLength): a lead byte takes the byte after it only when that can
//   be a trail byte, else it is a character of its own. The editing control reads its text so, and
//   so do every writer that escapes text for another reader and every conversion out of the code
//   page: no reader takes a quote, a blank or '<' after a stray lead byte for part of a character.
// Each rule reads a text three ways: a view, a pointer with a length, and a text that a NUL ends
// (where the NUL is no trail byte and never taken). The lead bytes are a table at hand, for the
// scans that ask for every byte of a whole text.
#include <array>
#include <cstddef>
#include <string_view>

namespace lead_byte_detail {
constexpr std::array<bool, 256> MakeTable() {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<size_t>(b)] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return table;
}
inline constexpr std::array<bool, 256> kTable = MakeTable();
}  // namespace lead_byte_detail

inline bool IsLeadByte(unsigned char ch) { return lead_byte_detail::kTable[ch]; }
inline bool IsLeadByte(char ch) { return IsLeadByte(static_cast<unsigned char>(ch)); }
inline bool IsTrailByte(unsigned char ch) { return ch >= 0x40 && ch <= 0xFC && ch != 0x7F; }
inline bool IsTrailByte(char ch) { return IsTrailByte(static_cast<unsigned char>(ch)); }

// The program's rule: bytes of the character at pos (below the text's length), two for a lead byte
// with a byte after it in the text, else one; a lead byte at the text's end stands alone.
inline size_t SjisCharLength(std::string_view text, size_t pos) {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}
inline int SjisCharLength(const char* text, int offset, int length) {
  return IsLeadByte(text[offset]) && offset + 1 < length ? 2 : 1;
}
inline int SjisCharLength(const char* p) { return IsLeadByte(p[0]) && p[1] != '\0' ? 2 : 1; }

// The strict rule: bytes of the character at pos (below the text's length), two for a lead byte
// with a trail byte after it in the text, else one.
inline size_t SjisStrictCharLength(std::string_view text, size_t pos) {
  return pos + 1 < text.size() && IsLeadByte(text[pos]) && IsTrailByte(text[pos + 1]) ? 2 : 1;
}
inline int SjisStrictCharLength(const char* text, int offset, int length) {
  return offset + 1 < length && IsLeadByte(text[offset]) && IsTrailByte(text[offset + 1]) ? 2 : 1;
}
inline int SjisStrictCharLength(const char* p) { return IsLeadByte(p[0]) && IsTrailByte(p[1]) ? 2 : 1; }

// Under the program's rule, whether at (below the text's length) starts a character, given a
// character start from at or before it: a byte outside the lead range always ends a character, so
// the lead bytes that run up to at pair up, and at starts one when their number is even. Costs the
// run, not the distance.
inline bool StartsSjisChar(std::string_view text, size_t from, size_t at) {
  size_t leads = 0;
  while (at > from + leads && IsLeadByte(text[at - 1 - leads])) ++leads;
  return leads % 2 == 0;
}
