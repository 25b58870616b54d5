/*
 * Keeps a display row's title in one of two encodings and turns either back into the same text.
 * SetBytes stores the form byte kBytesForm and then the raw bytes. SetPieces stores a piece count,
 * the pieces packed two bits each, and then the title. GetLength, AppendTo and Get expand either
 * form into the same text, and GetPieces reads the leading pieces back from either form. Stored
 * keeps up to fifteen bytes inside itself and longer values in a heap Block, which it reuses for
 * any later value that fits.
 */
#include "model/RowTitle.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by Piece, so the order of the entries must follow the enum.
constexpr std::string_view kPieces[] = {"┃  ", "    ", "┣━", "┗━"};
static_assert(kPieces[0].size() == RowTitle::kPieceBytes && kPieces[2].size() == RowTitle::kPieceBytes);

}  // namespace

// The piece indexes the table directly, with no range check.
std::string_view RowTitle::BytesOf(Piece piece) { return kPieces[piece]; }

RowTitle::Stored& RowTitle::Stored::operator=(const Stored& other) {
  // The guard is needed because Resize frees or zeroes the storage that other.View() points into.
  if (this != &other) Assign(other.View());
  return *this;
}

std::string_view RowTitle::Stored::View() const {
  // Inline, the last byte holds the length, at most kInline, so it can never equal kOnHeap.
  if (!OnHeap()) return {reinterpret_cast<const char*>(m_bytes), m_bytes[kInline]};
  const Heap heap = GetHeap();
  return {heap.block->Bytes(), heap.size};
}

char* RowTitle::Stored::Resize(size_t size) {
  if (OnHeap()) {
    Heap heap = GetHeap();
    // A smaller or equal size reuses the block and keeps its capacity. For example, a block of
    // capacity 40 takes a value of 20 in place, while a value of 50 frees it for a new block.
    if (size <= heap.block->capacity) {
      heap.size = static_cast<std::uint32_t>(size);
      SetHeap(heap);
      return heap.block->Bytes();
    }
  }
  // Free zeroes every byte, so the inline length starts at 0 and OnHeap turns false.
  Free();
  if (size <= kInline) {
    m_bytes[kInline] = static_cast<unsigned char>(size);
    return reinterpret_cast<char*>(m_bytes);
  }
  // The Block header and its bytes share one allocation, and Bytes() points just past the header.
  Block* block = new (::operator new(sizeof(Block) + size)) Block{size};
  SetHeap({block, static_cast<std::uint32_t>(size)});
  return block->Bytes();
}

void RowTitle::Pieces::AppendBytes(std::string& out) const {
  for (int k = 0; k < m_count; ++k) out += kPieces[PieceAt(Bits(), k)];
}

void RowTitle::SetBytes(std::string_view bytes) { SetBytes({bytes}); }

void RowTitle::SetBytes(std::initializer_list<std::string_view> bytes) {
  // The count starts at 1 for the form byte, so an empty title still stores one byte and reads
  // back with length 0.
  size_t size = 1;
  for (const std::string_view part : bytes) size += part.size();
  char* out = m_stored.Resize(size);
  *out++ = static_cast<char>(kBytesForm);
  for (const std::string_view part : bytes) {
    // Empty parts are skipped so memcpy never receives their data pointer.
    if (part.empty()) continue;
    std::memcpy(out, part.data(), part.size());
    out += part.size();
  }
}

void RowTitle::SetPieces(const Pieces& pieces, std::string_view title) {
  const std::string_view bits = pieces.Bits();
  // The count byte is at most Pieces::kMost (254), so it never equals kBytesForm. For example, 5
  // pieces and the title "abc" need 1 + 2 + 3 = 6 bytes, which stay inline.
  char* out = m_stored.Resize(1 + bits.size() + title.size());
  *out++ = static_cast<char>(pieces.Count());
  if (!bits.empty()) std::memcpy(out, bits.data(), bits.size());
  if (!title.empty()) std::memcpy(out + bits.size(), title.data(), title.size());
}

int RowTitle::GetLength() const {
  const std::string_view stored = m_stored.View();
  // A default, empty value counts as bytes form and has length 0.
  if (IsBytesForm()) return stored.empty() ? 0 : static_cast<int>(stored.size()) - 1;
  const int count = static_cast<unsigned char>(stored[0]);
  // For 5 pieces and the title "abc", the stored size is 6, so the length is 4*5 + 6 - 1 - 2 = 23.
  return static_cast<int>(kPieceBytes) * count + static_cast<int>(stored.size()) - 1 -
         static_cast<int>(BitBytes(count));
}

void RowTitle::AppendTo(std::string& out) const {
  const std::string_view stored = m_stored.View();
  if (IsBytesForm()) {
    if (!stored.empty()) out += stored.substr(1);
    return;
  }
  const int count = static_cast<unsigned char>(stored[0]);
  for (int k = 0; k < count; ++k) out += kPieces[PieceAt(stored.substr(1), k)];
  out += stored.substr(1 + BitBytes(count));
}

CString RowTitle::Get() const {
  CString title;
  // Reserving the exact length lets AppendTo fill the string without growing it.
  title.str().reserve(static_cast<size_t>(GetLength()));
  AppendTo(title.str());
  return title;
}

bool RowTitle::GetPieces(int count, Pieces& pieces) const {
  pieces = Pieces();
  const std::string_view stored = m_stored.View();
  if (!IsBytesForm()) {
    const int have = static_cast<unsigned char>(stored[0]);
    // Asking for more pieces than are stored fails; asking for fewer returns just the leading
    // ones.
    if (count > have) return false;
    for (int k = 0; k < count; ++k) pieces.Add(PieceAt(stored.substr(1), k));
    return true;
  }
  // A title kept as bytes starts with pieces where its first bytes are theirs.
  const std::string_view bytes = stored.empty() ? stored : stored.substr(1);
  for (int k = 0; k < count; ++k) {
    const size_t at = kPieceBytes * static_cast<size_t>(k);
    // std::min keeps the offset in range when the title is shorter than count pieces, and the
    // short or empty slice then fails to match any table entry.
    const auto piece = std::find(std::begin(kPieces), std::end(kPieces), bytes.substr(std::min(at, bytes.size()), kPieceBytes));
    // Add also fails once kMost pieces are held.
    if (piece == std::end(kPieces) || !pieces.Add(static_cast<Piece>(piece - std::begin(kPieces)))) return false;
  }
  return true;
}
