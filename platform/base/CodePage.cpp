#include "platform/base/CodePage.h"

#include <iconv.h>
#include <wx/string.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/base/LeadByte.h"
#include "platform/base/MadeBeforeFork.h"
#include "platform/base/Utf8Append.h"

namespace {

enum class Enc { SJIS, UTF8, UTF16 };

const char* IconvName(Enc e) {
  switch (e) {
    case Enc::SJIS: return "CP932";
    case Enc::UTF8: return "UTF-8";
    case Enc::UTF16: return "UTF-16LE";
  }
  return "CP932";
}

Enc FromCodePage(unsigned int cp) { return cp == CP_UTF8 ? Enc::UTF8 : Enc::SJIS; }

// One converter per direction, opened on first use and kept (opening is costly).
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& entry : m_open) {
      if (entry.second != kFailed) iconv_close(entry.second);
    }
  }
  iconv_t Get(Enc from, Enc to) {
    auto it = m_open.find({from, to});
    if (it != m_open.end()) {
      if (it->second != kFailed) iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // initial shift state
      return it->second;
    }
    iconv_t cd = iconv_open(IconvName(to), IconvName(from));
    m_open.emplace(std::make_pair(from, to), cd);
    return cd;
  }
  static inline const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

 private:
  std::map<std::pair<Enc, Enc>, iconv_t> m_open;
};

iconv_t Converter(Enc from, Enc to) {
  thread_local ConverterCache cache;
  return cache.Get(from, to);
}

// How many bytes from pos begin a well-formed UTF-8 character soundly (up to its whole length),
// and the length its first byte announces (0 for a byte that begins none).
struct Utf8Start {
  size_t sound;
  size_t length;
};
Utf8Start ReadUtf8Start(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {1, 1};
  // The second byte's range narrows where the first alone would allow overlong forms (E0, F0),
  // surrogates (ED) or code points past U+10FFFF (F4).
  unsigned char low = 0x80, high = 0xBF;
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0) return {0, 0};
  size_t sound = 1;
  for (; sound < length && pos + sound < text.size(); ++sound) {
    const auto next = static_cast<unsigned char>(text[pos + sound]);
    if (next < (sound == 1 ? low : 0x80) || next > (sound == 1 ? high : 0xBF)) break;
  }
  return {sound, length};
}

// Bytes of one source character at p, used to step over what cannot be converted.
size_t SourceCharLength(Enc from, const char* p, size_t left) {
  const auto b = static_cast<unsigned char>(*p);
  switch (from) {
    case Enc::SJIS:
      // A lead byte before a byte that cannot be a trail byte is a character of its own: the byte
      // after it (a quote, '<', a line end) converts as itself.
      return SjisStrictCharLength(std::string_view(p, left), 0);
    case Enc::UTF16: {
      if (left < 2) return left;
      const unsigned unit = b | (static_cast<unsigned char>(p[1]) << 8);
      return (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) ? 4 : 2;
    }
    case Enc::UTF8:
      // The program's one rule (Utf8CharLength): a whole character, or where none starts, the
      // bytes that begin one soundly (at least one); a byte after them is read on its own.
      return std::max<size_t>(ReadUtf8Start(std::string_view(p, left), 0).sound, 1);
  }
  return 1;
}

// The UTF-8 characters of a list, each a whole sequence.
std::set<std::string_view> CharactersOf(std::string_view list) {
  std::set<std::string_view> characters;
  for (size_t i = 0; i < list.size();) {
    const size_t n = std::min(SourceCharLength(Enc::UTF8, list.data() + i, list.size() - i), list.size() - i);
    characters.insert(list.substr(i, n));
    i += n;
  }
  return characters;
}

bool IsWholeUTF8Character(std::string_view bytes) { return Utf8CharLength(bytes, 0) == bytes.size(); }

