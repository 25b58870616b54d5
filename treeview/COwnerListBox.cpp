/*
 * A self-drawn list that shows the rows of the outline held by m_pTree. It supports variable row
 * heights, its own scroll positions, and tree-style or numbered-chapter drawing. Parallel vectors
 * hold each row's height and text length, and a histogram of lengths answers the longest-text
 * query without a scan of the rows. Painting builds a DRAWITEMSTRUCT for each visible row and
 * passes it to the tree or chapter drawer chosen by m_nTreeMode. Mouse and key input become
 * selection changes, list events sent through Notify, and calls on the parent CTrView for drags,
 * folding, context menus and bound commands. Scrolling the selection into view waits until the
 * window has a real height on screen.
 */
#include "treeview/COwnerListBox.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include <algorithm>
#include <string_view>

#include "app/CKeycustArray.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/CDirData.h"
#include "model/CTreeData.h"
#include "platform/base/ColorRef.h"
#include "platform/desktop/ScrollBarsBeside.h"
#include "platform/desktop/VirtualKeys.h"
#include "treeview/CTrView.h"
#include "treeview/TreeBitmaps.h"
#include "treeview/TreeRowText.h"

namespace {

constexpr COLORREF kGreyLine = 0xC0C0C0;
constexpr COLORREF kBlackLine = 0x000000;
constexpr COLORREF kWhiteLine = 0xFFFFFF;
constexpr int kChapterIndent = 14;

// A row's title text is read in two-byte cells. If fewer than two bytes remain, the cell is empty,
// and an empty cell matches none of the art cells, which ends any walk over them.
std::string_view CellAt(const CString& text, int offset) {
  if (offset + 2 > text.GetLength()) return {};
  return std::string_view(text.GetString() + offset, 2);
}

bool IsArtCell(std::string_view cell) {
  return cell == "┃" || cell == "┣" || cell == "┗" || cell == "━" || cell == "  ";
}

wxPen PenOf(COLORREF color) { return wxPen(ColorRefToWx(color), 1, wxPENSTYLE_SOLID); }

// The time text a row shows in the time-stamp mode; empty when the mode is 0 or the time unset.
CString TimeTextOf(const ATREE* tree, const CTreeData* row, int mode) {
  // The row's item index is checked against the tree's items, so a row that refers to no item
  // shows no time. Modes 1, 2 and 3 choose the update time, the creation time and the display
  // time.
  if (!tree || mode < 1 || mode > 3 || row->m_nItem < 0 || row->m_nItem >= tree->GetDirDataCount()) return CString();
  const CDirData* item = tree->GetDirData(row->m_nItem);
  switch (mode) {
    case 1: return item->GetUpdateTimeText(FALSE);
    case 2: return item->GetCreateTimeText(FALSE);
    default: return item->GetDisplayTimeText(FALSE);
  }
}

}  // namespace

wxBEGIN_EVENT_TABLE(COwnerListBox, wxWindow)
  EVT_PAINT(COwnerListBox::OnPaint)
  EVT_SIZE(COwnerListBox::OnSize)
  EVT_SCROLLWIN(COwnerListBox::OnScrollWin)
  EVT_LEFT_DOWN(COwnerListBox::OnLButtonDown)
  EVT_LEFT_UP(COwnerListBox::OnLButtonUp)
  EVT_MOTION(COwnerListBox::OnMouseMove)
  EVT_MOUSE_CAPTURE_LOST(COwnerListBox::OnCaptureLost)
  EVT_LEFT_DCLICK(COwnerListBox::OnLButtonDblClk)
  EVT_RIGHT_DOWN(COwnerListBox::OnRButtonDown)
  EVT_MOUSEWHEEL(COwnerListBox::OnMouseWheel)
  EVT_KEY_DOWN(COwnerListBox::OnKeyDown)
  EVT_SET_FOCUS(COwnerListBox::OnFocus)
  EVT_KILL_FOCUS(COwnerListBox::OnFocus)
wxEND_EVENT_TABLE()

COwnerListBox::COwnerListBox() {
  // A bitmap that fails to load stays not-OK. The size fields below are then left as they were,
  // and DrawTransparentBitmap draws nothing for it.
  LoadTreeBitmap(ID_BM_FOLDER, "ID_BM_FOLDER", m_bmpFolder);
  LoadTreeBitmap(ID_BM_FOLDER_EMPTY, "ID_BM_FOLDER_EMPTY", m_bmpFolderEmpty);
  LoadTreeBitmap(ID_BM_OPFOLDER, "ID_BM_OPFOLDER", m_bmpOpenFolderSelected);
  LoadTreeBitmap(ID_BM_PFOLDER, "ID_BM_PFOLDER", m_bmpPlusFolder);
  LoadTreeBitmap(ID_BM_PPFOLDER, "ID_BM_PPFOLDER", m_bmpPlusFolderSelected);
  LoadTreeBitmap(ID_BM_MFOLDER, "ID_BM_MFOLDER", m_bmpMinusFolder);
  LoadTreeBitmap(IDB_BITMAP_MARK, "IDB_BITMAP_MARK", m_bmpMark);
  LoadTreeBitmap(ID_BM_CHECK, "ID_BM_CHECK", m_bmpCheck);
  if (m_bmpCheck.IsOk()) m_sizeCheck = {m_bmpCheck.GetWidth(), m_bmpCheck.GetHeight()};
  if (m_bmpFolder.IsOk()) m_sizeFolder = {m_bmpFolder.GetWidth(), m_bmpFolder.GetHeight()};

  // Colours and view options are read once, when the list is created. A settings change reaches an
  // existing list only through whatever sets these members later.
  m_crBack = static_cast<COLORREF>(ReadSetting(Settings::View::BackColor));
  m_crBackSelected = static_cast<COLORREF>(ReadSetting(Settings::View::BackColor2));
  m_crText = static_cast<COLORREF>(ReadSetting(Settings::View::StrColor));
  m_crTextSelected = static_cast<COLORREF>(ReadSetting(Settings::View::StrColor2));
  m_crLink = static_cast<COLORREF>(ReadSetting(Settings::View::LinkColor));
  m_crLinkSelected = static_cast<COLORREF>(ReadSetting(Settings::View::LinkColor2));
  m_bCheck = ReadSetting(Settings::View::Check);
  m_bTurn = ReadSetting(Settings::View::Turn);
  m_bIcon = ReadSetting(Settings::View::Icon);
  m_bTreeButton = ReadSetting(Settings::View::TreeButton);
  m_nChild = ReadSetting(Settings::View::Child);
  m_bBold = ReadSetting(Settings::View::Bold);
  m_nMouseWheel = ReadSetting(Settings::View::MouseWheel);
  m_bMouseWheel = ReadSetting(Settings::System::bMouseWheel);
  m_nTreeHeight = ReadSetting(Settings::View::TreeHeight);
  m_nTreeMode = ReadSetting(Settings::View::Tree);
  m_nLevelWidth = ReadSetting(Settings::View::LevelWidth);
}

