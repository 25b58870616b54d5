/*
 * Computes paths for link files. JoinPath adds a separator only where the folder lacks one.
 * MakeLinkFileName picks the folder, builds the name from the title and the extension setting, and
 * makes the path relative when the setting asks for it. PlaceLinkPath resolves a link's path
 * against the document and shows the failure message itself.
 */
#include "app/LinkFileName.h"

#include "foundation/CPelkoInifile.h"
#include "foundation/JapaneseText.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/LinkTarget.h"
#include "platform/base/PathParts.h"
#include "platform/desktop/MessageBox.h"

CString JoinPath(const char* folder, const char* name) {
  const CString last = GetLastChar(folder);
  CString path(folder);
  if (last != "/" && last != "\\") path += "/";
  return path + name;
}

CString MakeLinkFileName(CPelkoSettings& settings, const char* title, const char* documentPath,
                         const char* linkFolder) {
  const CString ext = ReadSetting(Settings::System::LinkExt, settings);
  // The setting may be given with its dot (".txt") or without it ("txt").
  const CString name =
      MakeValidFileName(title) + "." + (PathDotExtensionPart(ext.str()).empty() ? ext : GetFileExt(ext));
  const int absolute = ReadSetting(Settings::System::LinkNewAbsolute, settings);

  const CString documentFolder = GetFolderPart(documentPath);
  const CString folder(linkFolder);
  // A document with no folder gives no base for a relative path, so LinkNewAbsolute is not
  // consulted: the given folder is used, or else the current one.
  if (documentFolder.IsEmpty()) return JoinPath(folder.IsEmpty() ? GetCurrentDir() : folder, name);

  const CString full = JoinPath(folder.IsEmpty() ? documentFolder : folder, name);
  return absolute == 0 ? MakeRelativePath(documentPath, full) : full;
}

CString PlaceLinkPath(const char* documentPath, const char* path) {
  const CString full = MakeFullPath(documentPath, path);
  if (full.IsEmpty()) AfxMessageBox(UnresolvedLinkMessage(documentPath));
  return full;
}
