#pragma once
// The references of a replacement text, read alike in the object's UTF-16 and in the program's
// Shift JIS: "$" and the unit after it are characters of their own in both ("$" is never the
// second byte of a double-byte character), so a byte reading finds the very references that the
// object finds in the converted text.
#include <cstddef>
#include <string_view>
#include <vector>

// One piece of a replacement: a run of its own text, or what a reference stands for.
struct ReplacementPiece {
  enum class Kind { kText, kMatch, kBefore, kAfter, kGroup };
  Kind kind = Kind::kText;
  std::size_t begin = 0;  // kText: the run within the replacement
  std::size_t length = 0;
  int group = 0;  // kGroup: 1..99
};

// $1..$99 a group (two digits when they name one of the pattern's groups, else one, else the "$"
// stays as it is), $& the match, $` the text before it, $' the text after it, $$ one "$"; anything
// else is copied as it stands.
template <class Char>
std::vector<ReplacementPiece> SplitReplacement(std::basic_string_view<Char> replacement, int groups) {
  using Kind = ReplacementPiece::Kind;
  std::vector<ReplacementPiece> pieces;
  auto text = [&pieces](std::size_t begin, std::size_t length) {
    if (!pieces.empty() && pieces.back().kind == Kind::kText && pieces.back().begin + pieces.back().length == begin)
      pieces.back().length += length;
    else
      pieces.push_back({Kind::kText, begin, length, 0});
  };
  auto digit = [](Char c) { return c >= Char('0') && c <= Char('9') ? static_cast<int>(c - Char('0')) : -1; };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    if (replacement[i] != Char('$') || i + 1 >= replacement.size()) {
      text(i, 1);
      continue;
    }
    const Char next = replacement[i + 1];
    const int first = digit(next);
    const int second = first >= 0 && i + 2 < replacement.size() ? digit(replacement[i + 2]) : -1;
    if (next == Char('$')) {
      text(i, 1);
      ++i;
    } else if (next == Char('&') || next == Char('`') || next == Char('\'')) {
      pieces.push_back({next == Char('&') ? Kind::kMatch : next == Char('`') ? Kind::kBefore : Kind::kAfter, 0, 0, 0});
      ++i;
    } else if (second >= 0 && first * 10 + second >= 1 && first * 10 + second <= groups) {
      pieces.push_back({Kind::kGroup, 0, 0, first * 10 + second});
      i += 2;
    } else if (first >= 1 && first <= groups) {
      pieces.push_back({Kind::kGroup, 0, 0, first});
      ++i;
    } else {
      text(i, 1);
    }
  }
  return pieces;
}
