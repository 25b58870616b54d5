/*
 * Collects the options for searching files: the search words, case and width matching, which parts
 * to search, the folder, the file type, subfolders, regular expressions and how several words
 * combine. The options live in m_options, with a search-word history and a folder history beside
 * them. DoModal loads the histories and the settings, fills the controls and runs the dialog. OnOK
 * reads the controls, checks them with CheckGrepOptions, then saves the settings and both
 * histories before closing. Most controls have no member and are reached by ID through DlgCheck
 * and DlgChoice.
 */
#include "views/CGrepDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <filesystem>
#include <system_error>

#include "foundation/IRegExp.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"
#include "widgets/CFolderDialog.h"

namespace {

// Items are appended in order, so the selection index is the value stored in m_nFileType or
// m_nWordMode.
wxChoice* MakeChoice(wxWindow* parent, int id, std::initializer_list<const char*> items) {
  auto* choice = new wxChoice(parent, id);
  for (const char* item : items) choice->Append(CP932ToWx(item));
  return choice;
}

void AddLabelled(wxWindow* parent, wxSizer* sizer, const char* label, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // The control stretches to fill the row beside its label.
  row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 8);
}

BOOL RegExpAvailable() {
  // Each call tries to create the regular-expression automation object. Whether that succeeds
  // decides if the regular-expression option is offered.
  IRegExp probe;
  return probe.CreateDispatch("VBScript.RegExp");
}

}  // namespace

