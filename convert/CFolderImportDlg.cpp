/*
 * Asks for the options of a folder import: a top folder, a list of extensions separated by
 * semicolons and two checkboxes. DoModal reads the values from the settings each time the dialog
 * is shown. Only OnOK writes them back, so cancelling leaves the stored values as they were. The
 * browse button pulls the fields, lets the user pick a folder and pushes the fields back.
 */
#include "convert/CFolderImportDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "convert/ExportDialogParts.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"
#include "widgets/CFolderDialog.h"

CFolderImportDlg::CFolderImportDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, CP932ToWx("フォルダをインポート")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // AddPathRows builds the labelled folder field and its browse button with the ids IDC_DIR and
  // IDC_BROWSE.
  AddPathRows(top, this, "トップフォルダ(&D):", IDC_DIR, IDC_BROWSE);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("拡張子(&E):")), 0, wxLEFT | wxRIGHT, 8);
  top->Add(new wxTextCtrl(this, IDC_EXT, wxEmptyString), 0, wxALL | wxEXPAND, 8);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("読み込み対象とするファイルの拡張子を;で区切って複数指定可能")), 0,
           wxLEFT | wxRIGHT, 8);
  top->Add(new wxCheckBox(this, IDC_EXT_NAME, CP932ToWx("拡張子もツリー名に入れる(&A)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(new wxCheckBox(this, IDC_OTHER_LINK, CP932ToWx("読み込み対象ファイル以外をリンクファイル化(&L)")), 0,
           wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  Bind(wxEVT_BUTTON, &CFolderImportDlg::OnOK, this, IDOK);
  Bind(wxEVT_BUTTON, &CFolderImportDlg::OnBrowse, this, IDC_BROWSE);
}

int CFolderImportDlg::DoModal() {
  // Values are read afresh on every call, so the dialog opens with what was last confirmed.
  m_strDir = ReadSetting(Settings::FolderImport::Dir);
  m_strExt = ReadSetting(Settings::FolderImport::Ext);
  m_bExtName = ReadSetting(Settings::FolderImport::ExtName);
  m_bOtherLink = ReadSetting(Settings::FolderImport::OtherLink);
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CFolderImportDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_DIR)->ChangeValue(CP932ToWx(m_strDir.str()));
  DlgEdit(this, IDC_EXT)->ChangeValue(CP932ToWx(m_strExt.str()));
  DlgCheck(this, IDC_EXT_NAME)->SetValue(m_bExtName != 0);
  DlgCheck(this, IDC_OTHER_LINK)->SetValue(m_bOtherLink != 0);
  return true;
}

bool CFolderImportDlg::TransferDataFromWindow() {
  m_strDir = WxToCP932(DlgEdit(this, IDC_DIR)->GetValue());
  m_strExt = WxToCP932(DlgEdit(this, IDC_EXT)->GetValue());
  m_bExtName = DlgCheck(this, IDC_EXT_NAME)->GetValue() ? 1 : 0;
  m_bOtherLink = DlgCheck(this, IDC_OTHER_LINK)->GetValue() ? 1 : 0;
  return true;
}

BOOL CFolderImportDlg::ChooseFolder(CString& folder) {
  return CFolderDialog::Choose(folder);
}

// Pulling first keeps the extension text and checkbox states that were typed when the fields are
// pushed back. On a cancelled choice nothing is pushed back.
void CFolderImportDlg::OnBrowse(wxCommandEvent&) {
  TransferDataFromWindow();
  if (ChooseFolder(m_strDir)) TransferDataToWindow();
}

// The settings are written only here, before the dialog ends.
void CFolderImportDlg::OnOK(wxCommandEvent&) {
  TransferDataFromWindow();
  WriteSetting(Settings::FolderImport::Dir, m_strDir);
  WriteSetting(Settings::FolderImport::Ext, m_strExt);
  WriteSetting(Settings::FolderImport::ExtName, m_bExtName);
  WriteSetting(Settings::FolderImport::OtherLink, m_bOtherLink);
  EndModal(IDOK);
}
