// Wraps PCRE2 in its 16-bit form (the width macro must precede the header) to compile, cache and
// run regular expressions over UTF-16 text. CompileRegExp goes through a process-wide
// PatternCache, which shares compiled patterns by text and case flag. SearchRegExp collects one or
// all matches with their group spans. RegExpTester reuses one match block for repeated yes/no
// tests, and RequiredUnits reports a pattern's fixed first and last units. ExpandReplacement
// builds replacement text from a found match. Engine allocation failures become std::bad_alloc;
// other engine errors become text in *error.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "platform/com/RegExpEngine.h"
#include "platform/com/RegExpReplacement.h"

#include <pcre2.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <new>
#include <utility>

// Owns one compiled pattern and frees it on destruction; copying is deleted so the pattern is
// freed exactly once.
class RegExpPattern {
 public:
  explicit RegExpPattern(pcre2_code* code) : m_code(code) {}
  ~RegExpPattern() { pcre2_code_free(m_code); }
  RegExpPattern(const RegExpPattern&) = delete;
  RegExpPattern& operator=(const RegExpPattern&) = delete;
  const pcre2_code* Code() const { return m_code; }

 private:
  pcre2_code* m_code;
};

namespace {

// char16_t and PCRE2's 16-bit code units have the same size, so the text is passed without
// conversion.
PCRE2_SPTR Units(std::u16string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  // n is the message length or a negative error; a negative n leaves the text empty. Units outside
  // ASCII become '?'.
  const int n = pcre2_get_error_message(code, buffer, 256);
  std::string text;
  for (int i = 0; i < n; ++i) text += static_cast<char>(buffer[i] < 0x80 ? buffer[i] : '?');
  return text;
}

std::shared_ptr<const RegExpPattern> Compile(std::u16string_view pattern, bool ignoreCase, std::string* error) {
  std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
      pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
  if (!context) throw std::bad_alloc();
  // Only LF ends a line.
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
  const uint32_t options = PCRE2_UTF | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF |
                           PCRE2_ALLOW_EMPTY_CLASS | (ignoreCase ? PCRE2_CASELESS : 0);
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* compiled = pcre2_compile(Units(pattern), pattern.size(), options, &code, &offset, context.get());
  if (!compiled) {
    if (code == PCRE2_ERROR_HEAP_FAILED) throw std::bad_alloc();
    // The message is followed by the pattern offset of the error in parentheses.
    if (error) *error = ErrorText(code) + " (" + std::to_string(offset) + ")";
    return nullptr;
  }
  pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);  // the interpreter serves where JIT is not available
  return std::make_shared<const RegExpPattern>(compiled);
}

// Searches repeat the same few patterns (one per dialog, per converter line, per grep file).
class PatternCache {
 public:
  std::shared_ptr<const RegExpPattern> Get(std::u16string_view pattern, bool ignoreCase, std::string* error) {
    // The key copies the pattern text, so the cache does not depend on the caller's buffer.
    Key key(std::u16string(pattern), ignoreCase);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto it = m_entries.find(key);
      if (it != m_entries.end()) {
        // splice moves the entry to the front without invalidating the iterator stored in the map.
        m_order.splice(m_order.begin(), m_order, it->second.second);
        return it->second.first;
      }
    }
    // Compiles outside the lock so other threads are not held up. A failed compile is not cached,
    // so each call reports its error again.
    std::shared_ptr<const RegExpPattern> made = Compile(pattern, ignoreCase, error);
    if (!made) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    // If another thread inserted the same key meanwhile, its entry stays and this call returns its
    // own equally valid copy.
    if (m_entries.find(key) == m_entries.end()) {
      m_order.push_front(key);
      m_entries.emplace(key, std::make_pair(made, m_order.begin()));
      // The 65th entry evicts the least recently used one. The map entry is erased by key before
      // pop_back destroys that key.
      if (m_entries.size() > kCapacity) {
        m_entries.erase(m_order.back());
        m_order.pop_back();
      }
    }
    return made;
  }

 private:
  using Key = std::pair<std::u16string, bool>;
  static constexpr std::size_t kCapacity = 64;
  std::mutex m_mutex;
  std::list<Key> m_order;  // most recently used first
  std::map<Key, std::pair<std::shared_ptr<const RegExpPattern>, std::list<Key>::iterator>> m_entries;
};

