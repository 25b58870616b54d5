#include "platform/desktop/InputMethodFirst.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/module.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/desktop/MainLoopExceptions.h"

namespace {

// The one composition a key can be for: a context that composes, or a text field of the toolkit
// whose own context does. Weak: it forgets an object that goes away.
GObject* g_composer = nullptr;

std::vector<std::pair<wxWindow*, InputMethodClient*>> g_clients;

// The last key handed over and refused: wx asks again for the key-down of the same press. And the
// last key handed over at all: a key wx could not make an event of reaches a client past it.
struct Offered {
  guint32 time = 0;
  guint keyval = 0;
  guint16 code = 0;
  bool operator==(const Offered&) const = default;
};
Offered g_refused;
Offered g_offered;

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

InputMethodClient* ClientOf(const wxWindow* window) {
  const auto found = std::find_if(g_clients.begin(), g_clients.end(), [&](const auto& c) { return c.first == window; });
  return found == g_clients.end() ? nullptr : found->second;
}

// The client whose context composes, with its window.
std::pair<wxWindow*, InputMethodClient*> ComposingClient() {
  if (!g_composer) return {};
  for (const auto& client : g_clients) {
    if (G_OBJECT(client.second->ClientContext()) == g_composer) return client;
  }
  return {};
}

GtkWidget* WidgetOf(GObject* composer) {
  if (GTK_IS_WIDGET(composer)) return GTK_WIDGET(composer);
  wxWindow* window = ComposingClient().first;
  return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

// A menu or a pop-up holds the keyboard: its keys are its own, whatever composes behind it.
bool KeyboardHeldElsewhere(GtkWidget* widget) {
  GtkWidget* grab = gtk_grab_get_current();
  return grab && widget && widget != grab && !gtk_widget_is_ancestor(widget, grab);
}

// The key the toolkit is dispatching, or null when the key reached wx some other way.
GdkEvent* CurrentKeyPress() {
  GdkEvent* current = gtk_get_current_event();
  if (current && current->type == GDK_KEY_PRESS) return current;
  if (current) gdk_event_free(current);
  return nullptr;
}

// A key sent by the program itself, made again from what wx keeps of it. The caller frees it.
GdkEvent* KeyPressOf(const wxKeyEvent& event, GtkWidget* widget) {
  GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
  if (GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr) {
    key->key.window = GDK_WINDOW(g_object_ref(window));
  }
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

// Offers the key to the input method once: wx asks again for the key-down of a refused press. True
// when the input method took it.
bool Offer(GObject* composer, GdkEventKey* key) {
  const bool again = key->time != GDK_CURRENT_TIME && key->time == g_refused.time && key->keyval == g_refused.keyval &&
                     key->hardware_keycode == g_refused.code;
  if (again) return false;
  g_offered = Offered{key->time, key->keyval, key->hardware_keycode};
  g_object_ref(composer);
  const bool taken = HandOver(composer, key);
  g_object_unref(composer);
  g_refused = taken ? Offered{} : g_offered;
  return taken;
}

// What reaches a client's widget past wx: a key wx makes no event of (an X input method's commit
// comes as one) and every key let go, which a context may want as a GTK text view gives it.
gboolean OnClientKey(GtkWidget* widget, GdkEventKey* key, gpointer window) {
  const auto* client = ClientOf(static_cast<wxWindow*>(window));
  GtkIMContext* context = client ? client->ClientContext() : nullptr;
  if (!context || KeyboardHeldElsewhere(widget)) return FALSE;
  if (key->type == GDK_KEY_PRESS && g_offered == Offered{key->time, key->keyval, key->hardware_keycode}) return FALSE;
  bool taken = false;
  RunAsEventHandler([&] {
    if (key->type == GDK_KEY_PRESS) {
      taken = Offer(G_OBJECT(context), key);
    } else {
      g_object_ref(context);
      taken = gtk_im_context_filter_keypress(context, key);
      g_object_unref(context);
    }
  });
  return taken;
}

// A client with the keyboard: each key the toolkit delivers is its context's first.
bool KeyTakenByClient(const InputMethodClient& client, const wxWindow& window) {
  GtkIMContext* context = client.ClientContext();
  GtkWidget* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (!context || KeyboardHeldElsewhere(widget)) return false;
  GdkEvent* key = CurrentKeyPress();
  if (!key) return false;
  const bool taken = Offer(G_OBJECT(context), &key->key);
  gdk_event_free(key);
  return taken;
}

// While a composition is pending the key is handed to the input method first. True when the input
// method took it.
bool KeyTakenByInputMethod(const wxKeyEvent& event) {
  GObject* composer = g_composer;
  if (!composer) return false;
  GtkWidget* widget = WidgetOf(composer);
  if (KeyboardHeldElsewhere(widget)) return false;
  GdkEvent* key = CurrentKeyPress();
  if (!key) key = KeyPressOf(event, widget);
  const bool taken = Offer(composer, &key->key);
  gdk_event_free(key);
  return taken;
}

// Every key passes here before any handler of the program: wx sends the char hook first, and a
// key it did not come through (the control's key-down sent by the program) is asked about too.
class KeysToInputMethodFirst : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN) return Event_Skip;
    // The window the key came to; wx made the event there.
    const auto* target = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (const InputMethodClient* client = target ? ClientOf(target) : nullptr) {
      if (KeyTakenByClient(*client, *target)) return Event_Processed;
    }
    if (!IsComposing()) return Event_Skip;
    return KeyTakenByInputMethod(static_cast<const wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
  }
};

// wx asks a text field's input method about a key, and the field, left the key, asks again. An
// input method that answers over a connection (XIM) takes the second asking of a key it has
// handed back for a new key, hands it back again, and the key goes round without end: Enter never
// reaches the field. A key an input method has refused is not offered to it again.
struct Refusal {
  const GtkIMContext* context = nullptr;
  guint32 time = 0;
  guint keyval = 0;
  guint16 code = 0;
  guint state = 0;
  bool operator==(const Refusal&) const = default;
};
Refusal g_lastRefusal;
gboolean (*g_contextFilter)(GtkIMContext*, GdkEventKey*) = nullptr;

gboolean FilterKeyOnce(GtkIMContext* context, GdkEventKey* key) {
  // A key the program makes has no time of its own and cannot be told from the next.
  const bool known = key->type == GDK_KEY_PRESS && key->time != GDK_CURRENT_TIME;
  const Refusal asked{context, key->time, key->keyval, key->hardware_keycode, key->state};
  if (known && asked == g_lastRefusal) return FALSE;
  const gboolean taken = g_contextFilter(context, key);
  g_lastRefusal = known && !taken ? asked : Refusal{};
  return taken;
}

void FilterKeysOnce() {
  // Every field's and the control's context is one of these; the class stays while the program runs.
  auto* contextClass = GTK_IM_CONTEXT_CLASS(g_type_class_ref(GTK_TYPE_IM_MULTICONTEXT));
  g_contextFilter = contextClass->filter_keypress;
  contextClass->filter_keypress = FilterKeyOnce;
}

// A menu that opens takes the keyboard: the word a client composes goes in first, as the focus
// leaving would take it, before the menu's keys could change or cancel it.
gboolean OnWidgetMapped(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  if (GTK_IS_MENU(g_value_get_object(&values[0]))) {
    RunAsEventHandler([] {
      if (InputMethodClient* client = ComposingClient().second) client->CommitComposition();
    });
  }
  return TRUE;
}

class InputMethodFirstModule : public wxModule {
 public:
  bool OnInit() override {
    if (!gdk_display_get_default()) return true;  // no toolkit, no keys
    WatchFieldPreedit(GTK_TYPE_ENTRY);
    WatchFieldPreedit(GTK_TYPE_TEXT_VIEW);
    FilterKeysOnce();
    gpointer menuClass = g_type_class_ref(GTK_TYPE_MENU);
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, OnWidgetMapped, nullptr, nullptr);
    g_type_class_unref(menuClass);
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

void AddInputMethodClient(wxWindow* window, InputMethodClient* client) {
  if (!window || !client || ClientOf(window)) return;
  g_clients.emplace_back(window, client);
  if (auto* widget = static_cast<GtkWidget*>(window->GetHandle())) {
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnClientKey), window);
    g_signal_connect(widget, "key-release-event", G_CALLBACK(OnClientKey), window);
  }
}

void RemoveInputMethodClient(wxWindow* window) {
  if (!ClientOf(window)) return;
  std::erase_if(g_clients, [&](const auto& c) { return c.first == window; });
  if (auto* widget = static_cast<GtkWidget*>(window->GetHandle())) {
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnClientKey), window);
  }
}

void NoteComposition(GtkIMContext* context, bool composing) {
  if (context) SetComposer(G_OBJECT(context), composing);
}

bool IsComposing() { return g_composer != nullptr; }

void CommitCompositionIn(wxWindow* window) {
  const auto [composing, client] = ComposingClient();
  if (client && window && (composing == window || window->IsDescendant(composing))) client->CommitComposition();
}
