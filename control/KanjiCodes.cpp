#include "control/KanjiCodes.h"

#include "control/CCustomizeInfo.h"
#include "platform/base/LeadByte.h"

namespace {

constexpr char kEsc = 0x1B;
constexpr char kSO = 0x0E;
constexpr char kSI = 0x0F;

bool InRange(unsigned char ch, unsigned char low, unsigned char high) { return ch >= low && ch <= high; }
// A character of the code page that JIS X 0208 lacks (the user area, an unassigned code), and a
// byte that the EUC reader would take with the next as one character: written as a mark the reader
// sees, where leaving it out lost it without a trace, and its bytes as they stand would read back
// as another character.
constexpr char kNoJisForm = '?';

// The IBM extensions FA40-FC4B each have a twin elsewhere in the code page, which JIS X 0208's
// rows hold as the code page reads them: their first 28 (small and capital roman numerals, signs)
// by this table, the 360 kanji from FA5C on in the same order as the twins from ED40 on.
constexpr unsigned kIbmFirst = 0xFA40;
constexpr unsigned kIbmKanji = 0xFA5C;
constexpr unsigned kIbmLast = 0xFC4B;
constexpr unsigned kNecKanji = 0xED40;
constexpr unsigned kIbmSignTwins[] = {
    0xEEEF, 0xEEF0, 0xEEF1, 0xEEF2, 0xEEF3, 0xEEF4, 0xEEF5, 0xEEF6, 0xEEF7, 0xEEF8,  // ⅰ-ⅹ
    0x8754, 0x8755, 0x8756, 0x8757, 0x8758, 0x8759, 0x875A, 0x875B, 0x875C, 0x875D,  // Ⅰ-Ⅹ
    0x81CA, 0xEEFA, 0xEEFB, 0xEEFC, 0x878A, 0x8782, 0x8784, 0x81E6,                  // ￢￤＇＂㈱№℡∵
};
constexpr unsigned kTrailsPerLead = 188;  // 0x40-0x7E and 0x80-0xFC

// The place of a double-byte code among all codes in order, counting trail bytes only.
unsigned CodeIndex(unsigned code) {
  const unsigned trail = code & 0xFF;
  return (code >> 8) * kTrailsPerLead + trail - 0x40 - (trail > 0x7F ? 1 : 0);
}
unsigned CodeAt(unsigned index) {
  const unsigned trail = index % kTrailsPerLead;
  return (index / kTrailsPerLead) << 8 | (trail + 0x40 + (trail >= 0x3F ? 1 : 0));
}

// The twin of an IBM extension, the code itself otherwise.
unsigned WithoutIbmExtension(unsigned code) {
  if (code < kIbmFirst || code > kIbmLast) return code;
  if (code < kIbmKanji) return kIbmSignTwins[CodeIndex(code) - CodeIndex(kIbmFirst)];
  return CodeAt(CodeIndex(kNecKanji) + CodeIndex(code) - CodeIndex(kIbmKanji));
}

// Whether the EUC reader (EUCtoSJIS) takes the two bytes as one character.
bool EucReadsAsPair(unsigned char first, unsigned char second) {
  return (first == 0x8E && InRange(second, 0xA1, 0xDF)) || (InRange(first, 0xA1, 0xFE) && InRange(second, 0xA1, 0xFE));
}

// Whether the two bytes at i make a JIS X 0208 pair; a byte outside 0x21-0x7E (a tab in kanji
// mode) is never taken as half of one, and stays itself.
bool IsJisPair(std::string_view in, size_t i) {
  return i + 1 < in.size() && InRange(static_cast<unsigned char>(in[i]), 0x21, 0x7E) &&
         InRange(static_cast<unsigned char>(in[i + 1]), 0x21, 0x7E);
}

void PutCode(std::string& out, unsigned code) {
  if (code == 0) return;  // a character without a mapping is dropped
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

// The escape-sequence and shift state of a JIS decoder.
struct JisState {
  bool kanji = false;
  bool kana = false;

  // Consumes an escape sequence or SO/SI at in[i]; returns the bytes used, 0 when none. `sawKanji`
  // is set when the sequence switches to kanji.
  size_t Consume(std::string_view in, size_t i, bool* sawKanji = nullptr) {
    const char ch = in[i];
    if (ch == kSO) {
      kana = true;
      return 1;
    }
    if (ch == kSI) {
      kana = false;
      return 1;
    }
    if (ch != kEsc || i + 1 >= in.size()) return 0;
    if (in[i + 1] == '$') {
      if (i + 2 < in.size() && (in[i + 2] == 'B' || in[i + 2] == '@')) {
        kanji = true;
        if (sawKanji) *sawKanji = true;
      }
      return i + 2 < in.size() ? 3 : 2;  // another final byte is swallowed
    }
    if (in[i + 1] == '(') {
      if (i + 2 < in.size()) {
        const char final = in[i + 2];
        if (final == 'B' || final == 'J' || final == 'H') {
          kanji = kana = false;
        } else if (final == 'I') {
          kana = true;
          kanji = false;
        }
      }
      return i + 2 < in.size() ? 3 : 2;
    }
    return 0;
  }
};

}  // namespace

unsigned JisToSjisCode(unsigned char c1, unsigned char c2) {
  if (!InRange(c1, 0x21, 0x7E) || !InRange(c2, 0x21, 0x7E)) return 0;
  const unsigned s1 = ((c1 + 1u) >> 1) + (c1 <= 0x5E ? 0x70u : 0xB0u);
  const unsigned s2 = c2 + ((c1 & 1) ? (c2 >= 0x60 ? 0x20u : 0x1Fu) : 0x7Eu);
  return (s1 << 8) | s2;
}

unsigned SjisToJisCode(unsigned char s1, unsigned char s2) {
  if (!IsLeadByte(s1) || !IsTrailByte(s2)) return 0;
  const unsigned code = WithoutIbmExtension(static_cast<unsigned>(s1) << 8 | s2);
  s1 = static_cast<unsigned char>(code >> 8);
  s2 = static_cast<unsigned char>(code & 0xFF);
  const bool low = s2 < 0x9F;
  const unsigned rowBase = s1 < 0xA0 ? 0x70u : 0xB0u;
  const unsigned c1 = ((s1 - rowBase) << 1) - (low ? 1u : 0u);
  const unsigned c2 = low ? s2 - (s2 > 0x7F ? 0x20u : 0x1Fu) : s2 - 0x7Eu;
  if (c1 < 0x21 || c1 > 0x7E || c2 < 0x21 || c2 > 0x7E) return 0;
  return (c1 << 8) | c2;
}

std::string JIStoSJIS(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  JisState state;
  for (size_t i = 0; i < in.size();) {
    if (const size_t used = state.Consume(in, i)) {
      i += used;
      continue;
    }
    const auto ch = static_cast<unsigned char>(in[i]);
    if (state.kanji && IsJisPair(in, i)) {
      PutCode(out, JisToSjisCode(ch, static_cast<unsigned char>(in[i + 1])));
      i += 2;
    } else if (state.kana) {
      out += static_cast<char>(ch | 0x80);
      ++i;
    } else {
      out += static_cast<char>(ch);
      ++i;
    }
  }
  return out;
}

std::string EUCtoSJIS(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    const auto ch = static_cast<unsigned char>(in[i]);
    // A byte that cannot be the second of a character (a tab, a line end) is never taken as one:
    // it stays itself, and so does the byte before it, as the writer copied it.
    const auto next = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
    if (ch == 0x8E && InRange(next, 0xA1, 0xDF)) {
      out += static_cast<char>(next);
      i += 2;
    } else if (InRange(ch, 0xA1, 0xFE) && InRange(next, 0xA1, 0xFE)) {
      PutCode(out, JisToSjisCode(ch & 0x7F, next & 0x7F));
      i += 2;
    } else {
      out += static_cast<char>(ch);
      ++i;
    }
  }
  return out;
}

