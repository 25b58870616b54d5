#include "control/window/WrilaEditWindow.h"

#include <wx/caret.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dnd.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>

#include "control/EditMessages.h"
#include "control/KeyTable.h"
#include "control/window/PreeditView.h"
#include "control/window/ShiftJisTextData.h"
#include "control/window/WrilaEdit.h"
#include "platform/desktop/InputMethodFirst.h"
#include "platform/desktop/MainLoopExceptions.h"
#include "platform/desktop/VirtualKeys.h"

wxBEGIN_EVENT_TABLE(WrilaEditWindow, wxWindow)
  EVT_PAINT(WrilaEditWindow::OnPaint)
  EVT_ERASE_BACKGROUND(WrilaEditWindow::OnEraseBackground)
  EVT_KEY_DOWN(WrilaEditWindow::OnKeyDown)
  EVT_CHAR(WrilaEditWindow::OnChar)
  EVT_SET_FOCUS(WrilaEditWindow::OnFocus)
  EVT_KILL_FOCUS(WrilaEditWindow::OnFocus)
  EVT_SIZE(WrilaEditWindow::OnSize)
  EVT_MOUSE_EVENTS(WrilaEditWindow::OnMouse)
  EVT_MOUSE_CAPTURE_LOST(WrilaEditWindow::OnCaptureLost)
  EVT_CONTEXT_MENU(WrilaEditWindow::OnContextMenu)
  EVT_SCROLL(WrilaEditWindow::OnScroll)
  EVT_TIMER(wxID_ANY, WrilaEditWindow::OnTimer)
wxEND_EVENT_TABLE()

namespace {

constexpr int kTimerInterval = 20;

LPARAM MakePoint(const wxPoint& p) {
  return static_cast<LPARAM>((static_cast<DWORD>(p.y & 0xFFFF) << 16) | static_cast<DWORD>(p.x & 0xFFFF));
}

// Text dropped on the control, as Shift JIS; the effect follows the control's rules, not wx's. It
// reaches the control through its window, which forgets the control when the control goes first.
class WrilaDropTarget : public wxDropTarget {
 public:
  explicit WrilaDropTarget(WrilaEditWindow* window) : wxDropTarget(new wxTextDataObject), m_window(window) {}

  // The toolkit's drag signals call these past wx's handling of events; a drop is an edit.
  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override { return OnDragOver(x, y, def); }
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult) override {
    int effect = 0;
    RunAsEventHandler([&] {
      WrilaEdit* owner = m_window->Owner();
      effect = owner ? owner->DragHover(wxGetKeyState(WXK_SHIFT), wxGetKeyState(WXK_CONTROL), x, y) : 0;
    });
    return effect == 2 ? wxDragMove : effect == 1 ? wxDragCopy : wxDragNone;
  }
  void OnLeave() override {
    RunAsEventHandler([&] {
      if (WrilaEdit* owner = m_window->Owner()) owner->DragLeave();
    });
  }
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
    wxDragResult result = wxDragNone;
    RunAsEventHandler([&] {
      WrilaEdit* owner = m_window->Owner();
      if (!owner) return;
      if (def == wxDragNone || !GetData()) {
        owner->DragLeave();
        return;
      }
      const wxString text = static_cast<wxTextDataObject*>(GetDataObject())->GetText();
      if (owner->DropDesktopText(text, def == wxDragMove, x, y)) result = def;
    });
    return result;
  }

 private:
  WrilaEditWindow* m_window;
};

WrilaEditWindow* WindowOf(gpointer data) { return static_cast<WrilaEditWindow*>(static_cast<wxWindow*>(data)); }

// The input method's signals reach the control past wx's handling of events: a commit is an edit,
// and what it throws must meet the program's handler here, not GTK's C frames.
void OnInputCommit(GtkIMContext*, const gchar* text, gpointer window) {
  RunAsEventHandler([&] { WindowOf(window)->CommitInput(text); });
}

// The converting segment is the one the input method gives a background.
void SegmentOf(PangoAttrList* attributes, int& start, int& end) {
  start = end = 0;
  if (!attributes) return;
  PangoAttrIterator* it = pango_attr_list_get_iterator(attributes);
  do {
    if (pango_attr_iterator_get(it, PANGO_ATTR_BACKGROUND)) {
      pango_attr_iterator_range(it, &start, &end);
      break;
    }
  } while (pango_attr_iterator_next(it));
  pango_attr_iterator_destroy(it);
}

