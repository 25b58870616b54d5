#include "model/LinkTarget.h"

#include <algorithm>

#include "foundation/PathHelpers.h"
#include "platform/desktop/Shell.h"

CString ResolveLinkTarget(const char* link, const char* basePath) {
  const CString text(link ? link : "");
  if (text.IsEmpty() || HasUrlScheme(text)) return text;
  if (text[0] == '/') return text;
  if (text[0] == '\\') {
    CString fromTop = text;
    fromTop.Replace('\\', '/');
    return fromTop;
  }
  const CString base(basePath ? basePath : "");
  if (std::max(base.ReverseFind('/'), base.ReverseFind('\\')) < 0) return CString();
  const CString full = MakeAbsolutePath(base, text);
  // A link that climbs above the top folder names no file: handed on as it stands, it would open
  // whatever it reaches from the program's working folder.
  if (full == ".." || full.Left(3) == "../" || full.Left(3) == "..\\") return CString();
  return AsPathArgument(full);
}

CString AsPathArgument(const char* path) {
  const CString text(path ? path : "");
  return !text.IsEmpty() && (text[0] == '-' || text[0] == '+') ? "./" + text : text;
}
