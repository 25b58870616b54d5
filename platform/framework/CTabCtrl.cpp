/*
 * A self-drawn tab strip. Items hold a text, an image index and a data value. TabWidths measures
 * each tab and Layout lays them out in one row, shifted left past the tabs scrolled out before the
 * first one in view. When the row is wider than the control, two scroll arrows take its right end.
 * Painting, hit testing and scrolling all recompute widths and positions from the current items,
 * size and font. A click goes first to the arrows, then to a close box, then to a tab, and a
 * change of selection calls OnSelChange.
 */
#include "platform/framework/CTabCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/base/CodePage.h"
#include "platform/framework/CaptionButtons.h"

CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD style, wxWindow* parent, UINT nID) {
  m_style = style;
  // The paint background style is set before the window exists so that OnPaint's buffered DC draws
  // the whole area with no erase in between.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, static_cast<wxWindowID>(nID), wxDefaultPosition, wxDefaultSize,
                        wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE))
    return FALSE;
  Bind(wxEVT_PAINT, &CTabCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CTabCtrl::OnLeftDown, this);
  return TRUE;
}

void CTabCtrl::ModifyStyle(DWORD remove, DWORD add) {
  m_style = (m_style & ~remove) | add;
  Refresh();
}

int CTabCtrl::InsertItem(int index, const char* text, int image, LPARAM data) {
  if (index < 0) return -1;
  // An index past the end appends the tab; a negative index adds nothing and returns -1.
  if (index > GetItemCount()) index = GetItemCount();
  m_items.insert(m_items.begin() + index, Item{text ? text : "", image, data});
  // The selection follows its tab. With tab 2 selected, inserting at 2 moves the selection to 3.
  // No selection (-1) stays -1.
  if (m_selected >= index) ++m_selected;
  Refresh();
  return index;
}

BOOL CTabCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + index);
  // Deleting the selected tab leaves no selection, and OnSelChange is not called.
  if (m_selected == index)
    m_selected = -1;
  else if (m_selected > index)
    --m_selected;
  Refresh();
  return TRUE;
}

void CTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_selected = -1;
  Refresh();
}

CString CTabCtrl::GetItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].text : CString();
}

void CTabCtrl::SetItemText(int index, const char* text) {
  if (index < 0 || index >= GetItemCount()) return;
  m_items[static_cast<size_t>(index)].text = text ? text : "";
  Refresh();
}

LPARAM CTabCtrl::GetItemData(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].data : 0;
}

int CTabCtrl::SetCurSel(int index) {
  const int old = m_selected;
  const int first = GetFirstVisible();
  // An index out of range clears the selection. The return value is the previous selection.
  m_selected = index >= 0 && index < GetItemCount() ? index : -1;
  ScrollIntoView(m_selected);
  // A repaint is needed only when the selection or the scroll position changed.
  if (old != m_selected || first != GetFirstVisible()) Refresh();
  return old;
}

namespace {

// The row starts this far from the left edge and keeps as much room at its right end.
constexpr int kRowMargin = 2;

}  // namespace

std::vector<int> CTabCtrl::TabWidths() const {
  std::vector<int> widths;
  for (const Item& item : m_items) {
    // The width is the text's pixel width plus 12 of padding, plus 20 for an image and the close
    // box's side plus 4 when those are shown.
    int width = GetTextExtent(CP932ToWx(item.text.str())).x + 12;
    if (m_images && item.image >= 0) width += 20;
    if (m_closeBoxes) width += CloseBoxSide() + 4;
    widths.push_back(width);
  }
  return widths;
}

int CTabCtrl::RowRight() const { return GetClientSize().x - GetReservedRight() - kRowMargin; }

bool CTabCtrl::Overflows(const std::vector<int>& widths) const {
  int x = kRowMargin;
  for (int width : widths) x += width + TabGap();
  // The gap after the last tab is not counted. With widths 50 and 60 the row ends at 2 + 50 + gap
  // + 60 = 112 + gap.
  return x - TabGap() > RowRight();
}

wxRect CTabCtrl::GetScrollArrowRect(bool forward) const {
  if (!Overflows(TabWidths())) return wxRect();
  const int width = FromDIP(16);
  // The arrow height is capped at 18 DIPs and at the client height minus 4, and is never negative.
  const int height = std::min(std::max(0, GetClientSize().y - 4), FromDIP(18));
  // The back arrow sits directly left of the forward arrow, and both end at RowRight.
  const int x = RowRight() - (forward ? width : 2 * width);
  return wxRect(x, (GetClientSize().y - height) / 2, width, height);
}

int CTabCtrl::TabsRight(const std::vector<int>& widths) const {
  // When the row overflows, the tabs end a margin short of the back arrow.
  return Overflows(widths) ? GetScrollArrowRect(false).x - kRowMargin : RowRight();
}