bool AutoToSJIS(std::string& out, std::string_view in, int& code) {
  out.clear();
  out.reserve(in.size());
  if (code == 0) {
    out.assign(in);
    return false;
  }
  bool restart = false;
  JisState state;
  for (size_t i = 0; i < in.size();) {
    bool sawKanji = false;
    if (const size_t used = state.Consume(in, i, &sawKanji)) {
      if (sawKanji) {
        if (code == 4) restart = true;
        code = 1;
      }
      i += used;
      continue;
    }
    const auto ch = static_cast<unsigned char>(in[i]);
    const auto next = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
    if (state.kanji && IsJisPair(in, i)) {
      PutCode(out, JisToSjisCode(ch, next));
      i += 2;
      continue;
    }
    if (state.kana) {
      out += static_cast<char>(ch | 0x80);
      ++i;
      continue;
    }
    if (code == 3 || code == 4) {
      if (IsLeadByte(ch) && ch != 0x8E && InRange(next, 0xA1, 0xFE) && JisToSjisCode(ch & 0x7F, next & 0x7F)) {
        PutCode(out, JisToSjisCode(ch & 0x7F, next & 0x7F));
        code = 4;
        i += 2;
        continue;
      }
      if (ch == 0x8E && InRange(next, 0xA1, 0xDF)) {
        out += static_cast<char>(next);
        code = 4;
        i += 2;
        continue;
      }
      if (SjisCharLength(in, i) == 2) {
        if (code == 4) restart = true;
        code = 0;
        out += static_cast<char>(ch);
        out += static_cast<char>(next);
        i += 2;
        continue;
      }
      if (InRange(ch, 0xA1, 0xFE) && InRange(next, 0xA1, 0xFE)) {
        PutCode(out, JisToSjisCode(ch & 0x7F, next & 0x7F));
        code = 4;
        i += 2;
        continue;
      }
    }
    out += static_cast<char>(ch);
    ++i;
  }
  return restart;
}

