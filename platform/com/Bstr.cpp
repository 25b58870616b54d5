#include "platform/com/Bstr.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/base/CodePage.h"

namespace {

// The byte count sits in the 4 bytes before the characters.
std::uint32_t* Header(BSTR text) { return reinterpret_cast<std::uint32_t*>(text) - 1; }

constexpr std::size_t kMaxLength = (0x7FFFFFFFu - 16) / sizeof(OLECHAR);

std::size_t BlockBytes(std::size_t length) { return sizeof(std::uint32_t) + (length + 1) * sizeof(OLECHAR); }

// malloc keeps a freed block for the next one up to 32 MB, and maps a larger one afresh each time:
// a search of a 16 MB text would fault in all of its 32 MB string again at every search. One freed
// block of such a size (up to a limit, past which holding it would cost more than it saves) is kept
// here for the next string it can hold, whichever thread frees or asks.
constexpr std::size_t kKeptFrom = std::size_t{32} << 20;
constexpr std::size_t kKeptUpTo = std::size_t{64} << 20;

bool Keepable(std::size_t blockBytes) { return blockBytes >= kKeptFrom && blockBytes <= kKeptUpTo; }

struct KeptBlock {
  std::atomic<void*> block{nullptr};
  ~KeptBlock() { std::free(block.exchange(nullptr)); }
};
KeptBlock g_kept;

void* TakeBlock(std::size_t bytes) {
  if (Keepable(bytes)) {
    if (void* kept = g_kept.block.exchange(nullptr)) {
      if (malloc_usable_size(kept) >= bytes) return kept;
      std::free(kept);
    }
  }
  return std::malloc(bytes);
}

void GiveBlock(void* block) {
  if (block && Keepable(malloc_usable_size(block))) block = g_kept.block.exchange(block);
  std::free(block);
}

// A string of the length with its count and terminator set, its characters not yet written.
BSTR Allocate(std::size_t length) {
  if (length > kMaxLength) return nullptr;
  auto* block = static_cast<std::uint32_t*>(TakeBlock(BlockBytes(length)));
  if (!block) return nullptr;
  *block = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
  BSTR result = reinterpret_cast<BSTR>(block + 1);
  result[length] = 0;
  return result;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  BSTR result = Allocate(length);
  if (!result) return nullptr;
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
  if (text) GiveBlock(Header(text));
}

UINT SysStringByteLen(BSTR text) { return text ? *Header(text) : 0; }

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

std::u16string_view BstrView(BSTR text) { return std::u16string_view(text ? text : u"", SysStringLen(text)); }

BSTR BstrFromUTF16(std::u16string_view text) {
  if (text.size() > kMaxLength) return nullptr;  // not cut to what a count of 32 bits keeps
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

BSTR BstrFromCP932(std::string_view text) {
  // A long text (a whole outline's, searched) is converted straight into the string, made once for
  // one unit per byte and cut to what the characters took: no second buffer of its size is made,
  // written and copied. The part cut off was never written, and giving it back moves nothing; a
  // block that is kept for the next long string keeps its whole size.
  if (text.size() > kMaxLength) return BstrFromUTF16(CP932ToUTF16(text));  // the units may still fit
  BSTR result = Allocate(text.size());
  if (!result) return nullptr;
  const std::size_t length = WriteCP932AsUTF16(text, result);
  if (length == text.size()) return result;
  if (!Keepable(BlockBytes(text.size()))) {
    auto* block = static_cast<std::uint32_t*>(std::realloc(Header(result), BlockBytes(length)));
    if (block) result = reinterpret_cast<BSTR>(block + 1);
  }
  *Header(result) = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
  result[length] = 0;
  return result;
}

CString CP932FromBstr(BSTR text) { return UTF16ToCP932(BstrView(text)); }
