/*
 * Keeps narrow strings as a pointer to characters that follow a header (count, length, room) in
 * one allocation. Copies share the buffer by raising the count, and edits first call
 * CopyBeforeWrite or Reserve, which give the string its own buffer when it is shared or too small.
 * A negative count marks either a buffer locked by GetBuffer until ReleaseBuffer, or bytes placed
 * in memory owned elsewhere; both are copied rather than shared, Release frees a locked buffer
 * outright and never frees placed bytes. All empty strings point at one static byte with no
 * header.
 */
#include "control/CRefString.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/base/LeadByte.h"
#include "platform/base/RawMemory.h"

// Sits in front of the characters in the same allocation.
struct CRefString::Header {
  std::atomic<int> refs;  // the copies sharing the buffer; kLocked or kPlaced: copies copy
  // Bytes in use, not counting the NUL.
  int length;
  // Room for characters; AllocCopy allocates one byte more for the NUL.
  int allocLength;
};

namespace {

constexpr int kLocked = -1;  // the buffer is handed out for writing
constexpr int kPlaced = -2;  // the bytes lie in memory the string does not own
static_assert(alignof(std::atomic<int>) <= CRefString::kPlaceAlign && sizeof(std::atomic<int>) == 4);

// Every empty string points here; it has no header and is never freed.
char g_empty[1] = {0};
char* EmptyData() { return g_empty; }

}  // namespace

// Callers check for the empty data first, since it has no header in front of it.
CRefString::Header* CRefString::GetHeader() const {
  return reinterpret_cast<Header*>(m_data - sizeof(Header));
}

int CRefString::GetLength() const { return m_data == EmptyData() ? 0 : GetHeader()->length; }

// Locked and placed buffers never count as shared, so CopyBeforeWrite leaves them where they are.
bool CRefString::IsShared() const { return m_data != EmptyData() && GetHeader()->refs.load() > 1; }

bool CRefString::IsPlaced() const { return m_data != EmptyData() && GetHeader()->refs.load() == kPlaced; }

bool CRefString::HasOwnBuffer() const { return m_data != EmptyData() && GetHeader()->refs.load() != kPlaced; }

std::size_t CRefString::PlacedSize(int length) {
  if (length <= 0) return 0;
  const std::size_t bytes = sizeof(Header) + static_cast<std::size_t>(length) + 1;
  // If the header takes 12 bytes, length 5 needs 18 bytes and takes 20.
  return (bytes + kPlaceAlign - 1) / kPlaceAlign * kPlaceAlign;
}

CRefString CRefString::Place(void* place, const char* text, int length) {
  CRefString placed;
  if (length <= 0) return placed;
  // allocLength equals length, so any edit that grows the text makes Reserve move it out of its
  // place.
  auto* header = new (place) Header{{kPlaced}, length, length};
  placed.m_data = reinterpret_cast<char*>(header + 1);
  std::memcpy(placed.m_data, text, static_cast<size_t>(length));
  placed.m_data[length] = '\0';
  return placed;
}

// A placed string leaves its place; others are left as they are.
void CRefString::MoveToOwnBuffer(int allocLength) {
  if (!IsPlaced()) return;
  const int length = GetLength();
  CRefString own;
  own.AllocCopy(length, std::max(allocLength, length), m_data, length);
  *this = std::move(own);
}

void CRefString::AllocCopy(int length, int allocLength, const char* text, int textLength) {
  // length must not exceed allocLength, as the NUL goes at length; the target holds nothing yet,
  // so only fresh strings are filled this way.
  if (allocLength <= 0) {
    m_data = EmptyData();
    return;
  }
  void* block = AllocateRaw(sizeof(Header) + static_cast<size_t>(allocLength) + 1);
  auto* header = new (block) Header{{1}, length, allocLength};
  m_data = reinterpret_cast<char*>(header + 1);
  if (textLength > 0) std::memcpy(m_data, text, static_cast<size_t>(textLength));
  m_data[length] = '\0';
}

void CRefString::Release() {
  if (m_data == EmptyData()) return;
  Header* header = GetHeader();
  const int refs = header->refs.load();
  // A locked buffer has a single owner and goes outright. With a count of 2, fetch_sub returns 2
  // and the other copy keeps the buffer; with 1 it returns 1 and this string frees it. Placed
  // bytes are never freed.
  if (refs == kLocked || (refs > 0 && header->refs.fetch_sub(1) == 1)) {
    header->~Header();
    FreeRaw(header);
  }
  m_data = EmptyData();
}

CRefString::CRefString() : m_data(EmptyData()) {}

CRefString::CRefString(const char* text) : m_data(EmptyData()) {
  if (text) AssignBytes(text, static_cast<int>(std::strlen(text)));
}

CRefString::CRefString(const char* text, int length) : m_data(EmptyData()) {
  if (text && length > 0) AssignBytes(text, length);
}

