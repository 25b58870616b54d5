// Enter in a dialog is the toolkit's in every dialog of the program and in the desktop's own (the
// file chooser): a single-line field or a check box activates the dialog's default button, a
// multi-line field, a list or an open pop-up keeps the key, and a composing input method has taken
// it before (InputMethodFirst). What the toolkit adds is a wait: a button activated from the
// keyboard shows itself pressed and clicks only when the key is let go, or a quarter of a second
// later when the key goes elsewhere. Activated by Enter, the button here clicks at once, as the key
// let go would make it.
#include <wx/module.h>

#include <gtk/gtk.h>

namespace {

bool IsEnterPress(const GdkEvent* event) {
  if (!event || event->type != GDK_KEY_PRESS) return false;
  const guint key = event->key.keyval;
  return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter;
}

// Runs after the button's own activation, which left it pressed and waiting.
gboolean OnButtonActivated(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GtkWidget* button = GTK_WIDGET(g_value_get_object(&values[0]));
  GdkEvent* current = gtk_get_current_event();
  const bool enter = IsEnterPress(current);
  if (enter && gtk_widget_get_realized(button) && (gtk_widget_get_state_flags(button) & GTK_STATE_FLAG_ACTIVE)) {
    GdkEvent* release = gdk_event_copy(current);
    release->type = GDK_KEY_RELEASE;
    if (release->key.window) g_object_unref(release->key.window);
    release->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(button)));
    gtk_widget_event(button, release);
    gdk_event_free(release);
  }
  if (current) gdk_event_free(current);
  return TRUE;
}

class DefaultButtonAtOnceModule : public wxModule {
 public:
  bool OnInit() override {
    if (!gdk_display_get_default()) return true;
    gpointer buttonClass = g_type_class_ref(GTK_TYPE_BUTTON);
    g_signal_add_emission_hook(g_signal_lookup("activate", GTK_TYPE_BUTTON), 0, OnButtonActivated, nullptr, nullptr);
    g_type_class_unref(buttonClass);
    return true;
  }
  void OnExit() override {}

 private:
  wxDECLARE_DYNAMIC_CLASS(DefaultButtonAtOnceModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(DefaultButtonAtOnceModule, wxModule);

}  // namespace
