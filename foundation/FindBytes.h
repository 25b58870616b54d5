#pragma once
// A search for a short run of bytes in a text, with a string view's results: the view's own
// search compares at every byte of the text in turn, where this lets the library look for the
// run's first byte between the places it could start.
#include <cstring>
#include <string_view>

#include "platform/base/LeadByte.h"

// Where what first stands in text from from on; npos when nowhere. An empty what stands at from.
inline size_t FindBytes(std::string_view text, std::string_view what, size_t from = 0) {
  if (what.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size()) return std::string_view::npos;
  if (what.size() == 1) {
    const void* found = std::memchr(text.data() + from, what[0], text.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
  }
  const char* const end = text.data() + text.size();
  const char* p = text.data() + from;
  while (static_cast<size_t>(end - p) >= what.size()) {
    const void* found = std::memchr(p, what[0], static_cast<size_t>(end - p) - what.size() + 1);
    if (found == nullptr) break;
    p = static_cast<const char*>(found);
    if (std::memcmp(p + 1, what.data() + 1, what.size() - 1) == 0) return static_cast<size_t>(p - text.data());
    ++p;
  }
  return std::string_view::npos;
}

// The first CR LF that stands on a character start, as the string class finds it; npos when none.
inline size_t FindLineBreak(std::string_view text) {
  size_t from = 0;
  for (size_t at = FindBytes(text, "\r\n"); at != std::string_view::npos; at = FindBytes(text, "\r\n", from)) {
    if (StartsSjisChar(text, from, at)) return at;
    from = at + 1;
  }
  return std::string_view::npos;
}