COwnerListBox::~COwnerListBox() = default;

BOOL COwnerListBox::Create(wxWindow* parent, wxWindowID id, const wxRect& rect) {
  if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                        wxVSCROLL | wxHSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)) {
    return FALSE;
  }
  // The paint background style is what wxAutoBufferedPaintDC in OnPaint needs. The window paints
  // every pixel itself, rows and the area below them alike.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  PlaceScrollBarsBesideContent(this);
  UpdateScrollBars();
  return TRUE;
}

// ---- The list ----

void COwnerListBox::ReplaceRows(int first, int oldEnd, int end) {
  const auto at = [](std::vector<int>& values, int index) { return values.begin() + index; };
  // Invariant: m_textLengthCounts[n] is the number of rows whose kept length is n. It is kept here
  // and in SetItemTextLength.
  for (int i = first; i < oldEnd; ++i) --m_textLengthCounts[static_cast<size_t>(m_textLengths[static_cast<size_t>(i)])];
  m_heights.erase(at(m_heights, first), at(m_heights, oldEnd));
  m_textLengths.erase(at(m_textLengths, first), at(m_textLengths, oldEnd));
  const size_t added = static_cast<size_t>(end - first);
  m_heights.insert(at(m_heights, first), added, DefaultItemHeight());
  m_textLengths.insert(at(m_textLengths, first), added, 0);
  m_textLengthCounts[0] += static_cast<int>(added);
  if (m_nCurSel >= GetCount()) m_nCurSel = -1;
  if (m_nTopIndex >= GetCount()) m_nTopIndex = 0;
  Redraw();
}

const CTreeData* COwnerListBox::GetItemDataPtr(int index) const {
  // Null when there is no tree or when the index lies past either the list's rows or the tree's
  // rows, so a list that is briefly out of step with its tree draws nothing for the extra rows.
  if (!m_pTree || index < 0 || index >= GetCount() || index >= m_pTree->GetRows().GetTreeDataCount()) return nullptr;
  return m_pTree->GetRows().GetTreeData(index);
}

void COwnerListBox::SetItemTextLength(int index, int length) {
  if (index < 0 || index >= GetCount()) return;
  int& kept = m_textLengths[static_cast<size_t>(index)];
  --m_textLengthCounts[static_cast<size_t>(kept)];
  // Lengths are clamped to 0..kLongestText so that each one has a histogram bucket. For example, a
  // length of -3 is kept as 0.
  kept = std::clamp(length, 0, kLongestText);
  ++m_textLengthCounts[static_cast<size_t>(kept)];
}

int COwnerListBox::GetLongestTextLength() const {
  // Walks down from the top bucket to the first one that is not empty, so the cost depends on
  // kLongestText and not on the number of rows. An empty list gives 0.
  int longest = kLongestText;
  while (longest > 0 && m_textLengthCounts[static_cast<size_t>(longest)] == 0) --longest;
  return longest;
}

int COwnerListBox::SetCurSel(int index) {
  // An explicit selection replaces any scroll still waiting to happen. ScrollSelectionIntoView
  // sets it again if the window is still not on screen.
  m_bScrollPending = false;
  // -1 clears the selection, and so does any out-of-range index. The return value is then -1 in
  // both cases.
  if (index < -1 || index >= GetCount()) {
    m_nCurSel = -1;
    Redraw();
    return -1;
  }
  m_nCurSel = index;
  ScrollSelectionIntoView();
  Redraw();
  return index;
}

// Moves m_nTopIndex only, without redrawing; SetCurSel and OnPaint, its callers, repaint
// afterwards.
void COwnerListBox::ScrollSelectionIntoView() {
  const int index = m_nCurSel;
  if (index < 0 || index >= GetCount()) return;
  if (index < m_nTopIndex) {
    m_nTopIndex = index;
    return;
  }
  // A list not yet on screen has no height of its own yet (an opening pane is a few pixels high
  // until its frame is laid out): scrolling now would put the selection at the top even where the
  // whole outline fits.
  const int height = GetClientSize().GetHeight();
  // The scroll is remembered and made later by TakePendingScroll, on the first size event or paint
  // once the list has a height and is shown.
  if (height <= 0 || !IsShownOnScreen()) {
    m_bScrollPending = true;
    return;
  }
  int y = 0;
  // Only the rows from the top to the selection count, and no more than fill the list.
  for (int r = m_nTopIndex; r <= index && y <= height; ++r) y += m_heights[static_cast<size_t>(r)];
  // If the rows from the top through the selection fit, the selection is fully in view already.
  if (y <= height) return;
  // From the selection up, the rows that fit above it.
  int top = index;
  int above = m_heights[static_cast<size_t>(index)];
  while (top > m_nTopIndex && above + m_heights[static_cast<size_t>(top - 1)] <= height)
    above += m_heights[static_cast<size_t>(--top)];
  m_nTopIndex = top;
}

