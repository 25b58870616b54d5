#include "foundation/WebText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/CodePage.h"

namespace {

bool IsUnreserved(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         std::strchr("-_.!~*'()", b) != nullptr;
}

bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// The five bytes HTML text escapes.
constexpr std::array<bool, 256> MakeEscaped() {
  std::array<bool, 256> escaped{};
  for (const unsigned char ch : {'&', '<', '>', '"', '\''}) escaped[ch] = true;
  return escaped;
}
constexpr std::array<bool, 256> kEscaped = MakeEscaped();

bool IsEscaped(char ch) { return kEscaped[static_cast<unsigned char>(ch)]; }

// The first of the five at or after p, or end; sixteen bytes a step while none is among them
// (four where the processor offers no vector compare).
const char* FindEscaped(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>');
  const __m128i quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\'');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, amp), _mm_cmpeq_epi8(bytes, lt)), _mm_cmpeq_epi8(bytes, gt)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quot), _mm_cmpeq_epi8(bytes, apos)));
    if (const int mask = _mm_movemask_epi8(hits); mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; end - p >= 4; p += 4) {
    if (IsEscaped(p[0]) | IsEscaped(p[1]) | IsEscaped(p[2]) | IsEscaped(p[3])) break;
  }
  while (p != end && !IsEscaped(*p)) ++p;
  return p;
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

CString UrlEncode(const char* text) {
  CString out;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (IsUnreserved(*p)) {
      out += static_cast<char>(*p);
    } else {
      out.AppendFormat("%%%02X", *p);
    }
  }
  return out;
}

void AppendEscapedHtml(std::string& out, std::string_view text) {
  // Every one of the five is escaped wherever it stands, runs of other bytes go over whole. None
  // of the five can be a trail byte: after a stray lead byte a reader of Shift JIS takes it alone,
  // as markup when it is left raw.
  const char* const end = text.data() + text.size();
  const char* copied = text.data();
  for (const char* p = FindEscaped(copied, end); p != end; p = FindEscaped(p + 1, end)) {
    out.append(copied, p);
    const char ch = *p;
    out += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '"' ? "&quot;" : "&apos;";
    copied = p + 1;
  }
  out.append(copied, end);
}

CString AddressScheme(const char* href) {
  // Every byte read here is below 0x80, which is never a lead byte: a scheme that a browser reads
  // is read here from the same bytes, after a stray lead byte too (a character of its own there).
  const auto* p = reinterpret_cast<const unsigned char*>(href);
  while (*p != '\0' && *p <= ' ') ++p;
  const auto skipIgnored = [&p] {
    while (*p == '\t' || *p == '\n' || *p == '\r') ++p;
  };
  if (!IsAsciiLetter(static_cast<char>(*p))) return CString();
  std::string scheme;
  for (;; ++p) {
    skipIgnored();
    const char ch = static_cast<char>(*p);
    if (ch == ':') break;
    if (!IsAsciiLetter(ch) && !(ch >= '0' && ch <= '9') && ch != '+' && ch != '-' && ch != '.') return CString();
    scheme += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return CString(std::move(scheme));
}

bool LeadsToDocument(const CString& scheme) {
  for (const char* known : {"file", "ftp", "gopher", "http", "https", "imap", "ldap", "mailto", "news", "nntp",
                            "prospero", "telnet", "kvn"}) {
    if (scheme == known) return true;
  }
  return false;
}

CString RelativeHref(const char* name) {
  return AddressScheme(name).IsEmpty() ? CString(name) : CString("./") + name;
}

namespace {

// The Shift JIS form of the character a numeric reference names; "" for one that Shift JIS has no
// form for, NUL, a surrogate or no character at all, and for 128-159, which browsers read as the
// characters of the Windows Western code page, not as the controls they number.
std::string CharacterOfReference(long value) {
  if (value <= 0 || (value >= 0x80 && value < 0xA0) || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF)
    return std::string();
  if (value < 0x80) return std::string(1, static_cast<char>(value));
  const auto code = static_cast<unsigned long>(value);
  std::string utf8;
  if (code < 0x800) {
    utf8 = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
  } else if (code < 0x10000) {
    utf8 = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
  } else {
    utf8 = {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
  }
  std::string lost;
  const CString character = UTF8ToCP932(utf8, &lost);
  return lost.empty() ? character.str() : std::string();
}

}  // namespace

CString UnescapeHtml(const char* text) {
  static const std::pair<const char*, char> kNamed[] = {
      {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  const std::string in(text ? text : "");
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '&') {
      out += in[i];
      continue;
    }
    const std::string_view rest = std::string_view(in).substr(i + 1);
    bool replaced = false;
    for (const auto& [name, ch] : kNamed) {
      if (rest.starts_with(name)) {
        out += ch;
        i += std::strlen(name);
        replaced = true;
        break;
      }
    }
    if (!replaced && rest.starts_with('#')) {
      const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
      const int base = hex ? 16 : 10;
      const auto digit = [hex](char c) { return hex ? HexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1); };
      const size_t first = hex ? 2 : 1;
      size_t end = first;
      long value = 0;
      for (; end < rest.size() && end < first + 7 && digit(rest[end]) >= 0; ++end)
        value = value * base + digit(rest[end]);
      if (end > first && end < rest.size() && rest[end] == ';') {
        const std::string character = CharacterOfReference(value);
        if (!character.empty()) {
          out += character;
          i += end + 1;
          replaced = true;
        }
      }
    }
    if (!replaced) out += '&';
  }
  return CString(std::move(out));
}

COLORREF ParseHtmlColor(const char* text) {
  if (*text == '#') ++text;
  if (std::strlen(text) != 6) return 0;
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = HexValue(text[i * 2]);
    const int lo = HexValue(text[i * 2 + 1]);
    if (hi < 0 || lo < 0) return 0;
    rgb[i] = hi * 16 + lo;
  }
  return RGB(rgb[0], rgb[1], rgb[2]);
}
