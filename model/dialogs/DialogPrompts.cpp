/*
 * Answers the model's prompts with the password dialog, the read-only notice and a yes/no message
 * box. Both dialogs are parented to the window AfxGetDialogOwner returns.
 */
#include "model/dialogs/DialogPrompts.h"

#include "model/dialogs/CPasswordDlg.h"
#include "model/dialogs/CReadOnlyDlg.h"
#include "platform/framework/AfxDialogOwner.h"
#include "platform/desktop/MessageBox.h"

bool CDialogPrompts::AskPassword(const char* fileName, const char* prompt, CString& password) {
  CPasswordDlg dlg(AfxGetDialogOwner());
  dlg.m_strFileName = fileName;
  // A null or empty prompt keeps the dialog's default wording.
  if (prompt && *prompt) dlg.m_strPrompt = prompt;
  // On any result other than IDOK, password is left untouched.
  if (dlg.DoModal() != IDOK) return false;
  password = dlg.m_strPassword;
  return true;
}

void CDialogPrompts::ShowReadOnlyNotice(int reason, const char* path) {
  CReadOnlyDlg dlg(AfxGetDialogOwner());
  dlg.m_nReason = reason;
  dlg.m_strPath = path;
  dlg.DoModal();
}

bool CDialogPrompts::AskYesNo(const char* question) {
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