// Converts straight into the result's own storage, grown in large blocks, so each character is
// written once and the input is never copied. With `lost`, every whole UTF-8 source character that
// the target cannot hold is appended to it once.
template <class Out>
Out ConvertInto(std::string_view text, Enc from, Enc to, std::string* lost = nullptr) {
  using Unit = typename Out::value_type;
  Out out;
  iconv_t cd = Converter(from, to);
  if (cd == ConverterCache::kFailed) return out;
  out.resize((text.size() * 2 + 16) / sizeof(Unit));
  size_t used = 0;  // bytes written
  // One iconv call, growing the output for as long as it asks for room.
  auto step = [&](char** in, size_t* inLeft) {
    for (;;) {
      char* const base = reinterpret_cast<char*>(out.data());
      char* dst = base + used;
      size_t dstLeft = out.size() * sizeof(Unit) - used;
      const size_t rc = iconv(cd, in, inLeft, &dst, &dstLeft);
      used = static_cast<size_t>(dst - base);
      if (rc != static_cast<size_t>(-1) || errno != E2BIG) return rc;
      out.resize(out.size() * 2);
    }
  };
  // What stands for what could not be converted. A Unicode target holds every character, so there
  // only a source sequence that is no character fails, and U+FFFD is written as it is; any other
  // target gets '?' written in the source encoding, converted by the same converter so stateful
  // targets stay consistent.
  const std::string_view unicodeReplacement = to == Enc::UTF8 ? std::string_view("\xEF\xBF\xBD")
                                              : to == Enc::UTF16 ? std::string_view("\xFD\xFF", 2)
                                                                 : std::string_view();
  const std::string question = from == Enc::UTF16 ? std::string("?\0", 2) : std::string("?");
  char* in = const_cast<char*>(text.data());  // iconv only reads its input
  size_t inLeft = text.size();
  std::set<std::string_view> listed;
  if (lost) listed = CharactersOf(*lost);
  std::string found;  // what this text adds to the list
  while (inLeft > 0) {
    if (step(&in, &inLeft) != static_cast<size_t>(-1)) break;
    // EILSEQ or EINVAL: replace one source character and go on.
    const size_t skip = std::min(SourceCharLength(from, in, inLeft), inLeft);
    const std::string_view character(in, skip);
    if (lost && from == Enc::UTF8 && IsWholeUTF8Character(character) && listed.insert(character).second)
      found.append(character);
    in += skip;
    inLeft -= skip;
    if (!unicodeReplacement.empty()) {
      while (out.size() * sizeof(Unit) - used < unicodeReplacement.size()) out.resize(out.size() * 2);
      std::memcpy(reinterpret_cast<char*>(out.data()) + used, unicodeReplacement.data(), unicodeReplacement.size());
      used += unicodeReplacement.size();
      continue;
    }
    char* q = const_cast<char*>(question.data());
    size_t qLeft = question.size();
    step(&q, &qLeft);
  }
  step(nullptr, nullptr);  // flush a shift sequence back to the initial state
  out.resize(used / sizeof(Unit));
  if (lost) lost->append(found);
  return out;
}

std::string Convert(std::string_view text, Enc from, Enc to) {
  if (from == to || text.empty()) return std::string(text);
  return ConvertInto<std::string>(text, from, to);
}