int CTabCtrl::LastFirstVisible(const std::vector<int>& widths) const {
  if (!Overflows(widths)) return 0;
  const int room = TabsRight(widths) - kRowMargin;
  int first = static_cast<int>(widths.size()) - 1;
  // Walks back from the last tab while the tabs still fit. With widths 50, 60, 70, gap 2 and room
  // 140: 70, then 70+2+60 = 132 fits, then 132+2+50 = 184 does not, so the result is 1. A last tab
  // wider than the room stays first on its own.
  for (int used = widths.back(); first > 0 && used + TabGap() + widths[static_cast<size_t>(first - 1)] <= room;)
    used += TabGap() + widths[static_cast<size_t>(--first)];
  return std::max(0, first);
}

int CTabCtrl::FirstVisible(const std::vector<int>& widths) const {
  // The stored value is kept even when it runs past the limit after a resize or a deletion; it is
  // only clamped when read.
  return std::clamp(m_firstVisible, 0, LastFirstVisible(widths));
}

int CTabCtrl::GetFirstVisible() const { return FirstVisible(TabWidths()); }

std::vector<wxRect> CTabCtrl::Layout() const {
  const std::vector<int> widths = TabWidths();
  const int height = GetClientSize().y;
  const bool bottom = (m_style & TCS_BOTTOM) != 0;
  const int tabHeight = std::max(0, height - 4);
  // The tabs before the first in view lie left of the row.
  int x = kRowMargin;
  // The start moves left past every scrolled-out tab, so those tabs get negative x positions.
  for (int i = FirstVisible(widths) - 1; i >= 0; --i) x -= widths[static_cast<size_t>(i)] + TabGap();
  std::vector<wxRect> rects;
  for (int width : widths) {
    // With TCS_BOTTOM the tabs hang 2 below the top; otherwise they end 2 above the bottom. Either
    // way they are the client height minus 4 tall.
    rects.emplace_back(x, bottom ? 2 : height - 2 - tabHeight, width, tabHeight);
    x += width + TabGap();
  }
  return rects;
}

bool CTabCtrl::IsInView(const std::vector<wxRect>& rects, int index, const wxPoint& point) const {
  const std::vector<int> widths = TabWidths();
  // A tab scrolled out to the left, or a point under the scroll arrows, never counts as a hit.
  return index >= FirstVisible(widths) && point.x < TabsRight(widths) &&
         rects[static_cast<size_t>(index)].Contains(point);
}

void CTabCtrl::ScrollIntoView(int index) {
  const std::vector<int> widths = TabWidths();
  if (index < 0 || !Overflows(widths)) return;
  // Scrolling back puts the tab first in the row.
  if (index < FirstVisible(widths)) {
    m_firstVisible = index;
    return;
  }
  // Forward until the tab's right edge is in view, or it comes first.
  const int right = TabsRight(widths);
  // Advances one tab at a time. Each step sums the tabs from the candidate first to index and
  // stops as soon as index ends within TabsRight.
  for (int first = FirstVisible(widths); first < index; ++first) {
    int end = kRowMargin;
    for (int i = first; i <= index; ++i) end += widths[static_cast<size_t>(i)] + TabGap();
    if (end - TabGap() <= right) break;
    m_firstVisible = first + 1;
  }
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
  if (!rect || index < 0 || index >= GetItemCount()) return FALSE;
  // The rect follows Layout, so a tab scrolled out has a negative left edge. Right and bottom are
  // exclusive, hence the +1.
  const wxRect r = Layout()[static_cast<size_t>(index)];
  *rect = RECT{r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1};
  return TRUE;
}

void CTabCtrl::SetCloseBoxes(bool closeBoxes) {
  m_closeBoxes = closeBoxes;
  Refresh();
}

wxRect CTabCtrl::CloseBoxOf(const wxRect& tab) const { return CaptionButtonRect(tab, CloseBoxSide(), 0); }

int CTabCtrl::HitTestCloseBox(const wxPoint& point) const {
  if (!m_closeBoxes) return -1;
  const std::vector<wxRect> rects = Layout();
  for (size_t i = 0; i < rects.size(); ++i)
    if (CloseBoxOf(rects[i]).Contains(point) && IsInView(rects, static_cast<int>(i), point)) return static_cast<int>(i);
  return -1;
}

int CTabCtrl::HitTest(const wxPoint& point) const {
  const std::vector<wxRect> rects = Layout();
  for (size_t i = 0; i < rects.size(); ++i)
    if (IsInView(rects, static_cast<int>(i), point)) return static_cast<int>(i);
  return -1;
}