std::string SJIStoJIS(const CCustomizeInfo& settings, std::string_view in) {
  std::string out;
  out.reserve(in.size() * 2 + 16);
  bool kanji = false;
  bool kana = false;
  const bool sevenBit = settings.SevenBitKanji != 0;
  for (size_t i = 0; i < in.size();) {
    const auto ch = static_cast<unsigned char>(in[i]);
    if (sevenBit && InRange(ch, 0xA1, 0xDF)) {
      if (kanji) {
        out += kEsc;
        out += '(';
        out += settings.KanjiOutChar;
        kanji = false;
      }
      if (!kana) {
        out += kSO;
        kana = true;
      }
      out += static_cast<char>(ch & 0x7F);
      ++i;
      continue;
    }
    if (kana) {
      out += kSI;
      kana = false;
    }
    const bool pair = SjisStrictCharLength(in, i) == 2;
    const unsigned jis = pair ? SjisToJisCode(ch, static_cast<unsigned char>(in[i + 1])) : 0;
    if (jis != 0) {
      i += 2;
      if (!kanji) {
        out += kEsc;
        out += '$';
        out += settings.KanjiInChar;
        kanji = true;
      }
      out += static_cast<char>(jis >> 8);
      out += static_cast<char>(jis & 0xFF);
      continue;
    }
    if (kanji) {
      out += kEsc;
      out += '(';
      out += settings.KanjiOutChar;
      kanji = false;
    }
    if (pair) {
      out += kNoJisForm;
      i += 2;
      continue;
    }
    // Seven bits hold no other byte of 0x80 up: one that is no character (a stray lead byte, 0x80,
    // 0xFD) becomes '?', never the character its low bits would make.
    out += static_cast<char>(sevenBit && ch >= 0x80 ? '?' : ch);
    ++i;
  }
  if (kanji) {
    out += kEsc;
    out += '(';
    out += settings.KanjiOutChar;
  }
  if (kana) out += kSI;
  return out;
}

std::string SJIStoEUC(std::string_view in) {
  std::string out;
  out.reserve(in.size() * 2);
  // A byte copied as it is may be read with the first byte of what follows as one character: it
  // then becomes the mark, and the character after it stays.
  bool copied = false;
  const auto put = [&](unsigned char first) {
    if (copied && EucReadsAsPair(static_cast<unsigned char>(out.back()), first)) out.back() = kNoJisForm;
    out += static_cast<char>(first);
  };
  for (size_t i = 0; i < in.size();) {
    const auto ch = static_cast<unsigned char>(in[i]);
    if (InRange(ch, 0xA1, 0xDF)) {
      put(0x8E);
      out += static_cast<char>(ch);
      copied = false;
      ++i;
    } else if (SjisStrictCharLength(in, i) == 2) {
      const unsigned jis = SjisToJisCode(ch, static_cast<unsigned char>(in[i + 1]));
      if (jis) {
        put(static_cast<unsigned char>((jis >> 8) | 0x80));
        out += static_cast<char>((jis & 0xFF) | 0x80);
      } else {
        put(kNoJisForm);
      }
      copied = false;
      i += 2;
    } else {
      put(ch);
      copied = true;
      ++i;
    }
  }
  return out;
}
