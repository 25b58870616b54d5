#pragma once
// Small routines shared across the control: automation-string conversion and double-byte-aware
// stepping, copying and shortening of Shift JIS text.
#include <memory>
#include <string>
#include <string_view>

#include "control/CRefString.h"

// How the control's automation strings cross to a host and back. Any host gets plain UTF-16, as the
// code page converts; a host that asks for it (ExactStrings) gets the exact form of the code-page
// piece, in which a text put and read back keeps every byte: a stray lead byte, a byte that is no
// character and a character of which the code page has a second form included. A host speaks its
// one form in properties, methods and events alike.
enum class HostStrings { Plain, Exact };
// A narrow copy of a UTF-16 automation string (null for a null input).
std::unique_ptr<char[]> BSTRToAnsi(const char16_t* text, HostStrings form);
// A UTF-16 copy of a Shift JIS text.
std::u16string AnsiToBSTR(std::string_view text, HostStrings form);

// The byte after the character at p (two bytes for a lead byte with a valid trail byte).
const char* NextChar(const char* p);
// The start of the character before p, never before start.
const char* PrevChar(const char* start, const char* p);
// 0 single-byte (or outside the text), 1 lead byte, 2 trail byte.
int ByteKindAt(int offset, const char* text);
// Copies at most size - 1 bytes without leaving half a character at the end.
void CopyTextSafe(char* dest, const char* text, int size);
// A text longer than 40 bytes shortened to its first 38 or 39 bytes and "...".
CRefString ShortenText(const CRefString& text);
// Characters a mail address may hold besides letters and "@".
bool IsMailChar(int ch);
