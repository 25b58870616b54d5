/*
 * Lets the user set up per-tree text output: an output folder, an index file name, a naming scheme
 * chosen from a drop list, and two check boxes. DoModal restores only the title, naming and
 * select-tree values from settings; the folder and index file are shown as the members already
 * hold them. OnOK writes all five values back and ends with IDOK. Both browse handlers move the
 * controls into the members first, so other edits survive the refresh that follows a choice. The
 * index file chooser also keeps its own starting place in the InitDir settings.
 */
#include "convert/CTextPageDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "convert/ExportDialogParts.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/ModalDialog.h"

CTextPageDlg::CTextPageDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, CP932ToWx("ツリー別テキスト出力")) {
  // Three columns (label, field, button) with gaps of 6 and 8; column 1 holds the fields and takes
  // any extra width.
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  grid->AddGrowableCol(1);
  AddLabelled(grid, this, "フォルダ(&D):", new wxTextCtrl(this, IDC_DIR, wxEmptyString, wxDefaultPosition, wxSize(300, -1)));
  grid->Add(new wxButton(this, IDC_BROWSE_DIR, CP932ToWx("参照...")));
  AddLabelled(grid, this, "インデックスファイル名(&I):", new wxTextCtrl(this, IDC_INDEX_FILE));
  grid->Add(new wxButton(this, IDC_BROWSE_INDEX, CP932ToWx("参照(&B)...")));
  AddLabelled(grid, this, "ファイル名の付け方(&N):",
              NewDropList(this, IDC_NAMING, {"インデックスファイル名+連番", "ツリー名をファイル名にする"}));
  // The naming row has no button, so the spacer fills its third cell and keeps the grid's rows
  // aligned.
  grid->AddSpacer(0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL | wxEXPAND, 8);
  top->Add(new wxCheckBox(this, IDC_TITLE, CP932ToWx("ツリータイトルを本文一行目にする(&T)")), 0,
           wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(new wxCheckBox(this, IDC_SELECT_TREE, CP932ToWx("選択したツリーのみ(&S)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);

  // OnOK ends the dialog itself, so the default OK handling of wxDialog does not run.
  Bind(wxEVT_BUTTON, &CTextPageDlg::OnOK, this, IDOK);
  Bind(wxEVT_BUTTON, &CTextPageDlg::OnBrowseDir, this, IDC_BROWSE_DIR);
  Bind(wxEVT_BUTTON, &CTextPageDlg::OnBrowseIndex, this, IDC_BROWSE_INDEX);
  BindDialogHelp(this, kHelpTopic);
}

// Only these three come from settings; m_strDir and m_strIndexFile are shown as they stand.
int CTextPageDlg::DoModal() {
  m_bTitle = ReadSetting(Settings::TextPage::Title);
  m_nNaming = ReadSetting(Settings::TextPage::Naming);
  m_bSelectTree = ReadSetting(Settings::TextPage::SelectTree);
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CTextPageDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_DIR)->ChangeValue(CP932ToWx(m_strDir.str()));
  DlgEdit(this, IDC_INDEX_FILE)->ChangeValue(CP932ToWx(m_strIndexFile.str()));
  // m_nNaming is the position in the drop list, so 0 selects the first naming entry added in the
  // constructor.
  SetDropList(this, IDC_NAMING, m_nNaming);
  DlgCheck(this, IDC_TITLE)->SetValue(m_bTitle != 0);
  DlgCheck(this, IDC_SELECT_TREE)->SetValue(m_bSelectTree != 0);
  return true;
}

bool CTextPageDlg::TransferDataFromWindow() {
  m_strDir = WxToCP932(DlgEdit(this, IDC_DIR)->GetValue());
  m_strIndexFile = WxToCP932(DlgEdit(this, IDC_INDEX_FILE)->GetValue());
  m_nNaming = GetDropList(this, IDC_NAMING, m_nNaming);
  m_bTitle = DlgCheck(this, IDC_TITLE)->GetValue() ? 1 : 0;
  m_bSelectTree = DlgCheck(this, IDC_SELECT_TREE)->GetValue() ? 1 : 0;
  return true;
}

BOOL CTextPageDlg::ChooseFolder(CString& folder) { return ChooseOutputFolder(folder); }

BOOL CTextPageDlg::ChooseIndexFile(const char* folder, const char* name, CString& path) {
  return ::ChooseIndexFile(this, folder, name, path);
}

void CTextPageDlg::OnOK(wxCommandEvent&) {
  TransferDataFromWindow();
  // Every value is stored, including the two paths, even though DoModal never reads them back.
  WriteSetting(Settings::TextPage::Dir, m_strDir);
  WriteSetting(Settings::TextPage::IndexFile, m_strIndexFile);
  WriteSetting(Settings::TextPage::Title, m_bTitle);
  WriteSetting(Settings::TextPage::Naming, m_nNaming);
  WriteSetting(Settings::TextPage::SelectTree, m_bSelectTree);
  EndModal(IDOK);
}

void CTextPageDlg::OnBrowseDir(wxCommandEvent&) {
  TransferDataFromWindow();
  if (ChooseFolder(m_strDir)) TransferDataToWindow();
}

void CTextPageDlg::OnBrowseIndex(wxCommandEvent&) {
  TransferDataFromWindow();
  CString path;
  // The chooser starts where the last chosen index file was stored and proposes the current name;
  // cancelling returns before anything, settings included, changes.
  if (!ChooseIndexFile(ReadSetting(Settings::InitDir::HtmlTextPage), m_strIndexFile, path)) return;
  // The full chosen path is stored and becomes the next starting place.
  WriteSetting(Settings::InitDir::HtmlTextPage, path);
  m_strIndexFile = path;
  TransferDataToWindow();
}
