/*
 * Fits the dialog to its sizer, shows it modally, and maps every non-OK ending to IDCANCEL.
 */
#include "platform/desktop/ModalDialog.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

#include "platform/desktop/MessageBox.h"

int RunModalDialog(wxDialog& dialog) {
  dialog.GetSizer()->SetSizeHints(&dialog);
  return dialog.ShowModal() == IDOK ? IDOK : IDCANCEL;
}