void OnPreeditChanged(GtkIMContext* context, gpointer window) {
  gchar* text = nullptr;
  PangoAttrList* attributes = nullptr;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(context, &text, &attributes, &cursor);
  int start = 0, end = 0;
  SegmentOf(attributes, start, end);
  RunAsEventHandler([&] {
    const std::string composed = text ? text : "";
    // Pango counts bytes; the window counts characters.
    const auto characters = [&](int bytes) {
      return static_cast<int>(
          g_utf8_strlen(composed.c_str(), std::clamp<int>(bytes, 0, static_cast<int>(composed.size()))));
    };
    WindowOf(window)->ShowComposition(composed, cursor, characters(start), characters(end));
  });
  g_free(text);
  if (attributes) pango_attr_list_unref(attributes);
}

void OnPreeditEnded(GtkIMContext*, gpointer window) {
  RunAsEventHandler([&] { WindowOf(window)->ShowComposition(std::string(), 0, 0, 0); });
}

// The context lets go of the window's drawing window with it; realized again, the window gives it
// the new one.
void OnUnrealize(GtkWidget*, gpointer context) {
  RunAsEventHandler([&] { gtk_im_context_set_client_window(static_cast<GtkIMContext*>(context), nullptr); });
}

void ForgetUnrealize(GtkWidget* widget) {
  g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(OnUnrealize), nullptr);
}

// Gives back a context the window listened to: its signals to the window cut, its drawing window
// and its reference let go.
void ReleaseContext(GtkIMContext* context, wxWindow* window) {
  g_signal_handlers_disconnect_matched(context, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, window);
  gtk_im_context_set_client_window(context, nullptr);
  g_object_unref(context);
}

}  // namespace

WrilaEditWindow::WrilaEditWindow(WrilaEdit* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, wxID_ANY, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_owner(owner),
      m_preedit(new PreeditView(this)),
      m_vBar(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL)),
      m_hBar(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL)),
      m_dropTimer(this, TIMER_DROPSCROLL),
      m_selectTimer(this, TIMER_SELECTSCROLL) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_vBarWidth = m_vBar->GetBestSize().x;
  m_hBarHeight = m_hBar->GetBestSize().y;
  m_vBar->Hide();
  m_hBar->Hide();
  SetCaret(new wxCaret(this, 2, 16));
  SetDropTarget(new WrilaDropTarget(this));
  AddInputMethodClient(this, this);
  UseInputContext(gtk_im_multicontext_new());
  // Made inside a shown window, the window was realized before it was this class.
  DropToolkitContext();
}

void WrilaEditWindow::GTKHandleRealized() {
  wxWindow::GTKHandleRealized();
  DropToolkitContext();
  if (m_input) gtk_im_context_set_client_window(m_input, GTKGetDrawingWindow());
}

void WrilaEditWindow::DropToolkitContext() {
  if (!m_imContext) return;
  ReleaseContext(m_imContext, this);
  m_imContext = nullptr;
}

// A commit becomes one edit of the control instead of a character event per character. The window
// shows the composition itself: that is how it knows one is pending, which the keys and a focus
// leaving must respect.
void WrilaEditWindow::UseInputContext(GtkIMContext* context) {
  if (!context || context == m_input) return;
  if (m_input) {
    NoteComposition(m_input, false);
    ReleaseContext(m_input, this);
  }
  m_input = context;
  ForgetUnrealize(m_wxwindow);
  g_signal_connect(m_wxwindow, "unrealize", G_CALLBACK(OnUnrealize), context);
  m_composition.clear();
  if (GdkWindow* window = GTKGetDrawingWindow()) gtk_im_context_set_client_window(context, window);
  gtk_im_context_set_use_preedit(context, TRUE);
  g_signal_connect(context, "commit", G_CALLBACK(OnInputCommit), static_cast<wxWindow*>(this));
  g_signal_connect(context, "preedit-start", G_CALLBACK(OnPreeditChanged), static_cast<wxWindow*>(this));
  g_signal_connect(context, "preedit-changed", G_CALLBACK(OnPreeditChanged), static_cast<wxWindow*>(this));
  g_signal_connect(context, "preedit-end", G_CALLBACK(OnPreeditEnded), static_cast<wxWindow*>(this));
  if (m_inputAttached && HasFocus()) gtk_im_context_focus_in(context);
}

WrilaEditWindow::~WrilaEditWindow() {
  RemoveInputMethodClient(this);
  ForgetUnrealize(m_wxwindow);
  if (m_input) {
    NoteComposition(m_input, false);
    ReleaseContext(m_input, this);
  }
  m_dropTimer.Stop();
  m_selectTimer.Stop();
  if (m_owner) {
    m_owner->WindowProc(WM_DESTROY, 0, 0);
    m_owner->m_window = nullptr;
  }
}

