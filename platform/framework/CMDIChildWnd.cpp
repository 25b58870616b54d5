/*
 * A panel in the main frame's client area that holds one document's views and acts as its child
 * frame. CMDIClientWnd owns placement, Z order and activation: this frame registers with it in
 * LoadFrame, asks it to activate, maximise or restore, and leaves it in Destroy or the destructor.
 * While restored, the frame draws its own caption strip and frame line and handles clicks, drags,
 * double clicks and right clicks there; maximised, its caption height is 0 and those handlers pass
 * events on. Closing goes through the document: the save question comes first, then either the
 * whole document closes, destroying its frames, or only this frame is destroyed.
 */
#include "platform/framework/CMDIChildWnd.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "platform/base/CodePage.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CMDIClientWnd.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CaptionButtons.h"
#include "platform/framework/DeferredCommands.h"

wxBEGIN_EVENT_TABLE(CMDIChildWnd, wxPanel)
  EVT_CLOSE(CMDIChildWnd::OnClose)
  EVT_SIZE(CMDIChildWnd::OnSize)
  EVT_PAINT(CMDIChildWnd::OnPaint)
  EVT_CHILD_FOCUS(CMDIChildWnd::OnChildFocus)
  EVT_LEFT_DOWN(CMDIChildWnd::OnCaptionDown)
  EVT_MOTION(CMDIChildWnd::OnCaptionDrag)
  EVT_LEFT_UP(CMDIChildWnd::OnCaptionUp)
  EVT_LEFT_DCLICK(CMDIChildWnd::OnCaptionDoubleClick)
  EVT_MOUSE_CAPTURE_LOST(CMDIChildWnd::OnCaptureLost)
  EVT_RIGHT_UP(CMDIChildWnd::OnCaptionRightUp)
wxEND_EVENT_TABLE()

CMDIChildWnd::~CMDIChildWnd() {
  // The views go while this frame is still whole, so they can tell it and their documents.
  m_destroying = true;
  // m_destroying makes OnUpdateFrameTitle do nothing while views leaving here renumber their
  // documents' frames.
  DestroyChildren();
  m_pViewActive = nullptr;
  // RemoveChild returns early for a child it no longer lists, so after Destroy this changes
  // nothing there.
  if (m_pClient) m_pClient->RemoveChild(this);
}

namespace {

// Depth first, so views nested inside other windows are detached too; each detach may close a
// document whose last view it was.
void DetachViews(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    DetachViews(child);
    if (CView* view = dynamic_cast<CView*>(child); view && view->GetDocument())
      view->GetDocument()->RemoveView(view);
  }
}

}  // namespace

