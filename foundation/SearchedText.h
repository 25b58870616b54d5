#pragma once
// The text a regular-expression search ran on, kept by its match collection as it was searched, so
// that its matches turn their character positions into byte offsets of that very text, whatever
// becomes of the caller's buffer. Characters are counted as the search converted the text: a lead
// byte pairs with a trail byte only, and every character, a byte that is none included, is one.
//
// A search's matches are read in order: the walk goes on from where the last position left it,
// and steps back only to a place it passed, so reading every match costs one walk up to the last.
// Not for two threads at once.
#include <string>
#include <string_view>
#include <vector>

class SearchedText {
 public:
  explicit SearchedText(std::string_view text) : m_bytes(text) {}

  // The byte offset of the character, clamped to the text's ends.
  int CharToByte(int charIndex);

 private:
  static constexpr int kStride = 64;  // characters between two places kept

  std::string m_bytes;
  std::vector<int> m_passed;  // the byte offset of every kStride-th character the walk passed
  int m_char = 0;              // where the walk stands: a character and its byte offset
  int m_byte = 0;
};
