// Structural questions answered from the paths: levels, parents, siblings and lookups.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "model/ATREE.h"

namespace {

bool EqualFoldAscii(std::string_view a, const char* b) {
  const size_t length = a.size();
  if (std::strlen(b) != length) return false;
  for (size_t i = 0; i < length; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Offset of the byte at which the count of 0x01 bytes first reaches n; -1 when it never does.
int PositionOfLevel(std::string_view path, int n) {
  if (n <= 0) return 0;
  int count = 0;
  for (int i = 0; i < static_cast<int>(path.size()); ++i) {
    if (path[i] == '\x01' && ++count == n) return i;
  }
  return -1;
}

}  // namespace

int ATREE::LevelOf(std::string_view path) {
  // A count the compiler does many bytes at a time; paths are too short for a search per title.
  return static_cast<int>(std::count(path.begin(), path.end(), '\x01'));
}

int ATREE::GetLevel(int item) const { return LevelOf(GetDirData(item)->m_strPath); }

CString ATREE::GetName(int item) const {
  const std::string_view path = GetDirData(item)->m_strPath.str();
  const size_t slash = path.rfind('\x01');
  std::string_view name = slash != std::string_view::npos ? path.substr(slash + 1) : path;
  const size_t mark = name.rfind('\x02');
  if (mark != std::string_view::npos) name = name.substr(0, mark);
  return CString(name);
}

CString ATREE::GetPathPart(int item, int level) const {
  const std::string_view path = GetDirData(item)->m_strPath.str();
  if (level < 0) level = LevelOf(path);
  const int at = PositionOfLevel(path, level);
  if (at < 0) return CString();
  const size_t start = level == 0 ? 0 : static_cast<size_t>(at) + 1;
  size_t end = start;
  while (end < path.size() && path[end] != '\x01' && path[end] != '\x02' && path[end] != '\x03') ++end;
  return CString(path.substr(start, end - start));
}

int ATREE::GetPathPos(int item, int count) const {
  const std::string_view path = GetDirData(item)->m_strPath.str();
  const int at = PositionOfLevel(path, count);
  return at < 0 ? static_cast<int>(path.size()) + 1 : at + 1;
}

int ATREE::GetParent(int item) const {
  const int level = GetLevel(item);
  // The top item is the only one on level 0: a search for it would walk all that comes before.
  if (level <= 1) return 0;
  for (int i = item - 1; i > 0; --i) {
    if (GetLevel(i) == level - 1) return i;
  }
  return 0;
}

int ATREE::GetPrevSibling(int item) const {
  if (item == 0) return 0;
  const int level = GetLevel(item);
  for (int i = item - 1; i >= 0; --i) {
    const int other = GetLevel(i);
    if (other == level) return i;
    if (other < level) return -1;
  }
  return -1;
}

int ATREE::GetNextSibling(int item, BOOL end) const {
  const int level = GetLevel(item);
  const int count = GetDirDataCount();
  // The top item is the only one on level 0: its subtree is the whole outline.
  if (level == 0) return end ? count : -1;
  for (int i = item + 1; i < count; ++i) {
    const int other = GetLevel(i);
    if (other == level) return i;
    if (other < level) return end ? i : -1;
  }
  return end ? count : -1;
}

int ATREE::HasChildren(int item) const {
  return item + 1 < GetDirDataCount() && GetLevel(item + 1) == GetLevel(item) + 1 ? 1 : 0;
}

int ATREE::FindPath(const char* path) const {
  for (int i = 0; i < GetDirDataCount(); ++i) {
    if (EqualFoldAscii(GetDirData(i)->m_strPath.str(), path)) return i;
  }
  return -1;
}

int ATREE::FindName(const char* name) const {
  for (int i = 0; i < GetDirDataCount(); ++i) {
    if (GetName(i) == name) return i;
  }
  return -1;
}

int ATREE::FindRow(const char* title) const {
  // Every row, the sentinel too; a row's title is put together only when its length is the text's.
  const int length = static_cast<int>(std::strlen(title));
  std::string rowTitle;
  for (int r = 0; r <= m_rows.GetTreeDataCount(); ++r) {
    const RowTitle& candidate = m_rows.GetTreeData(r)->m_title;
    if (candidate.GetLength() != length) continue;
    rowTitle.clear();
    candidate.AppendTo(rowTitle);
    if (EqualFoldAscii(rowTitle, title)) return r;
  }
  return -1;
}

int ATREE::GetTitleWidth(int item) const { return GetPathPart(item, -1).GetLength() + 2 * GetLevel(item); }
