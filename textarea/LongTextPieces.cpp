#include "textarea/LongTextPieces.h"

#include <algorithm>

#include "platform/base/LeadByte.h"

std::vector<std::size_t> LongTextPieces(std::string_view text, std::size_t piece) {
  std::vector<std::size_t> pieces;
  std::size_t start = 0;
  std::size_t character = 0;  // start of the character the walk stands on; only ever moves forward
  while (start < text.size()) {
    std::size_t end = std::min(start + piece, text.size());
    while (character < end - 1) character += SjisCharLength(text, character);
    if (character == end - 1 && SjisCharLength(text, character) == 2) ++end;
    pieces.push_back(end - start);
    start = end;
  }
  return pieces;
}
