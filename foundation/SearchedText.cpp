#include "foundation/SearchedText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/LeadByte.h"

namespace {

// Bytes below 0x80 are as many characters: no lead byte is below it. Eight bytes, or a whole
// stride of them, are looked at together.
template <int kBytes>
bool SingleBytes(const char* at) {
  std::uint64_t words[kBytes / 8];
  std::memcpy(words, at, sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  return (any & 0x8080808080808080u) == 0;
}

}  // namespace

int SearchedText::CharToByte(int charIndex) {
  charIndex = std::max(charIndex, 0);
  if (charIndex < m_char) {
    // Back to the last place kept at or before it; every place before the walk's is kept.
    const int place = std::min(charIndex / kStride, static_cast<int>(m_passed.size()) - 1);
    m_char = place * kStride;
    m_byte = m_passed[static_cast<size_t>(place)];
  }
  const int size = static_cast<int>(m_bytes.size());
  const char* bytes = m_bytes.data();
  while (m_char < charIndex && m_byte < size) {
    const int inStride = m_char % kStride;
    if (inStride == 0) {
      if (m_char / kStride == static_cast<int>(m_passed.size())) m_passed.push_back(m_byte);
      // Most text is runs of single bytes: a whole stride of them goes at once.
      if (charIndex - m_char >= kStride && size - m_byte >= kStride && SingleBytes<kStride>(bytes + m_byte)) {
        m_byte += kStride;
        m_char += kStride;
        continue;
      }
    }
    if (inStride <= kStride - 8 && charIndex - m_char >= 8 && size - m_byte >= 8 && SingleBytes<8>(bytes + m_byte)) {
      m_byte += 8;
      m_char += 8;
      continue;
    }
    m_byte += SjisStrictCharLength(bytes, m_byte, size);
    ++m_char;
  }
  return m_byte;
}
