#include "platform/desktop/WindowPlacement.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

const char kPlacedKey[] = "kesta-placed";

bool LaidOut(GtkWindow* window) {
  auto* widget = GTK_WIDGET(window);
  return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1 &&
         gtk_widget_get_allocated_height(widget) > 1;
}

GdkRectangle WorkArea(GdkWindow* near) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = near ? gdk_display_get_monitor_at_window(display, near) : gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor) gdk_monitor_get_workarea(monitor, &area);
  return area;
}

// The window's frame centred on the owner's frame (on the work area without one) and kept inside
// the work area. Its frame is taken to be as much larger than its content as the owner's is.
void Centre(GtkWindow* window, GtkWindow* owner) {
  GdkWindow* ownerWindow = owner ? gtk_widget_get_window(GTK_WIDGET(owner)) : nullptr;
  const GdkRectangle area = WorkArea(ownerWindow);
  GdkRectangle over = area;
  int borderX = 0;
  int borderY = 0;
  if (ownerWindow) {
    gdk_window_get_frame_extents(ownerWindow, &over);
    borderX = std::max(0, over.width - gtk_widget_get_allocated_width(GTK_WIDGET(owner)));
    borderY = std::max(0, over.height - gtk_widget_get_allocated_height(GTK_WIDGET(owner)));
  }
  int width = 0;
  int height = 0;
  gtk_window_get_size(window, &width, &height);
  width += borderX;
  height += borderY;
  const int x = std::max(area.x, std::min(over.x + (over.width - width) / 2, area.x + area.width - width));
  const int y = std::max(area.y, std::min(over.y + (over.height - height) / 2, area.y + area.height - height));
  gtk_window_move(window, x, y);
}

// A dialog without an owner (the text viewer) becomes an ordinary window of the desktop, which the
// program's modal dialogs can come above.
void MakeOrdinaryWindow(GtkWindow* window) { gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL); }

// Runs as one of wx's windows is shown, before GTK works out where it goes and before the window
// manager learns its kind: by then a modal dialog made without a parent has the owner it runs over.
// GTK's own dialogs, which wx makes inside their run (message boxes, file choosers), are placed
// where they are made.
gboolean Place(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (G_OBJECT_TYPE(object) != GTK_TYPE_WINDOW || g_object_get_data(object, kPlacedKey)) return TRUE;
  GtkWindow* window = GTK_WINDOW(object);
  if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL ||
      gtk_window_get_type_hint(window) != GDK_WINDOW_TYPE_HINT_DIALOG)
    return TRUE;
  g_object_set_data(object, kPlacedKey, GINT_TO_POINTER(1));
  GtkWindow* owner = gtk_window_get_transient_for(window);
  if (!owner) MakeOrdinaryWindow(window);
  // wx may have placed the window already, on the child window it was made for.
  Centre(window, owner && LaidOut(owner) ? owner : nullptr);
  return TRUE;
}

}  // namespace

void PlaceWindowsOnTheirOwners() {
  static const gulong s_hook =
      g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, Place, nullptr, nullptr);
  (void)s_hook;
}
