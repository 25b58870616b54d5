#include "model/RowTitle.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::string_view kPieces[] = {"┃  ", "    ", "┣━", "┗━"};
static_assert(kPieces[0].size() == RowTitle::kPieceBytes && kPieces[2].size() == RowTitle::kPieceBytes);

}  // namespace

std::string_view RowTitle::BytesOf(Piece piece) { return kPieces[piece]; }

void RowTitle::Pieces::AppendBytes(std::string& out) const {
  for (int k = 0; k < m_count; ++k) out += kPieces[PieceAt(Bits(), k)];
}

void RowTitle::SetBytes(std::string_view bytes) { SetBytes({bytes}); }

void RowTitle::SetBytes(std::initializer_list<std::string_view> bytes) {
  size_t size = 1;
  for (const std::string_view part : bytes) size += part.size();
  std::string& stored = m_stored.str();
  stored.clear();
  stored.reserve(size);
  stored.assign(1, static_cast<char>(kBytesForm));
  for (const std::string_view part : bytes) stored += part;
}

void RowTitle::SetPieces(const Pieces& pieces, std::string_view title) {
  std::string& stored = m_stored.str();
  stored.assign(1, static_cast<char>(pieces.Count()));
  stored += pieces.Bits();
  stored += title;
}

int RowTitle::GetLength() const {
  if (IsBytesForm()) return m_stored.IsEmpty() ? 0 : m_stored.GetLength() - 1;
  const int count = static_cast<unsigned char>(m_stored[0]);
  return static_cast<int>(kPieceBytes) * count + m_stored.GetLength() - 1 - static_cast<int>(BitBytes(count));
}

void RowTitle::AppendTo(std::string& out) const {
  const std::string_view stored = m_stored.str();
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
  title.str().reserve(static_cast<size_t>(GetLength()));
  AppendTo(title.str());
  return title;
}

bool RowTitle::GetPieces(int count, Pieces& pieces) const {
  pieces = Pieces();
  const std::string_view stored = m_stored.str();
  if (!IsBytesForm()) {
    const int have = static_cast<unsigned char>(stored[0]);
    if (count > have) return false;
    for (int k = 0; k < count; ++k) pieces.Add(PieceAt(stored.substr(1), k));
    return true;
  }
  // A title kept as bytes starts with pieces where its first bytes are theirs.
  const std::string_view bytes = stored.empty() ? stored : stored.substr(1);
  for (int k = 0; k < count; ++k) {
    const size_t at = kPieceBytes * static_cast<size_t>(k);
    const auto piece = std::find(std::begin(kPieces), std::end(kPieces), bytes.substr(std::min(at, bytes.size()), kPieceBytes));
    if (piece == std::end(kPieces) || !pieces.Add(static_cast<Piece>(piece - std::begin(kPieces)))) return false;
  }
  return true;
}
