/*
 * Cleans texts and titles that come from outside files, and builds a new item below a parent from
 * the parent's path and a title.
 */
#include "convert/ImportedItems.h"

#include <algorithm>
#include <string>

#include "model/ATREE.h"

void CleanImportedText(CString& text) {
  std::string& s = text.str();
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c >= '\x01' && c <= '\x08'; }), s.end());
}

void CleanImportedTitle(CString& title) {
  CleanImportedText(title);
  ATREE::DeleteLineBreaks(title);
}

std::unique_ptr<CDirData> NewChildItem(std::string_view parentPath, std::string_view title) {
  CString path;
  std::string& bytes = path.str();
  // Reserved at the final length, so the path costs at most one allocation.
  bytes.reserve(parentPath.size() + 1 + title.size());
  bytes.append(parentPath).append(1, '\x01').append(title);
  auto item = std::make_unique<CDirData>();
  item->m_strPath = std::move(path);
  return item;
}