std::u16string BytesToU16(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

std::string U16ToBytes(std::u16string_view text) {
  std::string out(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    out[2 * i] = static_cast<char>(text[i] & 0xFF);
    out[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return out;
}

}  // namespace

namespace {

typedef unsigned char Bytes16 __attribute__((vector_size(16)));
typedef char16_t Units16 __attribute__((vector_size(32)));
typedef std::uint32_t Wide16 __attribute__((vector_size(64)));

// Loads sixteen bytes; true when none has its high bit set.
bool AllAscii(const unsigned char* p, Bytes16& bytes) {
  std::memcpy(&bytes, p, sizeof bytes);
  std::uint64_t halves[2];
  std::memcpy(halves, p, sizeof halves);
  return ((halves[0] | halves[1]) & 0x8080808080808080u) == 0;
}

// Code page 932 to UTF-16 by table: every character (one byte, or a lead byte and a trail byte
// after it) is one UTF-16 unit, and the converter has no state, so a text converts character by
// character. The tables are filled once from iconv itself, so both ways give the same units.
class SJISTable {
 public:
  SJISTable() : m_pairs(65536, u'\0') {
    m_ok = true;
    Walk(*this, [this](std::string_view character, char16_t& unit) {
      const std::u16string converted =
          m_ok ? ConvertInto<std::u16string>(character, Enc::SJIS, Enc::UTF16) : std::u16string();
      m_ok = converted.size() == 1;
      if (m_ok) unit = converted[0];
    });
    m_asciiSame = true;
    for (int b = 0; b < 0x80; ++b) m_asciiSame = m_asciiSame && m_single[b] == b;
    for (int b = 0; b < 256; ++b) m_singleForms[b] = FormOf(m_single[b]);
    m_pairForms.resize(m_pairs.size());
    for (size_t pair = 0; pair < m_pairs.size(); ++pair) m_pairForms[pair] = FormOf(m_pairs[pair]);
  }
  // False when some character did not give exactly one unit: then iconv converts every text.
  bool Usable() const { return m_ok; }
  // Every character with its unit.
  template <class Visit>
  void ForEach(Visit visit) const {
    Walk(*this, [&visit](std::string_view character, char16_t unit) { visit(character, unit); });
  }
  // Writes the units at out, which has room for one unit per byte of the text (never fewer bytes
  // than units); returns the end of what was written. Every unit is of the basic plane, so a wide
  // character holds it as it is.
  template <class Unit>
  Unit* Write(std::string_view text, Unit* dst) const {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    return WriteUntil(p, end, end, dst);
  }
  // The characters that begin before stop, of a text that ends at end, written at dst; p moves past
  // them. The last may take one byte past stop.
  template <class Unit>
  Unit* WriteUntil(const unsigned char*& p, const unsigned char* stop, const unsigned char* end, Unit* dst) const {
    while (p < stop) {
      if (*p < 0x80 && m_asciiSame) {
        // Runs of ASCII are the bulk of most texts: sixteen bytes at a time while all are ASCII.
        for (Bytes16 bytes; stop - p >= 16 && AllAscii(p, bytes);) {
          if constexpr (sizeof(Unit) == sizeof(char16_t)) {
            const Units16 units = __builtin_convertvector(bytes, Units16);
            std::memcpy(dst, &units, sizeof units);
          } else {
            const Wide16 units = __builtin_convertvector(bytes, Wide16);
            std::memcpy(dst, &units, sizeof units);
          }
          dst += 16;
          p += 16;
        }
        for (; p < stop && *p < 0x80; ++p) *dst++ = static_cast<Unit>(*p);
      } else if (*p < 0x80) {
        *dst++ = static_cast<Unit>(m_single[*p++]);
      } else if (IsLeadByte(*p) && end - p >= 2 && IsTrailByte(p[1])) {
        *dst++ = static_cast<Unit>(m_pairs[static_cast<size_t>(p[0] << 8 | p[1])]);
        p += 2;
      } else {
        *dst++ = static_cast<Unit>(m_single[*p++]);
      }
    }
    return dst;
  }
  // The same units as UTF-8, each character's bytes taken whole from its form, written into out
  // from used on; returns where they end. The text goes in stretches with room made for the
  // longest output first (three bytes for every byte: a one-byte half-width kana is three in
  // UTF-8), so the characters are written without a check each. Room is only ever added, never
  // given back between stretches: a string grown is filled with zeros, and room given back and
  // made again would be filled once more.
  size_t WriteUTF8(std::string_view text, std::string& out, size_t used) const {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    while (p < end) {
      const size_t room = used + StretchRoom(p, end);
      if (out.size() < room) out.resize(room);
      used = static_cast<size_t>(WriteStretch(p, end, out.data() + used) - out.data());
    }
    return used;
  }
  // The same appended to out. The stretches go through room on the stack: room made in the string
  // would be filled with zeros first, three bytes for every byte of the text, at every call, and
  // most calls convert a short piece.
  void AppendUTF8(std::string_view text, std::string& out) const {
    char room[kStretch * 3 + 1];
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    while (p < end) out.append(room, static_cast<size_t>(WriteStretch(p, end, room) - room));
  }

 private:
  // A unit as UTF-8: each is of the basic plane, so at most three bytes.
  struct Utf8Form {
    char bytes[3];
    unsigned char length;
  };
  static Utf8Form FormOf(char16_t unit) {
    if (unit < 0x80) return {{static_cast<char>(unit)}, 1};
    if (unit < 0x800) return {{static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))}, 2};
    return {{static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
             static_cast<char>(0x80 | (unit & 0x3F))},
            3};
  }

  static constexpr size_t kStretch = 4096;

  // The room the next stretch of the text from p needs: a pair whose lead byte ends the stretch
  // takes one byte past it, three bytes out for two; the one spare byte is for a form's length byte.
  static size_t StretchRoom(const unsigned char* p, const unsigned char* end) {
    return std::min(kStretch, static_cast<size_t>(end - p)) * 3 + 1;
  }
  // The next stretch of the text from p written at dst, which has StretchRoom for it; p moves past
  // what was taken. Returns the end of what was written.
  char* WriteStretch(const unsigned char*& p, const unsigned char* end, char* dst) const {
    const unsigned char* const stop = p + std::min(kStretch, static_cast<size_t>(end - p));
    while (p < stop) {
      if (*p < 0x80 && m_asciiSame) {
        // Runs of ASCII are the bulk of most texts: sixteen bytes at a time while all are ASCII.
        for (Bytes16 bytes; stop - p >= 16 && AllAscii(p, bytes); p += 16, dst += 16) std::memcpy(dst, p, 16);
        for (; p < stop && *p < 0x80; ++p) *dst++ = static_cast<char>(*p);
        continue;
      }
      const bool pair = IsLeadByte(*p) && end - p >= 2 && IsTrailByte(p[1]);
      const Utf8Form& form = pair ? m_pairForms[static_cast<size_t>(p[0] << 8 | p[1])] : m_singleForms[*p];
      p += pair ? 2 : 1;
      // The length byte lands just past the character, where the next one or the final size goes.
      std::memcpy(dst, &form, sizeof form);
      dst += form.length;
    }
    return dst;
  }

  char16_t m_single[256] = {};
  bool m_asciiSame = false;  // bytes below 0x80 are their own units
  std::vector<char16_t> m_pairs;  // by lead byte * 256 + trail byte
  Utf8Form m_singleForms[256] = {};
  std::vector<Utf8Form> m_pairForms;  // as m_pairs
  bool m_ok = false;

  template <class Self, class Visit>
  static void Walk(Self& self, Visit visit) {
    for (int b = 0; b < 256; ++b) {
      const char single = static_cast<char>(b);
      visit(std::string_view(&single, 1), self.m_single[b]);
      if (!IsLeadByte(static_cast<unsigned char>(b))) continue;
      for (int t = 0x40; t <= 0xFC; ++t) {
        if (!IsTrailByte(static_cast<unsigned char>(t))) continue;
        const char pair[2] = {single, static_cast<char>(t)};
        visit(std::string_view(pair, 2), self.m_pairs[static_cast<size_t>(b << 8 | t)]);
      }
    }
  }
};

const SJISTable& Table() {
  static const SJISTable table;
  return table;
}

// The exact form's escapes: a byte b travels as the lone low surrogate U+DC00 + b, which no
// conversion of code page 932 gives and no well-formed UTF-16 holds.
constexpr char16_t kEscapeBase = 0xDC00;
bool IsEscape(std::u16string_view text, size_t at) {
  return text[at] >= kEscapeBase && text[at] <= kEscapeBase + 0xFF &&
         !(at > 0 && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF);
}

// The characters that the exact form writes as their unit: those that come back from it as the
// very bytes they are. The others (bytes that are no character, and characters of which code page
// 932 has a second form that their unit converts back to) go as escapes. U+FFFD marks them: that
// unit stands for no character of its own.
class ExactUnits {
 public:
  ExactUnits() : m_units(65536, kNone) {
    // Without the table every byte is escaped: still exact, only less readable to other callers.
    if (!Table().Usable()) return;
    std::u16string units;
    Table().ForEach([&units](std::string_view, char16_t unit) { units += unit; });
    // All units converted back at once, then read character by character beside their forms.
    const CString back = UTF16ToCP932(units);
    const std::string_view bytes(back.GetString(), static_cast<size_t>(back.GetLength()));
    size_t at = 0;
    Table().ForEach([&](std::string_view character, char16_t unit) {
      const size_t length = at < bytes.size() ? SjisStrictCharLength(bytes, at) : 0;
      if (unit != kNone && bytes.substr(at, length) == character) m_units[Index(character)] = unit;
      at += length;
    });
  }
  // The unit of the character (one byte, or a lead and a trail byte), kNone when it is escaped.
  char16_t Of(std::string_view character) const { return m_units[Index(character)]; }
  static constexpr char16_t kNone = 0xFFFD;

 private:
  static size_t Index(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    return character.size() == 2 ? static_cast<size_t>(first << 8 | static_cast<unsigned char>(character[1])) : first;
  }
  std::vector<char16_t> m_units;  // a single byte by its value, a pair by lead * 256 + trail
};

const ExactUnits& Exact() {
  static const ExactUnits exact;
  return exact;
}

const MadeBeforeFork kTablesBeforeFork{[] { Exact(); }};

}  // namespace

