#pragma once
// The control's window: turns wx events into the control's numeric messages, runs its two timers,
// carries its caret, and is the source and target of drag and drop.

#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <string>

class WrilaEdit;
class PreeditView;
typedef struct _GtkIMContext GtkIMContext;

class WrilaEditWindow : public wxWindow {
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
  // The input method's context the window listens to, from the toolkit's own at realization on;
  // the window owns it.
  void UseInputContext(GtkIMContext* context);
  // Text the input method committed (UTF-8): one edit, at once.
  void CommitInput(const char* text);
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
  void CommitComposition();
  // Tells the input method where the caret's cell is, for its candidate window.
  void TellInputCursor();

  WrilaEdit* m_owner;
  // The input method's context while it is put aside for a read-only control.
  GtkIMContext* m_keptInputContext = nullptr;
  std::string m_composition;
  // A composition committed here at focus-out, which the input method may commit once more
  // itself; forgotten when it does, when a new composition starts, at the next key and when the
  // focus comes back.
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
