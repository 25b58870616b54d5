#include "platform/desktop/InputMethodFirst.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/module.h>

#include <gtk/gtk.h>

namespace {

// The one composition a key can be for: a context that composes, or a text field of the toolkit
// whose own context does. Weak: it forgets an object that goes away.
GObject* g_composer = nullptr;

// The last key handed over and refused: wx asks again for the key-down of the same press.
struct Offered {
  guint32 time = 0;
  guint keyval = 0;
  guint16 code = 0;
} g_refused;

void SetComposer(GObject* object, bool composing) {
  if (composing == (g_composer == object)) return;
  if (g_composer) g_object_remove_weak_pointer(g_composer, reinterpret_cast<gpointer*>(&g_composer));
  g_composer = composing ? object : nullptr;
  if (g_composer) g_object_add_weak_pointer(g_composer, reinterpret_cast<gpointer*>(&g_composer));
}

// A text field's "preedit-changed": the field composes while its preedit holds text.
gboolean OnFieldPreedit(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  auto* field = static_cast<GObject*>(g_value_get_object(&values[0]));
  const char* preedit = count > 1 ? g_value_get_string(&values[1]) : nullptr;
  if (field) SetComposer(field, preedit && *preedit);
  return TRUE;
}

void WatchFieldPreedit(GType type) {
  gpointer fieldClass = g_type_class_ref(type);
  g_signal_add_emission_hook(g_signal_lookup("preedit-changed", type), 0, OnFieldPreedit, nullptr, nullptr);
  g_type_class_unref(fieldClass);
}

GdkWindow* WindowOf(GObject* composer) {
  return GTK_IS_WIDGET(composer) ? gtk_widget_get_window(GTK_WIDGET(composer)) : nullptr;
}

// The key the toolkit is dispatching; a key that reached wx some other way (sent by the program
// itself) is made again from what wx keeps of it. The caller frees it.
GdkEvent* KeyPressOf(const wxKeyEvent& event, GObject* composer) {
  if (GdkEvent* current = gtk_get_current_event()) {
    if (current->type == GDK_KEY_PRESS) return current;
    gdk_event_free(current);
  }
  GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
  if (GdkWindow* window = WindowOf(composer)) key->key.window = GDK_WINDOW(g_object_ref(window));
  key->key.keyval = event.GetRawKeyCode();
  key->key.hardware_keycode = static_cast<guint16>(event.GetRawKeyFlags());
  guint state = 0;
  if (event.ShiftDown()) state |= GDK_SHIFT_MASK;
  if (event.RawControlDown()) state |= GDK_CONTROL_MASK;
  if (event.AltDown()) state |= GDK_MOD1_MASK;
  key->key.state = state;
  key->key.time = GDK_CURRENT_TIME;
  return key;
}

bool HandOver(GObject* composer, GdkEventKey* key) {
  if (GTK_IS_ENTRY(composer)) return gtk_entry_im_context_filter_keypress(GTK_ENTRY(composer), key);
  if (GTK_IS_TEXT_VIEW(composer)) return gtk_text_view_im_context_filter_keypress(GTK_TEXT_VIEW(composer), key);
  if (GTK_IS_IM_CONTEXT(composer)) return gtk_im_context_filter_keypress(GTK_IM_CONTEXT(composer), key);
  return false;
}

// Decides whether the key is the input method's: while a composition is pending it is handed to
// the input method first. True when the input method took it.
bool KeyTakenByInputMethod(const wxKeyEvent& event) {
  GObject* composer = g_composer;
  if (!composer) return false;
  GdkEvent* key = KeyPressOf(event, composer);
  const bool again = key->key.time != GDK_CURRENT_TIME && key->key.time == g_refused.time &&
                     key->key.keyval == g_refused.keyval && key->key.hardware_keycode == g_refused.code;
  bool taken = false;
  if (!again) {
    g_object_ref(composer);
    taken = HandOver(composer, &key->key);
    g_object_unref(composer);
    g_refused = taken ? Offered{} : Offered{key->key.time, key->key.keyval, key->key.hardware_keycode};
  }
  gdk_event_free(key);
  return taken;
}

// Every key passes here before any handler of the program: wx sends the char hook first, and a
// key it did not come through (the control's key-down sent by the program) is asked about too.
class KeysToInputMethodFirst : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if ((type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN) || !IsComposing()) return Event_Skip;
    return KeyTakenByInputMethod(static_cast<const wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
  }
};

class InputMethodFirstModule : public wxModule {
 public:
  bool OnInit() override {
    if (!gdk_display_get_default()) return true;  // no toolkit, no keys
    WatchFieldPreedit(GTK_TYPE_ENTRY);
    WatchFieldPreedit(GTK_TYPE_TEXT_VIEW);
    wxEvtHandler::AddFilter(&m_filter);
    m_installed = true;
    return true;
  }
  void OnExit() override {
    if (m_installed) wxEvtHandler::RemoveFilter(&m_filter);
    m_installed = false;
  }

 private:
  KeysToInputMethodFirst m_filter;
  bool m_installed = false;
  wxDECLARE_DYNAMIC_CLASS(InputMethodFirstModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(InputMethodFirstModule, wxModule);

}  // namespace

void NoteComposition(GtkIMContext* context, bool composing) {
  if (context) SetComposer(G_OBJECT(context), composing);
}

bool IsComposing() { return g_composer != nullptr; }
