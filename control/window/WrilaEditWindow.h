#pragma once
// The control's window: turns wx events into the control's numeric messages, runs its two timers,
// carries its caret, and is the source and target of drag and drop.

#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <string>

#include "platform/desktop/InputMethodFirst.h"

class WrilaEdit;
class PreeditView;
typedef struct _GtkIMContext GtkIMContext;

class WrilaEditWindow : public wxWindow, public InputMethodClient {
 public:
  WrilaEditWindow(WrilaEdit* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size);
  ~WrilaEditWindow() override;

  // The control is being deleted before its window: no more messages reach it.
  void Detach() { m_owner = nullptr; }
  WrilaEdit* Owner() const { return m_owner; }

  void StartTimer(unsigned id);
  void StopTimer(unsigned id);
  // Runs the drag loop over the control's selection.
  void DragSelection();

  // The scroll bars are children of their own, at the right and bottom edges, so that the text
  // area's size and a shown but disabled bar hold whatever the theme does with scroll bars.
  wxScrollBar* GetBar(int orientation) const { return orientation == wxVERTICAL ? m_vBar : m_hBar; }
  int BarBreadth(int orientation) const;
  void SetBar(int orientation, bool shown, bool enabled, int position, int thumb, int range);
  void SetBarPosition(int orientation, int position);
  wxSize TextAreaSize() const;

  // Where the desktop input method opens its candidate window: beside the caret's cell.
  void SetInputCursor(const wxRect& cell);
  // A read-only control takes no input-method input: its context is put aside and given back
  // when the control may be written again.
  void AttachInputMethod(bool attach);
  // The input method's context the window listens to and owns, in place of the one it had.
  void UseInputContext(GtkIMContext* context);
  GtkIMContext* ClientContext() const override { return m_inputAttached ? m_input : nullptr; }
  // Text the input method committed (UTF-8): one edit, at once.
  void CommitInput(const char* text);
  // A composition pending goes in as the input method shows it, once.
  void CommitComposition() override;
  // The composition the input method shows, not yet committed (UTF-8): where in it its cursor
  // stands and the segment it converts (characters).
  void ShowComposition(const std::string& text, int cursor, int segmentStart, int segmentEnd);
  // Focus leaving with a composition pending commits it, before anything hears of the focus.
  bool GTKHandleFocusOut() override;
  void GTKHandleRealized() override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnScroll(wxScrollEvent& event);
  void LayoutBars();
  void OnTimer(wxTimerEvent& event);
  // Typed or committed text into the control, converted once.
  void TypeInput(const wxString& text);
  // The toolkit makes a context of its own for a window when it is realized; this window has its
  // own, and two would each take the keys.
  void DropToolkitContext();
  // Tells the input method where the caret's cell is, for its candidate window.
  void TellInputCursor();

  WrilaEdit* m_owner;
  GtkIMContext* m_input = nullptr;
  // False while the context is put aside for a read-only control.
  bool m_inputAttached = true;
  std::string m_composition;
  // A composition committed here, which the input method may commit once more itself, even after
  // the focus has come back (XIM answers then); forgotten when it does, when it commits anything
  // else, when a new composition starts and at the next key it leaves to the window.
  std::string m_committedAtFocusOut;
  PreeditView* m_preedit;
  wxRect m_inputCursor;
  wxScrollBar* m_vBar;
  wxScrollBar* m_hBar;
  int m_vBarWidth = 0;
  int m_hBarHeight = 0;
  wxTimer m_dropTimer;
  wxTimer m_selectTimer;
  wxDECLARE_EVENT_TABLE();
};
