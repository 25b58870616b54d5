/*
 * Formats the heading number of an outline item from its level's style and moves the style table
 * between its stored forms. Format chooses by the style's kind: plain, full-width or padded
 * decimal, the roman-like glyphs, letters, circled digits, kanji and kana that cycle, every
 * level's counter joined by the separator, or a custom string, with Mae before and Ato after. Load
 * and Save reach the settings file or a named ini file through WithIniFile, under the table's
 * section, with kDefaults for keys that are missing. ParseLine and GetLinesText read and write a
 * document's "ShoStr..." header lines; only a parsed count line sets the stored-in-document flag
 * that GetLinesText needs.
 */
#include "model/CShoStrArray.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/CPelkoInifile.h"
#include "foundation/CTextFile.h"
#include "foundation/JapaneseText.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/KvnFile.h"
#include "platform/framework/CWinApp.h"
#include "model/StoredForms.h"

namespace {

// Gives one level its Mae, No and Ato when Load finds none stored.
struct DefaultStyle {
  const char* mae;
  int no;
  const char* ato;
};

// Styles of the first ten levels when a stored form lacks their keys.
constexpr DefaultStyle kDefaults[] = {
    {"", 2, "."}, {"", 0, "."}, {"", 3, "."}, {"(", 0, ")"}, {"", 1, "."},
    {"(", 4, ")"}, {"(", 5, ")"}, {"", 0, "."}, {"", 1, "."}, {"", 2, "."},
};
constexpr int kDefaultCount = 10;
// Ties the table of defaults to the stored count's default and its maximum to the size of the
// table, so the build fails if either one changes alone.
static_assert(Settings::ShoStr::MenuNo.def == kDefaultCount);
static_assert(Settings::ShoStr::MenuNo.max == CShoStrArray::MaxStyles);

// A level past the ten defaults gets kind 7 with no text around it, so level 12 yields {"", 7,
// ""}.
DefaultStyle DefaultFor(int level) {
  if (level >= 0 && level < kDefaultCount) return kDefaults[level];
  return {"", 7, ""};
}

// Runs use on the settings file (a null path) or on the ini file at path.
template <typename Use>
auto WithIniFile(const char* path, Use use) {
  // Both branches must return the same type, since auto takes it from the first return; Load
  // returns an int and Save a BOOL through here.
  if (path == nullptr) return use(ApplicationSettings());
  CPelkoInifile ini(path);
  return use(ini);
}

CString Quoted(const CString& text) { return "\"" + text + "\""; }

// Indexed by kind 0 to 11; kind 12 has no entry and GetKindName builds its name.
const char* const kKindNames[] = {
    "数字（1,2,3・・）",
    "全角数字（１,２,３・・）",
    "ローマ数字（Ⅰ,II,III・・）",
    "英大文字（A,B,C・・）",
    "英小文字（a,b,b・・）",
    "丸付き数字（①,②,③・・）",
    "漢数字（一,二,三・・）",
    "なし",
    "半角カナ（ｱ,ｲ,ｳ・・）",
    "全角カナ（ア,イ,ウ・・）",
    "ひらがな（あ,い,う・・）",
    "章番号（1-1,1-2,2-3・・）",
};
constexpr int kCustomKind = 12;

// AppendCell reads these tables as runs of two-byte cells, cell k starting at byte 2*k.
constexpr const char* kRomanDigits = "ⅠⅡⅢⅣⅤⅥⅦⅧⅨ";
constexpr const char* kRomanTen = "Ⅹ";
constexpr const char* kCircled = "①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳";
constexpr const char* kKanji = "一二三四五六七八九十";
// The half-width kana 0xB1 (ｱ) .. 0xDD (ﾝ), in syllabary order.
constexpr int kKanaCount = 45;

// Decimal digits of n, with a leading '-' below zero. Heading numbers are formatted for every row
// the outline shows, so this stays clear of printf and its locale.
struct Digits {
  // Sixteen bytes hold any int with its sign; to_chars writes no NUL, so length is what marks the
  // end.
  char text[16];
  int length;
};

Digits DecimalDigits(int n) {
  Digits d{};
  // The length is how far to_chars got: -42 gives "-42" and 3.
  d.length = static_cast<int>(std::to_chars(d.text, d.text + sizeof d.text, n).ptr - d.text);
  return d;
}

void AppendDecimal(CString& out, int n) {
  const Digits d = DecimalDigits(n);
  out.Append(d.text, d.length);
}

// The full-width forms of the digits and of the minus sign, as two-byte cells.
constexpr const char* kFullDigits = "０１２３４５６７８９";
constexpr const char* kFullMinus = "－";

void AppendFullWidthDecimal(CString& out, int n) {
  const Digits d = DecimalDigits(n);
  for (int p = 0; p < d.length; ++p) {
    // Each digit picks its cell at 2*digit, so -12 becomes three cells: the full minus, the full 1
    // and the full 2.
    out.Append(d.text[p] == '-' ? kFullMinus : kFullDigits + 2 * (d.text[p] - '0'), 2);
  }
}

CString FullWidth(const char* text) {
  CString out;
  ToFullWidth(text, out);
  return out;
}

CString Hiragana(const CString& text) {
  CString out;
  KatakanaToHiragana(text, out);
  return out;
}

// Double-byte tables are stored as runs of two-byte cells.
void AppendCell(CString& out, const char* table, int index) { out.Append(table + 2 * index, 2); }

// Each non-zero digit gives its glyph (a 1 only in the last place) followed by one "Ⅹ" per
// digit to its right: 12 is ⅩⅡ, 20 is ⅡⅩ, 100 is ⅩⅩ.
void AppendRoman(CString& out, int n) {
  if (n < 1) return;
  // 105 traced: p=0 has d=1, not the last place, so it adds no glyph and two "Ⅹ"; p=1 is zero and
  // skipped; p=2 adds Ⅴ, giving ⅩⅩⅤ.
  const Digits digits = DecimalDigits(n);
  const int length = digits.length;
  for (int p = 0; p < length; ++p) {
    const int d = digits.text[p] - '0';
    if (d == 0) continue;
    if (d != 1 || p == length - 1) AppendCell(out, kRomanDigits, d - 1);
    for (int k = 0; k < length - p - 1; ++k) out += kRomanTen;
  }
}

// n right-aligned in two places, then ". ".
void AppendPaddedDecimal(CString& out, int n) {
  const Digits d = DecimalDigits(n);
  // Only a one-character number is padded: 7 gives " 7. ", while 12 and -3 give "12. " and "-3. ".
  if (d.length < 2) out.AppendChar(' ');
  out.Append(d.text, d.length);
  out.Append(". ", 2);
}

// Position of n in an alphabet of `size` letters, starting over after the last one; -1 below 1.
int Cycle(int n, int size) { return n < 1 ? -1 : (n - 1) % size; }

// Integer after position `from` of the key, as atoi reads it.
int IndexAfter(const CString& key, int from) { return std::atoi(key.GetString() + from); }

// Removes every trailing '\r' and '\n', not just one.
CString WithoutLineEnds(const char* value) {
  CString s(value);
  s.TrimRight("\r\n");
  return s;
}

// "a\x01\x01b\x01" yields "a", "" and "b": the empty piece between the two separators stays, and
// the last separator adds none because start then reaches the end; empty text adds nothing.
void SplitAtSeparator(const char* text, std::vector<CString>& out) {
  const CString s(text);
  const int length = s.GetLength();
  int start = 0;
  while (start < length) {
    int end = s.Find(SHO_CUSTOM_SEPARATOR, start);
    if (end < 0) end = length;
    out.push_back(s.Mid(start, end - start));
    start = end + 1;
  }
}

}  // namespace