CGrepDlg::CGrepDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, CP932ToWx("ファイル検索")) {
  // The history sections are set here, before DoModal loads them.
  m_wordHistory.SetSection("Search");
  m_folderHistory.SetSection("FolderHistory");
  // Both selections start at -1, meaning none, until the settings are loaded.
  m_options.m_nFileType = -1;
  m_options.m_nWordMode = -1;
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_word = new wxComboBox(this, IDC_WORD, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  AddLabelled(this, top, "検索語(&W)：", m_word);
  top->Add(new wxCheckBox(this, IDC_CASE, CP932ToWx("大文字小文字を区別する(&O)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(new wxCheckBox(this, IDC_WIDTH, CP932ToWx("全角半角を区別する(&Z)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* targets = new wxStaticBoxSizer(wxHORIZONTAL, this, CP932ToWx("検索対象(&O)"));
  targets->Add(new wxCheckBox(targets->GetStaticBox(), IDC_TITLE, CP932ToWx("ツリータイトル(&T)")), 0, wxALL, 4);
  targets->Add(new wxCheckBox(targets->GetStaticBox(), IDC_TEXT, CP932ToWx("テキストエリア(&E)")), 0, wxALL, 4);
  targets->Add(new wxCheckBox(targets->GetStaticBox(), IDC_LINK, CP932ToWx("リンクファイル名(&L)")), 0, wxALL, 4);
  top->Add(targets, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 8);
  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  m_folder = new wxComboBox(this, IDC_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  folderRow->Add(m_folder, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  folderRow->Add(new wxButton(this, IDC_BROWSE, CP932ToWx("参照(&B)...")));
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("フォルダ(&F):")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(folderRow, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 8);
  AddLabelled(this, top, "ファイルタイプ(&W):",
              MakeChoice(this, IDC_FILE_TYPE, {".kvnファイルのみ", ".kvnファイルと.txtファイル"}));
  top->Add(new wxCheckBox(this, IDC_SUB_FOLDER, CP932ToWx("サブフォルダも検索(&S)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(new wxCheckBox(this, IDC_REG_EXP, CP932ToWx("正規表現(&R)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  AddLabelled(this, top, "複数語(&M):",
              MakeChoice(this, IDC_WORD_MODE,
                         {"単独語", "ツリー単位 - ＯＲ", "ツリー単位 - ＡＮＤ", "ファイル単位 - ＯＲ", "ファイル単位 - ＡＮＤ"}));
  wxSizer* buttons = CreateOkCancelButtons(this, IDOK, IDCANCEL);
  // The OK button is found by ID and given its own label.
  if (auto* ok = wxDynamicCast(FindWindow(IDOK), wxButton)) ok->SetLabel(CP932ToWx("検索開始"));
  top->Add(buttons, 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  BindDialogHelp(this, 176);
  // Binding IDOK replaces the default OK handling, so validation happens in OnOK.
  Bind(wxEVT_BUTTON, &CGrepDlg::OnOK, this, IDOK);
  Bind(wxEVT_BUTTON, &CGrepDlg::OnBrowse, this, IDC_BROWSE);
  Bind(wxEVT_CHECKBOX, &CGrepDlg::OnRegExp, this, IDC_REG_EXP);
}

int CGrepDlg::DoModal() {
  m_wordHistory.Load();
  m_folderHistory.Load();
  m_options.LoadSettings();
  // The word mode from the stored options is replaced by the setting that OnOK writes.
  m_options.m_nWordMode = ReadSetting(Settings::System::MSearchGrep);

  const CString word = m_options.m_strWord;
  m_wordHistory.FillComboBox(m_word);
  // A non-empty last word from the options replaces whatever the history fill put in the edit
  // field.
  if (!word.IsEmpty()) m_word->SetValue(CP932ToWx(word.str()));
  // An empty folder history falls back to the home directory.
  if (!m_folderHistory.GetFirst().IsEmpty()) {
    m_folderHistory.FillComboBox(m_folder);
  } else {
    m_folder->SetValue(wxGetHomeDir());
  }
  if (!RegExpAvailable()) {
    // When regular expressions aren't available, the option is forced off before
    // TransferDataToWindow, so the box shows unchecked and disabled.
    m_options.m_bRegExp = 0;
    FindWindow(IDC_REG_EXP)->Disable();
  }
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CGrepDlg::TransferDataToWindow() {
  DlgCheck(this, IDC_CASE)->SetValue(m_options.m_bCase != 0);
  DlgCheck(this, IDC_WIDTH)->SetValue(m_options.m_bWidth != 0);
  DlgCheck(this, IDC_TITLE)->SetValue(m_options.m_bTitle != 0);
  DlgCheck(this, IDC_TEXT)->SetValue(m_options.m_bText != 0);
  DlgCheck(this, IDC_LINK)->SetValue(m_options.m_bLink != 0);
  DlgCheck(this, IDC_SUB_FOLDER)->SetValue(m_options.m_bSubFolder != 0);
  DlgCheck(this, IDC_REG_EXP)->SetValue(m_options.m_bRegExp != 0);
  DlgChoice(this, IDC_FILE_TYPE)->SetSelection(m_options.m_nFileType);
  DlgChoice(this, IDC_WORD_MODE)->SetSelection(m_options.m_nWordMode);
  // Width matching is disabled while regular expressions are on.
  FindWindow(IDC_WIDTH)->Enable(m_options.m_bRegExp == 0);
  return true;
}

bool CGrepDlg::TransferDataFromWindow() {
  m_options.m_strWord = WxToCP932(m_word->GetValue());
  m_options.m_strFolder = WxToCP932(m_folder->GetValue());
  m_options.m_bCase = DlgCheck(this, IDC_CASE)->GetValue();
  m_options.m_bWidth = DlgCheck(this, IDC_WIDTH)->GetValue();
  m_options.m_bTitle = DlgCheck(this, IDC_TITLE)->GetValue();
  m_options.m_bText = DlgCheck(this, IDC_TEXT)->GetValue();
  m_options.m_bLink = DlgCheck(this, IDC_LINK)->GetValue();
  m_options.m_bSubFolder = DlgCheck(this, IDC_SUB_FOLDER)->GetValue();
  m_options.m_bRegExp = DlgCheck(this, IDC_REG_EXP)->GetValue();
  m_options.m_nFileType = DlgChoice(this, IDC_FILE_TYPE)->GetSelection();
  m_options.m_nWordMode = DlgChoice(this, IDC_WORD_MODE)->GetSelection();
  return true;
}

// Checks for an empty word, then an empty folder, then a folder that isn't a directory. The first
// failure shows its message and returns FALSE. Because the error_code overload is used, a
// filesystem error counts as not found instead of throwing.
BOOL CheckGrepOptions(const CGrepOptions& options) {
  if (options.m_strWord.IsEmpty()) {
    AfxMessageBox("検索語がありません");
    return FALSE;
  }
  if (options.m_strFolder.IsEmpty()) {
    AfxMessageBox("フォルダが指定されていません");
    return FALSE;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(CP932ToUTF8(options.m_strFolder.str()), error)) {
    AfxMessageBox("フォルダが見つかりません：" + options.m_strFolder);
    return FALSE;
  }
  return TRUE;
}

BOOL CGrepDlg::ChooseFolder(CString& folder) { return CFolderDialog::Choose(folder); }

void CGrepDlg::OnBrowse(wxCommandEvent&) {
  // The controls are read first, so the folder now typed is the one the folder picker starts from.
  TransferDataFromWindow();
  // If the picker is cancelled, the folder field keeps its text.
  if (ChooseFolder(m_options.m_strFolder)) m_folder->SetValue(CP932ToWx(m_options.m_strFolder.str()));
}

void CGrepDlg::OnRegExp(wxCommandEvent&) {
  // All controls are read just to update the regular-expression flag.
  TransferDataFromWindow();
  FindWindow(IDC_WIDTH)->Enable(m_options.m_bRegExp == 0);
}

void CGrepDlg::OnOK(wxCommandEvent&) {
  TransferDataFromWindow();
  if (!CheckGrepOptions(m_options)) return;
  // Settings are written only after CheckGrepOptions passes. The folder goes into its history, not
  // into a setting.
  WriteSetting(Settings::System::ISearch, m_options.m_bCase);
  WriteSetting(Settings::System::ZSearch, m_options.m_bWidth);
  WriteSetting(Settings::System::MSearchGrep, m_options.m_nWordMode);
  WriteSetting(Settings::System::TitleSearch, m_options.m_bTitle);
  WriteSetting(Settings::System::TextAreaSearch, m_options.m_bText);
  WriteSetting(Settings::System::LinkNameSearch, m_options.m_bLink);
  WriteSetting(Settings::Grep::SubFolder, m_options.m_bSubFolder);
  WriteSetting(Settings::Grep::FileType, m_options.m_nFileType);
  WriteSetting(Settings::Grep::RegExp, m_options.m_bRegExp);
  // Both entries are added before the histories are saved, so the saved lists include this search.
  m_wordHistory.Add(m_options.m_strWord);
  m_folderHistory.Add(m_options.m_strFolder);
  m_wordHistory.Save();
  m_folderHistory.Save();
  EndModal(IDOK);
}
