/*
 * Shift JIS helpers that walk a text from its start, a character at a time, because a trail byte
 * cannot be told from a lead or single byte except by scanning from the start. The position
 * queries turn a byte offset into the character that holds it. The converters read each character,
 * map it through the CharFolding functions and append the result. The class functions cut a text
 * into runs whose characters share one ClassOf class.
 */
#include "foundation/JapaneseText.h"

#include <cstring>

#include "foundation/CharFolding.h"
#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"

namespace {

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Byte offset of the character that contains offset (scanning from the start).
int CharStartAt(const char* text, int offset) {
  // Returns the last character start not past offset. Example: in "aXY" with X a lead byte, offset
  // 2 gives 1. An offset at or past the end gives the length.
  int pos = 0;
  while (text[pos]) {
    const int next = pos + SjisCharLength(text + pos);
    if (next > offset) break;
    pos = next;
  }
  return pos;
}

bool CharInSet(SjisChar ch, const char* set) {
  for (const char* p = set; *p;) {
    int len = 0;
    // Each member of the set is read as a whole character, so the comparison is between full
    // character values.
    if (ReadSjisChar(p, &len) == ch) return true;
    p += len;
  }
  return false;
}

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsAsciiDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsAsciiPunct(unsigned char b) { return b > 0x20 && b < 0x7F && !IsAsciiLetter(b) && !IsAsciiDigit(b); }

}  // namespace

int IsLeadByteAt(const char* text, int offset) {
  if (offset < 0 || offset >= Length(text)) return -1;
  // Stepping by character lengths, pos lands on offset when a character starts there, or passes it
  // when offset is a trail byte.
  int pos = 0;
  while (pos < offset) pos += SjisCharLength(text + pos);
  // A lead byte is one whether or not a trail byte follows it.
  return (pos == offset && IsLeadByte(text[pos])) ? 1 : 0;
}

int CharInSetAt(const char* text, int offset, const char* set) {
  // An offset inside a two-byte character is not a character start and gives 0.
  if (offset < 0 || offset >= Length(text) || CharStartAt(text, offset) != offset) return 0;
  int len = 0;
  const SjisChar ch = ReadSjisChar(text + offset, &len);
  return CharInSet(ch, set) ? len : 0;
}

int CharInSetBefore(const char* text, int offset, const char* set) {
  if (offset <= 0 || offset > Length(text)) return 0;
  // The character that holds the byte before offset must also end exactly at offset. One that
  // straddles offset gives 0.
  const int start = CharStartAt(text, offset - 1);
  int len = 0;
  const SjisChar ch = ReadSjisChar(text + start, &len);
  return (start + len == offset && CharInSet(ch, set)) ? len : 0;
}

CString GetLastChar(const char* text) {
  const int length = Length(text);
  if (length == 0) return CString();
  // Example: in "aXY" with X a lead byte, the last byte lies in the character starting at 1, so
  // the two bytes XY are returned.
  const int start = CharStartAt(text, length - 1);
  return CString(text + start, length - start);
}

int CountLettersBefore(std::string_view text, int offset) {
  if (offset < 0 || static_cast<size_t>(offset) >= text.size()) return 0;
  // A letter is never a lead byte: the one at offset stands alone when a character starts there.
  if (!IsAsciiLetter(static_cast<unsigned char>(text[static_cast<size_t>(offset)]))) return 0;
  // Character starts up to offset, so that a trail byte that looks like a letter never counts.
  int count = 0;
  size_t pos = 0;
  while (pos < static_cast<size_t>(offset)) {
    const size_t len = SjisCharLength(text, pos);
    // A two-byte character or a non-letter resets the run, so only the letters directly before
    // offset count. Example: "x1ab" at offset 3 gives 1.
    count = len == 1 && IsAsciiLetter(static_cast<unsigned char>(text[pos])) ? count + 1 : 0;
    pos += len;
  }
  // When offset is a trail byte, pos steps past it and the result is 0.
  return pos == static_cast<size_t>(offset) ? count : 0;
}

int ToFullWidth(const char* text, CString& out) {
  out.Empty();
  int converted = 0;
  for (const char* p = text; *p;) {
    int len = 0;
    const SjisChar ch = ReadSjisChar(p, &len);
    // When CombineVoiced makes a half-width kana and the mark after it into one full-width kana,
    // both bytes count as one conversion.
    if (len == 1 && IsHalfWidthKana(ch) && p[1]) {
      int markLen = 0;
      const SjisChar voiced = CombineVoiced(ch, ReadSjisChar(p + 1, &markLen));
      if (voiced) {
        AppendSjisChar(out, voiced);
        ++converted;
        p += 2;
        continue;
      }
    }
    // Only single-byte characters are mapped. A two-byte character is copied as it is.
    const SjisChar full = len == 1 ? FullWidthOf(ch) : ch;
    if (full != ch) ++converted;
    AppendSjisChar(out, full);
    p += len;
  }
  return converted;
}