PatternCache& Cache() {
  static PatternCache cache;
  return cache;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the text holds a surrogate, looked for eight units at a time. Text converted from a code
// page holds none, and is then valid UTF-16 without the engine's own check, which reads it a unit
// at a time and took a third of a long search.
bool HoldsSurrogate(std::u16string_view text) {
  // Signed lanes, which the machine compares eight at once.
  typedef std::int16_t Units8 __attribute__((vector_size(16)));
  // Masking the top five bits maps all of 0xD800 through 0xDFFF to 0xD800: 0xDC05 gives 0xD800,
  // while 0xE000 gives 0xE000.
  constexpr auto kMask = static_cast<std::int16_t>(0xF800);
  constexpr auto kSurrogates = static_cast<std::int16_t>(0xD800);
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  Units8 found = {};
  for (; end - p >= 8; p += 8) {
    Units8 units;
    std::memcpy(&units, p, sizeof units);
    // A matching lane compares to all ones, and OR keeps any hit across blocks.
    found |= (units & kMask) == kSurrogates;
  }
  // Reads the 16-byte accumulator as two 64-bit halves so a single test covers all eight lanes.
  std::uint64_t halves[2];
  std::memcpy(halves, &found, sizeof halves);
  if ((halves[0] | halves[1]) != 0) return true;
  // Checks the last fewer-than-eight units one at a time.
  for (; p < end; ++p) {
    if ((*p & 0xF800) == 0xD800) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<const RegExpPattern> CompileRegExp(std::u16string_view pattern, bool ignoreCase, std::string* error) {
  return Cache().Get(pattern, ignoreCase, error);
}

// Counts capturing groups only, not the whole match.
int RegExpGroupCount(const RegExpPattern& pattern) {
  uint32_t count = 0;
  pcre2_pattern_info(pattern.Code(), PCRE2_INFO_CAPTURECOUNT, &count);
  return static_cast<int>(count);
}

bool SearchRegExp(const RegExpPattern& pattern, std::u16string_view subject, bool global,
                  std::vector<RegExpFound>* found, std::string* error) {
  // Cleared first, so an error return leaves the list empty.
  found->clear();
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(pattern.Code(), nullptr), &pcre2_match_data_free);
  if (!data) throw std::bad_alloc();
  const int groups = RegExpGroupCount(pattern);
  std::size_t start = 0;
  // The first search checks the subject as UTF-16, to its end; the later ones, which start where a
  // character starts, skip the check, which would read the rest of the subject again for every match.
  // A subject without surrogates needs no check at all.
  bool checked = !HoldsSurrogate(subject);
  while (start <= subject.size()) {
    // A start that falls between a high and a low surrogate always gets the check.
    const bool insidePair = start > 0 && start < subject.size() && IsHighSurrogate(subject[start - 1]) &&
                            IsLowSurrogate(subject[start]);
    const uint32_t options = checked && !insidePair ? PCRE2_NO_UTF_CHECK : 0;
    checked = true;
    const int rc = pcre2_match(pattern.Code(), Units(subject), subject.size(), start, options, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    if (rc < 0) {
      if (error) *error = ErrorText(rc);
      found->clear();
      return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    RegExpFound hit;
    hit.match = {static_cast<int>(ovector[0]), static_cast<int>(ovector[1] - ovector[0])};
    for (int g = 1; g <= groups; ++g) {
      // rc is one more than the highest group that was set, so groups at or after rc are unset.
      if (g < rc && ovector[2 * g] != PCRE2_UNSET)
        hit.groups.emplace_back(RegExpSpan{static_cast<int>(ovector[2 * g]),
                                           static_cast<int>(ovector[2 * g + 1] - ovector[2 * g])});
      else
        hit.groups.emplace_back(std::nullopt);
    }
    found->push_back(std::move(hit));
    if (!global) break;
    std::size_t next = ovector[1];
    // An empty match must advance, or the next search would find it again. Example: an empty match
    // at 0 before a pair at units 0 and 1 gives next 1, which the pair test moves to 2.
    if (ovector[1] == ovector[0]) {
      // Step over one whole character, never into the middle of a surrogate pair.
      next = ovector[1] + 1;
      if (next < subject.size() && IsHighSurrogate(subject[next - 1]) && IsLowSurrogate(subject[next])) ++next;
    }
    start = next;
  }
  return true;
}

struct RegExpTester::Block {
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data{nullptr, &pcre2_match_data_free};
};

RegExpTester::RegExpTester(std::shared_ptr<const RegExpPattern> pattern)
    : m_pattern(std::move(pattern)), m_block(std::make_unique<Block>()) {
  // The match block is sized for the pattern and made once, then reused by every Test.
  m_block->data.reset(pcre2_match_data_create_from_pattern(m_pattern->Code(), nullptr));
  if (!m_block->data) throw std::bad_alloc();
}

RegExpTester::~RegExpTester() = default;

int RegExpTester::Test(std::u16string_view subject, std::string* error) {
  // The UTF check is always skipped, so the subject must already be valid UTF-16. The result is 1
  // for a match, 0 for none, and -1 for another engine error.
  const int rc = pcre2_match(m_pattern->Code(), Units(subject), subject.size(), 0, PCRE2_NO_UTF_CHECK,
                             m_block->data.get(), nullptr);
  if (rc >= 0) return 1;  // 0: a match with more groups than the block holds
  if (rc == PCRE2_ERROR_NOMATCH) return 0;
  if (rc == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
  if (error) *error = ErrorText(rc);
  return -1;
}

RegExpRequiredUnits RequiredUnits(const RegExpPattern& pattern) {
  RegExpRequiredUnits units;
  uint32_t type = 0;
  uint32_t unit = 0;
  // Type 1 is a fixed unit; the others (none, or only a line start) fix nothing.
  if (pcre2_pattern_info(pattern.Code(), PCRE2_INFO_FIRSTCODETYPE, &type) == 0 && type == 1 &&
      pcre2_pattern_info(pattern.Code(), PCRE2_INFO_FIRSTCODEUNIT, &unit) == 0)
    units.first = static_cast<char16_t>(unit);
  if (pcre2_pattern_info(pattern.Code(), PCRE2_INFO_LASTCODETYPE, &type) == 0 && type == 1 &&
      pcre2_pattern_info(pattern.Code(), PCRE2_INFO_LASTCODEUNIT, &unit) == 0)
    units.last = static_cast<char16_t>(unit);
  return units;
}

std::u16string ExpandReplacement(std::u16string_view replacement, std::u16string_view subject,
                                 const RegExpFound& found) {
  const auto at = static_cast<std::size_t>(found.match.index);
  const auto length = static_cast<std::size_t>(found.match.length);
  std::u16string out;
  // The group count lets SplitReplacement tell group references from literal text.
  for (const ReplacementPiece& piece : SplitReplacement(replacement, static_cast<int>(found.groups.size()))) {
    switch (piece.kind) {
      case ReplacementPiece::Kind::kText: out += replacement.substr(piece.begin, piece.length); break;
      case ReplacementPiece::Kind::kMatch: out += subject.substr(at, length); break;
      // kBefore takes the subject up to the match, and kAfter takes the subject from the match's
      // end.
      case ReplacementPiece::Kind::kBefore: out += subject.substr(0, at); break;
      case ReplacementPiece::Kind::kAfter: out += subject.substr(at + length); break;
      case ReplacementPiece::Kind::kGroup:
        // Group numbers are 1-based; a group that did not take part adds nothing.
        if (const std::optional<RegExpSpan>& span = found.groups[static_cast<std::size_t>(piece.group - 1)])
          out += subject.substr(static_cast<std::size_t>(span->index), static_cast<std::size_t>(span->length));
        break;
    }
  }
  return out;
}