// --- CShoStr -------------------------------------------------------------------------------------

CString CShoStr::GetCustomText() const {
  // The result splits back into the same list: {"a", ""} gives "a\x01\x01", which SplitAtSeparator
  // turns into "a" and "".
  CString s;
  for (const CString& piece : Custom) {
    s += piece;
    s += SHO_CUSTOM_SEPARATOR;
  }
  return s;
}

void CShoStr::SetCustomText(const char* text) {
  Custom.clear();
  SplitAtSeparator(text, Custom);
}

CString CShoStr::GetCustom(int k) const {
  return k >= 0 && k < GetCustomCount() ? Custom[static_cast<size_t>(k)] : CString();
}

// --- CShoStrArray --------------------------------------------------------------------------------

CShoStrArray::CShoStrArray() : CShoStrArray("ShoStr") {}

// The separator comes from the settings when the table is built, and only the every-level kind
// reads it, between counters.
CShoStrArray::CShoStrArray(const char* section)
    : m_strSection(section), m_strSeparator(ReadSetting(Settings::Text::ShowStr)) {}

CShoStrArray::CShoStrArray(const CShoStrArray& other) { *this = other; }

CShoStrArray& CShoStrArray::operator=(const CShoStrArray& other) {
  if (this == &other) return *this;
  m_nCount = other.m_nCount;
  m_strSection = other.m_strSection;
  m_strSeparator = other.m_strSeparator;
  // Only entries below the count are copied; this table's entries at or past it stay as they were,
  // and FormatNumber still reads them.
  for (int i = 0; i < m_nCount; ++i) m_styles[i] = other.m_styles[i];
  return *this;
}