int COwnerListBox::SetTopIndex(int index) {
  // Row 0 is accepted even on an empty list, so the top can always be reset. Any other index must
  // name a row.
  if (index < 0 || index >= std::max(1, GetCount())) return -1;
  m_nTopIndex = index;
  Redraw();
  return 0;
}

int COwnerListBox::GetItemHeight(int index) const {
  if (index >= 0 && index < GetCount()) return m_heights[static_cast<size_t>(index)];
  // For an index outside the list, the first row's height stands in, or the default height when
  // there are no rows. GetButtonSize relies on this for row 0.
  return m_heights.empty() ? m_nDefaultHeight : m_heights.front();
}

int COwnerListBox::SetItemHeight(int index, int height) {
  if (index < 0 || index >= GetCount()) return -1;
  // Heights are kept at least 1, so the loops that sum heights always move forward in y.
  m_heights[static_cast<size_t>(index)] = std::max(1, height);
  return 0;
}

void COwnerListBox::SetHorizontalExtent(int extent) {
  m_nExtent = std::max(0, extent);
  SetHScrollPos(m_nHScroll);
}

void COwnerListBox::SetHScrollPos(int pos) {
  // The scroll position can reach the extent minus the client width and no further. Example: with
  // an extent of 500 and a width of 300 it stays within 0..200. When the extent fits the width, it
  // is 0.
  const int limit = std::max(0, m_nExtent - GetClientSize().GetWidth());
  m_nHScroll = std::clamp(pos, 0, limit);
  Redraw();
}

// Rows above the top row get negative y values, by subtracting the heights from them up to the
// top. Horizontally the rectangle spans the wider of the client width and the extent, shifted left
// by the scroll position.
BOOL COwnerListBox::GetItemRect(int index, RECT* rect) const {
  if (index < 0 || index >= GetCount()) return FALSE;
  int y = 0;
  if (index >= m_nTopIndex) {
    for (int r = m_nTopIndex; r < index; ++r) y += m_heights[static_cast<size_t>(r)];
  } else {
    for (int r = index; r < m_nTopIndex; ++r) y -= m_heights[static_cast<size_t>(r)];
  }
  rect->left = -m_nHScroll;
  rect->right = std::max(GetClientSize().GetWidth(), m_nExtent) - m_nHScroll;
  rect->top = y;
  rect->bottom = y + m_heights[static_cast<size_t>(index)];
  return TRUE;
}

// Only rows from the top row down are tested. A point past the last row returns -1. Any x value
// from 0 up counts, even one past the client's width.
int COwnerListBox::ItemFromPoint(int x, int y) const {
  if (x < 0 || y < 0) return -1;
  int top = 0;
  for (int r = m_nTopIndex; r < GetCount(); ++r) {
    top += m_heights[static_cast<size_t>(r)];
    if (y < top) return r;
  }
  return -1;
}

// While redraw is off, Redraw skips both the scroll bars and the repaint. Turning it back on
// brings both up to date at once.
void COwnerListBox::SetRedraw(BOOL redraw) {
  m_bRedraw = redraw != FALSE;
  Redraw();
}

void COwnerListBox::InvalidateItem(int index) {
  RECT r;
  if (GetItemRect(index, &r)) RefreshRect(wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void COwnerListBox::Redraw() {
  if (!m_bRedraw) return;
  UpdateScrollBars();
  Refresh(false);
}

// Counts only rows that fit whole below the top row. It never returns less than 1, so a page
// scroll or page key still moves when one row is taller than the window.
int COwnerListBox::VisibleRowCount() const {
  const int height = GetClientSize().GetHeight();
  int count = 0;
  int y = 0;
  for (int r = m_nTopIndex; r < GetCount(); ++r) {
    y += m_heights[static_cast<size_t>(r)];
    if (y > height) break;
    ++count;
  }
  return std::max(1, count);
}

void COwnerListBox::UpdateScrollBars() {
  // Before Create there is no native window whose scroll bars could be set.
  if (!GetHandle()) return;
  // The vertical bar counts rows, so its position is the top row index. The horizontal bar below
  // counts pixels.
  SetScrollbar(wxVERTICAL, m_nTopIndex, VisibleRowCount(), std::max(1, GetCount()));
  // The range is never less than the page: GTK takes a page past the range's end for a scroll
  // beyond the edge and shades the pane's right edge, over the rows, until the range grows again.
  const int width = std::max(1, GetClientSize().GetWidth());
  SetScrollbar(wxHORIZONTAL, m_nHScroll, width, std::max(m_nExtent, width));
}

// Measured once with the tree font set at the time of the first call and then cached. A negative
// value means not measured yet.
int COwnerListBox::DefaultItemHeight() {
  if (m_nDefaultHeight < 0) {
    MEASUREITEMSTRUCT mis;
    MeasureItem(&mis);
    m_nDefaultHeight = static_cast<int>(mis.itemHeight);
  }
  return m_nDefaultHeight;
}

// ---- Drawing ----

void COwnerListBox::MeasureItem(MEASUREITEMSTRUCT* mis) {
  wxClientDC dc(this);
  if (m_fontTree.HasFont()) dc.SetFont(m_fontTree);
  // The height is one character height of the tree font, at least 1. The width is 60 average
  // characters.
  mis->itemHeight = static_cast<UINT>(std::max(1, dc.GetCharHeight()));
  mis->itemWidth = static_cast<UINT>(60 * dc.GetCharWidth());
}

void COwnerListBox::DrawItem(DRAWITEMSTRUCT* dis) {
  // Mode 0 draws tree lines and pictures, and mode 1 draws numbered chapters. Any other mode draws
  // nothing for the row.
  if (m_nTreeMode == 0) {
    DrawTreeItem(dis);
  } else if (m_nTreeMode == 1) {
    DrawChapterItem(dis);
  }
}

void COwnerListBox::PaintRows(wxDC& dc, const wxRect& area) {
  const wxSize client = GetClientSize();
  int y = 0;
  const bool focused = HasFocus();
  // Rows are walked from the top row and stop below the update area or the client area. Only rows
  // that reach into the update area are drawn.
  for (int r = m_nTopIndex; r < GetCount() && y < area.GetBottom() + 1 && y < client.GetHeight(); ++r) {
    const int h = m_heights[static_cast<size_t>(r)];
    if (y + h > area.GetTop()) {
      DRAWITEMSTRUCT dis;
      dis.itemID = static_cast<UINT>(r);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (r == m_nCurSel ? ODS_SELECTED : 0) | (r == m_nCurSel && focused ? ODS_FOCUS : 0);
      dis.hDC = &dc;
      GetItemRect(r, &dis.rcItem);
      dis.itemData = GetItemDataPtr(r);
      // A row without data ends the drawing, and the fill below starts from that row's top.
      if (!dis.itemData) break;
      // Rows paint their own background; what lies outside a row is not theirs to touch.
      wxDCClipper clip(dc, wxRect(0, y, client.GetWidth(), h));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      DrawItem(&dis);
    }
    y += h;
  }
  // The space below the last drawn row is filled with the background colour.
  if (y < client.GetHeight()) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColorRefToWx(m_crBack)));
    dc.DrawRectangle(0, y, client.GetWidth(), client.GetHeight() - y);
  }
}

