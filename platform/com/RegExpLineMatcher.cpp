#include "platform/com/RegExpLineMatcher.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/com/COleDispatchException.h"
#include "platform/base/CodePage.h"
#include "platform/com/RegExpEngine.h"
#include "platform/com/RegExpErrors.h"

namespace {

// More forms than this make the look not worth its time (a '?' stands for every invalid byte).
constexpr size_t kMostForms = 8;

// The Shift JIS forms of the characters that match `unit` in any case, as the engine's caseless
// match sees them: a required unit may stand for every case of its letter, whatever the options
// the pattern was compiled with. Nullopt when they cannot be known or are too many.
std::optional<std::vector<std::string>> FindForms(char16_t unit) {
  char escaped[16];
  const int n = std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned{unit});
  const std::u16string pattern(escaped, escaped + n);
  std::string error;
  const std::shared_ptr<const RegExpPattern> one = CompileRegExp(pattern, true, &error);
  if (!one) return std::nullopt;
  RegExpTester tester(one);
  std::vector<signed char> same(65536, -1);  // each unit is asked once
  std::optional<std::vector<std::string>> forms = CP932FormsWhere([&](char16_t c) {
    signed char& known = same[c];
    if (known < 0) known = tester.Test(std::u16string_view(&c, 1), &error) == 1 ? 1 : 0;
    return known == 1;
  });
  if (forms && forms->size() > kMostForms) return std::nullopt;
  return forms;
}

// The forms are asked for again with every outline a search opens: keep them for the process.
std::optional<std::vector<std::string>> FormsOf(char16_t unit) {
  static std::mutex mutex;
  static std::map<char16_t, std::optional<std::vector<std::string>>> known;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(unit);
    if (it != known.end()) return it->second;
  }
  std::optional<std::vector<std::string>> forms = FindForms(unit);
  std::lock_guard<std::mutex> lock(mutex);
  known.emplace(unit, forms);
  return forms;
}

bool Holds(std::string_view text, const std::string& form) {
  if (form.size() == 1) return std::memchr(text.data(), form[0], text.size()) != nullptr;
  return text.find(form) != std::string_view::npos;
}

}  // namespace

RegExpLineMatcher::RegExpLineMatcher(const CString& pattern, bool ignoreCase)
    : m_pattern(pattern), m_ignoreCase(ignoreCase) {
  const std::shared_ptr<const RegExpPattern> compiled = CompileRegExp(CP932ToUTF16(pattern.str()), ignoreCase, &m_error);
  if (!compiled) return;
  m_tester = std::make_unique<RegExpTester>(compiled);
  const RegExpRequiredUnits required = RequiredUnits(*compiled);
  for (const std::optional<char16_t>& unit : {required.first, required.last}) {
    if (!unit) continue;
    std::optional<std::vector<std::string>> forms = FormsOf(*unit);
    if (forms) m_required.push_back(std::move(*forms));
  }
}

RegExpLineMatcher::~RegExpLineMatcher() = default;

bool RegExpLineMatcher::MayMatch(std::string_view text) const {
  for (const std::vector<std::string>& forms : m_required) {
    bool any = false;
    for (const std::string& form : forms) any = any || Holds(text, form);
    if (!any) return false;
  }
  return true;
}

void RegExpLineMatcher::CheckCompiled() const {
  if (!m_tester) throw COleDispatchException(kRegExpSyntaxError, RegExpSyntaxErrorText(m_error), kRegExpSource);
}

bool RegExpLineMatcher::TestLines(std::string_view text) {
  if (text.empty()) return false;
  CheckCompiled();
  if (!MayMatch(text)) return false;
  return ForEachLine(text, [&](const TextLine& line) { return Match(text.substr(line.begin, line.end - line.begin)); });
}

bool RegExpLineMatcher::TestWhole(std::string_view text) {
  if (text.empty()) return false;
  CheckCompiled();
  // A unit every match needs is needed by a match over line ends too.
  const bool matched = MayMatch(text) && Match(text);
  // A line's units are kept for the next line; a large text's are not kept for the next text.
  constexpr size_t kKeptUnits = 1 << 20;
  if (m_units.capacity() > kKeptUnits) std::u16string().swap(m_units);
  return matched;
}

bool RegExpLineMatcher::TestLine(std::string_view line) {
  CheckCompiled();
  return Match(line);
}

bool RegExpLineMatcher::Match(std::string_view line) {
  // A lead byte before a line end stays a character of its own, in a line as in a whole text.
  m_units.clear();
  AppendCP932ToUTF16(line, m_units);
  std::string reason;
  const int rc = m_tester->Test(m_units, &reason);
  if (rc < 0) throw COleDispatchException(kRegExpMatchError, RegExpMatchErrorText(reason), kRegExpSource);
  return rc == 1;
}
