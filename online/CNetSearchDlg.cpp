/*
 * Edits the net search settings: a URL template, whose placeholders the label lists, and a flag
 * that converts the text to UTF-8. EditNetSearchSettings fills the members from the settings, and
 * DoModal copies them into the controls and back. Only an OK writes them to the settings again.
 */
#include "online/CNetSearchDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"

CNetSearchDlg::CNetSearchDlg(wxWindow* parent) : wxDialog(parent, IDD, CP932ToWx("ネット検索設定")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("URL(&U):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(new wxTextCtrl(this, IDC_URL, wxEmptyString, wxDefaultPosition, wxSize(360, -1)), 1, wxEXPAND);
  top->Add(row, 0, wxALL | wxEXPAND, 8);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("%s：選択語 %t：タイトル　%f：リンクファイル")), 0, wxLEFT | wxRIGHT, 8);
  top->Add(new wxCheckBox(this, IDC_UTF8, CP932ToWx("文字コードをUTF8に変換(&U)")), 0, wxALL, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
}

// The members are copied back only after OK. A cancel leaves them as they were and returns
// IDCANCEL, whatever the dialog itself returned.
int CNetSearchDlg::DoModal() {
  TransferDataToWindow();
  if (RunModalDialog(*this) != IDOK) return IDCANCEL;
  TransferDataFromWindow();
  return IDOK;
}

bool CNetSearchDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_URL)->ChangeValue(CP932ToWx(m_strUrl.str()));
  DlgCheck(this, IDC_UTF8)->SetValue(m_bUtf8 != 0);
  return true;
}

bool CNetSearchDlg::TransferDataFromWindow() {
  m_strUrl = WxToCP932(DlgEdit(this, IDC_URL)->GetValue());
  // Stored as 0 or 1, whatever the check box gives.
  m_bUtf8 = DlgCheck(this, IDC_UTF8)->GetValue() ? 1 : 0;
  return true;
}

void EditNetSearchSettings() {
  CNetSearchDlg dialog(AfxGetMainFrameWindow());
  dialog.m_strUrl = ReadSetting(Settings::System::NetSearch);
  dialog.m_bUtf8 = ReadSetting(Settings::System::NetSearchUni);
  // Nothing is written on cancel.
  if (dialog.DoModal() != IDOK) return;
  WriteSetting(Settings::System::NetSearch, dialog.m_strUrl);
  WriteSetting(Settings::System::NetSearchUni, dialog.m_bUtf8);
}
