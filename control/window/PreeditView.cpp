#include "control/window/PreeditView.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

PreeditView::PreeditView(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxWindow::Show(false);
  Bind(wxEVT_PAINT, &PreeditView::OnPaint, this);
}

void PreeditView::ShowText(const wxString& text, int cursor, int segmentStart, int segmentEnd, const wxFont& font,
                       const wxPoint& at) {
  m_text = text;
  m_cursor = std::clamp(cursor, 0, static_cast<int>(text.length()));
  m_segmentStart = segmentStart;
  m_segmentEnd = segmentEnd;
  if (text.empty()) {
    wxWindow::Show(false);
    return;
  }
  SetFont(font);
  wxClientDC dc(this);
  dc.SetFont(font);
  const wxSize extent = dc.GetTextExtent(text);
  SetSize(at.x, at.y, extent.x + 2, extent.y + 2);
  wxWindow::Show(true);
  Raise();
  Refresh(false);
}

void PreeditView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetFont(GetFont());
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.DrawRectangle(0, 0, size.x, size.y);
  const int height = dc.GetCharHeight();
  const auto xAt = [&](int index) { return index <= 0 ? 0 : dc.GetTextExtent(m_text.Left(index)).x; };
  if (m_segmentEnd > m_segmentStart) {
    const int left = xAt(m_segmentStart);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(left, 0, xAt(m_segmentEnd) - left, height);
  }
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  dc.DrawText(m_text, 0, 0);
  if (m_segmentEnd > m_segmentStart) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    dc.DrawText(m_text.Mid(m_segmentStart, m_segmentEnd - m_segmentStart), xAt(m_segmentStart), 0);
  }
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
  dc.DrawLine(0, height, xAt(static_cast<int>(m_text.length())), height);
  const int cursor = std::min(xAt(m_cursor), size.x - 1);
  dc.DrawLine(cursor, 0, cursor, height);
}
