#include "platform/desktop/WindowPlacement.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace {

const char kPlacedKey[] = "kesta-placed";
const char kAboveAllKey[] = "kesta-above-all";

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

// A modal window disables every other window of the program, not only its owner: clicked, another
// one would come above it and its owner, and the program would look hung. So the window manager is
// told that it belongs to all the program's windows (transient for the root window, for its group),
// which it keeps above them all. One over a modal window keeps that owner, above all already. The
// owner GTK knows is kept for placing it; shown again without being modal, it has its owner again.
void KeepModalAboveAll(GtkWindow* window) {
  auto* widget = GTK_WIDGET(window);
  GtkWindow* owner = gtk_window_get_transient_for(window);
  const bool aboveAll = gtk_window_get_modal(window) && !(owner && gtk_window_get_modal(owner));
  if (!aboveAll && !g_object_get_data(G_OBJECT(window), kAboveAllKey)) return;
  if (!GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget))) return;
  gtk_widget_realize(widget);
  GdkWindow* shown = gtk_widget_get_window(widget);
  if (aboveAll) {
    const unsigned long root = gdk_x11_window_get_xid(gdk_screen_get_root_window(gtk_widget_get_screen(widget)));
    gdk_property_change(shown, gdk_atom_intern_static_string("WM_TRANSIENT_FOR"), gdk_atom_intern_static_string("WINDOW"),
                        32, GDK_PROP_MODE_REPLACE, reinterpret_cast<const guchar*>(&root), 1);
  } else {
    gdk_window_set_transient_for(shown, owner ? gtk_widget_get_window(GTK_WIDGET(owner)) : nullptr);
  }
  g_object_set_data(G_OBJECT(window), kAboveAllKey, GINT_TO_POINTER(aboveAll));
}

// Runs as one of wx's windows is shown, before GTK works out where it goes and before the window
// manager learns its kind: by then a modal dialog made without a parent has the owner it runs over.
// GTK's own dialogs, which wx makes inside their run (message boxes, file choosers), are placed
// where they are made.
gboolean Place(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (!GTK_IS_WINDOW(object) || gtk_window_get_window_type(GTK_WINDOW(object)) != GTK_WINDOW_TOPLEVEL) return TRUE;
  GtkWindow* window = GTK_WINDOW(object);
  KeepModalAboveAll(window);
  if (G_OBJECT_TYPE(object) != GTK_TYPE_WINDOW || g_object_get_data(object, kPlacedKey) ||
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
