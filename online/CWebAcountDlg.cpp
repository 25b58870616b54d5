/*
 * A dialog that asks for a web account's ID (a mail address) and password, plus two entry points
 * that use it. DoModal fills the edit fields from m_strMail and m_strInitPassword. OnOK reads them
 * back. Only when the password differs from the initial one does it write the ID and the scrambled
 * password to the settings and restrict the settings file to its owner. CheckWebAccount shows the
 * dialog until the account has both an ID and a password. EditWebAccount shows a placeholder in
 * place of a stored password, so that leaving the field untouched keeps the stored password.
 */
#include "online/CWebAcountDlg.h"

#include <sys/stat.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CKestavonApp.h"
#include "app/WebAccount.h"
#include "app/WebPages.h"
#include "foundation/PasswordScramble.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"
#include "widgets/CStaticLink.h"

namespace {

// The settings file holds the scrambled password: only its owner may read it.
void KeepSettingsPrivate() {
  CWinApp* app = AfxGetApp();
  // The profile name is code page 932, so it is converted to UTF-8 before the system call; nothing
  // is changed when there is no app or no profile file name.
  if (app && !app->m_pszProfileName.IsEmpty()) chmod(CP932ToUTF8(app->m_pszProfileName.str()).c_str(), 0600);
}

}  // namespace

CWebAcountDlg::CWebAcountDlg(wxWindow* parent) : wxDialog(parent, IDD, CP932ToWx("Pelko Webアカウントの設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("取得したPelko Webアカウントを設定してください。")), 0, wxALL, 8);
  auto* link = new CStaticLink(kWebServiceUrl);
  link->Create(this, IDC_LINK, CP932ToWx("Pelko Webアカウントを取得していない人はこのページから取得してください"));
  top->Add(link, 0, wxLEFT | wxRIGHT, 8);
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("ID(メールアドレス)：")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(this, IDC_MAIL, wxEmptyString, wxDefaultPosition, wxSize(240, -1)), 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("パスワード：")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(this, IDC_PASSWORD, wxEmptyString, wxDefaultPosition, wxSize(240, -1), wxTE_PASSWORD), 1,
            wxEXPAND);
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  // The OK button runs OnOK, which saves the settings and then ends the dialog itself, so the
  // dialog returns IDOK only after saving.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
}

int CWebAcountDlg::DoModal() {
  // Starting from the initial value each time means a reopened dialog shows the initial or
  // placeholder text, not what was typed last time.
  m_strPassword = m_strInitPassword;
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CWebAcountDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_MAIL)->ChangeValue(CP932ToWx(m_strMail.str()));
  DlgEdit(this, IDC_PASSWORD)->ChangeValue(CP932ToWx(m_strPassword.str()));
  return true;
}

bool CWebAcountDlg::TransferDataFromWindow() {
  m_strMail = WxToCP932(DlgEdit(this, IDC_MAIL)->GetValue());
  m_strPassword = WxToCP932(DlgEdit(this, IDC_PASSWORD)->GetValue());
  return true;
}

void CWebAcountDlg::OnOK() {
  TransferDataFromWindow();
  // An untouched field equals m_strInitPassword, so nothing is written; updating m_strInitPassword
  // makes a second OK with the same text a no-op too.
  if (m_strPassword != m_strInitPassword) {
    m_strInitPassword = m_strPassword;
    WriteSetting(Settings::System::WebID, m_strMail);
    WriteSetting(Settings::System::WP,
                 m_strPassword.IsEmpty() ? "" : ScramblePassword(m_strPassword, kWebPasswordKey, 8).GetString());
    KeepSettingsPrivate();
  }
  EndModal(IDOK);
}

BOOL CheckWebAccount(const char* message) {
  CKestavonApp* app = GetKestavonApp();
  if (!app) return FALSE;
  WebAccount& account = app->GetWebAccount();
  // The dialog is shown again while either field is still empty, so the loop ends only with a
  // complete account or a cancel (FALSE).
  while (account.GetId().IsEmpty() || account.GetPassword().IsEmpty()) {
    AfxMessageBox(message);
    CWebAcountDlg dialog(AfxGetMainFrameWindow());
    if (dialog.DoModal() != IDOK) return FALSE;
    account.SetId(dialog.m_strMail);
    account.SetPassword(dialog.m_strPassword);
  }
  return TRUE;
}

void EditWebAccount() {
  CKestavonApp* app = GetKestavonApp();
  if (!app) return;
  WebAccount& account = app->GetWebAccount();
  CWebAcountDlg dialog(AfxGetMainFrameWindow());
  dialog.m_strMail = account.GetId();
  // Only the placeholder, never the stored password, goes into the dialog; with no stored password
  // the field starts empty.
  if (!account.GetPassword().IsEmpty()) dialog.m_strInitPassword = CWebAcountDlg::kPlaceholder;
  const CString shown = dialog.m_strInitPassword;
  if (dialog.DoModal() != IDOK) return;
  account.SetId(dialog.m_strMail);
  // Comparing with what was shown keeps an untouched placeholder from becoming the password, while
  // an emptied field clears it.
  if (dialog.m_strPassword != shown) account.SetPassword(dialog.m_strPassword);
}
