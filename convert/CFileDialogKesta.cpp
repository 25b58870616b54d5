/*
 * Gives the save dialog of outline documents an extension that follows the chosen file type.
 */
#include "convert/CFileDialogKesta.h"

#include "platform/base/PathParts.h"
#include "platform/framework/FileDialog.h"

CString CFileDialogKesta::ChangeTypeExtension(const CString& name, int typeIndex) {
  static const char* const kExtensions[] = {".kvn", ".txt", ".mem"};
  // For example, "a.txt" with type 1 becomes "a.kvn"; type 0 or 4 returns the name as given.
  if (typeIndex < 1 || typeIndex > 3) return name;
  return CString(PathWithoutExtension(name.str())) + kExtensions[typeIndex - 1];
}

int CFileDialogKesta::ShowChooser(wxFileDialog& dialog, std::vector<CString>& paths, int& filterIndex) {
  FollowFileType(dialog, ChangeTypeExtension);
  return CFileDialogEx::ShowChooser(dialog, paths, filterIndex);
}