CRefString::CRefString(char ch, int repeat) : m_data(EmptyData()) {
  if (repeat < 1) return;
  AllocCopy(repeat, repeat, nullptr, 0);
  std::memset(m_data, ch, static_cast<size_t>(repeat));
}

// Starts empty so the assignment has nothing to release.
CRefString::CRefString(const CRefString& other) : m_data(EmptyData()) { *this = other; }

CRefString::CRefString(CRefString&& other) noexcept : m_data(other.m_data) { other.m_data = EmptyData(); }

CRefString::~CRefString() { Release(); }

CRefString& CRefString::operator=(const CRefString& other) {
  // Self-assignment and two copies of one buffer need no work.
  if (m_data == other.m_data) return *this;
  if (other.m_data == EmptyData()) {
    Release();
  } else if (other.GetHeader()->refs.load() < 0 || (m_data != EmptyData() && GetHeader()->refs.load() < 0)) {
    // A locked side never shares.
    AssignBytes(other.m_data, other.GetLength());
  } else {
    Release();
    // The buffers differ, so releasing ours first cannot free the one being taken.
    other.GetHeader()->refs.fetch_add(1);
    m_data = other.m_data;
  }
  return *this;
}

CRefString& CRefString::operator=(CRefString&& other) noexcept {
  if (this != &other) {
    Release();
    m_data = other.m_data;
    other.m_data = EmptyData();
  }
  return *this;
}

