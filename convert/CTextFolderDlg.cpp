/*
 * Lets the user set up writing the outline as text files under a top folder: the folder, an
 * extension and five check boxes. DoModal loads every value from the TextPage settings into
 * members and then shows them in the controls. OnOK reads the controls back, requires a non-empty
 * folder, stores every value and ends with IDOK. Only OnOK writes settings, so closing any other
 * way leaves them as they were. OnBrowse copies controls to members before it refreshes the
 * controls, so edits made in other fields survive the refresh.
 */
#include "convert/CTextFolderDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "convert/ExportDialogParts.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/desktop/DlgItem.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"
#include "widgets/CFolderDialog.h"

// The control IDs given here are the ones the transfer methods look up with DlgEdit and DlgCheck,
// so a changed ID must change in both places.
CTextFolderDlg::CTextFolderDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, CP932ToWx("フォルダでテキスト出力")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  AddPathRows(top, this, "トップフォルダ(&D):", IDC_DIR, IDC_BROWSE);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("このフォルダ配下に、親ツリーがフォルダになって出力されます。")), 0,
           wxLEFT | wxRIGHT, 8);
  auto* extRow = new wxBoxSizer(wxHORIZONTAL);
  extRow->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("拡張子(&E):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  extRow->Add(new wxTextCtrl(this, IDC_EXT, wxEmptyString, wxDefaultPosition, wxSize(80, -1)));
  top->Add(extRow, 0, wxALL, 8);
  // The check boxes appear top to bottom in this table's order, and each label goes through
  // CP932ToWx like the other texts.
  const std::pair<int, const char*> checks[] = {
      {IDC_TITLE, "ツリータイトルを本文一行目にする(&T)"}, {IDC_SELECT_TREE, "選択したツリーのみ(&S)"},
      {IDC_TOP_OUT, "トップツリーもフォルダ化する(&F)"},     {IDC_OVERWRITE, "既存ファイルを上書き(&W)"},
      {IDC_PARENT_TEXT, "親ツリーのテキストもファイル化する(&P)"}};
  for (const auto& [id, label] : checks) top->Add(new wxCheckBox(this, id, CP932ToWx(label)), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  // OnOK, bound below, ends the dialog itself and does not skip the event, so wxDialog's own OK
  // handling never runs.
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  Bind(wxEVT_BUTTON, &CTextFolderDlg::OnOK, this, IDOK);
  Bind(wxEVT_BUTTON, &CTextFolderDlg::OnBrowse, this, IDC_BROWSE);
}

// Each call rereads the settings, so the dialog opens with the last confirmed values and not
// whatever the members held from an earlier run.
int CTextFolderDlg::DoModal() {
  m_strDir = ReadSetting(Settings::TextPage::Dir);
  m_strExt = ReadSetting(Settings::TextPage::Ext);
  m_bTitle = ReadSetting(Settings::TextPage::Title);
  m_bTopOut = ReadSetting(Settings::TextPage::TopOut);
  m_bSelectTree = ReadSetting(Settings::TextPage::SelectTree);
  m_bParentText = ReadSetting(Settings::TextPage::ParentText);
  m_bOverwrite = ReadSetting(Settings::TextPage::Overwrite);
  // Must follow the reads above, because the controls are filled only from the members.
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CTextFolderDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_DIR)->ChangeValue(CP932ToWx(m_strDir.str()));
  DlgEdit(this, IDC_EXT)->ChangeValue(CP932ToWx(m_strExt.str()));
  // The flags are kept as ints, so any non-zero setting shows as checked; TransferDataFromWindow
  // stores them back as exactly 1 or 0.
  DlgCheck(this, IDC_TITLE)->SetValue(m_bTitle != 0);
  DlgCheck(this, IDC_TOP_OUT)->SetValue(m_bTopOut != 0);
  DlgCheck(this, IDC_SELECT_TREE)->SetValue(m_bSelectTree != 0);
  DlgCheck(this, IDC_PARENT_TEXT)->SetValue(m_bParentText != 0);
  DlgCheck(this, IDC_OVERWRITE)->SetValue(m_bOverwrite != 0);
  return true;
}

bool CTextFolderDlg::TransferDataFromWindow() {
  // Converted to CP932 so the members hold text in the same encoding that the settings get and
  // that the window was filled from.
  m_strDir = WxToCP932(DlgEdit(this, IDC_DIR)->GetValue());
  m_strExt = WxToCP932(DlgEdit(this, IDC_EXT)->GetValue());
  m_bTitle = DlgCheck(this, IDC_TITLE)->GetValue() ? 1 : 0;
  m_bTopOut = DlgCheck(this, IDC_TOP_OUT)->GetValue() ? 1 : 0;
  m_bSelectTree = DlgCheck(this, IDC_SELECT_TREE)->GetValue() ? 1 : 0;
  m_bParentText = DlgCheck(this, IDC_PARENT_TEXT)->GetValue() ? 1 : 0;
  m_bOverwrite = DlgCheck(this, IDC_OVERWRITE)->GetValue() ? 1 : 0;
  return true;
}

BOOL CTextFolderDlg::ChooseFolder(CString& folder) {
  return CFolderDialog::Choose(folder);
}

void CTextFolderDlg::OnBrowse(wxCommandEvent&) {
  // Saves what the user typed first; otherwise TransferDataToWindow after the choice would reset
  // every other control to the stale members.
  TransferDataFromWindow();
  if (ChooseFolder(m_strDir)) TransferDataToWindow();
}

void CTextFolderDlg::OnOK(wxCommandEvent&) {
  TransferDataFromWindow();
  // Without a top folder the files would land in whatever folder the program runs in: ask for
  // one, and stay open when none is chosen.
  if (m_strDir.IsEmpty()) {
    if (!ChooseFolder(m_strDir) || m_strDir.IsEmpty()) return;
    TransferDataToWindow();
  }
  // Reached only with a folder, so a dialog kept open for lack of one stores nothing.
  WriteSetting(Settings::TextPage::Dir, m_strDir);
  WriteSetting(Settings::TextPage::Ext, m_strExt);
  WriteSetting(Settings::TextPage::Title, m_bTitle);
  WriteSetting(Settings::TextPage::TopOut, m_bTopOut);
  WriteSetting(Settings::TextPage::SelectTree, m_bSelectTree);
  WriteSetting(Settings::TextPage::ParentText, m_bParentText);
  WriteSetting(Settings::TextPage::Overwrite, m_bOverwrite);
  EndModal(IDOK);
}
