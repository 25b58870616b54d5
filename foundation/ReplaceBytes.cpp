/*
 * Copies the view into a CString and lets CString::Replace do every replacement.
 */
#include "foundation/ReplaceBytes.h"

#include <string>

CString ReplaceBytes(std::string_view text, const char* what, const char* with) {
  CString out{std::string(text)};
  out.Replace(what, with);
  return out;
}
