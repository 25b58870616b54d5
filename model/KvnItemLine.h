#pragma once
// The item line of the native outline file as its readers take it apart: the outline reader, and
// the grep's scan of a file's bytes, which must find the very fields the reader finds.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/OutlineMarks.h"

// The first column of a sixteen-byte vector comparison's result that holds a hit (all ones), or 16
// for none.
template <typename Hits>
size_t FirstHit(const Hits& hits) {
  static_assert(sizeof hits == 16 && std::endian::native == std::endian::little);
  std::uint64_t half[2];  // the lower address in the lower bits
  std::memcpy(half, &hits, sizeof half);
  if (half[0] != 0) return static_cast<size_t>(std::countr_zero(half[0])) / 8;
  if (half[1] != 0) return 8 + static_cast<size_t>(std::countr_zero(half[1])) / 8;
  return sizeof hits;
}

// The item line's marked fields (the line without its line end); a field runs from its mark to the
// next mark (or the line's end). Only the first of a repeated mark counts: a later one stays inside
// the field before it.
struct KvnItemLine {
  // The fields by their index, each after its mark (OutlineMarks::Item).
  enum Field { kLink, kStatus, kView, kBookmark, kId, kTimes, kFields };

  std::string_view path;
  std::string_view fields[kFields];
  bool present[kFields] = {};

  // The field index of each mark byte, -1 for other bytes.
  static int FieldOf(unsigned char c) {
    static constexpr auto kField = [] {
      namespace Item = OutlineMarks::Item;
      struct Table {
        signed char of[OutlineMarks::kLast + 1];
      } table{};
      for (signed char& field : table.of) field = -1;
      const char marks[kFields] = {Item::kLink, Item::kStatus, Item::kView, Item::kBookmark, Item::kId, Item::kTimes};
      for (int f = 0; f < kFields; ++f) table.of[static_cast<unsigned char>(marks[f])] = static_cast<signed char>(f);
      return table;
    }();
    return c <= static_cast<unsigned char>(OutlineMarks::kLast) ? kField.of[c] : -1;
  }

  // The first byte at or after i in the marks' range, or the line's end. Titles and digits are long
  // runs without one: sixteen bytes are tested at once, as one vector whose mark bytes become 0xFF.
  static size_t NextMarkByte(std::string_view line, size_t i) {
    using Unsigned = unsigned char __attribute__((vector_size(16)));
    constexpr Unsigned kFirstMark = Unsigned{} + OutlineMarks::kFirst;
    constexpr Unsigned kMarkSpan = Unsigned{} + (OutlineMarks::kLast - OutlineMarks::kFirst);
    for (; i + sizeof(Unsigned) <= line.size(); i += sizeof(Unsigned)) {
      Unsigned bytes;
      std::memcpy(&bytes, line.data() + i, sizeof bytes);
      const size_t hit = FirstHit((bytes - kFirstMark) <= kMarkSpan);
      if (hit < sizeof bytes) return i + hit;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    constexpr int kSpan = OutlineMarks::kLast - OutlineMarks::kFirst;
    while (i < line.size() && static_cast<unsigned char>(p[i] - OutlineMarks::kFirst) > kSpan) ++i;
    return i;
  }

  // The marks that count are met in the order they stand, so each field ends at the next of them.
  explicit KvnItemLine(std::string_view line) {
    size_t at[kFields + 1];
    int field[kFields];
    int found = 0;
    for (size_t i = NextMarkByte(line, 0); i < line.size() && found < kFields; i = NextMarkByte(line, i + 1)) {
      const int m = FieldOf(static_cast<unsigned char>(line[i]));
      if (m < 0 || present[m]) continue;
      present[m] = true;
      field[found] = m;
      at[found++] = i;
    }
    at[found] = line.size();
    path = line.substr(0, at[0]);
    for (int k = 0; k < found; ++k) fields[field[k]] = line.substr(at[k] + 1, at[k + 1] - at[k] - 1);
  }

  // The first field after the link that stands with its mark but empty, which stops the reader;
  // -1 when there is none. An empty link is no link.
  int FirstEmptyField() const {
    for (int m = kStatus; m < kFields; ++m) {
      if (present[m] && fields[m].empty()) return m;
    }
    return -1;
  }
};
