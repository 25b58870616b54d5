// Item accessors for the views and exports, the recent-tree lists and the back and forward
// history of displayed trees.
#include <algorithm>
#include <tuple>

#include "model/ATREE.h"

namespace {

// Year to milliseconds in this order make tuple comparison chronological; the day of the week is
// left out because the date already fixes it.
auto DisplayKey(const SYSTEMTIME& t) {
  return std::make_tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

// Newest first; among equal times the item met first stays first. Once the list is full most items
// are older than its last entry, and one comparison turns each of them away.
template <typename Later, typename Usable>
int ListRecent(const ATREE& m, int item, std::vector<const CDirData*>& list, int maximum, Later later,
               Usable usable) {
  // A negative maximum counts as zero. A list that comes in longer than the limit is cut first,
  // and what is left takes part. It must already be newest first, because the insertion below
  // searches it by halving.
  const size_t limit = static_cast<size_t>(std::max(maximum, 0));
  if (list.size() > limit) list.resize(limit);
  // The walk covers the item itself and then its whole subtree.
  const int end = m.GetNextSibling(item, TRUE);
  for (int i = item; i < end; ++i) {
    const CDirData* d = m.GetDirData(i);
    if (!usable(d)) continue;
    // Once the list is full, an item only gets in if it is strictly later than the last entry, so
    // an equal time never pushes out an entry met earlier. The limit == 0 test keeps back() off an
    // empty list.
    if (list.size() == limit && (limit == 0 || !later(d, list.back()))) continue;
    // upper_bound places d after every entry with an equal time. For example, with times 5, 3, 3,
    // a new 3 goes in fourth.
    list.insert(std::upper_bound(list.begin(), list.end(), d, later), d);
    if (list.size() > limit) list.pop_back();
  }
  return static_cast<int>(list.size());
}

}  // namespace

// The returned pointer is the status of the item as EditItem left it. The write counts as a change
// of the outline, and the rows are marked stale.
int* ATREE::SetFlag4(int item, BOOL on) {
  int& status = EditItem(item)->m_nStatus;
  status = on ? (status | 4) : (status & ~4);
  return &status;
}

int* ATREE::SetFlag8(int item, BOOL on) {
  int& status = EditItem(item)->m_nStatus;
  status = on ? (status | 8) : (status & ~8);
  return &status;
}

// Levels are cumulative: level 2 sets 4|8. Bit 16 is cleared first, and levels outside 0-3 leave
// the item untouched.
void ATREE::SetFlags(int item, int level) {
  static const int bits[] = {0, 4, 4 | 8, 4 | 8 | 16};
  if (level < 0 || level > 3) return;
  CDirData* d = EditItem(item);
  d->m_nStatus = (d->m_nStatus & ~(4 | 8 | 16)) | bits[level];
}

// Because ShowColor updates the row directly, currency is restored only when it held before; a
// pending staleness stays pending.
void ATREE::SetTreeColor(int item, int color) {
  // The colour shows in the item's row alone, which follows here.
  const bool current = m_rows.IsCurrent();
  CDirData* d = EditItem(item);
  d->m_nIdDigit = 1;
  d->m_nIdHigh = color;
  m_rows.ShowColor(item, color);
  if (current) m_rows.SetCurrent(true);
}

// Only items that carry a bookmark are written, and a full rebuild follows.
void ATREE::ClearMarks(int item) {
  const int end = GetNextSibling(item, TRUE);
  for (int j = item; j < end; ++j) {
    if (GetDirData(j)->m_nBookmark != 0) EditItem(j)->m_nBookmark = 0;
  }
  MakeTreeData();
}

// A later update time sorts first. Items whose update time is not valid are skipped.
int ATREE::ListRecentUpdated(int item, std::vector<const CDirData*>& list, int maximum) const {
  return ListRecent(
      *this, item, list, maximum, [](const CDirData* a, const CDirData* b) { return b->GetUpdateTime() < a->GetUpdateTime(); },
      [](const CDirData* d) { return d->GetUpdateTime().GetStatus() == COleDateTime::valid; });
}

int ATREE::ListRecentDisplayed(int item, std::vector<const CDirData*>& list, int maximum) const {
  return ListRecent(
      *this, item, list, maximum,
      [](const CDirData* a, const CDirData* b) { return DisplayKey(b->GetDisplayTime()) < DisplayKey(a->GetDisplayTime()); },
      [](const CDirData* d) { return d->IsDisplayTimeSet() != FALSE; });
}

// This looks for the latest item shown strictly before the current one, skipping entries in the
// forward list. If the current item has no display time, nothing bounds the search. On equal times
// the lowest index wins, because the comparison is strict.
int ATREE::FindPrevDisplayed(int item) const {
  // Only an item shown before the current one: from the oldest shown item there is no way back.
  const CDirData* current = item >= 0 && item < GetDirDataCount() ? GetDirData(item) : nullptr;
  const bool bounded = current && current->IsDisplayTimeSet();
  int best = -1;
  for (int i = 0; i < GetDirDataCount(); ++i) {
    const CDirData* d = GetDirData(i);
    if (i == item || !d->IsDisplayTimeSet() || FindInForwardList(d) >= 0) continue;
    if (bounded && !(DisplayKey(d->GetDisplayTime()) < DisplayKey(current->GetDisplayTime()))) continue;
    if (best < 0 || DisplayKey(GetDirData(best)->GetDisplayTime()) < DisplayKey(d->GetDisplayTime())) best = i;
  }
  return best;
}

int ATREE::GoBack(int current) {
  const int previous = FindPrevDisplayed(current);
  if (previous < 0) return -1;
  // The current item must exist. Its identity is pushed only when there is a previous item to
  // return to.
  m_work.forward.push_back(GetDirData(current)->GetIdentity());
  return previous;
}

int ATREE::GoForward() {
  // The newest entry is consumed even when no item carries that identity any more; -1 is returned
  // then.
  if (m_work.forward.empty()) return -1;
  const std::uint64_t last = m_work.forward.back();
  m_work.forward.pop_back();
  for (int i = 0; i < GetDirDataCount(); ++i) {
    if (GetDirData(i)->GetIdentity() == last) return i;
  }
  return -1;
}

int ATREE::FindInForwardList(const CDirData* item) const {
  const auto it = std::find(m_work.forward.begin(), m_work.forward.end(), item->GetIdentity());
  return it == m_work.forward.end() ? -1 : static_cast<int>(it - m_work.forward.begin());
}

// Categories are stored as position + 1, with 0 meaning none. For example, moving position 2 to 4
// turns every 3 into 5.
void ATREE::RenumberCategory(int oldPosition, int newPosition) {
  for (int i = 0; i < GetDirDataCount(); ++i) {
    if (GetDirData(i)->GetCategory() == oldPosition + 1) EditItem(i)->SetCategory(newPosition + 1);
  }
}

// Unlike SetBelowAttributes, this includes the item itself. With level -1 only the category
// changes. Levels 0-3 replace the whole status with the output bits and the category in bits
// 16-23.
void ATREE::SetSubtreeCategory(int item, int level, int category) {
  static const int bits[] = {0, 0x4, 0xC, 0x1C};
  const int end = GetNextSibling(item, TRUE);
  for (int j = item; j < end; ++j) {
    if (level == -1) {
      if (category != -1) EditItem(j)->SetCategory(category);
    } else if (level >= 0 && level <= 3) {
      CDirData* d = EditItem(j);
      const int c = category == -1 ? d->GetCategory() : category;
      d->m_nStatus = bits[level] | ((c & 0xFF) << 16);
    }
  }
  MakeTreeData();
}

CString ATREE::GetCategoryName(int item) const {
  const int category = GetDirData(item)->GetCategory();
  return category == 0 ? CString() : GetCategoryText(category);
}

CString ATREE::GetRowCategoryText(const CTreeData& row) const {
  const int category = row.GetCategory();
  return category == 0 ? CString() : GetCategoryText(category);
}

CString ATREE::GetOutputTitle(int item, BOOL withCategory) const {
  const CString title = GetLastPart(GetDirData(item)->m_strPath);
  const CString category = withCategory ? GetCategoryName(item) : CString();
  return category + title;
}

void ATREE::ResetLevelCounters(int item) {
  m_rows.ResetLevelCounters(GetLevel(item));
}

int ATREE::FindTreeByLink(const CLinkPath& link) const {
  int current = 0;
  // Title 0 stands for the top item and is skipped. Each further title picks the first child with
  // that name. The search stops at the first miss and returns the deepest item matched, which is 0
  // if the first title already fails.
  for (int k = 1; k < link.GetTitleCount(); ++k) {
    const CString part = link.GetTitle(k);
    int found = -1;
    for (int c = HasChildren(current) ? current + 1 : -1; c != -1; c = GetNextSibling(c, FALSE)) {
      if (GetName(c) == part) {
        found = c;
        break;
      }
    }
    if (found < 0) break;
    current = found;
  }
  return current;
}

void ATREE::GetTreeLinkText(int item, CLinkPath& link) const {
  link.RemoveAllTitles();
  // The top item is the empty first title, whatever its own: a link stays true when the top item
  // is renamed, and readers take a leading ".//" for this outline.
  link.AddTitle("");
  // Only the parts after each 0x01 are added. For example, the path "Top\x01A\x01B" gives the
  // titles "", "A", "B".
  const std::string_view path = GetDirData(item)->m_strPath.str();
  for (size_t at = path.find('\x01'); at != std::string::npos;) {
    const size_t next = path.find('\x01', at + 1);
    link.AddTitle(CString(path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1)));
    at = next;
  }
}