bool CMDIChildWnd::Destroy() {
  // A second call returns at once: a document closed by DetachViews below destroys its frames,
  // this one included, and that call ends here.
  if (m_destroyScheduled) return true;
  m_destroyScheduled = true;
  // OnDestroy runs while the windows are whole; leaving the client lets it activate the next shown
  // child before the views go.
  OnDestroy();
  Hide();
  if (m_pClient) m_pClient->RemoveChild(this);
  m_pViewActive = nullptr;
  DetachViews(this);
  // The panel is deleted once the current event is done.
  wxTheApp->ScheduleForDestruction(this);
  return true;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, wxWindow* parent, CCreateContext* context) {
  m_nIDHelp = nIDResource;
  // The parent must be a CMDIFrameWnd with a client area; otherwise the panel is scheduled for
  // deletion and FALSE returned.
  m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(parent);
  if (!m_pMDIFrame || !m_pMDIFrame->GetMDIClient() ||
      !wxPanel::Create(m_pMDIFrame->GetMDIClient(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE)) {
    wxTheApp->ScheduleForDestruction(this);
    return FALSE;
  }
  // Panes that draw no background of their own show the window colour, not the workspace.
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  m_pClient = m_pMDIFrame->GetMDIClient();
  // A frame that fails to load, whether it says so or throws, takes its panes away with it.
  try {
    // AddChild gives the frame its cascaded place and hides it; it stays hidden until
    // ActivateFrame.
    m_pClient->AddChild(this);
    if (!OnCreateClient(context)) {
      Destroy();
      return FALSE;
    }
    LayoutContent();
  } catch (...) {
    Destroy();
    throw;
  }
  return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  // A frame that never loaded ignores the call.
  if (!m_pClient) return;
  if (nCmdShow == SW_HIDE) {
    // A hidden frame stays in the client's list but is not laid out or activated by focus.
    m_bShown = false;
    m_pClient->LayoutChildren();
    return;
  }
  if (nCmdShow == SW_SHOWMAXIMIZED) m_pClient->SetMaximized(true);
  if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL) m_pClient->SetMaximized(false);
  // Every other command, -1 included, activates: the frame becomes shown and goes to the front of
  // the Z order.
  m_pClient->Activate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
  if (m_destroying) return;
  CDocument* doc = GetActiveDocument();
  CString title = doc ? doc->GetTitle() : m_strTitle;
  // The second of three frames of a modified "report.txt" shows "report.txt*:2".
  if (m_nWindow > 0) title.AppendFormat(":%d", m_nWindow);
  SetWindowText(title);
  // Only the caption strip is repainted; while maximised its height is 0 and the rectangle is
  // empty.
  RefreshRect(wxRect(0, 0, GetClientSize().x, GetCaptionHeight()));
  // The frame's tabs show every window's title, not only the active one's.
  if (m_pMDIFrame) m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

// Activation alone: a frame's own show-state choice belongs to its showing, not to each activation.
void CMDIChildWnd::MDIActivate() { CMDIChildWnd::ActivateFrame(); }

void CMDIChildWnd::MDIMaximize() { ActivateFrame(SW_SHOWMAXIMIZED); }

void CMDIChildWnd::MDIRestore() { ActivateFrame(SW_RESTORE); }

BOOL CMDIChildWnd::IsZoomed() const { return m_pClient && m_pClient->IsMaximized() ? TRUE : FALSE; }

// 0 also for a frame with no client area.
int CMDIChildWnd::GetCaptionHeight() const { return m_pClient && !m_pClient->IsMaximized() ? m_pClient->GetCaptionHeight() : 0; }

void CMDIChildWnd::TrackWindowMenu(wxWindow* owner, const wxPoint& at) {
  wxMenu menu;
  menu.Append(SC_RESTORE, CP932ToWx("元のサイズに戻す(&R)"));
  menu.Append(SC_MAXIMIZE, CP932ToWx("最大化(&X)"));
  menu.AppendSeparator();
  menu.Append(SC_CLOSE, CP932ToWx("閉じる(&C)"));
  // Restore is enabled only while maximised, maximise only while restored.
  menu.Enable(SC_RESTORE, IsZoomed());
  menu.Enable(SC_MAXIMIZE, !IsZoomed());
  // wxID_NONE means the menu was dismissed, and nothing is done.
  const int chosen = owner->GetPopupMenuSelectionFromUser(menu, at);
  if (chosen != wxID_NONE) OnSysCommand(static_cast<UINT>(chosen));
}

void CMDIChildWnd::OnSysCommand(UINT command) {
  switch (command) {
    case SC_RESTORE: MDIRestore(); break;
    case SC_MAXIMIZE: MDIMaximize(); break;
    // Close raises a vetoable close event, so OnClose asks the document first.
    case SC_CLOSE: Close(); break;
    default: break;
  }
}

void CMDIChildWnd::SetNormalSize(const wxSize& size) {
  m_rectNormal.SetSize(size);
  // Only the size changes; a hidden or maximised frame just keeps it for its next restored layout.
  if (m_pClient && !m_pClient->IsMaximized() && m_bShown) {
    m_pClient->LayoutChildren();
  }
}

void CMDIChildWnd::OnMDIActivate(BOOL activate) {
  // The active view handles activation and the focus; a frame with no view takes the focus itself.
  if (m_pViewActive) {
    m_pViewActive->OnActivateView(activate, m_pViewActive, m_pViewActive);
  } else if (activate) {
    SetFocus();
  }
  // The repaint gives the caption its active or inactive colours.
  Refresh();
}

void CMDIChildWnd::OnClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    wxWeakRef<CMDIChildWnd> self(this);
    // While a command is running the close is vetoed and tried again after it ends, unless the
    // frame is gone by then.
    if (AfxDeferDestroyingCommand([self] { if (self) self->Close(); })) {
      event.Veto();
      return;
    }
  }
  CDocument* doc = GetActiveDocument();
  // A close that may not be vetoed goes on even if the user chose Cancel.
  if (doc && !doc->CanCloseFrame(this) && event.CanVeto()) {
    event.Veto();
    return;
  }
  if (doc && doc->m_bAutoDelete) {
    bool otherFrame = false;
    // otherFrame is true when any of the document's views lies in a different frame.
    for (CView* view : doc->GetViews()) otherFrame = otherFrame || view->GetParentFrame() != this;
    if (!otherFrame) {
      doc->OnCloseDocument();  // destroys this frame with the document
      return;
    }
  }
  // Without auto-delete, or with another frame still showing the document, only this frame goes;
  // Destroy detaches its views.
  Destroy();
}

