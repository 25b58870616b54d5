#include "model/RowLineArt.h"

#include <algorithm>
#include <string>

#include "foundation/ParallelRuns.h"
#include "foundation/ShortBytes.h"
#include "model/CDirData.h"
#include "model/RowTitleBuild.h"

namespace {

constexpr char kSeparator = '\x01';

// How many bytes a and b begin with alike: a deep row's path is long and nearly all of it is the
// row above's, so it is compared a word at a time.
size_t CommonPrefix(std::string_view a, std::string_view b) {
  using Word = std::uint64_t;
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  for (; i + sizeof(Word) <= n; i += sizeof(Word)) {
    const Word x = short_bytes::InByteOrder(short_bytes::WordAt<Word>(a.data() + i));
    const Word y = short_bytes::InByteOrder(short_bytes::WordAt<Word>(b.data() + i));
    if (x != y) return i + static_cast<size_t>(std::countl_zero(x ^ y)) / 8;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The part of the path that starts at from; next is where the part after it starts.
std::string_view PartAt(std::string_view path, size_t from, size_t& next) {
  size_t end = path.find(kSeparator, from);
  if (end == std::string_view::npos) end = path.size();
  next = end + 1;
  return path.substr(from, end - from);
}

// The path's parts from part first on, of its parts in all, still joined by separators.
std::string_view PartsFrom(std::string_view path, int parts, int first) {
  if (first == 0) return path;
  size_t at = std::string_view::npos;
  for (int k = first; k < parts; ++k) at = path.rfind(kSeparator, at == std::string_view::npos ? at : at - 1);
  return path.substr(at + 1);
}

// The columns the rows above pass down, as pieces while a row of pieces holds them and as bytes.
struct LineArt {
  RowTitle::Pieces pieces;
  std::string bytes;
  int Count() const { return static_cast<int>(bytes.size() / RowTitle::kPieceBytes); }
  void Push(bool goesOn) {
    const RowTitle::Piece piece = goesOn ? RowTitle::kColumnPass : RowTitle::kColumnEmpty;
    pieces.Add(piece);  // past the most pieces, the bytes alone
    bytes += RowTitle::BytesOf(piece);
  }
  void Truncate(int count) {
    bytes.resize(RowTitle::kPieceBytes * static_cast<size_t>(count));
    pieces.Truncate(std::min(count, pieces.Count()));
  }
};

// A walk over the rows meets each row's item and then its path through two pointers in turn; on a
// large outline each is a cache miss. Asked for at two distances ahead, they arrive while the walk
// works on the rows before.
constexpr size_t kItemAhead = 16, kPathAhead = 8;

}  // namespace

RowLineArt::RowLineArt(const std::vector<const CDirData*>& items, const std::vector<int>& rowItems,
                       const std::vector<int>& levels)
    : m_items(items), m_rowItems(rowItems), m_levels(levels), m_shapes(rowItems.size()) {}

void RowLineArt::PrefetchAhead(int row) const {
  const size_t rows = m_rowItems.size();
  const size_t ahead = static_cast<size_t>(row) + kItemAhead;
  if (ahead < rows) __builtin_prefetch(m_items[static_cast<size_t>(m_rowItems[ahead])]);
  if (static_cast<size_t>(row) + kPathAhead < rows) {
    m_items[static_cast<size_t>(m_rowItems[static_cast<size_t>(row) + kPathAhead])]->m_strPath.Prefetch();
  }
}

std::string_view RowLineArt::PathOf(int row) const {
  return m_items[static_cast<size_t>(m_rowItems[static_cast<size_t>(row)])]->m_strPath.str();
}

void RowLineArt::Measure(int row) {
  PrefetchAhead(row);
  const std::string_view above = PathOf(row - 1);
  const std::string_view path = PathOf(row);
  const int partsAbove = PartsOf(row - 1);
  const int parts = PartsOf(row);
  const size_t common = CommonPrefix(above, path);
  // The parts before the one the first difference falls in are shared; that one too when it ends
  // in both paths where they stop being alike.
  const int before = parts - 1 - static_cast<int>(std::count(path.begin() + static_cast<std::ptrdiff_t>(common), path.end(), kSeparator));
  const bool endsAbove = common == above.size() || above[common] == kSeparator;
  const bool ends = common == path.size() || path[common] == kSeparator;
  Shape& shape = m_shapes[static_cast<size_t>(row)];
  shape.odd = false;
  int shared = before;
  if (endsAbove && ends) {
    ++shared;
  } else {
    size_t a = above.find(kSeparator, common) + 1;
    size_t p = path.find(kSeparator, common) + 1;
    for (int k = before + 1; k < std::min(parts, partsAbove) && !shape.odd; ++k) {
      size_t nextA = 0, nextP = 0;
      shape.odd = SameBytes(PartAt(above, a, nextA), PartAt(path, p, nextP));
      a = nextA;
      p = nextP;
    }
  }
  shape.depth = std::min(shared, parts - 1);
}

int RowLineArt::KnownAbove(int row) const {
  if (StartsRun(row)) return 0;
  const Shape& above = m_shapes[static_cast<size_t>(row) - 1];
  return above.odd ? PartsOf(row - 1) - 1 : above.depth;
}

std::vector<char> RowLineArt::SameParts(int row) const {
  const std::string_view above = PathOf(row - 1);
  const std::string_view path = PathOf(row);
  const int partsAbove = PartsOf(row - 1);
  std::vector<char> same(static_cast<size_t>(PartsOf(row)));
  size_t a = 0, p = 0;
  for (int k = 0; k < std::min(static_cast<int>(same.size()), partsAbove); ++k) {
    size_t nextA = 0, nextP = 0;
    same[static_cast<size_t>(k)] = SameBytes(PartAt(above, a, nextA), PartAt(path, p, nextP));
    a = nextA;
    p = nextP;
  }
  return same;
}

void RowLineArt::Answer(int perThread) {
  const int end = static_cast<int>(m_rowItems.size());
  m_runs = end <= 1 ? 0 : std::max(1, (end - 1) / std::max(perThread, 1));
  m_runRows = m_runs == 0 ? 1 : (end - 1 + m_runs - 1) / m_runs;
  int most = 1;
  for (int r = 1; r < end; ++r) most = std::max(most, PartsOf(r));
  // Whether the piece at each depth goes on, for the rows below the row at hand; none past top.
  std::vector<char> goesOn(static_cast<size_t>(most) + 1);
  int top = 0;
  m_kept.clear();
  m_keptBits.clear();
  for (int r = end - 1; r >= 1; --r) {
    Shape& shape = m_shapes[static_cast<size_t>(r)];
    const auto keep = [&](int from, int to) {
      if (to <= from) return;
      m_kept.push_back({r, from, static_cast<int>(m_keptBits.size())});
      m_keptBits.insert(m_keptBits.end(), goesOn.begin() + from + 1, goesOn.begin() + to + 1);
    };
    if (!shape.odd) {
      // The row stops every question at its depth or deeper, and is the answer at its depth.
      const int depth = shape.depth;
      shape.goesOn = depth >= 1 && goesOn[static_cast<size_t>(depth)] != 0;
      keep(KnownAbove(r), depth - 1);
      std::fill(goesOn.begin() + depth + 1, goesOn.begin() + std::max(top, depth) + 1, 0);
      if (depth >= 1) goesOn[static_cast<size_t>(depth)] = 1;
      top = depth;
      continue;
    }
    const int parts = PartsOf(r);
    keep(0, parts - 1);
    // Part by part: the question at a depth passes over a row that goes on below it there, and
    // any other row answers it.
    const std::vector<char> same = SameParts(r);
    for (int t = 1; t < parts; ++t) {
      const bool passes = same[static_cast<size_t>(t) - 1] && same[static_cast<size_t>(t)] && parts >= t + 2;
      if (!passes) goesOn[static_cast<size_t>(t)] = same[static_cast<size_t>(t) - 1];
    }
    std::fill(goesOn.begin() + parts, goesOn.begin() + std::max(top, parts - 1) + 1, 0);
    top = parts - 1;
  }
  std::reverse(m_kept.begin(), m_kept.end());
}

void RowLineArt::WriteTitles(std::vector<CTreeData>& rows) const {
  const int end = static_cast<int>(m_rowItems.size());
  ParallelRuns(0, m_runs, 1, [&](int first, int last) {
    WriteRun(rows, 1 + first * m_runRows, std::min(end, 1 + last * m_runRows));
  });
}

void RowLineArt::WriteRun(std::vector<CTreeData>& rows, int begin, int end) const {
  LineArt art;
  auto kept = std::lower_bound(m_kept.begin(), m_kept.end(), begin, [](const Kept& k, int row) { return k.row < row; });
  TitleBuild built;
  const TitlePrefix none;
  std::string bytes;
  for (int r = begin; r < end; ++r) {
    PrefetchAhead(r);
    const Shape& shape = m_shapes[static_cast<size_t>(r)];
    const std::string_view path = PathOf(r);
    const int parts = PartsOf(r);
    const char* bits = nullptr;  // the answers at depths from + 1 on
    int from = 0;
    if (kept != m_kept.end() && kept->row == r) {
      bits = &m_keptBits[static_cast<size_t>(kept->offset)];
      from = kept->from;
      ++kept;
    }
    RowTitle& title = rows[static_cast<size_t>(r)].m_title;
    if (shape.odd) {
      const std::vector<char> same = SameParts(r);
      built.Start(none);
      size_t at = 0;
      for (int k = 0; k < parts; ++k) {
        size_t next = 0;
        const std::string_view part = PartAt(path, at, next);
        at = next;
        if (!same[static_cast<size_t>(k)] || k + 1 == parts) {
          built.AddPart(part, k + 1 == parts);
        } else if (same[static_cast<size_t>(k) + 1] && k + 2 < parts) {
          built.AddPiece(bits[k] ? RowTitle::kColumnPass : RowTitle::kColumnEmpty);
        } else {
          built.AddPiece(bits[k] ? RowTitle::kBranch : RowTitle::kBranchLast);
        }
      }
      built.WriteTo(title);
      art.Truncate(0);
      for (int t = 1; t < parts; ++t) art.Push(bits[t - 1] != 0);
      continue;
    }
    const int depth = shape.depth;
    if (bits != nullptr) {
      art.Truncate(from);
      for (int t = from + 1; t < depth; ++t) art.Push(bits[t - from - 1] != 0);
    } else {
      art.Truncate(std::max(depth - 1, 0));
    }
    const RowTitle::Piece branch = shape.goesOn ? RowTitle::kBranch : RowTitle::kBranchLast;
    const std::string_view rest = PartsFrom(path, parts, depth);
    if (depth + 1 == parts && depth <= RowTitle::Pieces::kMost) {
      RowTitle::Pieces pieces = art.pieces;
      if (depth >= 1) pieces.Add(branch);
      title.SetPieces(pieces, rest);
    } else {
      // Several parts after the pieces, or more pieces than a row keeps as pieces: its bytes, the
      // parts run together.
      bytes = art.bytes;
      if (depth >= 1) bytes += RowTitle::BytesOf(branch);
      for (const char c : rest) {
        if (c != kSeparator) bytes += c;
      }
      title.SetBytes(bytes);
    }
    if (depth >= 1) art.Push(shape.goesOn);
  }
}
