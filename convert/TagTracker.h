#pragma once
// Places in markup that a writer made, told inside or outside a tag, so that a pattern run over the
// markup changes its text only.
#include <cstddef>
#include <string_view>

// Whether a place of a page's text lies inside a tag, asked at places that only move forward. '<'
// and '>' are never trail bytes, so they are read wherever they stand.
class TagTracker {
 public:
  explicit TagTracker(std::string_view text) : m_text(text) {}
  bool InTagAt(int at) {
    for (; m_scanned < static_cast<size_t>(at) && m_scanned < m_text.size(); ++m_scanned) {
      if (m_text[m_scanned] == '<') m_inTag = true;
      if (m_text[m_scanned] == '>') m_inTag = false;
    }
    return m_inTag;
  }

 private:
  std::string_view m_text;
  size_t m_scanned = 0;
  bool m_inTag = false;
};