void CTabCtrl::DrawTabs(wxDC& dc) const {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
  const wxColour selectedFace = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const bool bottom = (m_style & TCS_BOTTOM) != 0;
  const bool buttons = (m_style & TCS_BUTTONS) != 0;
  const std::vector<int> widths = TabWidths();
  const std::vector<wxRect> rects = Layout();
  dc.SetFont(GetFont());
  DrawScrollArrows(dc, widths);
  // The clip keeps tabs from drawing over the arrows; a negative right edge becomes an empty clip.
  wxDCClipper clip(dc, wxRect(0, 0, std::max(0, TabsRight(widths)), GetClientSize().y));
  // Tabs scrolled out to the left are skipped.
  for (size_t i = static_cast<size_t>(FirstVisible(widths)); i < rects.size(); ++i) {
    wxRect r = rects[i];
    const bool selected = static_cast<int>(i) == m_selected;
    // A selected tab grows 2 pixels at the top and the bottom.
    if (selected && !buttons) r.Inflate(0, 2);
    dc.SetPen(wxPen(shadow));
    // In button style a selected tab is shadow lightened to 150; otherwise it takes the window
    // colour. Unselected tabs use the 3D face.
    dc.SetBrush(wxBrush(selected ? (buttons ? shadow.ChangeLightness(150) : selectedFace) : face));
    if (buttons)
      dc.DrawRectangle(r);
    else
      dc.DrawRoundedRectangle(r, 3);
    if (!buttons) {
      // The selected tab opens into the area it belongs to.
      dc.SetPen(wxPen(selected ? selectedFace : shadow));
      const int edge = bottom ? r.GetTop() : r.GetBottom();
      dc.DrawLine(r.GetLeft() + 1, edge, r.GetRight(), edge);
    } else if (!selected) {
      dc.SetPen(wxPen(highlight));
      // An unselected button gets a highlight line just inside its top edge.
      dc.DrawLine(r.GetLeft() + 1, r.GetTop() + 1, r.GetRight(), r.GetTop() + 1);
    }
    int x = r.x + 6;
    const Item& item = m_items[i];
    // An image index beyond the list's count is drawn without an image, though its width still
    // counts the 20 pixels.
    if (m_images && item.image >= 0 && item.image < m_images->GetImageCount()) {
      m_images->Draw(item.image, dc, x, r.y + (r.height - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
      x += 20;
    }
    const wxString text = CP932ToWx(item.text.str());
    const wxColour textColour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    dc.SetTextForeground(textColour);
    // The text is centred vertically on the font's character height.
    dc.DrawText(text, x, r.y + (r.height - dc.GetCharHeight()) / 2);
    if (m_closeBoxes) DrawCaptionButton(dc, CloseBoxOf(rects[i]), CaptionButton::Close, textColour);
  }
}

void CTabCtrl::DrawScrollArrows(wxDC& dc, const std::vector<int>& widths) const {
  if (!Overflows(widths)) return;
  const int first = FirstVisible(widths);
  // Back can scroll while tabs are hidden on the left; forward can scroll until the last tab fits.
  const bool canScroll[] = {first > 0, first < LastFirstVisible(widths)};
  for (bool forward : {false, true}) {
    const wxRect r = GetScrollArrowRect(forward);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(r);
    // A triangle pointing the way the row scrolls, grey where it can go no further.
    const wxColour colour =
        wxSystemSettings::GetColour(canScroll[forward ? 1 : 0] ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
    // The triangle scales with the arrow. A 16 x 18 arrow gives half = 4 and tip = 3: a triangle 6
    // wide and 8 high.
    const int half = std::max(2, std::min(r.width, r.height) / 4);
    const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
    const int tip = forward ? half / 2 + 1 : -(half / 2 + 1);
    const wxPoint triangle[] = {
        {centre.x + tip, centre.y}, {centre.x - tip, centre.y - half}, {centre.x - tip, centre.y + half}};
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(3, triangle);
  }
}

void CTabCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
  // The whole area is cleared to the face colour before the tabs are drawn.
  dc.Clear();
  DrawTabs(dc);
}

void CTabCtrl::OnLeftDown(wxMouseEvent& event) {
  for (bool forward : {false, true}) {
    // When the row does not overflow, the arrow rects are empty and contain no point.
    if (!GetScrollArrowRect(forward).Contains(event.GetPosition())) continue;
    const std::vector<int> widths = TabWidths();
    // One step per click, kept between 0 and the last valid first tab.
    m_firstVisible = std::clamp(FirstVisible(widths) + (forward ? 1 : -1), 0, LastFirstVisible(widths));
    Refresh();
    return;
  }
  if (const int box = HitTestCloseBox(event.GetPosition()); box >= 0) {
    // A close-box click does not select the tab, and the event is not skipped.
    OnCloseBox(box);
    return;
  }
  const int hit = HitTest(event.GetPosition());
  // A click on the tab already selected does not call OnSelChange.
  if (hit >= 0 && hit != m_selected) {
    SetCurSel(hit);
    OnSelChange();
  }
  // Only clicks on a tab or on empty space are passed on; arrow and close-box clicks are not.
  event.Skip();
}
