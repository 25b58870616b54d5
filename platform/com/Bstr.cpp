#include "platform/com/Bstr.h"

#include <atomic>
#include <cstring>
#include <new>

#include "platform/base/CodePage.h"
#include "platform/base/KeptRoomsSet.h"
#include "platform/base/RawMemory.h"

namespace {

// Before the characters: the size of the whole block, then the string's byte count, which sits in
// the 4 bytes before the first character.
struct BlockHead {
  std::uint32_t blockBytes;
  std::uint32_t byteCount;
};

BlockHead* Head(BSTR text) { return reinterpret_cast<BlockHead*>(reinterpret_cast<char*>(text) - sizeof(BlockHead)); }

constexpr std::size_t kMaxLength = (0x7FFFFFFFu - 16) / sizeof(OLECHAR);

std::size_t BlockBytes(std::size_t length) { return sizeof(BlockHead) + (length + 1) * sizeof(OLECHAR); }

// The allocator keeps a freed block for the next one up to 32 MB, and maps a larger one afresh each
// time: a search of a 16 MB text would fault in all of its 32 MB string again at every search. One
// freed block of such a size (up to what any kind of work may keep) is kept here for the next string
// it can hold, whichever thread frees or asks, and goes with the other kept memory.
constexpr std::size_t kKeptFrom = std::size_t{32} << 20;

bool Keepable(std::size_t blockBytes) { return blockBytes >= kKeptFrom && blockBytes <= kMostKeptBytes; }

class KeptBlock final : public CKeptRoomsSet {
 public:
  ~KeptBlock() { LetGo(); }
  void LetGo() override { FreeRaw(m_block.exchange(nullptr)); }
  BlockHead* Take() { return m_block.exchange(nullptr); }
  // Keeps the block and gives back the one kept before, if any.
  BlockHead* Keep(BlockHead* block) { return m_block.exchange(block); }

 private:
  std::atomic<BlockHead*> m_block{nullptr};
};
KeptBlock g_kept;

BlockHead* TakeBlock(std::size_t bytes) {
  if (Keepable(bytes)) {
    if (BlockHead* kept = g_kept.Take()) {
      if (kept->blockBytes >= bytes) return kept;
      FreeRaw(kept);
    }
  }
  auto* block = static_cast<BlockHead*>(AllocateRaw(bytes));
  block->blockBytes = static_cast<std::uint32_t>(bytes);
  return block;
}

void GiveBlock(BlockHead* block) {
  if (Keepable(block->blockBytes)) block = g_kept.Keep(block);
  FreeRaw(block);
}

// A string of the length with its count and terminator set, its characters not yet written. A
// string that cannot be made, too long for its count or out of memory, is std::bad_alloc: a null
// string would read as the empty one.
BSTR Allocate(std::size_t length) {
  if (length > kMaxLength) throw std::bad_alloc();
  BlockHead* block = TakeBlock(BlockBytes(length));
  block->byteCount = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
  BSTR result = reinterpret_cast<BSTR>(block + 1);
  result[length] = 0;
  return result;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  BSTR result = Allocate(length);
  const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
  if (text)
    std::memcpy(result, text, bytes);
  else
    std::memset(result, 0, bytes);
  return result;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  UINT length = 0;
  while (text[length]) ++length;
  return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
  if (text) GiveBlock(Head(text));
}

UINT SysStringByteLen(BSTR text) { return text ? Head(text)->byteCount : 0; }

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

std::u16string_view BstrView(BSTR text) { return std::u16string_view(text ? text : u"", SysStringLen(text)); }

BSTR BstrFromUTF16(std::u16string_view text) {
  if (text.size() > kMaxLength) throw std::bad_alloc();  // not cut to what a count of 32 bits keeps
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

BSTR BstrFromCP932(std::string_view text) {
  // A long text (a whole outline's, searched) is converted straight into the string, made for one
  // unit per byte: no second buffer of its size is made, written and copied. What the characters
  // did not take stays unwritten at the block's end, and goes with the string.
  if (text.size() > kMaxLength) return BstrFromUTF16(CP932ToUTF16(text));  // the units may still fit
  BSTR result = Allocate(text.size());
  const std::size_t length = WriteCP932AsUTF16(text, result);
  Head(result)->byteCount = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
  result[length] = 0;
  return result;
}

CString CP932FromBstr(BSTR text) { return UTF16ToCP932(BstrView(text)); }