bool CShoStrArray::operator==(const CShoStrArray& other) const {
  // As with copying, entries past the count are not compared.
  return m_nCount == other.m_nCount && m_strSection == other.m_strSection && m_strSeparator == other.m_strSeparator &&
         m_bSaveInDocument == other.m_bSaveInDocument &&
         std::equal(m_styles, m_styles + m_nCount, other.m_styles);
}

CString CShoStrArray::FormatNumber(int level, const int* counters) const {
  // A level past the styles in use still has its kept entry (loaded with the table, or left by a
  // shorter table read later): only a level beyond the table itself has no number.
  if (counters == nullptr || !IsIndex(level)) return CString();
  // Only the counter of this level is passed as n; the every-level kind reads the others from
  // counters.
  return Format(level, counters[level], counters);
}

CString CShoStrArray::FormatCounter(int level, int counter) const {
  // The every-level kind needs the counters above it too, so with one counter it gives empty text
  // and callers use FormatNumber.
  if (!IsIndex(level) || ShowsEveryLevel(level)) return CString();
  return Format(level, counter, nullptr);
}

// Callers have checked level against the table; counters may be null only when the style is not
// the every-level kind.
CString CShoStrArray::Format(int level, int n, const int* counters) const {
  const CShoStr& style = m_styles[level];
  CString text(style.Mae);
  switch (style.No) {
    case 0:
      AppendDecimal(text, n);
      break;
    case 1:
      AppendFullWidthDecimal(text, n);
      break;
    case 2:
      AppendRoman(text, n);
      break;
    case 3:
    case 4:
      // Letters wrap after 26: 27 with kind 3 gives 'A', while 0 or less adds no letter and leaves
      // Mae followed by Ato.
      if (const int k = Cycle(n, 26); k >= 0) text.AppendChar(static_cast<char>((style.No == 3 ? 'A' : 'a') + k));
      break;
    case 5:
      if (const int k = Cycle(n, 20); k >= 0) AppendCell(text, kCircled, k);
      break;
    case 6:
      if (const int k = Cycle(n, 10); k >= 0) AppendCell(text, kKanji, k);
      break;
    case 7:
      break;
    case 8:
      // One byte from 0xB1 up; with 45 kana, 46 wraps back to 0xB1.
      if (const int k = Cycle(n, kKanaCount); k >= 0) text.AppendChar(static_cast<char>(0xB1 + k));
      break;
    case 9:
    case 10:
      if (const int k = Cycle(n, kKanaCount); k >= 0) {
        // A one-byte string with its NUL, widened to the full-width kana, and for kind 10 changed
        // to hiragana as well.
        const char half[2] = {static_cast<char>(0xB1 + k), '\0'};
        text += style.No == 9 ? FullWidth(half) : Hiragana(FullWidth(half));
      }
      break;
    case kEveryLevelKind:
      // Counters {1, 2, 3} at level 2 with separator "-" give "1-2-3".
      for (int j = 0; j <= level; ++j) {
        if (j > 0) text += m_strSeparator;
        AppendDecimal(text, counters[j]);
      }
      break;
    case kCustomKind: {
      const int m = style.GetCustomCount();
      // Past the end of the list the last string repeats: with three strings, n=5 takes index 2;
      // no strings or n below 1 adds nothing.
      if (m > 0 && n >= 1) text += style.GetCustom(n - 1 >= m ? m - 1 : n - 1);
      break;
    }
    default:
      // Every kind outside 0 to 12, negatives included, ends up here.
      AppendPaddedDecimal(text, n);
      break;
  }
  text += style.Ato;
  return text;
}

