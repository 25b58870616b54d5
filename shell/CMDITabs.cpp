/*
 * Keeps the main frame's tab strip in step with the MDI child windows. Update matches the tabs
 * against the children shown in the client area, and each tab's item data holds its child window's
 * pointer. The mouse handlers read that pointer back to activate, maximise or close the window, or
 * to open its window menu. Create must run first: it sets m_pFrame, and while that is null Update
 * does nothing. Painting and left clicks both use RestoreButtonRect, so the drawn restore button
 * and its hit area always agree.
 */
#include "shell/CMDITabs.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <vector>

#include "foundation/PathHelpers.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CMDIClientWnd.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CaptionButtons.h"
#include "resources/ToolBarImages.h"

namespace {

// The file name of a window title: what follows the last separator.
CString TabText(const CMDIChildWnd* child) {
  CString title;
  child->GetWindowText(title);
  return GetFileNamePart(title);
}

// Item data is the pointer that Update stored with reinterpret_cast at InsertItem, so this cast
// reads it back.
CMDIChildWnd* ChildOf(LPARAM data) { return reinterpret_cast<CMDIChildWnd*>(data); }

}  // namespace

CMDITabs::CMDITabs() = default;

CMDITabs::~CMDITabs() = default;

BOOL CMDITabs::Create(CMDIFrameWnd* frame, DWORD flags) {
  m_pFrame = frame;
  m_bTop = (flags & MT_TOP) != 0;
  m_bImages = (flags & MT_IMAGES) != 0;
  // With MT_HIDEWLT2VIEWS the minimum becomes 2, so a single window that is not maximised gets no
  // strip.
  m_nMinViews = (flags & MT_HIDEWLT2VIEWS) ? 2 : 1;
  if (!frame || !CTabCtrl::Create(TCS_FOCUSNEVER | TCS_FORCEICONLEFT | (m_bTop ? 0 : TCS_BOTTOM), frame, kControlId))
    return FALSE;
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  SetCloseBoxes(true);
  if (m_bImages) {
    m_images.Create(16, 16, true, 1);
    SetImageList(&m_images);
  }
  Bind(wxEVT_LEFT_DCLICK, &CMDITabs::OnLButtonDblClk, this);
  Bind(wxEVT_CONTEXT_MENU, &CMDITabs::OnContextMenu, this);
  Bind(wxEVT_PAINT, &CMDITabs::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMDITabs::OnLeftDown, this);
  return TRUE;
}

bool CMDITabs::ChildrenMaximized() const {
  return m_pFrame && m_pFrame->GetMDIClient() && m_pFrame->GetMDIClient()->IsMaximized();
}

bool CMDITabs::WantsRoom() const {
  // With a minimum of 2 and one tab, the strip takes room only while that window is maximised,
  // because the strip must then carry the restore button.
  return GetItemCount() >= m_nMinViews || (GetItemCount() > 0 && ChildrenMaximized());
}

wxRect CMDITabs::RestoreButtonRect() const {
  if (!ChildrenMaximized()) return wxRect();
  return CaptionButtonRect(wxRect(GetClientSize()), RestoreButtonSide(), 0);
}

int CMDITabs::GetReservedRight() const {
  const wxRect restore = RestoreButtonRect();
  // The reserved width runs from the button's left edge to the right end of the client area, so
  // the tabs stay clear of the button; it is 0 when the windows are not maximised.
  return restore.IsEmpty() ? 0 : GetClientSize().x - restore.x;
}

int CMDITabs::GetStripHeight() const {
  // The strip is as high as the text height the tabs need, two pixels more.
  const int text = m_bImages ? 27 : 26;
  return FromDIP(text) + 2;
}

void CMDITabs::Update() {
  if (!m_pFrame) return;
  wxWindowUpdateLocker noRedraw(this);
  CMDIChildWnd* active = m_pFrame->MDIGetActive();
  // Windows shown at least once: a new frame waits hidden until it is activated, and one whose
  // document fails to open is never shown.
  std::vector<CMDIChildWnd*> children;
  for (CMDIChildWnd* child : m_pFrame->GetMDIChildren())
    if (child->IsShownInClient()) children.push_back(child);
  // Taken before the tabs change, so the layout is recalculated only when the need for room flips,
  // or when the pane's visibility disagrees with it.
  const bool hadRoom = WantsRoom();
  // Runs backwards so DeleteItem does not shift the indexes still to be visited. Each child that
  // keeps its tab is erased from the list, so the children left over afterwards are the new
  // windows.
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    CMDIChildWnd* child = ChildOf(GetItemData(i));
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) {
      DeleteItem(i);
      continue;
    }
    SetItemText(i, TabText(child));
    if (child == active) SetCurSel(i);
    children.erase(it);
  }
  for (CMDIChildWnd* child : children) {
    int image = -1;
    if (m_bImages) {
      // One shared image is added the first time a tab is inserted, and every tab then uses image
      // 0.
      if (m_images.GetImageCount() == 0) m_images.Add(ToolBarImage(ID_FILE_NEW, 16));
      image = 0;
    }
    const int index = InsertItem(GetItemCount(), TabText(child), image, reinterpret_cast<LPARAM>(child));
    if (child == active) SetCurSel(index);
  }
  if (hadRoom != WantsRoom() || IsShown() != WantsRoom()) m_pFrame->RecalcLayout();
  Refresh();
}

void CMDITabs::OnSelChange() {
  CMDIChildWnd* child = ChildOf(GetItemData(GetCurSel()));
  if (child) child->MDIActivate();
}

void CMDITabs::OnCloseBox(int index) {
  if (CMDIChildWnd* child = ChildOf(GetItemData(index))) child->OnSysCommand(SC_CLOSE);
}

void CMDITabs::OnLeftDown(wxMouseEvent& event) {
  CMDIChildWnd* active = m_pFrame ? m_pFrame->MDIGetActive() : nullptr;
  // The restore button is drawn onto the strip and is not a control of its own. A left click
  // inside its rectangle is therefore taken here and never reaches tab selection; any other click
  // is skipped on to the tab control.
  if (active && RestoreButtonRect().Contains(event.GetPosition())) {
    active->OnSysCommand(SC_RESTORE);
    return;
  }
  event.Skip();
}

void CMDITabs::OnLButtonDblClk(wxMouseEvent& event) {
  const int hit = HitTest(event.GetPosition());
  if (hit < 0) return;
  if (CMDIChildWnd* child = ChildOf(GetItemData(hit))) child->MDIMaximize();
}

void CMDITabs::OnContextMenu(wxContextMenuEvent& event) {
  const wxPoint at = ScreenToClient(event.GetPosition());
  const int hit = HitTest(at);
  if (hit < 0) return;
  // A right click on another tab first selects it and activates its window, so the window menu
  // that follows acts on that window.
  if (hit != GetCurSel()) {
    SetCurSel(hit);
    OnSelChange();
  }
  if (CMDIChildWnd* child = ChildOf(GetItemData(hit))) child->TrackWindowMenu(this, at);
}

void CMDITabs::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
  dc.Clear();
  if (GetItemCount() == 0) return;
  DrawTabs(dc);
  if (const wxRect restore = RestoreButtonRect(); !restore.IsEmpty())
    DrawCaptionButton(dc, restore, CaptionButton::Restore, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  // A sunken edge on the sides away from the client area, so the strip joins it seamlessly.
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  const int edge = m_bTop ? 0 : size.y - 1;
  dc.DrawLine(0, edge, size.x, edge);
}
