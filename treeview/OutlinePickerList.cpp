#include "treeview/OutlinePickerList.h"

#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

#include "foundation/ParallelRuns.h"
#include "model/ATREE.h"
#include "model/CDirData.h"
#include "platform/base/CodePage.h"
#include "treeview/TreePickerImages.h"
#include "treeview/TreeRowText.h"

namespace {

constexpr int kPicture = 16;  // the pictures and the tick boxes are square
constexpr int kIndent = 18;   // per level
constexpr int kButton = 9;    // the fold button's side
constexpr int kGap = 3;

}  // namespace

OutlinePickerList::OutlinePickerList(wxWindow* parent, wxWindowID id, bool tickBoxes)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS),
      m_bTickBoxes(tickBoxes),
      m_nRowHeight(std::max(kPicture, GetCharHeight()) + 2),
      m_images(MakeTreePickerImages()),
      m_ticks(tickBoxes ? MakeTickImages() : nullptr) {
  Bind(wxEVT_LEFT_DOWN, &OutlinePickerList::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &OutlinePickerList::OnLeftDClick, this);
  Bind(wxEVT_KEY_DOWN, &OutlinePickerList::OnKeyDown, this);
}

OutlinePickerList::~OutlinePickerList() = default;

int OutlinePickerList::GetItemImage(const ATREE& tree, int item) {
  const CDirData* d = tree.GetDirData(item);
  return (tree.HasChildren(item) ? 1 : 0) | ((d->m_nStatus & 1) ? 2 : 0) | (d->m_strLink.IsEmpty() ? 0 : 4) |
         ((d->m_nStatus & 2) ? 8 : 0);
}

void OutlinePickerList::Fill(const ATREE& tree) {
  m_tree = &tree;
  const int count = tree.GetDirDataCount();
  m_levels.assign(static_cast<size_t>(count), 0);
  std::vector<char> viewed(static_cast<size_t>(count));
  // An item that current rows show is viewed, and its row knows its level: only the items without
  // a row are read, each path once (a title of megabytes too). On a large outline every item and
  // every path is a cache miss, where the rows lie in one array: an unfolded outline of a million
  // trees comes up without reading one.
  const OutlineRows& rows = tree.GetRows();
  const bool current = rows.IsCurrent();
  std::vector<const CDirData*> items;
  if (!rows.ShowsEvery(0, count)) tree.GetAllDirData(items);
  // Those a little ahead are asked for early, so that they arrive while the walk works on the ones
  // before, and long outlines are shared among threads.
  constexpr int kItemsPerThread = 1 << 16;
  ParallelRuns(0, count, kItemsPerThread, [&](int begin, int end) {
    constexpr int kItemAhead = 64, kPathAhead = 32;
    for (int i = begin; i < end; ++i) {
      const int row = current ? rows.GetRowIndex(i) : -1;
      if (row >= 0) {
        m_levels[static_cast<size_t>(i)] = rows.GetTreeData(row)->m_nLevel;
        viewed[static_cast<size_t>(i)] = 1;
        continue;
      }
      if (i + kItemAhead < end) __builtin_prefetch(items[static_cast<size_t>(i + kItemAhead)]);
      if (i + kPathAhead < end) items[static_cast<size_t>(i + kPathAhead)]->m_strPath.Prefetch();
      const CDirData* d = items[static_cast<size_t>(i)];
      m_levels[static_cast<size_t>(i)] = ATREE::LevelOf(d->m_strPath);
      viewed[static_cast<size_t>(i)] = d->m_nView != 0 ? 1 : 0;
    }
  });
  // Only the top item's outline: its subtree ends where a tree of its level or above begins.
  int shown = count;
  for (int i = 1; i < count; ++i) {
    if (m_levels[static_cast<size_t>(i)] <= m_levels[0]) {
      shown = i;
      break;
    }
  }
  m_levels.resize(static_cast<size_t>(shown));
  m_ends.assign(static_cast<size_t>(shown), shown);
  // A tree is unfolded when the outline shows one of its descendants: a tree whose subtree ends
  // hands what it and its descendants show to the tree it lies in.
  m_expanded.assign(static_cast<size_t>(shown), 0);
  std::vector<int> open;  // trees whose subtree has not ended yet
  auto close = [&](int end) {
    const size_t j = static_cast<size_t>(open.back());
    m_ends[j] = end;
    open.pop_back();
    if (!open.empty()) m_expanded[static_cast<size_t>(open.back())] |= viewed[j] | m_expanded[j];
  };
  for (int i = 0; i < shown; ++i) {
    while (!open.empty() && m_levels[static_cast<size_t>(open.back())] >= m_levels[static_cast<size_t>(i)]) close(i);
    open.push_back(i);
  }
  while (!open.empty()) close(shown);
  m_ticked.assign(static_cast<size_t>(shown), 0);
  Relist();
}