size_t WriteCP932AsUTF16(std::string_view text, char16_t* out) {
  // UTF-16LE written straight into the units needs a little-endian host.
  static_assert(std::endian::native == std::endian::little);
  if (text.empty()) return 0;
  if (Table().Usable()) return static_cast<size_t>(Table().Write(text, out) - out);
  // No character of the code page is more units than bytes; the room is never overrun all the same.
  const std::u16string units = ConvertInto<std::u16string>(text, Enc::SJIS, Enc::UTF16);
  const size_t written = std::min(units.size(), text.size());
  std::copy_n(units.begin(), written, out);
  return written;
}

void AppendCP932ToUTF16(std::string_view text, std::u16string& out) {
  const size_t first = out.size();
  out.resize(first + text.size());
  out.resize(first + WriteCP932AsUTF16(text, out.data() + first));
}

std::optional<std::vector<std::string>> CP932FormsWhere(const std::function<bool(char16_t)>& test) {
  if (!Table().Usable()) return std::nullopt;
  std::vector<std::string> forms;
  Table().ForEach([&](std::string_view form, char16_t unit) {
    if (test(unit)) forms.emplace_back(form);
  });
  return forms;
}

std::u16string CP932ToUTF16(std::string_view text) {
  std::u16string out;
  AppendCP932ToUTF16(text, out);
  return out;
}

