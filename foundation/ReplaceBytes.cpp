#include "foundation/ReplaceBytes.h"

#include <string>

CString ReplaceBytes(std::string_view text, std::string_view what, std::string_view with) {
  CString out{std::string(text)};
  out.Replace(std::string(what).c_str(), std::string(with).c_str());
  return out;
}
