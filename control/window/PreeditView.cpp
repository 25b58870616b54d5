/*
 * Draws the input method's uncommitted text in a small child window that stays hidden until there
 * is text. ShowText stores the text, cursor and segment, then calls Place, which wraps the text
 * into rows no wider than the area, sizes the window to those rows and moves it to the caret
 * point, pulled back inside the area. OnPaint draws each row over the background: the segment in
 * highlight colours, an underline under the row's text, and the cursor line on its own row.
 * Positions are counted in characters of the text and turned into pixels with text extents in the
 * window's font.
 */
#include "control/window/PreeditView.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// Pixels added both to the window's width and to each row's height.
constexpr int kBorder = 2;

// Where rows start when the text is wrapped at width pixels: each row holds at least one character.
std::vector<int> RowStarts(wxDC& dc, const wxString& text, int width) {
  // extents[i] is the width of the first i+1 characters, and a row breaks before i when the row's
  // width through i exceeds width; at 10 pixels a character and width 30, the rows start at 0, 3,
  // 6, and so on.
  std::vector<int> starts{0};
  wxArrayInt extents;
  dc.GetPartialTextExtents(text, extents);
  int rowLeft = 0;
  // Starting at 1 keeps at least one character in each row, even one wider than width.
  for (size_t i = 1; i < extents.size(); ++i) {
    if (extents[i] - rowLeft > width) {
      starts.push_back(static_cast<int>(i));
      rowLeft = extents[i - 1];
    }
  }
  return starts;
}

}  // namespace

PreeditView::PreeditView(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxWindow::Show(false);
  Bind(wxEVT_PAINT, &PreeditView::OnPaint, this);
}

void PreeditView::ShowText(const wxString& text, int cursor, int segmentStart, int segmentEnd, const wxFont& font,
                           const wxPoint& at, const wxRect& area) {
  m_text = text;
  // Only the cursor is clamped here; the segment is clamped to each row while painting.
  m_cursor = std::clamp(cursor, 0, static_cast<int>(text.length()));
  m_segmentStart = segmentStart;
  m_segmentEnd = segmentEnd;
  if (text.empty()) {
    // The stored empty text also makes a later Place do nothing.
    wxWindow::Show(false);
    return;
  }
  SetFont(font);
  Place(at, area);
}

void PreeditView::Place(const wxPoint& at, const wxRect& area) {
  if (m_text.empty()) return;
  const wxString& text = m_text;
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  // At least 1, so a very small area still gets one character to a row.
  const int widest = std::max(1, area.width - kBorder);
  m_rowStarts = RowStarts(dc, text, widest);
  const int rowHeight = dc.GetCharHeight() + kBorder;
  int width = 0;
  for (size_t row = 0; row < m_rowStarts.size(); ++row) {
    const size_t end = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : text.length();
    width = std::max(width, dc.GetTextExtent(text.Mid(m_rowStarts[row], end - m_rowStarts[row])).x);
  }
  width += kBorder;
  const int height = rowHeight * static_cast<int>(m_rowStarts.size());
  // The window is pulled left so its right edge stays inside the area, and at.x 80 with width 50
  // in an area from 0 to 99 gives x 50; a window wider than the area starts at area.x, as max is
  // applied last.
  const int x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - width));
  const int y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - height));
  SetSize(x, y, width, height);
  wxWindow::Show(true);
  // Raise keeps it above the control's other children, and Refresh(false) repaints without
  // erasing.
  Raise();
  Refresh(false);
}

void PreeditView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetFont(GetFont());
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  // With wxBG_STYLE_PAINT nothing erases the window, so the background is filled here first.
  dc.DrawRectangle(0, 0, size.x, size.y);
  const int height = dc.GetCharHeight();
  const wxPen underline(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  for (size_t row = 0; row < m_rowStarts.size(); ++row) {
    const int first = m_rowStarts[row];
    const int last = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : static_cast<int>(m_text.length());
    const wxString shown = m_text.Mid(first, last - first);
    const int top = static_cast<int>(row) * (height + kBorder);
    // x of a character of the text on this row, clamped to the row.
    const auto xAt = [&](int index) {
      // A character index is clamped into the row and measured from the row's start, so indexes
      // outside the row give its left or right end.
      const int inRow = std::clamp(index, first, last) - first;
      return inRow <= 0 ? 0 : dc.GetTextExtent(shown.Left(inRow)).x;
    };
    const int segmentLeft = xAt(m_segmentStart), segmentRight = xAt(m_segmentEnd);
    // The highlight is drawn only when the segment covers part of this row.
    if (segmentRight > segmentLeft) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
      dc.DrawRectangle(segmentLeft, top, segmentRight - segmentLeft, height);
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.DrawText(shown, 0, top);
    if (segmentRight > segmentLeft) {
      const int from = std::clamp(m_segmentStart, first, last);
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
      // The segment's characters are drawn again in highlight text colour over the plain text.
      dc.DrawText(m_text.Mid(from, std::clamp(m_segmentEnd, first, last) - from), segmentLeft, top);
    }
    dc.SetPen(underline);
    dc.DrawLine(0, top + height, xAt(last), top + height);
    // The cursor stands on the row it begins, or at the end of the last row.
    const bool cursorHere = m_cursor >= first && (m_cursor < last || row + 1 == m_rowStarts.size());
    if (cursorHere) {
      // Kept one pixel inside the window when the cursor sits at a row's right end.
      const int cursor = std::min(xAt(m_cursor), size.x - 1);
      dc.DrawLine(cursor, top, cursor, top + height);
    }
  }
}
