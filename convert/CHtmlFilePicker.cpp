/*
 * Shows a file dialog set up from a CHtmlFilePicker's extension, initial name, filter and title,
 * and fills path only when the user confirms with OK.
 */
#include "convert/CHtmlFilePicker.h"

#include "platform/desktop/MessageBox.h"
#include "widgets/CFileDialogEx.h"

BOOL ChooseHtmlFile(wxWindow* parent, const CHtmlFilePicker& picker, CString& path) {
  CFileDialogEx dialog(TRUE, picker.defExt, picker.fileName, OFN_HIDEREADONLY, picker.filter, parent);
  dialog.m_ofn.lpstrTitle = picker.title;
  // On cancel, FALSE is returned and path is left unchanged.
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  return TRUE;
}
