#include "foundation/ReplaceBytes.h"

#include <string>

#include "foundation/FindBytes.h"

CString ReplaceBytes(std::string_view text, std::string_view what, std::string_view with) {
  if (what.empty()) return CString(std::string(text));
  std::string out;
  size_t copied = 0;
  for (size_t at = FindBytes(text, what); at != std::string_view::npos; at = FindBytes(text, what, copied)) {
    out.append(text.substr(copied, at - copied));
    out.append(with);
    copied = at + what.size();
  }
  out.append(text.substr(copied));
  return CString(std::move(out));
}