void COwnerListBox::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // A scroll made during this paint moves every row, so the whole client area is repainted and not
  // just the region the system marked.
  const bool scrolled = TakePendingScroll();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColorRefToWx(m_crBack)));
  dc.DrawRectangle(GetClientRect());
  PaintRows(dc, scrolled ? GetClientRect() : GetUpdateRegion().GetBox());
}

wxFont COwnerListBox::FontOf(const CFont& font) const {
  if (font.HasFont()) return font.GetWxFont();
  if (m_fontTree.HasFont()) return m_fontTree.GetWxFont();
  return GetFont();
}

// Draws the bitmap scaled to w×h, with pixels of the transparent colour left unpainted. It returns
// TRUE even when the bitmap is not valid and nothing is drawn.
BOOL COwnerListBox::DrawTransparentBitmap(wxDC& dc, int x, int y, int w, int h, const wxBitmap& source,
                                          COLORREF transparent) {
  if (!source.IsOk()) return TRUE;
  wxImage image = TreeBitmapPixels(source);
  // Nearest-neighbour scaling keeps the transparent colour exact, so the mask still finds those
  // pixels after rescaling.
  if (image.GetWidth() != w || image.GetHeight() != h) image.Rescale(w, h, wxIMAGE_QUALITY_NEAREST);
  image.SetMaskColour(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
  // As alpha the transparent pixels leave the destination as it is on every kind of context.
  image.InitAlpha();
  dc.DrawBitmap(wxBitmap(image, 32), x, y, false);
  return TRUE;
}

// Gives the byte offset where the title starts after the tree-art cells. Example: a title of "┃",
// "  ", "┗" followed by text gives 6, that is, three cells of two bytes each.
int COwnerListBox::TitleOffset(const CString& rowText) {
  int offset = 0;
  while (IsArtCell(CellAt(rowText, offset))) offset += 2;
  return offset;
}

int COwnerListBox::GetCurTree() const {
  // Selections 0 and -1 are returned as they are, without looking up a row.
  if (m_nCurSel < 1) return m_nCurSel;
  const CTreeData* row = GetItemDataPtr(m_nCurSel);
  return row ? row->m_nItem : -1;
}

int COwnerListBox::GetButtonSize(wxDC* dc) {
  // Without the turn option the button is half the first row's height. With it, the button is half
  // the character height of the given context's font, or of the tree font when no context is
  // given.
  if (!m_bTurn) return GetItemHeight(0) / 2;
  if (dc) return dc->GetCharHeight() / 2;
  wxClientDC client(this);
  client.SetFont(FontOf(m_fontTree));
  return client.GetCharHeight() / 2;
}

// Walks the title's art cells, one level width L per cell, and draws each as lines: "┃" is a
// through line, "┣" a tee, "┗" a corner, "━" a run and two blanks a gap. The first cell that is
// not art, or the end of the text, hands the rest of the row to DrawTreeTitle.
void COwnerListBox::DrawTreeItem(DRAWITEMSTRUCT* dis) {
  if (!(dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || !dis->itemData) return;
  wxDC& dc = *dis->hDC;
  const CTreeData* row = dis->itemData;
  RECT r = dis->rcItem;
  const int top = r.top;
  const int bottom = r.bottom;
  const int height = bottom - top;
  const int mid = (top + bottom) / 2;
  const int L = m_nLevelWidth;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const bool link = row->HasLink();

  dc.SetBrush(*wxWHITE_BRUSH);
  COLORREF textColor = selected ? (link ? m_crLinkSelected : m_crTextSelected) : (link ? m_crLink : m_crText);
  wxPen linePen = PenOf(kGreyLine);
  dc.SetPen(*wxTRANSPARENT_PEN);
  // With icons, the whole row gets the normal background, and only the text behind it takes the
  // selected colour in solid mode. Without icons, the whole row takes the selected background and
  // the lines turn white.
  if (m_bIcon) {
    dc.SetBrush(wxBrush(ColorRefToWx(m_crBack)));
    dc.DrawRectangle(r.left, top, r.right - r.left, height);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextBackground(ColorRefToWx(selected ? m_crBackSelected : m_crBack));
  } else {
    dc.SetBrush(wxBrush(ColorRefToWx(selected ? m_crBackSelected : m_crBack)));
    dc.DrawRectangle(r.left, top, r.right - r.left, height);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (selected) linePen = PenOf(kWhiteLine);
  }
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(linePen);

  if (m_pTree) {
    const CCategoryArray& categories = m_pTree->GetProperties().GetCategories();
    const int n = row->GetCategory();
    // Category numbers are 1-based into the category array, and a colour of -1 means the category
    // has none. A tree's own colour, checked next, takes precedence over the category's.
    if (n >= 1 && n <= categories.GetCount() && categories.GetAt(n - 1).Color != -1) {
      textColor = static_cast<COLORREF>(categories.GetAt(n - 1).Color);
    }
  }
  if (row->HasTreeColor()) textColor = row->GetTreeColor();

  const int b = GetButtonSize(&dc);
  // Only rows with m_nFold 1 or 2 get a button. When buttons are off, they fall back to plain tee
  // and corner lines.
  const bool button = m_bTreeButton && (row->m_nFold == 1 || row->m_nFold == 2);
  // The box runs from x - b/2 to x + 1 + b/2, centred on the vertical line. It always has a minus
  // bar, and it adds the vertical bar of a plus when m_nFold is 1.
  auto drawButton = [&](int x) {
    const int left = x - b / 2;
    const int boxTop = mid - b / 2;
    const int right = x + 1 + b / 2;
    const int boxBottom = mid + 1 + b / 2;
    dc.DrawRectangle(left, boxTop, right - left, boxBottom - boxTop);
    const wxPen keep = dc.GetPen();
    dc.SetPen(PenOf(kBlackLine));
    const int cy = boxTop + (boxBottom - boxTop) / 2;
    dc.DrawLine(left + 2, cy, right - 2, cy);
    if (row->m_nFold == 1) {
      const int cx = left + (right - left) / 2;
      dc.DrawLine(cx, boxTop + 2, cx, boxBottom - 2);
    }
    dc.SetPen(keep);
  };

  const CString text = row->GetTitle();
  int offset = 0;
  for (int c = 0;; ++c, offset += 2) {
    const std::string_view cell = CellAt(text, offset);
    // Vertical lines sit three quarters of the way into their cell. Example with L = 16: cell 2
    // puts the line at left + 32 + 12, which is left + 44.
    const int x = r.left + c * L + (3 * L) / 4;
    if (cell == "┃") {
      dc.DrawLine(x, top, x, bottom);
    } else if (cell == "┣") {
      dc.DrawLine(x, top, x, bottom);
      if (button) {
        drawButton(x);
      } else {
        dc.DrawLine(x, mid, r.left + (c + 1) * L, mid);
      }
    } else if (cell == "┗") {
      if (button) {
        // Above a button, the corner's line stops at the box's top edge and does not run through
        // it.
        dc.DrawLine(x, top, x, top + (height - b) / 2);
        drawButton(x);
      } else {
        dc.DrawLine(x, top, x, mid);
        dc.DrawLine(x, mid, r.left + (c + 1) * L, mid);
      }
    } else if (cell == "━") {
      dc.DrawLine(r.left + c * L, mid, r.left + (c + 1) * L, mid);
    } else if (cell != "  ") {
      DrawTreeTitle(dis, r, c, selected, textColor);
      break;
    }
  }
  dc.SetBrush(wxNullBrush);
  dc.SetPen(wxNullPen);
}

// Lists what a tree-mode row shows after its art, in drawing order: icon, check, mark, colour
// mark, number prefix, category and title with an optional time. Without icons, a link is shown as
// "* " and a closed fold without a button as " + " in front of the number.
std::vector<TreeRowPiece> COwnerListBox::GetTreeRowPieces(const CTreeData& row, bool selected) const {
  std::vector<TreeRowPiece> pieces;
  CString prefix = m_bShowSho && m_pTree ? row.GetNumber(m_pTree->GetShoStr()) : CString();
  if (m_bIcon) {
    const wxBitmap* picture;
    if (row.m_nFold == 1) {
      picture = selected ? &m_bmpPlusFolderSelected : &m_bmpPlusFolder;
    } else if (row.m_nFold == 2) {
      picture = selected ? &m_bmpOpenFolderSelected : &m_bmpMinusFolder;
    } else {
      picture = (row.m_nFlags & 2) ? &m_bmpFolder : &m_bmpFolderEmpty;
    }
    pieces.push_back({TreeRowPiece::kIcon, CString(), picture});
  } else {
    if (row.HasLink()) prefix = "* " + prefix;
    if (!m_bTreeButton && row.m_nFold == 1) prefix = " + " + prefix;
  }
  if (m_bCheck && (row.m_nStatus & 1)) pieces.push_back({TreeRowPiece::kCheck, CString(), &m_bmpCheck});
  if (row.m_nFlags & 1) pieces.push_back({TreeRowPiece::kMark, CString(), &m_bmpMark});
  // Bits 24..27 of the status hold the colour mark. Only values 1..4 choose a symbol; 0 and values
  // above 4 show none.
  const int colorMark = (row.m_nStatus >> 24) & 0xF;
  if (colorMark >= 1 && colorMark <= 4) {
    static const char* const kSymbols[] = {"●", "■", "▲", "▼"};
    pieces.push_back({TreeRowPiece::kColorMark, CString(kSymbols[colorMark - 1])});
  }
  if (!prefix.IsEmpty()) pieces.push_back({TreeRowPiece::kPrefix, prefix});
  const CString category = m_pTree ? m_pTree->GetRowCategoryText(row) : CString();
  if (!category.IsEmpty()) pieces.push_back({TreeRowPiece::kCategory, category});
  const CString rowTitle = row.GetTitle();
  CString title = ShownTitle(rowTitle, TitleOffset(rowTitle));
  const CString time = TimeTextOf(m_pTree, &row, m_nTimeMode);
  if (!time.IsEmpty()) title += " (" + time + ")";
  pieces.push_back({TreeRowPiece::kTitle, title});
  return pieces;
}

// Draws the pieces from left to right. It advances r.left past each one, so the next piece starts
// where the last one ended, and the title takes what remains.
void COwnerListBox::DrawTreeTitle(DRAWITEMSTRUCT* dis, RECT& r, int cell, bool selected, COLORREF textColor) {
  wxDC& dc = *dis->hDC;
  const CTreeData* row = dis->itemData;
  const int top = r.top;
  const int bottom = r.bottom;
  const int L = m_nLevelWidth;
  const int offset = cell * 2;

  const CFont* font = &m_fontTree;
  // Struck-out status (bit 1) wins over bold. Bold applies to the first two levels, an offset of 4
  // bytes or less, when the bold option is on, or to any row with status bit 0x20.
  if (row->m_nStatus & 2) {
    font = &m_fontStrike;
  } else if ((offset <= 4 && m_bBold) || (row->m_nStatus & 0x20)) {
    font = &m_fontBold;
  }
  dc.SetFont(FontOf(*font));
  dc.SetTextForeground(ColorRefToWx(textColor));

  const int x = r.left + cell * L + (3 * L) / 4;
  r.left += cell * L;
  for (const TreeRowPiece& piece : GetTreeRowPieces(*row, selected)) {
    switch (piece.kind) {
      case TreeRowPiece::kIcon: {
        const int fw = m_sizeFolder.cx;
        const int fh = m_sizeFolder.cy;
        // The icon is centred vertically in the row, and y is never above the row's top.
        const int y = top + std::max(1, (bottom - top) - fh) / 2;
        DrawTransparentBitmap(dc, r.left, y, fw, fh, *piece.bitmap, kTreeBitmapTransparent);
        r.left += fw + 1;
        // Below an open folder's icon, a line runs down to the row's bottom, where the children's
        // lines continue.
        if (row->m_nFold == 2) dc.DrawLine(x, y + fh, x, bottom);
        break;
      }
      case TreeRowPiece::kCheck:
      case TreeRowPiece::kMark:
        DrawTransparentBitmap(dc, r.left, top, m_sizeCheck.cx, m_sizeCheck.cy, *piece.bitmap, kTreeBitmapTransparent);
        r.left += m_sizeCheck.cx + 1;
        break;
      case TreeRowPiece::kColorMark: {
        // The colour mark is drawn in the row's mark colour on the plain background. Afterwards
        // the title's colours are put back for the pieces that follow.
        const wxColour keepBack = dc.GetTextBackground();
        const wxColour keepText = dc.GetTextForeground();
        dc.SetTextBackground(ColorRefToWx(m_crBack));
        dc.SetTextForeground(ColorRefToWx(row->GetMarkColor()));
        DrawRowText(dc, piece.text, r, false);
        r.left += RowTextWidth(dc, piece.text);
        dc.SetTextBackground(keepBack);
        dc.SetTextForeground(keepText);
        break;
      }
      case TreeRowPiece::kPrefix:
        DrawRowText(dc, piece.text, r, false);
        r.left += RowTextWidth(dc, piece.text);
        break;
      case TreeRowPiece::kCategory:
        // The category is drawn in the bold font, and the row's chosen font is restored after it.
        dc.SetFont(FontOf(m_fontBold));
        DrawRowText(dc, piece.text, r, false);
        r.left += RowTextWidth(dc, piece.text);
        dc.SetFont(FontOf(*font));
        break;
      case TreeRowPiece::kTitle:
        DrawRowText(dc, piece.text, r, m_bTurn != 0);
        break;
    }
  }
}

// Draws a row in chapter mode: indented by level, with an optional check picture, a number with
// link and fold marks, and the category and title.
void COwnerListBox::DrawChapterItem(DRAWITEMSTRUCT* dis) {
  wxDC& dc = *dis->hDC;
  const RECT& item = dis->rcItem;
  const wxRect itemRect(item.left, item.top, item.right - item.left, item.bottom - item.top);
  // A focus-only action draws just the focus rectangle, leaving the row's contents as they are.
  if (dis->itemAction == ODA_FOCUS) {
    wxRendererNative::Get().DrawFocusRect(this, dc, itemRect);
    return;
  }
  if (!dis->itemData) return;
  const CTreeData* row = dis->itemData;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const bool link = row->HasLink();

  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColorRefToWx(selected ? m_crBackSelected : m_crBack)));
  dc.DrawRectangle(itemRect);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (selected) dc.SetPen(PenOf(kWhiteLine));
  COLORREF textColor = selected ? (link ? m_crLinkSelected : m_crTextSelected) : (link ? m_crLink : m_crText);
  if (row->HasTreeColor()) textColor = row->GetTreeColor();
  dc.SetTextForeground(ColorRefToWx(textColor));

  const CString rowTitle = row->GetTitle();
  const int offset = TitleOffset(rowTitle);
  const CFont* font = &m_fontTree;
  if (row->m_nStatus & 2) {
    font = &m_fontStrike;
  } else if ((m_nChild == 0 && row->m_nFold == 1) || ((m_nChild == 1 || m_nChild == 2) && offset <= 4)) {
    font = &m_fontBold;
  }
  dc.SetFont(FontOf(*font));
  const int tmH = dc.GetCharHeight();

  RECT r = item;
  // Each level past the second indents by kChapterIndent. Example: an offset of 8 bytes gives (8 -
  // 4) / 2 = 2 steps, that is, 28 pixels. Offsets of 4 or less give none.
  r.left += std::max(0, (offset - 4) / 2) * kChapterIndent;
  if (m_bCheck) {
    if ((row->m_nStatus & 1) && m_bmpCheck.IsOk()) {
      // Combined into the row as XOR would on this background: every pixel of the picture is
      // turned by the row's own colour.
      wxImage image = TreeBitmapPixels(m_bmpCheck);
      const wxColour back = ColorRefToWx(selected ? m_crBackSelected : m_crBack);
      unsigned char* p = image.GetData();
      for (int k = 0; k < image.GetWidth() * image.GetHeight(); ++k, p += 3) {
        p[0] ^= back.Red();
        p[1] ^= back.Green();
        p[2] ^= back.Blue();
      }
      dc.DrawBitmap(wxBitmap(image), r.left, r.top + (tmH - m_sizeCheck.cy) / 2, false);
    }
    // With the check option on, the space for the picture is always kept, so titles line up
    // whether or not a row is checked.
    r.left += m_sizeCheck.cx + 1;
  }
  const CString rowNumber = m_pTree ? row->GetNumber(m_pTree->GetShoStr()) : CString();
  CString number = rowNumber;
  if (m_nChild == 1 || m_nChild == 2) {
    if (link) number += "*";
    if (row->m_nFold == 1) {
      number += "+ ";
    } else if (row->m_nFold == 2) {
      number += "- ";
    }
  }
  // Row item 0 shows no number.
  if (row->m_nItem != 0) {
    DrawRowText(dc, number, r, false);
    // With m_nChild 1, the step is measured as if every row had "+ " and no link mark. This keeps
    // titles lined up whatever fold or link marks the row has.
    r.left += RowTextWidth(dc, m_nChild == 1 ? rowNumber + "+ " : number);
  }
  const CString shown = ShownTitle(rowTitle, offset);
  const CString title = m_pTree ? m_pTree->GetRowCategoryText(*row) + shown : shown;
  DrawRowText(dc, title, r, m_bTurn != 0);
  if (dis->itemState & ODS_FOCUS) wxRendererNative::Get().DrawFocusRect(this, dc, itemRect);
}

