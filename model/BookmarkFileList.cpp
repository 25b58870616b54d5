/*
 * Keeps the bookmark paths in a vector and moves them to and from the settings. Load replaces the
 * list with Count entries read as indexed Name settings, and Save writes the count and then each
 * path under its index, so a saved list loads back in the same order.
 */
#include "model/BookmarkFileList.h"

#include <algorithm>
#include <utility>

#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextSearch.h"

void BookmarkFileList::Load() {
  m_paths.clear();
  const int count = ReadSetting(Settings::Bookmark::Count);
  for (int i = 0; i < count; ++i) m_paths.push_back(ReadSetting(Settings::Bookmark::Name, i));
}

void BookmarkFileList::Save() const {
  WriteSetting(Settings::Bookmark::Count, GetSize());
  for (int i = 0; i < GetSize(); ++i) WriteSetting(Settings::Bookmark::Name, i, GetAt(i));
}

// The match ignores case and the first equal entry wins, so a duplicate added later is never
// returned; -1 when there is none.
int BookmarkFileList::Find(const char* path) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (CompareTextOpt(GetAt(i), path, FIND_IGNORE_CASE) == 0) return i;
  }
  return -1;
}

void BookmarkFileList::Swap(int i, int j) { std::swap(m_paths[static_cast<size_t>(i)], m_paths[static_cast<size_t>(j)]); }

CString BookmarkFileList::GetDisplayName(int i) const {
  // A path of this machine may hold a backslash in a name; entries written on Windows
  // ("D:\docs\a.kvn") are split at theirs.
  const CString& path = GetAt(i);
  return path.Left(1) == "/" ? GetFileNamePart(path) : GetStoredNamePart(path);
}
