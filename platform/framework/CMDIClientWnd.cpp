#include "platform/framework/CMDIClientWnd.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CMDIFrameWnd.h"

namespace {

// GTK paints the children of a window in the order they were added to it, whatever their
// stacking, so a window behind another would paint over it. The area paints them itself instead,
// from the bottom of the Z order up, and keeps GTK from painting them again.
gboolean DrawChildrenInZOrder(GtkWidget* widget, cairo_t* cr, gpointer data) {
  const std::vector<CMDIChildWnd*>& children = static_cast<CMDIClientWnd*>(data)->GetMDIChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    gtk_container_propagate_draw(GTK_CONTAINER(widget), static_cast<GtkWidget*>((*it)->GetHandle()), cr);
  return TRUE;
}

// An input method may make the windows it serves native (GTK's XIM module, the default under a
// Japanese locale, makes the panes so), and GDK cuts a hole into a native window wherever a window
// above its frame overlaps it. It cuts anew only when the native window's own place changes: after
// a change of the Z order alone, the child brought forward would keep its holes and show the panes
// of the one that was in front through them. A shape set and taken off again has GDK cut the holes
// of each native window, and of those inside it, from the order as it stands.
void RecutNativeWindows(GdkWindow* window) {
  for (GList* l = gdk_window_peek_children(window); l; l = l->next) {
    auto* child = static_cast<GdkWindow*>(l->data);
    if (!gdk_window_has_native(child)) {
      RecutNativeWindows(child);
      continue;
    }
    cairo_region_t* none = cairo_region_create();
    gdk_window_shape_combine_region(child, none, 0, 0);
    cairo_region_destroy(none);
    gdk_window_shape_combine_region(child, nullptr, 0, 0);
  }
}

}  // namespace

CMDIClientWnd::CMDIClientWnd(CMDIFrameWnd* frame)
    : wxWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN), m_frame(frame) {
  // GTK themes give the workspace the window colour, so a restored child (white panes, no border)
  // would not stand out from it; the familiar grey workspace shows where each window ends.
  SetOwnBackgroundColour(wxColour(171, 171, 171));
  Bind(wxEVT_SIZE, &CMDIClientWnd::OnSize, this);
  // Connected after the window's own painting (its background), in place of GTK's painting of
  // the children.
  g_signal_connect(GetHandle(), "draw", G_CALLBACK(DrawChildrenInZOrder), this);
}

CMDIClientWnd::~CMDIClientWnd() {
  g_signal_handlers_disconnect_by_data(GetHandle(), this);
  // The children go while this area is still whole: they leave its list as they go.
  DestroyChildren();
}

CMDIChildWnd* CMDIClientWnd::GetActive() const {
  return !m_children.empty() && m_children.front()->m_bShown ? m_children.front() : nullptr;
}

int CMDIClientWnd::GetCaptionHeight() const { return GetCharHeight() + 8; }

std::vector<CMDIChildWnd*> CMDIClientWnd::ShownChildren() const {
  std::vector<CMDIChildWnd*> shown;
  for (CMDIChildWnd* child : m_children)
    if (child->m_bShown) shown.push_back(child);
  return shown;
}

void CMDIClientWnd::AddChild(CMDIChildWnd* child) {
  // A restored child starts cascaded from the others and covers most of the area: all of it but
  // the room of a few cascade steps, in which the next ones start.
  const wxSize area = GetClientSize();
  const int step = GetCaptionHeight();
  const int offset = static_cast<int>(m_children.size() % (kNewChildSteps + 1)) * step;
  child->m_rectNormal = wxRect(offset, offset, std::max(area.x - kNewChildSteps * step, 100),
                               std::max(area.y - kNewChildSteps * step, 60));
  m_children.push_back(child);
  m_opened.push_back(child);
  child->Hide();
}

void CMDIClientWnd::RemoveChild(CMDIChildWnd* child) {
  std::erase(m_opened, child);
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  const bool wasActive = it == m_children.begin();
  m_children.erase(it);
  if (IsBeingDeleted()) return;  // the whole area goes; nothing to activate
  if (wasActive) {
    // The next shown child in Z order takes over.
    auto next = std::find_if(m_children.begin(), m_children.end(), [](CMDIChildWnd* c) { return c->m_bShown; });
    if (next != m_children.end()) std::rotate(m_children.begin(), next, next + 1);
    LayoutChildren();
    if (CMDIChildWnd* active = GetActive()) active->OnMDIActivate(TRUE);
  } else {
    LayoutChildren();
  }
  m_frame->OnActiveChildChanged();
}