void WrilaEditWindow::StartTimer(unsigned id) {
  wxTimer& timer = id == TIMER_DROPSCROLL ? m_dropTimer : m_selectTimer;
  if (!timer.IsRunning()) timer.Start(kTimerInterval);
}

void WrilaEditWindow::StopTimer(unsigned id) { (id == TIMER_DROPSCROLL ? m_dropTimer : m_selectTimer).Stop(); }

void WrilaEditWindow::OnTimer(wxTimerEvent& event) {
  if (m_owner) m_owner->WindowProc(WM_TIMER, static_cast<WPARAM>(event.GetId()), 0);
}

void WrilaEditWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  if (m_owner) m_owner->Paint(dc, GetUpdateRegion().GetBox());
  // The corner between two shown bars.
  if (m_vBar->IsShown() && m_hBar->IsShown()) {
    const wxSize client = GetClientSize(), area = TextAreaSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(area.x, area.y, client.x - area.x, client.y - area.y);
  }
}

void WrilaEditWindow::OnEraseBackground(wxEraseEvent&) {}

// Keys go through the control's key table first; a key it does not bind arrives as a character.
void WrilaEditWindow::OnKeyDown(wxKeyEvent& event) {
  // An input method echoes what the focus took from it before the next key: a commit after the key
  // is the user's own, though it be the same text.
  m_committedAtFocusOut.clear();
  if (!m_owner) return;
  const UINT key = VirtualKeyOf(event);
  BYTE flags = 0;
  if (event.ShiftDown()) flags |= ACCELF_SHIFT;
  if (event.ControlDown()) flags |= ACCELF_CONTROL;
  if (event.AltDown()) flags |= ACCELF_ALT;
  const UINT command = key ? m_owner->TranslateKey(flags, static_cast<WORD>(key)) : 0;
  if (command) {
    m_owner->WindowProc(WM_COMMAND, command | 0x10000, 0);  // as from an accelerator
    return;
  }
  event.Skip();
}

