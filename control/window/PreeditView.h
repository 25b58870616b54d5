#pragma once
// The composition window: the text the input method composes, not yet committed, shown over the
// control at the caret in the control's font, underlined, its converting segment marked and the
// input method's cursor drawn, as the input method would show it in its own window. It stays
// inside the area it is given: moved left as far as the text needs, and wrapped into rows at the
// area's edge when it is wider, so that the whole reading can be seen.
#include <wx/window.h>

#include <vector>

class PreeditView : public wxWindow {
 public:
  explicit PreeditView(wxWindow* parent);

  // An empty text hides the window. The segment and the cursor count characters of the text; at is
  // the caret's point inside area.
  void ShowText(const wxString& text, int cursor, int segmentStart, int segmentEnd, const wxFont& font,
                const wxPoint& at, const wxRect& area);
  // The text shown moves to another caret point.
  void Place(const wxPoint& at, const wxRect& area);
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);

  wxString m_text;
  int m_cursor = 0;
  int m_segmentStart = 0;
  int m_segmentEnd = 0;
  // The first character of each row.
  std::vector<int> m_rowStarts;
};
