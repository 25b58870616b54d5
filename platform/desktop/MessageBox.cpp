#include "platform/desktop/MessageBox.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>

#include "platform/base/CodePage.h"
#include "platform/desktop/DialogOwner.h"

namespace {

ScopedMessageBoxHook*& CurrentHook() {
  static ScopedMessageBoxHook* hook = nullptr;
  return hook;
}

UINT Buttons(UINT flags) { return flags & MB_TYPEMASK; }

// The GUI application, when one runs (headless runs have a console application or none).
wxApp* GuiApp() {
  auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  return app != nullptr && app->IsGUI() ? app : nullptr;
}

// On the system the boxes come from, a button's letter answers the box without Alt as well
// ("はい(&Y)": Y), as a box has no field that could take the letter as text; the answer comes at
// once, as with a click.
gboolean AnswerByLetter(GtkWidget* widget, GdkEventKey* event, gpointer) {
  if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK)) return FALSE;
  const guint key = gdk_keyval_to_lower(event->keyval);
  for (int response : {GTK_RESPONSE_YES, GTK_RESPONSE_NO, GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL}) {
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), response);
    GtkWidget* label = button && GTK_IS_BIN(button) ? gtk_bin_get_child(GTK_BIN(button)) : nullptr;
    if (label && GTK_IS_LABEL(label) && gtk_label_get_mnemonic_keyval(GTK_LABEL(label)) == key) {
      gtk_dialog_response(GTK_DIALOG(widget), response);
      return TRUE;
    }
  }
  return FALSE;
}

// A box that has no window to stand over (none is open yet, or none is shown), or stands over one
// that GTK has not yet laid out (the main frame as the program starts), comes up in the middle of
// the screen: GTK would leave it at the screen's top-left corner, the place of a window it knows no
// size of. The box is made inside the dialog's own run, so it is reached as it is realized, before
// GTK places it.
gboolean SetUpBox(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (!GTK_IS_MESSAGE_DIALOG(object)) return TRUE;
  auto* parent = GTK_WIDGET(gtk_window_get_transient_for(GTK_WINDOW(object)));
  const bool laidOut = parent && gtk_widget_get_mapped(parent) && gtk_widget_get_allocated_width(parent) > 1 &&
                       gtk_widget_get_allocated_height(parent) > 1;
  gtk_window_set_position(GTK_WINDOW(object), laidOut ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  g_signal_connect(object, "key-press-event", G_CALLBACK(AnswerByLetter), nullptr);
  return TRUE;
}

class ScopedBoxSetUp {
 public:
  ScopedBoxSetUp()
      : m_signal(g_signal_lookup("realize", GTK_TYPE_WIDGET)),
        m_hook(g_signal_add_emission_hook(m_signal, 0, SetUpBox, nullptr, nullptr)) {}
  ~ScopedBoxSetUp() { g_signal_remove_emission_hook(m_signal, m_hook); }
  ScopedBoxSetUp(const ScopedBoxSetUp&) = delete;
  ScopedBoxSetUp& operator=(const ScopedBoxSetUp&) = delete;

 private:
  guint m_signal;
  gulong m_hook;
};

}  // namespace

int ShowMessageBoxOnScreen(const MessageBoxCall& call) {
  const UINT flags = call.flags;
  wxMessageDialog dialog(call.parent, wxString::FromUTF8(call.textUTF8), CP932ToWx(call.caption.str()),
                         MessageBoxWxStyle(flags));
  // The labels of the Japanese system's boxes, whatever the desktop's language.
  const wxString ok = CP932ToWx("OK");
  const wxString cancel = CP932ToWx("キャンセル");
  switch (Buttons(flags)) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      dialog.SetYesNoCancelLabels(CP932ToWx("はい(&Y)"), CP932ToWx("いいえ(&N)"), cancel);
      break;
    default:
      dialog.SetOKCancelLabels(ok, cancel);
      break;
  }
  ScopedBoxSetUp setUp;
  return MessageBoxResultFromWx(dialog.ShowModal(), flags);
}

