#pragma once
// The user's bookmarked outline files, in the user's order, kept in section "Bookmark" of the
// settings file and shown in the bookmark menus (app/BookmarkMenu.h).
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class BookmarkFileList {
 public:
  void Load();
  void Save() const;
  int Find(const char* path) const;
  void Swap(int i, int j);

  int GetSize() const { return static_cast<int>(m_paths.size()); }
  const CString& GetAt(int i) const { return m_paths[static_cast<size_t>(i)]; }
  void SetAt(int i, const char* path) { m_paths[static_cast<size_t>(i)] = path; }
  void Add(const char* path) { m_paths.emplace_back(path); }
  void RemoveAt(int i) { m_paths.erase(m_paths.begin() + i); }
  // The text after the last separator of the entry's path: "/" in a path of this machine, "/" or
  // "\" in one written on Windows.
  CString GetDisplayName(int i) const;

 private:
  std::vector<CString> m_paths;
};