void OutlinePickerList::Relist() {
  const int selected = GetSelectedIndex();
  m_rows.clear();
  const int count = static_cast<int>(m_levels.size());
  for (int i = 0; i < count;) {
    m_rows.push_back(i);
    i = m_expanded[static_cast<size_t>(i)] ? i + 1 : m_ends[static_cast<size_t>(i)];
  }
  SetItemCount(m_rows.size());
  if (selected >= 0) SetSelection(RowOf(selected));
  RefreshAll();
}

int OutlinePickerList::GetSelectedIndex() const {
  const int row = GetSelection();
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)] : -1;
}

int OutlinePickerList::RowOf(int item) const {
  const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), item);
  return at != m_rows.end() && *at == item ? static_cast<int>(at - m_rows.begin()) : -1;
}

void OutlinePickerList::SelectIndex(int item) {
  if (!Shows(item)) return;
  // Every tree whose subtree holds the item unfolds.
  bool changed = false;
  for (int a = 0; a<item; a = m_ends[static_cast<size_t>(a)]> item ? a + 1 : m_ends[static_cast<size_t>(a)]) {
    if (m_ends[static_cast<size_t>(a)] > item && !m_expanded[static_cast<size_t>(a)]) {
      m_expanded[static_cast<size_t>(a)] = 1;
      changed = true;
    }
  }
  if (changed) Relist();
  const int row = RowOf(item);
  SetSelection(row);
  if (row >= 0 && !IsRowVisible(static_cast<size_t>(row))) ScrollToRow(static_cast<size_t>(row));
}

bool OutlinePickerList::HasChildren(int item) const {
  return Shows(item) && m_ends[static_cast<size_t>(item)] > item + 1;
}

bool OutlinePickerList::IsExpanded(int item) const {
  return HasChildren(item) && m_expanded[static_cast<size_t>(item)];
}

void OutlinePickerList::SetExpanded(int item, bool expanded) {
  if (!HasChildren(item) || IsExpanded(item) == expanded) return;
  m_expanded[static_cast<size_t>(item)] = expanded ? 1 : 0;
  // A selection inside a folded tree goes to the tree.
  const int selected = GetSelectedIndex();
  if (!expanded && selected > item && selected < m_ends[static_cast<size_t>(item)]) SetSelection(RowOf(item));
  Relist();
}

void OutlinePickerList::SetCheck(int item, bool ticked) {
  if (!Shows(item)) return;
  m_ticked[static_cast<size_t>(item)] = ticked ? 1 : 0;
  const int row = RowOf(item);
  if (row >= 0) RefreshRow(static_cast<size_t>(row));
}

bool OutlinePickerList::GetCheck(int item) const { return Shows(item) && m_ticked[static_cast<size_t>(item)] != 0; }

int OutlinePickerList::ButtonCentre(int item) const {
  return Shows(item) ? (m_levels[static_cast<size_t>(item)] - m_levels[0]) * kIndent + kIndent / 2 : 0;
}

int OutlinePickerList::TickLeft(int item) const { return ButtonCentre(item) + kIndent / 2; }

