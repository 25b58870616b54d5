/*
 * Asks for the link file of a tree that has none set. The user types the name or picks it with a
 * file chooser. m_strFileName is copied into and out of the edit box by the transfer calls.
 * Browsing reads the file pattern and the start folder from the settings, and it writes the chosen
 * path back as the next start folder.
 */
#include "treeview/CLinkFileDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/DlgItem.h"
#include "platform/framework/FileDialog.h"

CLinkFileDlg::CLinkFileDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, CP932ToWx("リンクファイルが設定されていません")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("以下のファイル名でリンクファイルを設定します(&F):")), 0,
           wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxTextCtrl(this, IDC_FILENAME, wxEmptyString, wxDefaultPosition, wxSize(380, -1)), 1,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(new wxButton(this, IDC_BROWSE, CP932ToWx("参照(&B)...")), 0);
  top->Add(row, 0, wxALL | wxEXPAND, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &CLinkFileDlg::OnBrowse, this, IDC_BROWSE);
  BindDialogHelp(this, kHelpTopic);
}

bool CLinkFileDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_FILENAME)->ChangeValue(CP932ToWx(m_strFileName.str()));
  return true;
}

bool CLinkFileDlg::TransferDataFromWindow() {
  m_strFileName = WxToCP932(DlgEdit(this, IDC_FILENAME)->GetValue());
  return true;
}

// The typed text is taken first, so m_strFileName matches the box even when the chooser is
// cancelled.
void CLinkFileDlg::OnBrowse(wxCommandEvent&) {
  TransferDataFromWindow();
  const CString pattern = ReadSetting(Settings::System::LinkExtBrowse);
  // The pattern "*.TXT" gets a text-file label. Any other pattern is shown under a user-setting
  // label. Both filters are followed by an all-files entry.
  const CString filter = CString(pattern == "*.TXT" ? "ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|" : "ﾕｰｻﾞ設定ﾌｧｲﾙ|") + pattern +
                         "| 全てのﾌｧｲﾙ(*.*) |*.*||";
  FileChoice choice;
  if (!ChooseFile(this, "ﾘﾝｸﾌｧｲﾙ名の入力", ReadSetting(Settings::InitDir::LinkDlg), pattern, filter, wxFD_OPEN,
                  choice)) {
    return;
  }
  m_strFileName = choice.path;
  WriteSetting(Settings::InitDir::LinkDlg, choice.path);
  TransferDataToWindow();
}