void CMDIClientWnd::Activate(CMDIChildWnd* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  CMDIChildWnd* old = GetActive();
  child->m_bShown = true;
  std::rotate(m_children.begin(), it, it + 1);
  LayoutChildren();
  if (old != child) {
    if (old) old->OnMDIActivate(FALSE);
    child->OnMDIActivate(TRUE);
  }
  m_frame->OnActiveChildChanged();
}

void CMDIClientWnd::ActivateNext(bool previous) {
  const std::vector<CMDIChildWnd*> shown = ShownChildren();
  if (shown.size() < 2) return;
  CMDIChildWnd* active = shown.front();
  Activate(previous ? shown.back() : shown[1]);
  if (previous) return;
  // Going forward sends the window that was active to the bottom.
  m_children.erase(std::find(m_children.begin(), m_children.end(), active));
  m_children.push_back(active);
  LayoutChildren();
}

void CMDIClientWnd::SetMaximized(bool maximized) {
  if (m_maximized == maximized) return;
  m_maximized = maximized;
  LayoutChildren();
  MaximizedChanged();
}

// The frame's title and tabs show the state: the tabs carry the restore button while maximised.
void CMDIClientWnd::MaximizedChanged() { m_frame->OnUpdateFrameTitle(TRUE); }

void CMDIClientWnd::Cascade() {
  SetMaximized(false);
  const std::vector<CMDIChildWnd*> shown = ShownChildren();
  const int n = static_cast<int>(shown.size());
  if (n == 0) {
    LayoutChildren();
    return;
  }
  const wxSize area = GetClientSize();
  const int step = GetCaptionHeight();
  const int width = std::max(area.x - step * (n - 1), area.x / 2);
  const int height = std::max(area.y - step * (n - 1), area.y / 2);
  // Where the steps would leave the area they start again from the corner.
  const int room = std::max(0, std::min(area.x - width, area.y - height));
  // The bottom child first, so that the active one lies on top with the largest offset.
  for (int i = 0; i < n; ++i) {
    const int offset = (i * step) % (room + 1);
    shown[static_cast<size_t>(n - 1 - i)]->m_rectNormal = wxRect(offset, offset, width, height);
  }
  LayoutChildren();
}

void CMDIClientWnd::Tile(bool stacked) {
  SetMaximized(false);
  const std::vector<CMDIChildWnd*> shown = ShownChildren();
  const int n = static_cast<int>(shown.size());
  const wxSize area = GetClientSize();
  for (int i = 0; i < n; ++i) {
    wxRect& r = shown[static_cast<size_t>(i)]->m_rectNormal;
    if (stacked) {
      const int top = area.y * i / n;
      r = wxRect(0, top, area.x, area.y * (i + 1) / n - top);
    } else {
      const int left = area.x * i / n;
      r = wxRect(left, 0, area.x * (i + 1) / n - left, area.y);
    }
  }
  LayoutChildren();
}

void CMDIClientWnd::LayoutChildren() {
  const wxSize area = GetClientSize();
  CMDIChildWnd* active = GetActive();
  // The children are raised from the bottom of the Z order up, so each lies over the ones below
  // it; GTK paints sibling windows in their stacking order, so a window behind another shows its
  // own content wherever the one above leaves it uncovered.
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    CMDIChildWnd* child = *it;
    if (child->m_bShown && (!m_maximized || child == active)) {
      child->SetSize(m_maximized ? wxRect(wxPoint(0, 0), area) : child->m_rectNormal);
      child->Show();
      child->Raise();
      child->Refresh();
    } else {
      child->Hide();
    }
    child->LayoutContent();
  }
  for (CMDIChildWnd* child : m_children) {
    GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(child->GetHandle()));
    if (window && child->IsShown()) RecutNativeWindows(window);
  }
  Refresh();
}

void CMDIClientWnd::OnSize(wxSizeEvent& event) {
  LayoutChildren();
  event.Skip();
}