// ---- Messages ----

CTrView* COwnerListBox::GetTreeView() const { return dynamic_cast<CTrView*>(GetParent()); }

// Carries the current selection as the event's integer. As a command event it is also seen by the
// window's parents.
void COwnerListBox::Notify(wxEventType type) {
  wxCommandEvent event(type, GetId());
  event.SetEventObject(this);
  event.SetInt(m_nCurSel);
  ProcessWindowEvent(event);
}

// Only a real change of row sends a list event. Selecting the current row again just scrolls it
// into view, and an index outside the list does nothing.
void COwnerListBox::SelectByUser(int index) {
  if (index < 0 || index >= GetCount() || index == m_nCurSel) {
    if (index >= 0 && index < GetCount()) SetCurSel(index);  // scrolls it into view all the same
    return;
  }
  SetCurSel(index);
  Notify(wxEVT_LISTBOX);
}

// Returns true only when the waiting scroll was actually made; OnPaint uses that to repaint the
// whole client area.
bool COwnerListBox::TakePendingScroll() {
  if (!m_bScrollPending || GetClientSize().GetHeight() <= 0 || !IsShownOnScreen()) return false;
  m_bScrollPending = false;
  ScrollSelectionIntoView();
  return true;
}

// A new size can both make the waiting scroll possible and change the horizontal limit, so the
// scroll position is clamped again.
void COwnerListBox::OnSize(wxSizeEvent& event) {
  TakePendingScroll();
  SetHScrollPos(m_nHScroll);
  event.Skip();
}

