/*
 * Converts automation strings to and from Shift JIS and handles Shift JIS text one character at a
 * time. Every routine walks forward from the start of the text, because a trail byte cannot be
 * told apart from a lead or single byte on its own.
 */
#include "control/ControlRoutines.h"

#include <cstring>
#include <string_view>

#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"

std::unique_ptr<char[]> BSTRToAnsi(const char16_t* text, HostStrings form) {
  if (!text) return nullptr;
  std::u16string_view view(text);
  const CString narrow = form == HostStrings::Exact ? UTF16ToCP932Exact(view) : UTF16ToCP932(view);
  auto out = std::make_unique<char[]>(view.size() * 2 + 1);
  std::memcpy(out.get(), narrow.GetString(), static_cast<size_t>(narrow.GetLength()) + 1);
  return out;
}

std::u16string AnsiToBSTR(std::string_view text, HostStrings form) {
  return form == HostStrings::Exact ? CP932ToUTF16Exact(text) : CP932ToUTF16(text);
}

const char* NextChar(const char* p) { return p + SjisStrictCharLength(p); }

const char* PrevChar(const char* start, const char* p) {
  if (p <= start) return start;
  const char* q = start;
  const char* prev = start;
  // Walks forward from start because a character boundary cannot be found by reading backward;
  // prev ends on the last character that begins before p.
  while (q < p) {
    prev = q;
    q = NextChar(q);
  }
  return prev;
}

int ByteKindAt(int offset, const char* text) {
  if (!text || offset < 0) return 0;
  const int length = static_cast<int>(std::strlen(text));
  if (offset >= length) return 0;
  int i = 0;
  while (i < offset) i = static_cast<int>(NextChar(text + i) - text);
  // Stepping past offset means it fell inside a character: for bytes 82 A0 61 and offset 1, i
  // jumps from 0 to 2, so the byte is a trail byte.
  if (i > offset) return 2;
  return SjisStrictCharLength(text + i) == 2 ? 1 : 0;
}

void CopyTextSafe(char* dest, const char* text, int size) {
  if (size <= 0) return;
  int i = 0;
  while (i < size - 1 && text[i]) {
    const int n = SjisStrictCharLength(text + i);
    // With size 4 and two single bytes before a two-byte character, i = 2 and 2 + 2 > 3, so dest
    // gets only the two single bytes.
    if (i + n > size - 1) break;  // half a character would remain
    std::memcpy(dest + i, text + i, static_cast<size_t>(n));
    i += n;
  }
  dest[i] = '\0';
}

CRefString ShortenText(const CRefString& text) {
  if (text.GetLength() <= 40) return text;
  int cut = 0;
  while (cut < 38) cut = static_cast<int>(NextChar(text.GetString() + cut) - text.GetString());
  return text.Left(cut) + "...";
}

bool IsMailChar(int ch) {
  if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) return true;
  // ch 0 is excluded because strchr would match the string's terminator.
  return ch != 0 && std::strchr("-./?!#$%&*+=^_`{}~", ch) != nullptr;
}
