/*
 * Rewrites a filter of the form "description|patterns|description|patterns|" into the toolkit's
 * form, and makes each letter pattern match either case by adding a bracketed variant next to it.
 * Shift JIS text is walked one character at a time, and the two bytes of a double-byte character
 * are copied as a pair. This matters because a trail byte can equal '|', ';', '[', ']' or an ASCII
 * letter, and must be neither split on nor case-folded.
 */
#include "platform/framework/FileDialogFilter.h"

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/LeadByte.h"

namespace {

bool IsAsciiLetter(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

std::vector<CString> Split(const CString& text, char separator) {
  std::vector<CString> parts;
  CString part;
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    // A double-byte character is copied whole and its trail byte is skipped, so that byte never
    // counts as a separator.
    if (SjisCharLength(text.GetString(), i, text.GetLength()) == 2) {
      part += text.Mid(i, 2);
      ++i;
    } else if (ch == static_cast<unsigned char>(separator)) {
      parts.push_back(part);
      part.Empty();
    } else {
      part += static_cast<char>(ch);
    }
  }
  // The last part is always pushed. "a|b" gives two parts, an empty text gives one empty part, and
  // a trailing separator gives an empty last part.
  parts.push_back(part);
  return parts;
}

CString TranslatePatterns(const CString& patterns) {
  CString result;
  for (const CString& raw : Split(patterns, ';')) {
    CString pattern = raw;
    pattern.Trim();
    // Blank entries such as the middle of "*.txt; ;*.log" are dropped, and no stray ';' is emitted
    // for them.
    if (pattern.IsEmpty()) continue;
    if (!result.IsEmpty()) result += ";";
    // As a glob, "*.*" needs a dot in the name, so it becomes "*" to match every file.
    if (pattern == "*.*") {
      result += "*";
      continue;
    }
    result += pattern;
    const CString folded = CaseInsensitivePattern(pattern);
    // "*.txt" becomes "*.txt;*.[tT][xX][tT]". A pattern without letters, such as "*", maps to
    // itself and is not repeated.
    if (folded != pattern) result += ";" + folded;
  }
  return result;
}

}  // namespace

CString CaseInsensitivePattern(const char* pattern) {
  CString result;
  const CString text(pattern);
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (SjisCharLength(text.GetString(), i, text.GetLength()) == 2) {
      result += text.Mid(i, 2);
      ++i;
    } else if (IsAsciiLetter(ch)) {
      // ASCII upper and lower case differ only in bit 0x20: 'k' (0x6B) gives 'K' (0x4B) and 'k'
      // again.
      const char upper = static_cast<char>(ch & ~0x20);
      const char lower = static_cast<char>(ch | 0x20);
      result += '[';
      result += lower;
      result += upper;
      result += ']';
    } else if (ch == '[' || ch == ']') {
      result += '[';
      result += static_cast<char>(ch);
      result += ']';
    } else {
      result += static_cast<char>(ch);
    }
  }
  return result;
}

CString FileFilterToWx(const char* filter) {
  std::vector<CString> parts = Split(CString(filter), '|');
  while (!parts.empty() && parts.back().IsEmpty()) parts.pop_back();
  CString result;
  // Parts are taken in description/patterns pairs, and a description left without patterns is
  // dropped. For example, "Text|*.txt|All|*.*||" gives "Text|*.txt;*.[tT][xX][tT]|All|*".
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!result.IsEmpty()) result += "|";
    result += parts[i] + "|" + TranslatePatterns(parts[i + 1]);
  }
  return result;
}