// The selected row is repainted on gaining and losing focus, because its focus state is drawn as
// part of the row.
void COwnerListBox::OnFocus(wxFocusEvent& event) {
  if (m_nCurSel >= 0) InvalidateItem(m_nCurSel);
  event.Skip();
}

void COwnerListBox::OnScrollWin(wxScrollWinEvent& event) {
  const wxEventType type = event.GetEventType();
  // The vertical bar works in rows. A thumb drag uses the event's position, and the result is
  // clamped to 0..count-1.
  if (event.GetOrientation() == wxVERTICAL) {
    int top = m_nTopIndex;
    if (type == wxEVT_SCROLLWIN_LINEUP) --top;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN) ++top;
    else if (type == wxEVT_SCROLLWIN_PAGEUP) top -= VisibleRowCount();
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN) top += VisibleRowCount();
    else if (type == wxEVT_SCROLLWIN_TOP) top = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM) top = GetCount() - 1;
    else top = event.GetPosition();
    SetTopIndex(std::clamp(top, 0, std::max(0, GetCount() - 1)));
  } else {
    int pos = m_nHScroll;
    const int page = GetClientSize().GetWidth();
    // A horizontal line step is one level width. SetHScrollPos clamps the result to the scrollable
    // range.
    if (type == wxEVT_SCROLLWIN_LINEUP) pos -= m_nLevelWidth;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN) pos += m_nLevelWidth;
    else if (type == wxEVT_SCROLLWIN_PAGEUP) pos -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN) pos += page;
    else if (type == wxEVT_SCROLLWIN_TOP) pos = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM) pos = m_nExtent;
    else pos = event.GetPosition();
    SetHScrollPos(pos);
  }
}