bool CMDIChildWnd::TryBefore(wxEvent& event) {
  // A command sent to this frame, or coming from outside it, goes to the active view and its
  // document first; one from a window inside the frame has passed the view already.
  wxWindow* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
  // A command from this frame itself counts as coming from outside.
  const bool fromInside = origin && origin != this && ComesFrom(event, this);
  // Only routed commands go to the active view first; one it handles stops here.
  if (IsRoutedCommand(event) && !fromInside && RouteToActiveView(event)) return true;
  return wxPanel::TryBefore(event);
}

void CMDIChildWnd::LayoutContent() {
  const wxSize size = GetClientSize();
  const int caption = GetCaptionHeight();
  // A restored window keeps a one-pixel frame line around its pane.
  const int frame = caption > 0 ? 1 : 0;
  // Only a pane directly inside this frame is placed.
  if (wxWindow* pane = FindWindow(AFX_IDW_PANE_FIRST); pane && pane->GetParent() == this)
    pane->SetSize(frame, caption, std::max(0, size.x - 2 * frame), std::max(0, size.y - caption - frame));
}

void CMDIChildWnd::OnSize(wxSizeEvent& event) {
  LayoutContent();
  // Skip lets the default size handling run as well.
  event.Skip();
}

void CMDIChildWnd::OnPaint(wxPaintEvent&) {
  // The paint DC is created even when nothing is drawn, as wx requires in a paint handler.
  wxPaintDC dc(this);
  if (GetCaptionHeight() == 0) return;
  DrawFrame(dc, m_pClient && m_pClient->GetActive() == this);
}

void CMDIChildWnd::DrawFrame(wxDC& dc, bool active) const {
  const int caption = m_pClient ? m_pClient->GetCaptionHeight() : 0;
  const wxSize size = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  // GTK themes give active and inactive captions nearly the same colour; the selection colours
  // tell the active window apart at a glance.
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(active ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_3DFACE)));
  dc.DrawRectangle(0, 0, size.x, caption);
  // A frame line around the whole window sets it apart from the ones it overlaps.
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
  dc.DrawRectangle(0, 0, size.x, 1);
  dc.DrawRectangle(0, size.y - 1, size.x, 1);
  dc.DrawRectangle(0, 0, 1, size.y);
  dc.DrawRectangle(size.x - 1, 0, 1, size.y);
  const wxColour text = wxSystemSettings::GetColour(active ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_BTNTEXT);
  const wxRect strip(0, 0, size.x, caption);
  // The buttons are at least 8 pixels square; a caption of 24 gives 18.
  const int side = std::max(8, caption - 6);
  const wxRect maximize = CaptionButtonRect(strip, side, 1);
  DrawCaptionButton(dc, CaptionButtonRect(strip, side, 0), CaptionButton::Close, text);
  DrawCaptionButton(dc, maximize, CaptionButton::Maximize, text);
  dc.SetTextForeground(text);
  dc.SetFont(GetFont());
  // The title is clipped 2 pixels left of the maximise button, so a long title does not run under
  // the buttons.
  dc.SetClippingRegion(0, 0, std::max(0, maximize.x - 2), caption);
  dc.DrawText(GetLabel(), 4, (caption - dc.GetCharHeight()) / 2);
  dc.DestroyClippingRegion();
}

