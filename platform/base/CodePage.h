#pragma once
// Code page 932 (Shift JIS) knowledge and the conversions at the edges of the program:
// UTF-8 for the OS and formats that ask for it, UTF-16 for the automation boundary, wxString for
// windows (text files in EUC-JP and ISO-2022-JP are the editing control's, which writes and reads
// them itself). Conversions run on glibc iconv; Shift JIS to UTF-16,
// which searches run over whole outlines, goes through a table filled from iconv once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"

class wxString;

// Code page numbers as the callers name them.
enum : unsigned int {
  CP_ACP = 0,
  CP_SJIS = 932,
  CP_UTF8 = 65001,
};

// A character that the target cannot hold becomes '?' (as the Windows default character does);
// an invalid byte sequence in the source becomes U+FFFD in Unicode targets and '?' otherwise. Out
// of code page 932 a lead byte takes the byte after it only when that can be a trail byte: a lead
// byte before a blank, a quote, '<' or a line end is such an invalid sequence on its own, and the
// byte after it converts as itself.
std::u16string CP932ToUTF16(std::string_view text);
// The same units appended to out, for callers that convert many texts into one reused buffer.
void AppendCP932ToUTF16(std::string_view text, std::u16string& out);
// The same units written at out, which has room for one unit per byte of the text: a character is
// never more units than bytes. Returns the number written.
size_t WriteCP932AsUTF16(std::string_view text, char16_t* out);
// Every form that converts to a unit passing the test: a single byte, or a lead byte with a trail
// byte after it. Nullopt when the conversion is not known character by character.
std::optional<std::vector<std::string>> CP932FormsWhere(const std::function<bool(char16_t)>& test);
CString UTF16ToCP932(std::u16string_view text);
// The exact form, for text that must come back as the very bytes it went as (the editing control's
// text): every character that converts to a unit and back to itself goes as that unit, every other
// byte (a stray lead byte, a byte that is no character, a character of which the code page has two
// forms) as the lone low surrogate U+DC00 + the byte. The way back turns such a surrogate into its
// byte again and converts the rest as UTF16ToCP932 does, so plain UTF-16 reads as it always did.
std::u16string CP932ToUTF16Exact(std::string_view text);
CString UTF16ToCP932Exact(std::u16string_view text);
std::string CP932ToUTF8(std::string_view text);
CString UTF8ToCP932(std::string_view text);
wxString CP932ToWx(std::string_view text);
CString WxToCP932(const wxString& text);
// The same conversions that also list what they could not keep: each character that code page 932
// has no form for (a '?' in the result) is appended to *lost (UTF-8) unless it is there already,
// so one list can gather the characters of several texts. A null list is not written.
CString UTF8ToCP932(std::string_view text, std::string* lost);
CString WxToCP932(const wxString& text, std::string* lost);

// The program's one rule for UTF-8: the bytes of the well-formed character that starts at pos
// (below the text's length), 1 to 4; 0 where none does: a continuation byte, C0, C1 or F5 up, an
// overlong or surrogate form, one past U+10FFFF, or a sequence broken or cut short.
size_t Utf8CharLength(std::string_view text, size_t pos);
// Whether the text is UTF-8 throughout by that rule. With cutAtEnd, a character that the text's end
// cuts short passes when what there is of it is sound (the head of a file, read alone).
bool IsUtf8Text(std::string_view text, bool cutAtEnd = false);

// Windows-shaped conversions for callers written that way. Return the number of units written
// (or needed, when the output size is 0); 0 on failure.
int MultiByteToWideChar(unsigned int codePage, unsigned int flags, const char* src, int srcLength,
                        char16_t* dst, int dstLength);
int WideCharToMultiByte(unsigned int codePage, unsigned int flags, const char16_t* src, int srcLength,
                        char* dst, int dstLength, const char* defaultChar, int* usedDefaultChar);

// Maps between byte offsets of a Shift JIS text and character indexes (one per character as the
// conversions read them: a lead byte pairs with a trail byte only). An offset inside a double-byte
// character maps to that character. Every such character is one UTF-16 unit, so a character index
// is also the UTF-16 index that automation interfaces count in.
class CharIndexMap {
 public:
  explicit CharIndexMap(std::string_view text);
  int CharCount() const { return static_cast<int>(m_starts.size()) - 1; }
  int ByteToChar(int byteOffset) const;
  int CharToByte(int charIndex) const;  // clamped to the text

 private:
  std::vector<int> m_starts;  // byte offset of each character, then the text length
};