// A press first selects the row under the mouse. It then tests whether the press hit the row's
// fold zones, and otherwise starts a drag through the tree view.
void COwnerListBox::OnLButtonDown(wxMouseEvent& event) {
  SetFocus();
  SelectByUser(ItemFromPoint(event.GetX(), event.GetY()));
  CTrView* view = GetTreeView();
  if (!view || !m_pTree) return;
  const int x = event.GetX() + m_nHScroll;
  const int t = GetCurTree();
  const CTreeData* row = GetItemDataPtr(m_nCurSel);
  if (t < 0 || t >= m_pTree->GetDirDataCount() || !row) return;
  // The zones are where the row drew them: its level and fold, not its item's path read again.
  const int d = row->m_nLevel;
  const int L = m_nLevelWidth;
  // Example with level 2, L = 16 and b = 8: the icon zone starts at 64, and the button zone runs
  // from 32 + 12 - 4 = 40 to 48. Both are in content coordinates, since x includes the horizontal
  // scroll.
  const int iconLeft = d * 2 * L;
  const bool inIcon = x >= iconLeft && x <= iconLeft + m_sizeFolder.cx;
  const int b = GetButtonSize();
  const int buttonLeft = (2 * d - 2) * L + (3 * L) / 4 - b / 2;
  const bool inButton = x >= buttonLeft && x <= buttonLeft + b;
  if ((inIcon || inButton) && row->m_nFold != 0) {
    // A closed fold opens at once. An open one closes only on release, in OnLButtonUp.
    if (row->m_nFold == 2) {
      m_bFoldOnRelease = 1;
    } else {
      view->ShowSubtree(1);
    }
    return;
  }
  // Only a press outside the fold zones can start a drag; the selection follows the held button.
  if (!HasCapture()) CaptureMouse();
  view->OnListLButtonDown();
}

