#include "platform/desktop/ComboBoxTabStop.h"

#include <gtk/gtk.h>
#include <wx/combobox.h>

namespace {

// The button is inside the combo's own box, among the toolkit's internal children.
void TakeButtonsOutOfTabOrder(GtkWidget* widget, gpointer) {
  if (GTK_IS_TOGGLE_BUTTON(widget)) {
    gtk_widget_set_can_focus(widget, FALSE);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabOrder, nullptr);
  }
}

}  // namespace

void KeepDropDownButtonOutOfTabOrder(wxComboBox* combo) {
  GtkWidget* widget = combo ? static_cast<GtkWidget*>(combo->GetHandle()) : nullptr;
  if (widget && GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), TakeButtonsOutOfTabOrder, nullptr);
}
