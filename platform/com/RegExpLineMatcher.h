#pragma once
// What a regular expression matches in a Shift JIS text, for every search that finds, lists,
// marks or replaces with one: the pattern is matched against each line of the text on its own.
// CR LF or LF ends a line and belongs to no line, a lone CR stays in its line, so "^" and "$"
// stand at every line's ends and no match runs over a line end, whatever the pattern holds. Only
// a replace in texts whose pattern has neither "^" nor "$" takes a text whole (TestWhole), so that
// it may join and split lines.
//
// The matcher tests texts against one pattern so, as the searches over many texts (an outline's
// items, the pieces of a text file) need it: each line is converted into one reused buffer and
// matched with one reused match block, and a text that holds no form of a unit every match needs
// is passed over before it is converted.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"

class RegExpTester;

// One line of a text: its bytes from begin to end, then its line end up to next.
struct TextLine {
  size_t begin;
  size_t end;
  size_t next;
};

// Calls visit with each line of text in order until it returns true; whether one did. An empty
// text has no line, and a line end at the text's end starts none. Neither CR nor LF is ever a
// trail byte, so a byte search finds the line ends.
template <class Visit>
bool ForEachLine(std::string_view text, Visit&& visit) {
  size_t start = 0;
  for (const void* lf; (lf = std::memchr(text.data() + start, '\n', text.size() - start)) != nullptr;) {
    const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - text.data());
    const size_t end = at > start && text[at - 1] == '\r' ? at - 1 : at;
    if (visit(TextLine{start, end, at + 1})) return true;
    start = at + 1;
  }
  return start < text.size() && visit(TextLine{start, text.size(), text.size()});
}

class RegExpLineMatcher {
 public:
  RegExpLineMatcher(const CString& pattern, bool ignoreCase);
  ~RegExpLineMatcher();
  RegExpLineMatcher(const RegExpLineMatcher&) = delete;
  RegExpLineMatcher& operator=(const RegExpLineMatcher&) = delete;

  bool IsFor(const CString& pattern, bool ignoreCase) const {
    return m_pattern == pattern && m_ignoreCase == ignoreCase;
  }

  // True when one of the text's lines holds a match; an empty text has no line. A pattern that
  // does not compile, and a search the engine fails, raise the COleDispatchException that the
  // RegExp object raises, once there is a text to test.
  bool TestLines(std::string_view text);
  // The same for one line without its line end, which is tested even when empty.
  bool TestLine(std::string_view line);
  // True when the text taken whole holds a match, as a replace in texts takes it: a match may run
  // over line ends, and "^" and "$" stand at the text's own ends. An empty text holds none.
  bool TestWhole(std::string_view text);

  // False only when the text cannot hold a match: it has no form of a unit every match needs.
  // The engine names such a unit but not whether it stands for either case of a letter (it
  // keeps "[Tt]" and "T|t" as one letter of either case): every case of it counts.
  bool MayMatch(std::string_view text) const;

 private:
  void CheckCompiled() const;
  bool Match(std::string_view line);

  CString m_pattern;
  bool m_ignoreCase;
  std::string m_error;  // why the pattern did not compile
  std::unique_ptr<RegExpTester> m_tester;
  std::vector<std::vector<std::string>> m_required;  // for each required unit, the forms it may take
  std::u16string m_units;                              // the line being tested
};