void COwnerListBox::OnMouseMove(wxMouseEvent& event) {
  // Only while a drag holds the mouse with the left button down.
  if (!HasCapture() || !event.LeftIsDown()) return;
  const int count = GetCount();
  int row = ItemFromPoint(event.GetX(), event.GetY());
  // Above or below the rows, the selection steps on and the list scrolls with it.
  if (row < 0 && count > 0) {
    // Each move above the rows selects one row further up, and each move below selects one further
    // down. This scrolls the list one step at a time while dragging.
    row = event.GetY() < 0 ? std::max(0, m_nCurSel - 1)
          : event.GetY() >= GetClientSize().GetHeight() ? std::min(count - 1, m_nCurSel + 1)
                                                         : m_nCurSel;
  }
  if (row >= 0 && row != m_nCurSel) SelectByUser(row);
  if (CTrView* view = GetTreeView()) view->OnListMouseMove();
}

void COwnerListBox::OnLButtonUp(wxMouseEvent&) {
  // Release ends any capture, performs a fold that was deferred at the press, and always clears
  // that flag, so it never carries over to the next press.
  if (HasCapture()) ReleaseMouse();
  CTrView* view = GetTreeView();
  if (view && m_bFoldOnRelease) view->HideSubtree();
  m_bFoldOnRelease = 0;
  if (view) view->OnListLButtonUp();
}

void COwnerListBox::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The drop is the release's: a drag whose capture went elsewhere ends without one.
  if (CTrView* view = GetTreeView()) view->CancelDrag();
}

void COwnerListBox::OnLButtonDblClk(wxMouseEvent& event) {
  // A double-click on empty space below the rows is ignored. On a row, it selects the row (with
  // its own list event if the row changed) and then sends the double-click event.
  const int row = ItemFromPoint(event.GetX(), event.GetY());
  if (row < 0) return;
  SelectByUser(row);
  Notify(wxEVT_LISTBOX_DCLICK);
}

void COwnerListBox::OnRButtonDown(wxMouseEvent& event) {
  // Handled here, the click makes no second context-menu event.
  CTrView* view = GetTreeView();
  // Without a tree view as the parent, the click is passed on.
  if (!view) {
    event.Skip();
    return;
  }
  const wxPoint screen = ClientToScreen(event.GetPosition());
  view->ShowContextMenu(screen.x, screen.y);
}

void COwnerListBox::OnMouseWheel(wxMouseEvent& event) {
  // The setting's line count is used when wheel scrolling is enabled in the settings, and the
  // system's lines per action otherwise.
  const int lines = m_bMouseWheel ? m_nMouseWheel : event.GetLinesPerAction();
  int top = m_nTopIndex;
  // A downward turn (rotation 0 or less) scrolls down. Upward turns are ignored at the top.
  if (event.GetWheelRotation() <= 0) {
    top += lines;
  } else if (top > 0) {
    top -= lines;
  }
  top = std::clamp(top, 0, std::max(0, GetCount() - 1));
  if (top == m_nTopIndex) return;
  // Redraw is turned off so that SetTopIndex does not repaint. Turning it back on repaints once,
  // and the parent view is refreshed with the list.
  SetRedraw(FALSE);
  SetTopIndex(top);
  SetRedraw(TRUE);
  if (CTrView* view = GetTreeView()) view->Refresh(false);
}

// Moves the selection for the navigation keys, clamped to the list. Page keys move by one less
// than a page, so one row stays in view. Example: with 10 rows visible and row 5 selected, Page
// Down selects row 14. With no selection, Up and Down select row 0. Returns false for other keys
// or an empty list.
bool COwnerListBox::DefaultKey(UINT key) {
  const int count = GetCount();
  if (count == 0) return false;
  const int page = VisibleRowCount();
  const int sel = m_nCurSel;
  int target;
  switch (key) {
    case VK_UP: target = sel - 1; break;
    case VK_DOWN: target = sel + 1; break;
    case VK_PRIOR: target = sel - page + 1; break;
    case VK_NEXT: target = sel + page - 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return false;
  }
  if (sel < 0 && (key == VK_UP || key == VK_DOWN)) target = 0;
  SelectByUser(std::clamp(target, 0, count - 1));
  return true;
}

void COwnerListBox::OnKeyDown(wxKeyEvent& event) {
  const UINT key = VirtualKeyOf(event);
  if (key == 0 || key == VK_MENU) {
    event.Skip();
    return;
  }
  // A command bound to the key with its modifiers runs through the tree view and takes precedence
  // over the default navigation.
  if (m_pKeyTable) {
    const UINT command = m_pKeyTable->LookupCommand(key, event.AltDown() ? 1 : 0, event.ShiftDown() ? 1 : 0,
                                                    event.ControlDown() ? 1 : 0);
    CTrView* view = GetTreeView();
    if (command != 0 && view) {
      view->RunBoundCommand(command);
      return;
    }
  }
  // Alt combinations and keys that nothing handles are passed on to the next handler.
  if (!event.AltDown() && DefaultKey(key)) return;
  event.Skip();
}
