#include "model/LinkTarget.h"

#include "foundation/PathHelpers.h"
#include "model/CLinkPath.h"
#include "platform/desktop/Shell.h"

CString ResolveLinkTarget(const char* link, const char* basePath) {
  const CString text(link ? link : "");
  if (text.IsEmpty()) return text;
  // A relative "file:///" address names a file beside the document, as a bare name does.
  if (HasUrlScheme(text)) return CLinkPath::MakeAbsolute(text, basePath);
  const CString full = MakeFullPath(basePath, text);
  return full.IsEmpty() ? full : AsPathArgument(full);
}

const char* UnresolvedLinkMessage(const char* basePath) {
  // A plain name resolves wherever there is a folder to resolve it in.
  return MakeFullPath(basePath, "x").IsEmpty() ? "リンクが相対パスです。ファイルを保存してください"
                                               : "相対パスが誤っています";
}

CString AsPathArgument(const char* path) {
  const CString text(path ? path : "");
  return !text.IsEmpty() && (text[0] == '-' || text[0] == '+') ? "./" + text : text;
}
