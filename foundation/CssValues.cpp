/*
 * Reads values meant for style text and passes on only a length or a colour in the forms the
 * checks below accept, after trimming blanks. For anything else, CssLength returns an empty string
 * and CssColor returns its fallback.
 */
#include "foundation/CssValues.h"

#include <string>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsHex(char ch) { return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

std::string Trimmed(const char* text) {
  // A null text counts as empty; only spaces and tabs are trimmed, not line breaks.
  std::string value(text ? text : "");
  const size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A sign, digits and at most one '.', with at least one digit; the place after it, or npos.
size_t NumberEnd(const std::string& text, size_t at) {
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Example: in "-1.5em" the end is 4, and in "1.2.3" it stops at the second '.'; "-" or "." alone
  // has no digit and gives npos.
  return digits > 0 ? at : std::string::npos;
}

bool IsHexColour(const std::string& text) {
  if (text.empty() || text[0] != '#') return false;
  const size_t digits = text.size() - 1;
  if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
  for (size_t at = 1; at < text.size(); ++at) {
    if (!IsHex(text[at])) return false;
  }
  return true;
}

bool IsName(const std::string& text) {
  if (text.empty()) return false;
  for (const char ch : text) {
    if (!IsLetter(ch)) return false;
  }
  return true;
}

// rgb(1, 2, 3), rgba(0 0 0 / 50%), hsl(120deg 50% 50%): the name, then numbers with their units and
// the separators between them.
bool IsColourFunction(const std::string& text) {
  const size_t open = text.find('(');
  // Empty text finds no '(' and returns before back() is read.
  if (open == std::string::npos || text.back() != ')') return false;
  const std::string name = text.substr(0, open);
  if (name != "rgb" && name != "rgba" && name != "hsl" && name != "hsla") return false;
  // The last character, the ')', is left out of the check, and a nested '(' fails it.
  for (size_t at = open + 1; at + 1 < text.size(); ++at) {
    const char ch = text[at];
    if (!IsLetter(ch) && !IsDigit(ch) && ch != '.' && ch != '%' && ch != ',' && ch != ' ' && ch != '/' && ch != '-')
      return false;
  }
  return true;
}

}  // namespace

CString CssLength(const char* text) {
  const std::string value = Trimmed(text);
  const size_t number = NumberEnd(value, 0);
  if (number == std::string::npos) return CString();
  size_t unit = number;
  while (unit < value.size() && (IsLetter(value[unit]) || value[unit] == '%')) ++unit;
  if (unit != value.size()) return CString();
  return CString(unit == number ? value + "px" : value);
}

CString CssColor(const char* text, const char* fallback) {
  const std::string value = Trimmed(text);
  if (IsHexColour(value) || IsName(value) || IsColourFunction(value)) return CString(value);
  return CString(fallback);
}
