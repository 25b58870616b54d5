#pragma once
// The title of a display row: the line-art pieces that draw the tree left of the item, then the
// item's own title. A large outline has a row per item, and a title as its bytes (four per piece)
// would mostly be too long to stay inside its string, taking a block of its own per row. Most
// titles are pieces and then the last part of the item's path: such a row keeps the pieces at two
// bits each, so that its title usually stays inside the row. A title of another shape (a title
// part amid the pieces, as under a parent without a row) keeps its bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "platform/base/CString.h"

class RowTitle {
 public:
  // The pieces, four bytes each.
  enum Piece : unsigned char { kColumnPass, kColumnEmpty, kBranch, kBranchLast };
  static constexpr size_t kPieceBytes = 4;
  static std::string_view BytesOf(Piece piece);

  // Pieces gathered two bits each, as many as a row of that form holds.
  class Pieces {
   public:
    static constexpr int kMost = 254;
    bool Add(Piece piece) {
      if (m_count == kMost) return false;
      const int k = m_count++;
      if (k % 4 == 0) m_bits[k / 4] = 0;
      m_bits[k / 4] = static_cast<unsigned char>(m_bits[k / 4] | piece << (2 * (k % 4)));
      return true;
    }
    int Count() const { return m_count; }
    // The first count pieces alone, count at most Count(); what was past them reads as zero bits,
    // as Add expects of the pieces it has not written.
    void Truncate(int count) {
      m_count = count;
      if (count % 4 != 0) m_bits[count / 4] = static_cast<unsigned char>(m_bits[count / 4] & ((1u << (2 * (count % 4))) - 1));
    }
    void AppendBytes(std::string& out) const;

   private:
    friend class RowTitle;
    std::string_view Bits() const { return {reinterpret_cast<const char*>(m_bits), BitBytes(m_count)}; }
    unsigned char m_bits[(kMost + 3) / 4] = {};
    int m_count = 0;
  };

  // The title as the bytes given.
  void SetBytes(std::string_view bytes);
  // The title as the bytes given one after another, written once.
  void SetBytes(std::initializer_list<std::string_view> bytes);
  // The pieces, then the title.
  void SetPieces(const Pieces& pieces, std::string_view title);

  int GetLength() const;
  CString Get() const;
  // Appended to out, whose memory a walk over many titles keeps for the next.
  void AppendTo(std::string& out) const;
  // Whether the title starts with at least count pieces, and which they are.
  bool GetPieces(int count, Pieces& pieces) const;

 private:
  // The first byte tells the form: kBytesForm and the bytes, or the count of pieces, their bits
  // and the title. An empty value is the empty title.
  static constexpr unsigned char kBytesForm = 0xFF;
  static size_t BitBytes(int count) { return static_cast<size_t>(count + 3) / 4; }
  static Piece PieceAt(std::string_view bits, int k) {
    return static_cast<Piece>((static_cast<unsigned char>(bits[static_cast<size_t>(k / 4)]) >> (2 * (k % 4))) & 3);
  }
  bool IsBytesForm() const {
    const std::string_view stored = m_stored.View();
    return stored.empty() || static_cast<unsigned char>(stored[0]) == kBytesForm;
  }

  // The stored form's bytes: up to fifteen inside its own sixteen bytes, where a string takes
  // thirty-two; longer ones in a block of the heap that is kept for the next value written.
  class Stored {
   public:
    Stored() = default;
    Stored(const Stored& other) { Assign(other.View()); }
    // A row array that makes room or closes a gap moves every row after it: moves stay inline.
    Stored(Stored&& other) noexcept {
      std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
      std::memset(other.m_bytes, 0, sizeof other.m_bytes);
    }
    Stored& operator=(const Stored& other);
    Stored& operator=(Stored&& other) noexcept {
      if (this != &other) {
        Free();
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        std::memset(other.m_bytes, 0, sizeof other.m_bytes);
      }
      return *this;
    }
    ~Stored() { Free(); }

    std::string_view View() const;
    // Room for size bytes, the old ones lost; the caller writes them all.
    char* Resize(size_t size);
    void Assign(std::string_view bytes) {
      char* out = Resize(bytes.size());
      if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    }

   private:
    static constexpr size_t kInline = 15;
    static constexpr unsigned char kOnHeap = 0xFF;  // the last byte; else the inline length
    struct Block {
      size_t capacity;
      char* Bytes() { return reinterpret_cast<char*>(this + 1); }
    };
    struct Heap {
      Block* block;
      std::uint32_t size;
    };
    bool OnHeap() const { return m_bytes[kInline] == kOnHeap; }
    Heap GetHeap() const {
      Heap heap;
      std::memcpy(&heap, m_bytes, sizeof heap);
      return heap;
    }
    void SetHeap(const Heap& heap) {
      std::memcpy(m_bytes, &heap, sizeof heap);
      m_bytes[kInline] = kOnHeap;
    }
    void Free() {
      if (OnHeap()) ::operator delete(GetHeap().block);
      std::memset(m_bytes, 0, sizeof m_bytes);
    }

    alignas(8) unsigned char m_bytes[kInline + 1] = {};
  };
  static_assert(sizeof(Stored) == 16);

  Stored m_stored;
};