std::u16string CP932ToUTF16Exact(std::string_view text) {
  const ExactUnits& exact = Exact();
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view character = text.substr(i, SjisStrictCharLength(text, i));
    const char16_t unit = exact.Of(character);
    if (unit != ExactUnits::kNone) {
      out += unit;
    } else {
      for (const char byte : character) out += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(byte));
    }
    i += character.size();
  }
  return out;
}

CString UTF16ToCP932Exact(std::u16string_view text) {
  std::string out;
  size_t from = 0;  // start of the stretch not yet converted
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsEscape(text, i)) continue;
    if (i > from) out += Convert(U16ToBytes(text.substr(from, i - from)), Enc::UTF16, Enc::SJIS);
    out += static_cast<char>(text[i] - kEscapeBase);
    from = i + 1;
  }
  if (from < text.size()) out += Convert(U16ToBytes(text.substr(from)), Enc::UTF16, Enc::SJIS);
  return CString(std::move(out));
}

void AppendCP932ToUTF8(std::string_view text, std::string& out) {
  if (text.empty()) return;
  if (Table().Usable())
    Table().AppendUTF8(text, out);
  else
    out += ConvertInto<std::string>(text, Enc::SJIS, Enc::UTF8);
}

size_t WriteCP932AsUTF8(std::string_view text, std::string& out) {
  if (Table().Usable()) return Table().WriteUTF8(text, out, 0);
  out = ConvertInto<std::string>(text, Enc::SJIS, Enc::UTF8);
  return out.size();
}
CString UTF16ToCP932(std::u16string_view text) { return CString(Convert(U16ToBytes(text), Enc::UTF16, Enc::SJIS)); }
std::string CP932ToUTF8(std::string_view text) { return Convert(text, Enc::SJIS, Enc::UTF8); }
CString UTF8ToCP932(std::string_view text) { return CString(Convert(text, Enc::UTF8, Enc::SJIS)); }
CString UTF8ToCP932(std::string_view text, std::string* lost) {
  if (text.empty()) return CString();
  return CString(ConvertInto<std::string>(text, Enc::UTF8, Enc::SJIS, lost));
}