CRefString& CRefString::operator=(const char* text) {
  // Null assigns an empty string.
  AssignBytes(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
  return *this;
}

CRefString& CRefString::operator=(char ch) {
  AssignBytes(&ch, 1);
  return *this;
}

void CRefString::AssignBytes(const char* text, int length) {
  if (length <= 0) {
    Empty();
    return;
  }
  // An unshared buffer with room is reused when the text starts outside it; a locked one is
  // unlocked here, and a placed one stays in its place.
  if (m_data != EmptyData() && !IsShared() && GetHeader()->allocLength >= length &&
      (text < m_data || text > m_data + GetHeader()->allocLength)) {
    std::memmove(m_data, text, static_cast<size_t>(length));
    m_data[length] = '\0';
    GetHeader()->length = length;
    if (GetHeader()->refs.load() == kLocked) GetHeader()->refs.store(1);
    return;
  }
  // The new copy is made before the old buffer goes, so text pointing into it stays readable.
  CRefString fresh;
  fresh.AllocCopy(length, length, text, length);
  *this = std::move(fresh);
}

void CRefString::CopyBeforeWrite() {
  // Only a count above one copies; the move that follows drops our reference.
  if (!IsShared()) return;
  const int length = GetLength();
  CRefString own;
  own.AllocCopy(length, length, m_data, length);
  *this = std::move(own);
}

// Makes the buffer ours and able to hold `length` bytes, growing geometrically for appends.
void CRefString::Reserve(int length) {
  const int current = GetLength();
  if (m_data != EmptyData() && !IsShared() && GetHeader()->allocLength >= length) return;
  int alloc = length;
  // A non-empty string that grows a little gets half its length more: 100 bytes plus 10 get room
  // for 150, so repeated appends reallocate rarely. An empty string gets exactly what it asks for.
  if (m_data != EmptyData() && length > current) alloc = std::max(length, current + current / 2);
  CRefString grown;
  grown.AllocCopy(current, alloc, m_data, current);
  *this = std::move(grown);
}

void CRefString::Append(const char* text, int length) {
  if (!text || length <= 0) return;
  const int current = GetLength();
  // Reserve can free the buffer that text points into, so a piece of ourselves is copied first.
  if (text >= m_data && text <= m_data + current) {  // appending a piece of ourselves
    CRefString copy(text, length);
    Append(copy.m_data, length);
    return;
  }
  Reserve(current + length);
  std::memcpy(m_data + current, text, static_cast<size_t>(length));
  GetHeader()->length = current + length;
  m_data[current + length] = '\0';
}

CRefString& CRefString::operator+=(const CRefString& text) {
  Append(text.m_data, text.GetLength());
  return *this;
}
CRefString& CRefString::operator+=(const char* text) {
  if (text) Append(text, static_cast<int>(std::strlen(text)));
  return *this;
}
CRefString& CRefString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

CRefString operator+(const CRefString& a, const CRefString& b) {
  CRefString r;
  // A single allocation of the exact sum, as r starts empty.
  r.Reserve(a.GetLength() + b.GetLength());
  r += a;
  r += b;
  return r;
}
CRefString operator+(const CRefString& a, const char* b) { return a + CRefString(b); }
CRefString operator+(const char* a, const CRefString& b) { return CRefString(a) + b; }
CRefString operator+(const CRefString& a, char b) { return a + CRefString(&b, 1); }

CRefString CRefString::Left(int count) const {
  // Asking for the whole string shares it; a negative count gives an empty one.
  if (count >= GetLength()) return *this;
  return CRefString(m_data, count < 0 ? 0 : count);
}

CRefString CRefString::Mid(int start) const { return Mid(start, GetLength()); }

CRefString CRefString::Mid(int start, int count) const {
  const int length = GetLength();
  if (start < 0) start = 0;
  if (start > length) start = length;
  if (count < 0) count = 0;
  // With length 10, Mid(8, 5) clips the count to 2, and Mid(12) gives an empty string.
  if (count > length - start) count = length - start;
  if (start == 0 && count == length) return *this;
  return CRefString(m_data + start, count);
}

void CRefString::Insert(int index, const char* text, int length) {
  if (!text || length <= 0) return;
  const int current = GetLength();
  if (index < 0) index = 0;
  if (index > current) index = current;
  if (text >= m_data && text <= m_data + current) {
    CRefString copy(text, length);
    Insert(index, copy.m_data, length);
    return;
  }
  Reserve(current + length);
  // Inserting "XY" at 1 into "abcd" moves "bcd" two bytes up and gives "aXYbcd".
  std::memmove(m_data + index + length, m_data + index, static_cast<size_t>(current - index));
  std::memcpy(m_data + index, text, static_cast<size_t>(length));
  GetHeader()->length = current + length;
  m_data[current + length] = '\0';
}

void CRefString::Delete(int index, int count) {
  const int current = GetLength();
  // An index outside the text, or a count of zero or less, changes nothing; "abcdef" with
  // Delete(4, 10) clips the count to 2 and leaves "abcd".
  if (index < 0 || index >= current || count <= 0) return;
  if (count > current - index) count = current - index;
  CopyBeforeWrite();
  std::memmove(m_data + index, m_data + index + count, static_cast<size_t>(current - index - count));
  GetHeader()->length = current - count;
  m_data[current - count] = '\0';
}

void CRefString::Truncate(int length) {
  if (length <= 0) {
    Empty();
    return;
  }
  if (length >= GetLength()) return;
  CopyBeforeWrite();
  GetHeader()->length = length;
  m_data[length] = '\0';
}

char* CRefString::GetBuffer(int minLength) {
  if (minLength < GetLength()) minLength = GetLength();
  if (minLength <= 0) minLength = 1;  // a writable buffer even for an empty string
  MoveToOwnBuffer(minLength);  // a locked buffer is freed by the string
  Reserve(minLength);
  // The buffer is now unshared with room for minLength bytes and a NUL; locking it makes copies
  // taken before ReleaseBuffer copy the bytes rather than share them.
  GetHeader()->refs.store(kLocked);
  return m_data;
}

void CRefString::ReleaseBuffer(int length) {
  if (m_data == EmptyData()) return;
  Header* header = GetHeader();
  // -1 takes the length up to the first NUL within the room, and a length past the room is cut to
  // it.
  if (length < 0) length = static_cast<int>(strnlen(m_data, static_cast<size_t>(header->allocLength)));
  if (length > header->allocLength) length = header->allocLength;
  header->length = length;
  m_data[length] = '\0';
  header->refs.store(1);
}

void CRefString::Empty() { Release(); }

void CRefString::MakeUpper() {
  // A placed string is edited where it lies.
  CopyBeforeWrite();
  for (int i = 0; i < GetLength(); ++i) {
    const auto ch = static_cast<unsigned char>(m_data[i]);
    // Only ASCII letters change; the second byte of a two-byte character, as SjisStrictCharLength
    // measures it, is stepped over so it is never altered.
    if (SjisStrictCharLength(m_data, i, GetLength()) == 2) {
      ++i;
    } else if (ch >= 'a' && ch <= 'z') {
      m_data[i] = static_cast<char>(ch - 'a' + 'A');
    }
  }
}

void CRefString::MakeLower() {
  CopyBeforeWrite();
  for (int i = 0; i < GetLength(); ++i) {
    const auto ch = static_cast<unsigned char>(m_data[i]);
    // As in MakeUpper, two-byte characters are stepped over whole.
    if (SjisStrictCharLength(m_data, i, GetLength()) == 2) {
      ++i;
    } else if (ch >= 'A' && ch <= 'Z') {
      m_data[i] = static_cast<char>(ch - 'A' + 'a');
    }
  }
}

bool operator==(const CRefString& a, const CRefString& b) {
  return a.GetLength() == b.GetLength() && std::memcmp(a.m_data, b.m_data, static_cast<size_t>(a.GetLength())) == 0;
}

bool operator==(const CRefString& a, const char* b) {
  const size_t length = b ? std::strlen(b) : 0;
  return static_cast<size_t>(a.GetLength()) == length && (length == 0 || std::memcmp(a.m_data, b, length) == 0);
}
