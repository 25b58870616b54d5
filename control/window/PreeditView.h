#pragma once
// The composition window: the text the input method composes, not yet committed, shown over the
// control at the caret in the control's font, underlined, its converting segment marked and the
// input method's cursor drawn, as the input method would show it in its own window.
#include <wx/window.h>

class PreeditView : public wxWindow {
 public:
  explicit PreeditView(wxWindow* parent);

  // An empty text hides the window. The segment and the cursor count characters of the text.
  void ShowText(const wxString& text, int cursor, int segmentStart, int segmentEnd, const wxFont& font,
            const wxPoint& at);
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);

  wxString m_text;
  int m_cursor = 0;
  int m_segmentStart = 0;
  int m_segmentEnd = 0;
};
