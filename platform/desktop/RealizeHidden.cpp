/*
 * Realizes a hidden top-level window's GTK widget before it is shown.
 */
#include "platform/desktop/RealizeHidden.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void RealizeHidden(wxTopLevelWindow& window) {
  if (!window.IsShown()) gtk_widget_realize(window.GetHandle());
}
