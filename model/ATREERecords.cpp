// Tree-record text: groups of items with relative paths, for the clipboard, moves and copies
// between models. Fields are separated by the bytes 0x02-0x08, which the model keeps out of
// titles, links and texts.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model/ATREE.h"
#include "model/OutlineMarks.h"

namespace {

namespace Mark = OutlineMarks::Record;

struct Record {
  CString title, link, text, id;
  int status = 0, bookmark = 0, view = 0;
};

int DigitOrZero(std::string_view s, size_t at) {
  return at < s.size() && s[at] >= '0' && s[at] <= '9' ? s[at] - '0' : 0;
}

// Reads the record that starts at pos; false when it has no end byte.
bool ReadRecord(std::string_view all, size_t& pos, Record& r) {
  const size_t end = all.find(Mark::kEnd, pos);
  if (end == std::string_view::npos) return false;
  const std::string_view rec = all.substr(pos, end - pos);
  pos = end + 1;
  auto at = [&](char c) {
    const size_t p = rec.find(c);
    return p == std::string_view::npos ? rec.size() : p;
  };
  auto between = [&](size_t from, size_t to) {
    return from < to && from < rec.size() ? CString(rec.substr(from, to - from)) : CString();
  };
  const size_t link = at(Mark::kLink), text = at(Mark::kText), status = at(Mark::kStatus);
  const size_t bookmark = at(Mark::kBookmark), view = at(Mark::kView), id = at(Mark::kId);
  r.title = CString(rec.substr(0, link));
  r.link = between(link + 1, text);
  r.text = between(text + 1, status);
  r.status = status + 1 < rec.size()
                 ? static_cast<int>(std::strtol(std::string(rec.substr(status + 1, 12)).c_str(), nullptr, 10))
                 : 0;
  r.bookmark = DigitOrZero(rec, bookmark + 1);
  r.view = DigitOrZero(rec, view + 1);
  r.id = id < rec.size() ? CString(rec.substr(id + 1)) : CString();
  return true;
}

// A field of a record; the separator bytes are left out even of a text that was set directly, so
// one field can never cut another.
void AppendField(std::string& out, std::string_view field) {
  for (const char c : field) {
    if (!OutlineMarks::IsMark(c)) out += c;
  }
}

// Reads the whole records at the head of records, hands each to take (title already on one line)
// and removes what was read; false when the text ended inside a record.
template <typename Take>
bool TakeRecords(CString& records, Take take) {
  const std::string_view all = records.str();
  size_t pos = 0;
  bool complete = true;
  Record r;
  while (pos < all.size()) {
    if (!ReadRecord(all, pos, r)) {
      complete = false;
      break;
    }
    ATREE::DeleteLineBreaks(r.title);
    take(r);
  }
  records.str().erase(0, pos);
  return complete;
}

}  // namespace

CString ATREE::RecordsOf(int first, int end, int cut, BOOL withTimes) const {
  std::string out;
  char number[16];
  for (int i = first; i < end; ++i) {
    const CDirData* d = GetDirData(i);
    const std::string_view path = d->m_strPath.str();
    if (static_cast<size_t>(cut) < path.size()) AppendField(out, path.substr(static_cast<size_t>(cut)));
    out += Mark::kLink;
    AppendField(out, d->m_strLink.str());
    out += Mark::kText;
    AppendField(out, d->GetText().str());
    out += Mark::kStatus;
    std::snprintf(number, sizeof number, "%d", d->m_nStatus);
    out += number;
    out += Mark::kBookmark;
    std::snprintf(number, sizeof number, "%d", d->m_nBookmark);
    out += number;
    out += Mark::kView;
    std::snprintf(number, sizeof number, "%d", d->m_nView);
    out += number;
    out += Mark::kId;
    out += d->GetIdText(withTimes).str();
    out += Mark::kEnd;
  }
  return CString(std::move(out));
}

CString ATREE::GetSubtreeRecords(int item, BOOL withTimes) const {
  const CString path = GetDirData(item)->m_strPath.Get();
  return RecordsOf(item, GetNextSibling(item, TRUE), path.ReverseFind('\x01') + 1, withTimes);
}

CString ATREE::GetChildRecords(int item, BOOL withTimes) const {
  const int cut = GetDirData(item)->m_strPath.GetLength() + 1;
  return RecordsOf(item + 1, GetNextSibling(item, TRUE), cut, withTimes);
}

int ATREE::InsertTreeRecords(int index, CString& records, BOOL after) {
  const CString parentPath = GetDirData(GetParent(index))->m_strPath.Get();
  const int start = after ? GetNextSibling(index, TRUE) : index;
  std::vector<std::unique_ptr<CDirData>> items;
  const bool complete = TakeRecords(records, [&](Record& r) {
    items.push_back(NewItem(parentPath + '\x01' + r.title, r.link, r.text, r.status, r.bookmark, r.view, r.id));
  });
  InsertItems(start, std::move(items));
  return complete ? start : -1;
}

int ATREE::PasteTreeRecords(int parent, CString& records, BOOL fold) {
  if (records.IsEmpty()) return -1;
  // Pasting again and again under one item would walk its ever longer subtree each time to find
  // its end: while no item changed since, the end is where the last paste left it.
  const Work::PasteEnd& last = m_work.pasteEnd;
  const int start = last.parent == parent && last.items == m_items.GetVersion() ? last.end : GetNextSibling(parent, TRUE);
  // Whether every child of the parent is shown but for a run the memo holds. An unfolded parent
  // shows its children, as folding and unfolding set the flags of all of them together, however
  // much of what lies below them is folded; without children, the pasted ones are all it has.
  const Work::ShownChildren shown = m_work.shownChildren;
  const bool known = shown.parent == parent && shown.items == m_items.GetVersion();
  const bool childrenShown = known || start == parent + 1 || IsExpanded(parent) != 0;
  const int before = GetDirDataCount();
  const int first = PasteTreeRecordsAt(start, parent, records, fold);
  // Every pasted item lies below the parent, so its subtree now ends behind them, and of its
  // children only those pasted may be hidden besides those that may have been before.
  const int end = start + GetDirDataCount() - before;
  m_work.pasteEnd = {parent, end, m_items.GetVersion()};
  m_work.shownChildren = {};
  if (childrenShown) {
    m_work.shownChildren = {parent, known && shown.first != shown.end ? shown.first : start, end, m_items.GetVersion()};
  }
  return first;
}

int ATREE::AppendTreeRecords(int parent, CString& records, BOOL fold) {
  return records.IsEmpty() ? -1 : PasteTreeRecordsAt(GetDirDataCount(), parent, records, fold);
}

int ATREE::PasteTreeRecordsAt(int start, int parent, CString& records, BOOL fold) {
  // Every record goes to the end of the parent's subtree, which each insertion lengthens by one:
  // the places are consecutive.
  const CString parentPath = GetDirData(parent)->m_strPath.Get();
  std::vector<std::unique_ptr<CDirData>> items;
  const bool complete = TakeRecords(records, [&](Record& r) {
    ApplyAutoTitle(r.title, r.text);
    items.push_back(
        NewItem(parentPath + '\x01' + r.title, r.link, r.text, r.status, r.bookmark, fold ? 0 : r.view, r.id));
  });
  InsertItems(start, std::move(items), parent);
  return complete ? start : -1;
}
