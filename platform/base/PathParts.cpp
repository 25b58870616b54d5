/*
 * Every part comes from one reverse search for '/' and, for extensions, one for '.', and is a view
 * into the path.
 */
#include "platform/base/PathParts.h"

namespace {

// Where the name's extension starts (its dot), or where the path ends when the name has none.
size_t ExtensionStart(std::string_view path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: in "/d/v1.2/readme" the dot is at 5 and the
  // slash at 7, so the extension starts at the end.
  return dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ? path.size() : dot;
}

}  // namespace

std::string_view PathFolderPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view PathFileFolder(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view PathFileNamePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view PathExtensionPart(std::string_view path) {
  const std::string_view dotted = PathDotExtensionPart(path);
  // The empty check is needed: substr(1) on an empty view would throw out_of_range.
  return dotted.empty() ? dotted : dotted.substr(1);
}

std::string_view PathDotExtensionPart(std::string_view path) { return path.substr(ExtensionStart(path)); }

std::string_view PathWithoutExtension(std::string_view path) { return path.substr(0, ExtensionStart(path)); }