wxCoord OutlinePickerList::OnMeasureItem(size_t) const { return m_nRowHeight; }

void OutlinePickerList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (!m_tree || n >= m_rows.size()) return;
  const int item = m_rows[n];
  const int middle = rect.y + rect.height / 2;
  const int centre = rect.x + ButtonCentre(item);
  if (HasChildren(item)) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(centre - kButton / 2, middle - kButton / 2, kButton, kButton);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(centre - kButton / 2 + 2, middle, centre + kButton / 2 - 1, middle);
    if (!IsExpanded(item)) dc.DrawLine(centre, middle - kButton / 2 + 2, centre, middle + kButton / 2 - 1);
  }
  int x = rect.x + TickLeft(item);
  const int top = rect.y + (rect.height - kPicture) / 2;
  if (m_ticks) {
    m_ticks->Draw(GetCheck(item) ? 1 : 0, dc, x, top, wxIMAGELIST_DRAW_TRANSPARENT);
    x += kPicture + kGap;
  }
  m_images->Draw(GetItemImage(*m_tree, item), dc, x, top, wxIMAGELIST_DRAW_TRANSPARENT);
  x += kPicture + kGap;
  // Of a title, which may be megabytes long, no more is copied than the row shows.
  const std::string_view path = m_tree->GetDirData(item)->m_strPath.str();
  const size_t separator = path.rfind('\x01');
  const CString title = ShownTitle(ShownBytes(path, separator == std::string_view::npos ? 0 : separator + 1));
  dc.SetTextForeground(IsSelected(n) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
  dc.DrawText(CP932ToWx(title.str()), x, rect.y + (rect.height - dc.GetCharHeight()) / 2);
}

void OutlinePickerList::OnLeftDown(wxMouseEvent& event) {
  const int row = VirtualHitTest(event.GetY());
  const int item = row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)] : -1;
  if (item >= 0) {
    const int x = event.GetX();
    const int centre = ButtonCentre(item);
    if (HasChildren(item) && x >= centre - kIndent / 2 && x < centre + kIndent / 2) {
      SetExpanded(item, !IsExpanded(item));
      return;
    }
    const int tick = TickLeft(item);
    if (m_ticks && x >= tick && x < tick + kPicture) SetCheck(item, !GetCheck(item));
  }
  event.Skip();  // the list selects the row
}

void OutlinePickerList::OnLeftDClick(wxMouseEvent& event) {
  const int row = VirtualHitTest(event.GetY());
  if (row >= 0 && row < static_cast<int>(m_rows.size())) {
    const int item = m_rows[static_cast<size_t>(row)];
    SetExpanded(item, !IsExpanded(item));
  }
  event.Skip();
}

void OutlinePickerList::OnKeyDown(wxKeyEvent& event) {
  const int item = GetSelectedIndex();
  if (item < 0) {
    event.Skip();
    return;
  }
  switch (event.GetKeyCode()) {
    case WXK_RIGHT:
    case WXK_NUMPAD_ADD:
      if (HasChildren(item) && !IsExpanded(item)) {
        SetExpanded(item, true);
      } else if (HasChildren(item)) {
        SelectIndex(item + 1);
      }
      return;
    case WXK_LEFT:
    case WXK_NUMPAD_SUBTRACT:
      if (IsExpanded(item)) {
        SetExpanded(item, false);
      } else if (item > 0) {
        // To the parent: the nearest row above at a lower level.
        int row = RowOf(item);
        while (row > 0 &&
               m_levels[static_cast<size_t>(m_rows[static_cast<size_t>(row)])] >= m_levels[static_cast<size_t>(item)])
          --row;
        SelectIndex(m_rows[static_cast<size_t>(row)]);
      }
      return;
    case WXK_SPACE:
      if (m_ticks) {
        SetCheck(item, !GetCheck(item));
        return;
      }
      break;
    default: break;
  }
  event.Skip();
}
