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
  return AsPathArgument(MakeAbsolutePath(base, text));
}

CString AsPathArgument(const char* path) {
  const CString text(path ? path : "");
  return !text.IsEmpty() && (text[0] == '-' || text[0] == '+') ? "./" + text : text;
}