// A key no input method took (none attached, or a line end or a tab it leaves alone).
void WrilaEditWindow::OnChar(wxKeyEvent& event) {
  if (!m_owner) return;
  const wxChar ch = event.GetUnicodeKey();
  if (ch == WXK_NONE || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  TypeInput(wxString(ch));
}

// A character that code page 932 cannot hold goes in as "?", as pasted text does, once the user has
// been told, with one notice for a whole commit. One character goes in as typed (code page 932
// bytes, a double-byte character as its two), joining the typing before it; a longer text as one
// edit, at once: it must be in before a click that took the focus acts on the item it belongs to.
void WrilaEditWindow::TypeInput(const wxString& text) {
  if (!m_owner || text.empty()) return;
  const CRefString bytes = m_owner->TextToKeep(text);
  if (text.length() == 1) {
    for (int i = 0; i < bytes.GetLength(); ++i) m_owner->WindowProc(WM_CHAR, static_cast<unsigned char>(bytes[i]), 0);
    return;
  }
  const std::string typed(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
  m_owner->WindowProc(WM_WRILA_TYPETEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
}

void WrilaEditWindow::OnFocus(wxFocusEvent& event) {
  if (event.GetEventType() == wxEVT_SET_FOCUS && ClientContext()) {
    gtk_im_context_focus_in(m_input);
    // An input method that started again knows no place for its candidates yet.
    TellInputCursor();
  }
  if (m_owner) m_owner->WindowProc(event.GetEventType() == wxEVT_SET_FOCUS ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
  event.Skip();
}

void WrilaEditWindow::OnSize(wxSizeEvent& event) {
  // The control lays out its client area: the scroll bars showing or hiding change it too.
  const wxSize client = GetClientSize();
  if (m_owner) m_owner->WindowProc(WM_SIZE, 0, MakePoint(wxPoint(client.x, client.y)));
  LayoutBars();
  event.Skip();
}

void WrilaEditWindow::OnScroll(wxScrollEvent& event) {
  if (!m_owner) return;
  const wxEventType type = event.GetEventType();
  UINT code = SB_ENDSCROLL;
  if (type == wxEVT_SCROLL_LINEUP) code = SB_LINEUP;
  else if (type == wxEVT_SCROLL_LINEDOWN) code = SB_LINEDOWN;
  else if (type == wxEVT_SCROLL_PAGEUP) code = SB_PAGEUP;
  else if (type == wxEVT_SCROLL_PAGEDOWN) code = SB_PAGEDOWN;
  else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_CHANGED) code = SB_THUMBTRACK;
  else if (type == wxEVT_SCROLL_THUMBRELEASE) code = SB_THUMBPOSITION;
  else if (type == wxEVT_SCROLL_TOP) code = SB_TOP;
  else if (type == wxEVT_SCROLL_BOTTOM) code = SB_BOTTOM;
  // The bar's position is a full int: rows past 65,535 arrive exactly.
  m_owner->WindowProc(event.GetOrientation() == wxVERTICAL ? WM_VSCROLL : WM_HSCROLL, code, event.GetPosition());
}

int WrilaEditWindow::BarBreadth(int orientation) const { return orientation == wxVERTICAL ? m_vBarWidth : m_hBarHeight; }

wxSize WrilaEditWindow::TextAreaSize() const {
  wxSize size = GetClientSize();
  if (m_vBar->IsShown()) size.x -= BarBreadth(wxVERTICAL);
  if (m_hBar->IsShown()) size.y -= BarBreadth(wxHORIZONTAL);
  return wxSize(std::max(0, size.x), std::max(0, size.y));
}

// Bars are set after every edit: only what changed goes to the toolkit, which lays out on each call.
void WrilaEditWindow::SetBar(int orientation, bool shown, bool enabled, int position, int thumb, int range) {
  wxScrollBar* bar = GetBar(orientation);
  range = std::max(range, 1);
  if (bar->GetRange() != range || bar->GetThumbSize() != thumb || bar->GetPageSize() != thumb) {
    bar->SetScrollbar(position, thumb, range, thumb);
  } else if (bar->GetThumbPosition() != position) {
    bar->SetThumbPosition(position);
  }
  if (bar->IsEnabled() != enabled) bar->Enable(enabled);
  if (bar->IsShown() != shown) {
    bar->Show(shown);
    LayoutBars();
    Refresh(false);
  }
}

void WrilaEditWindow::SetBarPosition(int orientation, int position) {
  wxScrollBar* bar = GetBar(orientation);
  if (bar->GetThumbPosition() != position) bar->SetThumbPosition(position);
}

void WrilaEditWindow::LayoutBars() {
  const wxSize client = GetClientSize();
  const int width = BarBreadth(wxVERTICAL), height = BarBreadth(wxHORIZONTAL);
  const int bottom = m_hBar->IsShown() ? height : 0, right = m_vBar->IsShown() ? width : 0;
  if (m_vBar->IsShown()) m_vBar->SetSize(client.x - width, 0, width, std::max(0, client.y - bottom));
  if (m_hBar->IsShown()) m_hBar->SetSize(0, client.y - height, std::max(0, client.x - right), height);
}

void WrilaEditWindow::OnMouse(wxMouseEvent& event) {
  if (!m_owner) return;
  UINT message = 0;
  if (event.LeftDown()) {
    message = WM_LBUTTONDOWN;
    SetFocus();
  } else if (event.LeftDClick()) {
    message = WM_LBUTTONDBLCLK;
  } else if (event.LeftUp()) {
    message = WM_LBUTTONUP;
  } else if (event.Moving() || event.Dragging()) {
    message = WM_MOUSEMOVE;
  }
  WPARAM flags = 0;
  if (event.ShiftDown()) flags |= MK_SHIFT;
  if (event.ControlDown()) flags |= MK_CONTROL;
  if (event.AltDown()) flags |= MK_ALT_HELD;
  if (message == WM_LBUTTONDOWN && !HasCapture()) CaptureMouse();
  if (message) m_owner->WindowProc(message, flags, MakePoint(event.GetPosition()));
  if (message == WM_MOUSEMOVE && m_owner && !event.Dragging()) {
    SetCursor(wxCursor(m_owner->CursorAt(event.GetPosition().x, event.GetPosition().y)));
  }
  if (message == WM_LBUTTONUP && HasCapture()) ReleaseMouse();
  event.Skip();
}

// The menu key gives no position: (-1, -1), as Windows reports it.
void WrilaEditWindow::OnContextMenu(wxContextMenuEvent& event) {
  if (!m_owner) return;
  const wxPoint at = event.GetPosition();
  const LPARAM point = at == wxDefaultPosition ? static_cast<LPARAM>(0xFFFFFFFF) : MakePoint(at);
  m_owner->WindowProc(WM_CONTEXTMENU, 0, point);
}

void WrilaEditWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_owner) m_owner->WindowProc(WM_LBUTTONUP, 0, MakePoint(ScreenToClient(wxGetMousePosition())));
}

void WrilaEditWindow::SetInputCursor(const wxRect& cell) {
  if (cell == m_inputCursor) return;
  m_inputCursor = cell;
  if (!m_composition.empty()) m_preedit->Place(cell.GetPosition(), wxRect(TextAreaSize()));
  TellInputCursor();
}

void WrilaEditWindow::TellInputCursor() {
  if (!ClientContext() || m_inputCursor.IsEmpty()) return;
  GdkRectangle area{m_inputCursor.x, m_inputCursor.y, m_inputCursor.width, m_inputCursor.height};
  gtk_im_context_set_cursor_location(m_input, &area);
}

// With the context put aside no input method hears the keys: they arrive as plain characters,
// which a read-only control refuses.
void WrilaEditWindow::AttachInputMethod(bool attach) {
  if (attach == m_inputAttached) return;
  if (!attach && m_input) {
    NoteComposition(m_input, false);
    m_composition.clear();
    m_preedit->ShowText(wxString(), 0, 0, 0, wxNullFont, wxPoint(), wxRect());
    gtk_im_context_focus_out(m_input);
    gtk_im_context_reset(m_input);
  }
  m_inputAttached = attach;
  if (attach && m_input && HasFocus()) gtk_im_context_focus_in(m_input);
}

void WrilaEditWindow::CommitInput(const char* text) {
  if (!m_owner || !text || !*text) return;
  // A commit ends what was shown (an input method need not say so); what it still composes it
  // shows again.
  if (!m_composition.empty()) ShowComposition(std::string(), 0, 0, 0);
  if (!m_committedAtFocusOut.empty()) {
    const bool again = m_committedAtFocusOut == text;
    m_committedAtFocusOut.clear();
    if (again) return;
  }
  TypeInput(wxString::FromUTF8(text));
}

void WrilaEditWindow::ShowComposition(const std::string& text, int cursor, int segmentStart, int segmentEnd) {
  const bool starting = !text.empty() && m_composition.empty();
  if (starting) m_committedAtFocusOut.clear();
  m_composition = text;
  NoteComposition(m_input, !text.empty());
  // Where the candidates open: a context that started again has not been told yet. Not from here:
  // this runs inside the input method's own signal, and telling an X input method anything waits
  // for its answer, meanwhile handing over the changes it has queued since; this change, shown
  // after them, would stand for the latest and hold back the ones still queued.
  if (starting) CallAfter([this] { TellInputCursor(); });
  const wxFont font = m_owner ? m_owner->DisplayFont() : GetFont();
  m_preedit->ShowText(wxString::FromUTF8(text), cursor, segmentStart, segmentEnd, font, m_inputCursor.GetPosition(),
                      wxRect(TextAreaSize()));
}

// What the input method composes at this moment goes in as it would commit it, not the last
// change the window heard of; the input method is then told to let it go, and should it commit the
// same text after all, that text does not go in twice. An input method may hold the text it was
// told to let go until it says otherwise: only a composition reported since counts as pending.
void WrilaEditWindow::CommitComposition() {
  if (!ClientContext() || m_composition.empty()) return;
  gchar* composed = nullptr;
  PangoAttrList* attributes = nullptr;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(m_input, &composed, &attributes, &cursor);
  const std::string text = composed ? composed : "";
  g_free(composed);
  if (attributes) pango_attr_list_unref(attributes);
  ShowComposition(std::string(), 0, 0, 0);
  if (text.empty()) return;
  CommitInput(text.c_str());
  m_committedAtFocusOut = text;
  gtk_im_context_reset(m_input);
}

bool WrilaEditWindow::GTKHandleFocusOut() {
  // Called from the toolkit's focus signal: a commit that fails is told, and the focus still goes.
  RunAsEventHandler([this] { CommitComposition(); });
  if (ClientContext()) gtk_im_context_focus_out(m_input);
  return wxWindow::GTKHandleFocusOut();
}

void WrilaEditWindow::DragSelection() {
  if (!m_owner) return;
  if (HasCapture()) ReleaseMouse();
  WrilaEdit* owner = m_owner;
  const CRefString text = owner->SelectedText(false);
  ShiftJisTextData data(text);
  wxDropSource source(data, this);
  owner->m_dragSource = true;
  const wxDragResult result = source.DoDragDrop(owner->m_readOnly ? wxDrag_CopyOnly : wxDrag_AllowMove);
  if (!m_owner) return;
  // A move onto this control already moved the text and cleared the source flag.
  if (result == wxDragMove && owner->m_dragSource && owner->HasSelection()) {
    owner->WindowProc(WM_COMMAND, ID_WRILA_DELETE, 0);
  } else if (result == wxDragNone || result == wxDragCancel || result == wxDragError) {
    owner->CancelSelection(true);
  }
  owner->m_dragSource = false;
  owner->PlaceCaret();
}