wxString CP932ToWx(std::string_view text) {
  // A window's text is wide characters: each character's unit goes there straight from the table,
  // where a way through UTF-8 would convert every character twice. The units pass through room on
  // the stack: room made in the string first would be filled with zeros, four bytes for every byte
  // of the text.
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  if (text.empty() || !Table().Usable()) {
    const std::string utf8 = CP932ToUTF8(text);
    return wxString::FromUTF8(utf8.data(), utf8.size());
  }
  constexpr size_t kStretch = 4096;
  wchar_t room[kStretch];
  wxString out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  while (p < end) {
    // At most one unit for every byte taken; the last character may take one byte past the stop.
    const unsigned char* const stop = p + std::min(kStretch - 1, static_cast<size_t>(end - p));
    out.append(room, static_cast<size_t>(Table().WriteUntil(p, stop, end, room) - room));
  }
  return out;
}

CString WxToCP932(const wxString& text) { return WxToCP932(text, nullptr); }

CString WxToCP932(const wxString& text, std::string* lost) {
  const wxScopedCharBuffer utf8 = text.ToUTF8();
  return UTF8ToCP932(std::string_view(utf8.data(), utf8.length()), lost);
}

int MultiByteToWideChar(unsigned int codePage, unsigned int /*flags*/, const char* src, int srcLength,
                        char16_t* dst, int dstLength) {
  if (!src) return 0;
  const size_t n = srcLength < 0 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);
  const std::u16string wide = BytesToU16(Convert(std::string_view(src, n), FromCodePage(codePage), Enc::UTF16));
  const int needed = static_cast<int>(wide.size());
  if (dstLength == 0) return needed;
  if (!dst || dstLength < needed) return 0;
  std::copy(wide.begin(), wide.end(), dst);
  return needed;
}

int WideCharToMultiByte(unsigned int codePage, unsigned int /*flags*/, const char16_t* src, int srcLength,
                        char* dst, int dstLength, const char* /*defaultChar*/, int* usedDefaultChar) {
  if (!src) return 0;
  size_t n = 0;
  if (srcLength < 0) {
    while (src[n]) ++n;
    ++n;
  } else {
    n = static_cast<size_t>(srcLength);
  }
  const std::u16string_view view(src, n);
  const std::string bytes = Convert(U16ToBytes(view), Enc::UTF16, FromCodePage(codePage));
  if (usedDefaultChar) {
    // A '?' that was not in the source is a replaced character.
    const auto asked = std::count(view.begin(), view.end(), u'?');
    *usedDefaultChar = std::count(bytes.begin(), bytes.end(), '?') > asked ? 1 : 0;
  }
  const int needed = static_cast<int>(bytes.size());
  if (dstLength == 0) return needed;
  if (!dst || dstLength < needed) return 0;
  std::memcpy(dst, bytes.data(), bytes.size());
  return needed;
}


size_t Utf8CharLength(std::string_view text, size_t pos) {
  const Utf8Start start = ReadUtf8Start(text, pos);
  return start.sound == start.length ? start.length : 0;
}

bool IsUtf8Text(std::string_view text, bool cutAtEnd) {
  for (size_t i = 0; i < text.size();) {
    const Utf8Start start = ReadUtf8Start(text, i);
    if (start.length == 0) return false;
    if (start.sound < start.length) return cutAtEnd && i + start.sound == text.size();
    i += start.length;
  }
  return true;
}

CharIndexMap::CharIndexMap(std::string_view text) {
  m_starts.reserve(text.size() + 1);
  size_t i = 0;
  while (i < text.size()) {
    m_starts.push_back(static_cast<int>(i));
    i += SjisStrictCharLength(text, i);
  }
  m_starts.push_back(static_cast<int>(text.size()));
}

int CharIndexMap::ByteToChar(int byteOffset) const {
  if (byteOffset <= 0) return 0;
  auto it = std::upper_bound(m_starts.begin(), m_starts.end(), byteOffset);
  return static_cast<int>(it - m_starts.begin()) - 1;
}

int CharIndexMap::CharToByte(int charIndex) const {
  charIndex = std::clamp(charIndex, 0, CharCount());
  return m_starts[static_cast<size_t>(charIndex)];
}
