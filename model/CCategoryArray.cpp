/*
 * Holds the category list and turns it into and out of key lines. ParseLine builds categories in
 * line order: a name opens a new entry, and a memo or colour fills the last one. GetLinesText
 * writes the same keys back, so Save and ReadCategoryFile carry a list through a file. Load reads
 * either a .kvn outline's categories or a category file into a temporary list, and replaces
 * m_items only when that read succeeds with at least one category.
 */
#include "model/CCategoryArray.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/CTextFile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/KvnFile.h"
#include "platform/framework/CWinApp.h"
#include "model/StoredForms.h"

CCategoryArray::CCategoryArray()
    : m_strBefore(ReadSetting(Settings::System::CategoryStrBefore)),
      m_strAfter(ReadSetting(Settings::System::CategoryStrAfter)) {}

// Only the items are copied, so the target keeps its own before and after strings; the defaulted
// copy constructor copies all three.
CCategoryArray& CCategoryArray::operator=(const CCategoryArray& other) {
  if (this != &other) m_items = other.m_items;
  return *this;
}

BOOL CCategoryArray::ParseLine(const char* key, const char* value) {
  if (std::strcmp(key, "CategoryName") == 0) {
    CTreeCategory category;
    category.Name = value;
    // Trailing CR and LF characters are cut from the name only; the memo keeps its value as given.
    category.Name.TrimRight("\r\n");
    m_items.push_back(category);
    return TRUE;
  }
  // Memo and colour belong to the category named last; before any name there is none to take them.
  if (std::strcmp(key, "CategoryMemo") == 0) {
    if (!m_items.empty()) m_items.back().Memo = value;
    return TRUE;
  }
  if (std::strcmp(key, "CategoryColor") == 0) {
    if (!m_items.empty()) m_items.back().Color = std::atoi(value);
    return TRUE;
  }
  return FALSE;
}

CString CCategoryArray::GetLinesText() const {
  CString lines;
  for (const CTreeCategory& category : m_items) {
    lines += "CategoryName=" + OneLine(category.Name) + "\n";
    lines += "CategoryMemo=" + OneLine(category.Memo) + "\n";
    // A colour of -1 writes no line, and a list read back without that line keeps the default -1.
    if (category.Color != -1) lines.AppendFormat("CategoryColor=%d\n", category.Color);
  }
  return lines;
}

// n is 1-based, as items store it: n = 1 reads element 0, while 0 (no category) or a number past
// the end gives an empty name.
CString CCategoryArray::GetName(int n) const { return IsIndex(n - 1) ? m_items[static_cast<size_t>(n - 1)].Name : CString(); }

CString CCategoryArray::GetDisplayName(int n) const {
  const CString name = GetName(n);
  return name.IsEmpty() ? name : m_strBefore + name + m_strAfter;
}

CTreeCategory CCategoryArray::GetAt(int index) const {
  return IsIndex(index) ? m_items[static_cast<size_t>(index)] : CTreeCategory();
}

void CCategoryArray::SetAt(int index, const CTreeCategory& category) {
  if (IsIndex(index)) m_items[static_cast<size_t>(index)] = category;
}

int CCategoryArray::Add(const CTreeCategory& category) {
  m_items.push_back(category);
  return GetCount() - 1;
}

void CCategoryArray::RemoveAt(int index) {
  if (IsIndex(index)) m_items.erase(m_items.begin() + index);
}

void CCategoryArray::WriteLines(CTextFile& file) const { file.WriteString(GetLinesText()); }

FileResult CCategoryArray::Load(const char* path) {
  CCategoryArray read;
  if (HasExtension(path, ".kvn")) {
    ATREE document;
    FileResult opened = KvnFile::Open(document, path, 0, false);
    if (!opened) {
      opened.messages.emplace_back("ファイルが開けません");
      return opened;
    }
    read = document.GetProperties().GetCategories();
  } else if (FileResult file = ReadCategoryFile(path, read); !file) {
    return file;
  }
  // A source with no category lines counts as a failure, so it never clears the current list.
  if (read.IsEmpty()) return FileResult::Failed(FileFailure::NotAnOutline, "ファイルにカテゴリ設定がありません");
  m_items = std::move(read.m_items);
  return {};
}

FileResult CCategoryArray::ReadCategoryFile(const char* path, CCategoryArray& read) {
  try {
    CTextFile file(path, "rt");
    // The whole text at once, so that a line of any length stays one line.
    const CString text = file.ReadAll();
    file.Close();
    int start = 0;
    while (start < text.GetLength()) {
      // A last line with no newline ends at the text's end; start then passes the length and the
      // loop stops.
      int end = text.Find('\n', start);
      if (end < 0) end = text.GetLength();
      CString line = text.Mid(start, end - start);
      line.TrimRight('\r');
      // Lines without '=' and lines with unknown keys are skipped; the value keeps any later '='
      // characters.
      if (const int eq = line.Find('='); eq >= 0) read.ParseLine(line.Left(eq), line.Mid(eq + 1));
      start = end + 1;
    }
  } catch (const CPelkoFileException& e) {
    return FileResult::Failed(FileFailure::CannotRead, e.GetMessage());
  }
  return {};
}

FileResult CCategoryArray::Save(const char* path) const {
  try {
    CTextFile file(path, "wt");
    WriteLines(file);
    file.Close();
  } catch (const CPelkoFileException& e) {
    return FileResult::Failed(FileFailure::CannotWrite, e.GetMessage());
  }
  return {};
}

BOOL CCategoryArray::SaveWrapStrings() const {
  return WriteSetting(Settings::System::CategoryStrBefore, m_strBefore) &&
         WriteSetting(Settings::System::CategoryStrAfter, m_strAfter);
}