CString CShoStrArray::GetKindName(int i) const {
  const CShoStr& style = GetAt(i);
  // Kinds 0 to 11 name themselves from the table; any kind other than 12 outside it has no name.
  if (style.No >= 0 && style.No < kCustomKind) return kKindNames[style.No];
  if (style.No != kCustomKind) return CString();
  CString name("カスタム（");
  // Lists at most the first three strings, each followed by a comma.
  for (int k = 0; k < style.GetCustomCount() && k < 3; ++k) name += style.GetCustom(k) + ",";
  return name + "・・)";
}

void CShoStrArray::Add(const char* mae, int kind, const char* ato, const char* customText) {
  // A full table drops the new style without telling the caller.
  if (m_nCount >= MaxStyles) return;
  CShoStr& style = m_styles[m_nCount];
  style.Mae = mae;
  style.No = kind;
  style.Ato = ato;
  if (kind == kCustomKind) style.SetCustomText(customText);
  ++m_nCount;
}

void CShoStrArray::RemoveAt(int i) {
  if (m_nCount <= 0 || i < 0 || i >= m_nCount) return;
  // Later entries move down one place; the slot at the old count keeps a copy of the entry that
  // was last.
  for (int k = i; k + 1 < m_nCount; ++k) m_styles[k] = m_styles[k + 1];
  --m_nCount;
}

void CShoStrArray::Swap(int i, int j) {
  // Checked against the table's size rather than the count, so entries past the count can be
  // swapped in too.
  if (!IsIndex(i) || !IsIndex(j)) return;
  std::swap(m_styles[i], m_styles[j]);
}

void CShoStrArray::ParseLine(const char* key, const char* value) {
  const CString k(key);
  // Find matches the name anywhere in the key; the count is clamped to 0 to MaxStyles (-5 gives 0,
  // 999 gives 200), and reading it marks the table as stored in the document.
  if (k.Find("ShoStrCount") >= 0) {
    const int count = std::atoi(value);
    m_nCount = count < 0 ? 0 : (count > MaxStyles ? MaxStyles : count);
    m_bSaveInDocument = 1;
    return;
  }
  enum Field { kMae, kAto, kNo, kCustom };
  struct Name {
    const char* text;
    Field field;
  };
  // No name contains another, so a key matches at most one; a key matching none is ignored.
  static constexpr Name kNames[] = {{"ShoStrMae", kMae}, {"ShoStrAto", kAto}, {"ShoStrNo", kNo}, {"ShoStrCustom", kCustom}};
  for (const Name& name : kNames) {
    const int at = k.Find(name.text);
    if (at < 0) continue;
    // The digits follow the name, so "ShoStrAto12" sets level 12 whatever the count line says; the
    // count only decides how many levels are used.
    const int i = IndexAfter(k, at + static_cast<int>(std::char_traits<char>::length(name.text)));
    if (!IsIndex(i)) return;  // no such level: the line is dropped
    CShoStr& style = m_styles[i];
    switch (name.field) {
      case kMae: style.Mae = WithoutLineEnds(value); break;
      case kAto: style.Ato = WithoutLineEnds(value); break;
      case kNo: style.No = std::atoi(value); break;
      case kCustom: style.SetCustomText(WithoutLineEnds(value)); break;
    }
    return;
  }
}