int DefaultMessageBoxResult(UINT flags) {
  const UINT def = flags & MB_DEFMASK;
  switch (Buttons(flags)) {
    case MB_OKCANCEL:
      return def == MB_DEFBUTTON2 ? IDCANCEL : IDOK;
    case MB_YESNO:
      return def == MB_DEFBUTTON2 ? IDNO : IDYES;
    case MB_YESNOCANCEL:
      return def == MB_DEFBUTTON3 ? IDCANCEL : def == MB_DEFBUTTON2 ? IDNO : IDYES;
    default:
      return IDOK;
  }
}

long MessageBoxWxStyle(UINT flags) {
  long style = wxCENTRE;
  const UINT def = flags & MB_DEFMASK;
  switch (Buttons(flags)) {
    case MB_OKCANCEL:
      style |= wxOK | wxCANCEL | (def == MB_DEFBUTTON2 ? wxCANCEL_DEFAULT : wxOK_DEFAULT);
      break;
    case MB_YESNO:
      style |= wxYES_NO | (def == MB_DEFBUTTON2 ? wxNO_DEFAULT : wxYES_DEFAULT);
      break;
    case MB_YESNOCANCEL:
      style |= wxYES_NO | wxCANCEL |
               (def == MB_DEFBUTTON3 ? wxCANCEL_DEFAULT : def == MB_DEFBUTTON2 ? wxNO_DEFAULT : wxYES_DEFAULT);
      break;
    default:
      style |= wxOK;
      break;
  }
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: style |= wxICON_WARNING; break;
    case MB_ICONASTERISK: style |= wxICON_INFORMATION; break;
    default: style |= wxICON_NONE; break;  // wx would pick an icon of its own
  }
  return style;
}

int MessageBoxResultFromWx(int wxResult, UINT flags) {
  switch (wxResult) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_OK: return IDOK;
    default:
      // Closing the window: a box without Cancel cannot be escaped on Windows; take its refusal.
      switch (Buttons(flags)) {
        case MB_OK: return IDOK;
        case MB_YESNO: return IDNO;
        default: return IDCANCEL;
      }
  }
}

namespace {

// A box without a parent goes to the newest waiting dialog (DialogOwner.h), else to the
// application's top window: a box that a dialog's or a progress window's work brings up opens
// above that window.
int Show(MessageBoxCall call) {
  if (!call.parent) call.parent = NewestDialogOwner();
  if (wxApp* app = GuiApp(); !call.parent && app) call.parent = app->GetTopWindow();
  if (ScopedMessageBoxHook* hook = CurrentHook()) return hook->Answer(call);
  if (GuiApp() == nullptr) {
    std::fprintf(stderr, "%s: %s\n", CP932ToUTF8(call.caption.str()).c_str(), call.textUTF8.c_str());
    return DefaultMessageBoxResult(call.flags);
  }
  return ShowMessageBoxOnScreen(call);
}

}  // namespace

int MessageBox(wxWindow* parent, const char* text, const char* caption, UINT flags) {
  const CString narrow(text);
  return Show(MessageBoxCall{narrow, CString(caption ? caption : "エラー"), flags, parent, CP932ToUTF8(narrow.str())});
}

int MessageBoxUTF8(wxWindow* parent, std::string_view text, const char* caption, UINT flags) {
  return Show(MessageBoxCall{UTF8ToCP932(text), CString(caption ? caption : "エラー"), flags, parent, std::string(text)});
}

int AfxMessageBox(const char* text, UINT flags, UINT) {
  wxAppConsole* any = wxAppConsole::GetInstance();
  const CString caption = any ? WxToCP932(any->GetAppDisplayName()) : CString();
  return MessageBox(nullptr, text, caption, flags);
}

ScopedMessageBoxHook::ScopedMessageBoxHook() : ScopedMessageBoxHook(AnswerFunction()) {}

ScopedMessageBoxHook::ScopedMessageBoxHook(int result)
    : ScopedMessageBoxHook([result](const MessageBoxCall&) { return result; }) {}

ScopedMessageBoxHook::ScopedMessageBoxHook(AnswerFunction answer) : m_answer(std::move(answer)), m_previous(CurrentHook()) {
  CurrentHook() = this;
}

ScopedMessageBoxHook::~ScopedMessageBoxHook() { CurrentHook() = m_previous; }

int ScopedMessageBoxHook::Answer(const MessageBoxCall& call) {
  m_calls.push_back(call);
  return m_answer ? m_answer(call) : DefaultMessageBoxResult(call.flags);
}