int ToHalfWidthKana(const char* text, CString& out) {
  out.Empty();
  int converted = 0;
  for (const char* p = text; *p;) {
    int len = 0;
    const SjisChar ch = ReadSjisChar(p, &len);
    p += len;
    SjisChar base = 0;
    SjisChar mark = 0;
    // A voiced kana that splits into base and mark is appended as two characters, and this path
    // does not increase converted.
    if (len == 2 && SplitVoiced(ch, &base, &mark)) {
      AppendSjisChar(out, base);
      AppendSjisChar(out, mark);
      continue;
    }
    const SjisChar half = len == 2 ? HalfWidthOf(ch) : ch;
    if (half != ch) ++converted;
    AppendSjisChar(out, half);
  }
  return converted;
}

CString HalfWidthText(const char* text) {
  CString out;
  ToHalfWidthKana(text, out);
  return out;
}

int KatakanaToHiragana(const char* text, CString& out) {
  out.Empty();
  int converted = 0;
  for (const char* p = text; *p;) {
    int len = 0;
    const SjisChar ch = ReadSjisChar(p, &len);
    // Only two-byte characters are mapped to hiragana.
    const SjisChar hira = len == 2 ? HiraganaOf(ch) : ch;
    if (hira != ch) ++converted;
    AppendSjisChar(out, hira);
    p += len;
  }
  return converted;
}

CString AnsiToUtf8(const char* text) { return CString(CP932ToUTF8(text)); }

namespace {

enum class CharClass {
  Punct, Letter, Digit, HalfKana, FullSymbol, Katakana, Hiragana, FullLetter, FullDigit, Other
};

CharClass ClassOf(SjisChar ch, int len) {
  if (len == 1) {
    if (IsAsciiPunct(static_cast<unsigned char>(ch))) return CharClass::Punct;
    if (IsAsciiLetter(static_cast<unsigned char>(ch))) return CharClass::Letter;
    if (IsAsciiDigit(static_cast<unsigned char>(ch))) return CharClass::Digit;
    if (IsHalfWidthKana(ch)) return CharClass::HalfKana;
    return CharClass::Other;
  }
  // The prolonged sound mark belongs with the katakana it lengthens.
  if (ch == 0x815B) return CharClass::Katakana;
  // Apart from the mark handled above, the whole row with lead byte 0x81 counts as FullSymbol.
  if (ch >= 0x8140 && ch <= 0x81FC) return CharClass::FullSymbol;
  if (IsFullKatakana(ch)) return CharClass::Katakana;
  if (IsHiragana(ch)) return CharClass::Hiragana;
  const SjisChar half = HalfWidthOf(ch);
  // A two-byte character is classed as a full-width letter, digit or symbol only when its
  // half-width form is a single byte. Otherwise it falls to Other.
  if (half < 0x100) {
    const auto b = static_cast<unsigned char>(half);
    if (IsAsciiPunct(b)) return CharClass::FullSymbol;
    if (IsAsciiLetter(b)) return CharClass::FullLetter;
    if (IsAsciiDigit(b)) return CharClass::FullDigit;
  }
  return CharClass::Other;
}

}  // namespace

CString GetFirstCharClassRun(const char* text) {
  if (!*text) return CString();
  // The length is known only once the character has been read: never in the same call's arguments.
  int len = 0;
  const SjisChar head = ReadSjisChar(text, &len);
  const CharClass first = ClassOf(head, len);
  // Example: "ab12" gives "ab", because the run stops at "1", which is a Digit.
  int end = len;
  while (text[end]) {
    int next = 0;
    const SjisChar ch = ReadSjisChar(text + end, &next);
    if (ClassOf(ch, next) != first) break;
    end += next;
  }
  return CString(text, end);
}

CString ReplaceWholeRuns(const char* text, const char* search, const char* replacement) {
  CString out;
  for (const char* p = text; *p;) {
    const CString run = GetFirstCharClassRun(p);
    // Runs are compared whole, so a search of "ab" does not replace part of "abc". Each run holds
    // at least one character, so p always advances.
    out += (run == search) ? CString(replacement) : run;
    p += run.GetLength();
  }
  return out;
}
