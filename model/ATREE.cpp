#include "model/ATREE.h"

#include <algorithm>
#include <atomic>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"

ATREE::ATREE() {
  m_bNumberStruck = ReadSetting(Settings::System::DellineSho);
  m_shoStr.Load();
}

void ATREE::Revise() {
  static std::atomic<std::uint64_t> s_lastRevision{0};
  m_nRevision = s_lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ATREE::SetProperties(const CDocProperties& properties) {
  if (properties == m_properties) return;
  Revise();
  m_properties = properties;
}

void ATREE::SetShoStr(const DocumentShoStr& styles) {
  if (styles == m_shoStr) return;
  Revise();
  m_rows.SetCurrent(false);  // the numbers may change
  m_shoStr = styles;
}

void ATREE::DeleteContents() {
  Revise();
  m_items.RemoveAll();
  m_rows.Clear();
}

void ATREE::AddDirData(std::unique_ptr<CDirData> item) {
  Revise();
  m_items.Add(std::move(item));
  m_rows.SetCurrent(false);
  m_rows.AddItems(GetDirDataCount());
}

void ATREE::AddDirData(std::unique_ptr<CDirData> item, int row) {
  AddDirData(std::move(item));
  m_rows.SetItemRow(GetDirDataCount() - 1, row);
}

void ATREE::Restore(const ATREE& snapshot) {
  const int before = GetDirDataCount();
  // What the rows show besides the items must be the same; the heading styles are no part of the
  // history and stay.
  bool local = m_rows.IsCurrent() && m_nCheckFilter == snapshot.m_nCheckFilter;
  int first = 0, oldEnd = 0, end = 0, parent = 0;
  if (local) {
    const CDirDataArray::Difference difference = snapshot.m_items.DifferenceFrom(m_items);
    first = difference.first;
    oldEnd = difference.oldEnd;
    end = difference.end;
    // The deepest item before the change whose subtree holds it, in both outlines.
    parent = first - 1;
    while (parent > 0 && (GetNextSibling(parent, TRUE) < oldEnd || snapshot.GetNextSibling(parent, TRUE) < end))
      parent = GetParent(parent);
    local = parent >= 0;
  }
  // Undo takes back what its history holds: the items, what of the record the commands that leave
  // a step change, and how the outline was being searched and filtered. What changes without a
  // step (the print header, templates, heading styles, export choices) stays, as does the state of
  // this object (lock, read-only): an undo of an earlier edit must not take them back unseen.
  Revise();
  m_items = snapshot.m_items;
  m_properties.RestoreUndoneParts(snapshot.m_properties);
  m_nCheckFilter = snapshot.m_nCheckFilter;
  m_search = snapshot.m_search;
  if (!local) {
    MakeTreeData();
    return;
  }
  if (first == oldEnd && first == end) return;  // the same items: the rows stay as they are
  if (oldEnd > first) m_rows.RemoveItemRanges({{first, oldEnd}}, before, before - (oldEnd - first));
  if (end > first) m_rows.InsertItems(first, end - first, before - (oldEnd - first), -1);
  m_rows.Update(*this, {parent, first, end, end - oldEnd}, true);
}

void ATREE::SetText(int item, const char* text) {
  if (GetDirData(item)->GetText() == text) return;
  Revise();
  m_items.GetMutable(item)->SetText(text);
  // Rows current, or waiting for a pending change, show the text only as their mark of it.
  if (m_rows.IsCurrent() || m_rows.HasPending()) m_rows.ShowTextMark(item, *text != '\0');
}

void ATREE::SetBookmark(int item, int value) {
  if (GetDirData(item)->m_nBookmark == value) return;
  Revise();
  m_items.GetMutable(item)->m_nBookmark = value;
  if (m_rows.IsCurrent() || m_rows.HasPending()) m_rows.ShowBookmark(item, value);
}

void ATREE::SetCaret(int item, int caret) {
  if (GetDirData(item)->m_nCaret != caret) m_items.GetMutable(item)->m_nCaret = caret;
}

void ATREE::SetUpdateTime(int item, const COleDateTime& time) {
  if (GetDirData(item)->GetUpdateTime() == time) return;
  Revise();
  m_items.GetMutable(item)->SetUpdateTime(time);
}

void ATREE::SetDisplayTime(int item, const SYSTEMTIME& time) {
  if (!GetDirData(item)->HasDisplayTime(time)) m_items.GetMutable(item)->SetDisplayTime(time);
}

CString ATREE::GetCategoryText(int category) const {
  return m_properties.GetCategories().GetDisplayName(category);
}

CString ATREE::GetNetPathName() const {
  return "net:" + m_properties.m_strNetFileID + ";" + (GetDirDataCount() > 0 ? GetName(0) : CString());
}