CString CShoStrArray::GetLinesText() const {
  CString lines;
  // Without the flag the document stores no styles, and nothing is written.
  if (!m_bSaveInDocument) return lines;
  lines.Format("ShoStrCount=%d\n", m_nCount);
  for (int i = 0; i < m_nCount; ++i) {
    const CShoStr& style = m_styles[i];
    lines.AppendFormat("ShoStrMae%d=%s\n", i, OneLine(style.Mae).GetString());
    lines.AppendFormat("ShoStrAto%d=%s\n", i, OneLine(style.Ato).GetString());
    lines.AppendFormat("ShoStrNo%d=%d\n", i, style.No);
    // The custom line is written only for kind 12, which keeps what ParseLine reads back the same.
    if (style.No == kCustomKind) {
      lines.AppendFormat("ShoStrCustom%d=%s\n", i, OneLine(style.GetCustomText()).GetString());
    }
  }
  return lines;
}

void CShoStrArray::WriteLines(CTextFile& file) const {
  if (m_bSaveInDocument) file.WriteString(GetLinesText());
}

FileResult CShoStrArray::Import(const char* path) {
  // Any other extension is read as an ini file, and Load cannot fail here, so the result is always
  // empty.
  if (!HasExtension(path, ".kvn")) {
    Load(path);
    return {};
  }
  ATREE document;
  FileResult opened = KvnFile::Open(document, path, 0, false);
  if (!opened) {
    opened.messages.emplace_back("ファイルが開けません");
    return opened;
  }
  *this = std::as_const(document).GetShoStr();
  return {};
}

int CShoStrArray::Load(const char* path) {
  const char* section = m_strSection;
  return WithIniFile(path, [&](CPelkoSettings& ini) {
    m_nCount = ReadSetting(InSection(Settings::ShoStr::MenuNo, section), ini);
    for (int i = 0; i < m_nCount; ++i) {
      const DefaultStyle defaults = DefaultFor(i);
      CShoStr& style = m_styles[i];
      style.Mae = ReadSetting(InSection(Settings::ShoStr::Str1, section), i, defaults.mae, ini);
      style.Ato = ReadSetting(InSection(Settings::ShoStr::Str2, section), i, defaults.ato, ini);
      style.No = ReadSetting(InSection(Settings::ShoStr::Sho, section), i, defaults.no, ini);
      CString custom = ReadSetting(InSection(Settings::ShoStr::Custom, section), i, ini);
      // A missing or empty custom key leaves the slot's old list in place.
      if (!custom.IsEmpty()) style.SetCustomText(custom.TrimRight("\r\n"));
      style.Mae.TrimRight("\r\n");
      style.Ato.TrimRight("\r\n");
    }
    return m_nCount;
  });
}

// The quotes keep leading and trailing blanks: the ini reader removes one enclosing pair.
BOOL CShoStrArray::Save(const char* path) const {
  const char* section = m_strSection;
  return WithIniFile(path, [&](CPelkoSettings& ini) {
    BOOL ok = WriteSetting(InSection(Settings::ShoStr::MenuNo, section), m_nCount, ini);
    // The loop stops at the first failed write, and Save returns false.
    for (int i = 0; i < m_nCount && ok; ++i) {
      const CShoStr& style = m_styles[i];
      ok = WriteSetting(InSection(Settings::ShoStr::Str1, section), i, Quoted(style.Mae), ini) &&
           WriteSetting(InSection(Settings::ShoStr::Str2, section), i, Quoted(style.Ato), ini) &&
           WriteSetting(InSection(Settings::ShoStr::Sho, section), i, style.No, ini) &&
           (style.No != kCustomKind ||
            WriteSetting(InSection(Settings::ShoStr::Custom, section), i, Quoted(style.GetCustomText()), ini));
    }
    return ok;
  });
}
