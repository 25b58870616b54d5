/*
 * Builds key events as GDK would and passes them through the toolkit's own dispatch, so the
 * focused widget's handlers treat them as typed keys. Deliver makes and sends one event; PressKey
 * focuses the widget first, then sends a press followed by its release.
 */
#include "tests/common/ToolkitKeys.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace kesta_test {

namespace {

void Deliver(GdkWindow* window, GdkEventType type, unsigned keyval, unsigned modifiers) {
  GdkDisplay* display = gdk_window_get_display(window);
  GdkEvent* event = gdk_event_new(type);
  // The event takes its own reference to the window; freeing the event releases it.
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = FALSE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.state = modifiers;
  event->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // The keycode and group come from the first keymap entry for the key value; without one they
  // keep the zero values of a new event.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0) {
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    event->key.group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

}  // namespace

void PressKey(wxWindow* focus, unsigned keyval, unsigned modifiers) {
  // Focus given again would select a text field's whole text.
  GtkWidget* widget = static_cast<GtkWidget*>(focus->GetHandle());
  if (!gtk_widget_is_focus(widget)) focus->SetFocus();
  GdkWindow* window = gtk_widget_get_window(widget);
  // A widget not yet realized has no GDK window, so no key is sent.
  if (!window) return;
  Deliver(window, GDK_KEY_PRESS, keyval, modifiers);
  Deliver(window, GDK_KEY_RELEASE, keyval, modifiers);
}

}  // namespace kesta_test