// Button 0 is close and 1 is maximise, the same rectangles DrawFrame uses, so clicks match what is
// drawn.
UINT CMDIChildWnd::CaptionButtonAt(const wxPoint& point) const {
  const int caption = GetCaptionHeight();
  // Nothing is hit while maximised or below the strip.
  if (caption == 0 || point.y >= caption) return 0;
  const wxRect strip(0, 0, GetClientSize().x, caption);
  const int side = std::max(8, caption - 6);
  if (CaptionButtonRect(strip, side, 0).Contains(point)) return SC_CLOSE;
  if (CaptionButtonRect(strip, side, 1).Contains(point)) return SC_MAXIMIZE;
  return 0;
}

void CMDIChildWnd::OnChildFocus(wxChildFocusEvent& event) {
  // The view that takes the focus becomes the active view, and its frame the active child.
  for (wxWindow* w = event.GetWindow(); w && w != this; w = w->GetParent()) {
    if (CView* view = dynamic_cast<CView*>(w); view && view->GetParentFrame() == this) {
      SetActiveView(view, FALSE);
      break;
    }
  }
  // A hidden frame is not activated by the focus.
  if (m_pClient && m_pClient->GetActive() != this && m_bShown) m_pClient->Activate(this);
  event.Skip();
}

void CMDIChildWnd::OnCaptionDown(wxMouseEvent& event) {
  if (event.GetY() >= GetCaptionHeight()) {
    event.Skip();
    return;
  }
  // A click on the strip activates the frame before a button acts, so a closing frame is the one
  // the user sees.
  MDIActivate();
  if (const UINT button = CaptionButtonAt(event.GetPosition())) {
    OnSysCommand(button);
    return;
  }
  // The grab point is kept so a drag moves the window under the cursor.
  m_dragOffset = event.GetPosition();
  CaptureMouse();
}

void CMDIChildWnd::OnCaptionDrag(wxMouseEvent& event) {
  if (!HasCapture() || !event.Dragging()) {
    event.Skip();
    return;
  }
  // A grab at (50, 10) with the cursor now at (60, 12) moves the frame by (10, 2); m_rectNormal
  // keeps the new place for later layouts.
  const wxPoint to = GetPosition() + event.GetPosition() - m_dragOffset;
  m_rectNormal.SetPosition(to);
  Move(to);
  m_pClient->LayoutChildren();
}

void CMDIChildWnd::OnCaptionUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  event.Skip();
}

void CMDIChildWnd::OnCaptionDoubleClick(wxMouseEvent& event) {
  // A double click on a caption button is left to the button, not taken as maximise.
  if (event.GetY() < GetCaptionHeight() && CaptionButtonAt(event.GetPosition()) == 0)
    MDIMaximize();
  else
    event.Skip();
}

// Handling the lost capture is what wx asks of a window that captures the mouse; the drag moved
// the frame as it went, so nothing is undone.
void CMDIChildWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {}

void CMDIChildWnd::OnCaptionRightUp(wxMouseEvent& event) {
  if (event.GetY() >= GetCaptionHeight()) {
    event.Skip();
    return;
  }
  // The menu opens at the click point, for the frame just activated.
  MDIActivate();
  TrackWindowMenu(this, event.GetPosition());
}
