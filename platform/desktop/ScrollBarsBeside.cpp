/*
 * Turns off GTK overlay scrolling on the window's widget when that widget is a scrolled window;
 * any other widget is left as it is.
 */
#include "platform/desktop/ScrollBarsBeside.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void PlaceScrollBarsBesideContent(wxWindow* window) {
  auto* widget = static_cast<GtkWidget*>(window->GetHandle());
  if (widget && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
