/*
 * Turns a generic static text into a link: a left click opens the target through the shell, and
 * the link switches to the shared visited colour once an open succeeds.
 */
#include "widgets/CStaticLink.h"

#include <wx/utils.h>

#include "platform/base/CodePage.h"
#include "platform/base/ColorRef.h"
#include "platform/desktop/Shell.h"

COLORREF CStaticLink::g_colorUnvisited = RGB(0, 0, 255);
COLORREF CStaticLink::g_colorVisited = RGB(128, 0, 128);

INT_PTR ShellOpen(const CString& text) {
  if (text.IsEmpty()) return 0;
  return ShellExecute(nullptr, "open", text, nullptr, nullptr, SW_SHOWNORMAL);
}

// m_color copies the shared unvisited colour at construction, so changing g_colorUnvisited later
// does not recolour existing links.
CStaticLink::CStaticLink(const char* link, BOOL /*deleteOnDestroy*/) : m_link(link), m_color(g_colorUnvisited) {}

CStaticLink::~CStaticLink() = default;

bool CStaticLink::Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                         long style) {
  if (!wxGenericStaticText::Create(parent, id, label, pos, size, style)) return false;
  ShowAsLink();
  return true;
}

void CStaticLink::ShowAsLink() {
  SetFont(GetFont().Underlined());
  SetForegroundColour(ColorRefToWx(m_color));
  SetCursor(wxCursor(wxCURSOR_HAND));
  Bind(wxEVT_LEFT_DOWN, &CStaticLink::OnLeftDown, this);
}

void CStaticLink::OnLeftDown(wxMouseEvent&) {
  const CString target = m_link.IsEmpty() ? WxToCP932(GetLabel()) : m_link;
  if (target.IsEmpty()) return;
  // Only a result above 32 counts as opened; otherwise the bell rings and the link keeps its
  // colour.
  if (ShellOpen(target) > 32) {
    m_color = g_colorVisited;
    SetForegroundColour(ColorRefToWx(m_color));
    Refresh();
  } else {
    wxBell();
  }
}
