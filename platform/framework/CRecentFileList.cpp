/*
 * Keeps a fixed number of recently used file paths, newest first, and mirrors them to the
 * application profile, one numbered entry per slot. Add moves an existing path to the front or
 * pushes a new one in and drops the oldest. Remove shifts the later slots up and pads the end with
 * an empty one, so the size never changes and the first empty slot marks the end of the list.
 * UpdateMenu replaces the menu's recent-file items with display names: the bare file name when the
 * file is in the current folder, otherwise the path shortened to the display length.
 */
#include "platform/framework/CRecentFileList.h"

#include <wx/menu.h>

#include <algorithm>
#include <filesystem>

#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/base/FullPath.h"
#include "platform/base/PathParts.h"

CRecentFileList::CRecentFileList(UINT nStart, const char* section, const char* entryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(static_cast<size_t>(std::clamp(nSize, 0, ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1))),
      m_strSectionName(section),
      m_strEntryFormat(entryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Add(const char* path) {
  if (m_arrNames.empty()) return;
  const CString full = AfxFullPath(path);
  // The search stops at the matching slot, or at the last slot when the path is absent. With
  // [A,B,C], adding C gives [C,A,B], and adding D drops C to give [D,A,B].
  size_t match = 0;
  while (match + 1 < m_arrNames.size() && m_arrNames[match] != full) ++match;
  for (; match > 0; --match) m_arrNames[match] = m_arrNames[match - 1];
  m_arrNames[0] = full;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_arrNames.erase(m_arrNames.begin() + index);
  m_arrNames.emplace_back();
}

CString CRecentFileList::EntryKey(int index) const {
  CString key;
  // The entry format receives a 1-based number, so slot 0 is stored under the key made with 1.
  key.Format(m_strEntryFormat, index + 1);
  return key;
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < GetSize(); ++i) m_arrNames[static_cast<size_t>(i)] = app->GetProfileString(m_strSectionName, EntryKey(i), "");
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < GetSize(); ++i) {
    const CString& name = m_arrNames[static_cast<size_t>(i)];
    app->WriteProfileString(m_strSectionName, EntryKey(i), name.IsEmpty() ? nullptr : name.GetString());
  }
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, const char* currentDir, int currentDirLength,
                                     BOOL atLeastName) const {
  if (index < 0 || index >= GetSize() || m_arrNames[static_cast<size_t>(index)].IsEmpty()) return FALSE;
  const CString& path = m_arrNames[static_cast<size_t>(index)];
  const std::string_view folder = PathFileFolder(path.str());
  // A negative currentDirLength counts as 0.
  if (currentDir && folder == std::string_view(currentDir, static_cast<size_t>(std::max(currentDirLength, 0))))
    name = CString(PathFileNamePart(path.str()));
  else if (m_nMaxDisplayLength > 0)
    name = AbbreviatePath(path, m_nMaxDisplayLength, atLeastName);
  else
    name = path;
  return TRUE;
}

CString CRecentFileList::AbbreviatePath(const CString& path, int maxLength, BOOL atLeastName) {
  // Example with maxLength 20 and "/home/user/docs/file.txt": volume is "/home" and rest is cut
  // one folder at a time to "/docs/file.txt" (still 23 with the volume and "/..."), then to
  // "/file.txt", which fits. The result is "/home/.../file.txt", 18 characters.
  if (path.GetLength() <= maxLength) return path;
  const CString name(PathFileNamePart(path.str()));
  if (name.GetLength() > maxLength) return atLeastName ? name : CString();
  const int volumeEnd = path.Find('/', 1);
  // A relative path, or one with only a single leading '/', shows just its file name.
  if (path[0] != '/' || volumeEnd < 0) return name;
  const CString volume = path.Left(volumeEnd);
  // If even "volume/.../name" is too long, the name alone is shown. Passing this check also
  // guarantees that the loop below ends once rest is down to "/name".
  if (volume.GetLength() + 4 + 1 + name.GetLength() > maxLength) return name;
  CString rest = path.Mid(volumeEnd);  // "/folder/.../name"
  while (volume.GetLength() + 4 + rest.GetLength() > maxLength) rest = rest.Mid(rest.Find('/', 1));
  return volume + "/..." + rest;
}

void CRecentFileList::UpdateMenu(wxMenu* menu) {
  const int firstId = ID_FILE_MRU_FILE1;
  size_t pos = 0;
  wxMenuItem* first = menu ? menu->FindChildItem(firstId, &pos) : nullptr;
  if (!first) return;
  // The first item's label is kept from the first call and used as the disabled placeholder while
  // the list is empty.
  if (m_strOriginal.IsEmpty()) m_strOriginal = WxToCP932(first->GetItemLabel());
  for (int id = firstId; id <= ID_FILE_MRU_LAST; ++id)
    while (menu->FindChildItem(id)) menu->Destroy(id);

  if (m_arrNames.empty() || m_arrNames.front().IsEmpty()) {
    menu->Insert(pos, firstId, CP932ToWx(m_strOriginal.str()));
    menu->Enable(firstId, false);
    return;
  }
  std::error_code ec;
  // On error current_path yields an empty path, so the folder compared against becomes "/".
  const CString currentDir = UTF8ToCP932(std::filesystem::current_path(ec).string()) + "/";
  for (int i = 0; i < GetSize(); ++i) {
    CString name;
    // The menu stops at the first empty slot.
    if (!GetDisplayName(name, i, currentDir, currentDir.GetLength())) break;
    // A literal '&' is doubled so the menu does not take it as a mnemonic marker.
    name.Replace("&", "&&");
    CString text;
    // The mnemonic digit wraps past 9. With m_nStart 0 the items read &1 to &9, and the tenth
    // reads &0.
    text.Format("&%u %s", (static_cast<UINT>(i) + 1 + m_nStart) % 10, name.GetString());
    menu->Insert(pos + static_cast<size_t>(i), firstId + i, CP932ToWx(text.str()));
  }
}
