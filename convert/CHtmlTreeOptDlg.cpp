/*
 * Runs the tree-page options dialog used by frame export. It edits the CSS, HEAD-insert,
 * top-insert and bottom-insert file names, the tree-close checkbox and the body tag through a
 * background button. DoModal copies the document's "2" fields and m_strHtmlBodyTree into members,
 * and reads the tree-close flag from the global settings. Browse buttons come from kPickers, which
 * is matched by field ID, and each one reads the fields, stores the chosen file and refreshes the
 * controls. OnOK writes the members back and sets m_bHtmlOptionsSet only if the document changed.
 * It writes the tree-close flag to the settings on every OK.
 */
#include "convert/CHtmlTreeOptDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "convert/CBackDlg.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CDocProperties.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"

namespace {

// Each row is looked up by its field ID. The CSS row keeps only the file name, and the other rows
// keep the full path. A field without a picker would fill only two cells and shift the grid.
const CHtmlFilePicker kPickers[] = {
    {CHtmlTreeOptDlg::IDC_CSS_BROWSE, CHtmlTreeOptDlg::IDC_CSS, "css", "*.css", kHtmlCssFilter, "CSSﾌｧｲﾙ名", true},
    {CHtmlTreeOptDlg::IDC_HEAD_BROWSE, CHtmlTreeOptDlg::IDC_HEAD_FILE, "css", "*.css", kHtmlHeadFilter,
     "ﾍｯﾀﾞに挿入するﾌｧｲﾙ名", false},
    {CHtmlTreeOptDlg::IDC_UP_BROWSE, CHtmlTreeOptDlg::IDC_INS_UP, "*", "*.*", kHtmlInsertFilter, "上部に挿入するﾌｧｲﾙ名",
     false},
    {CHtmlTreeOptDlg::IDC_BOTTOM_BROWSE, CHtmlTreeOptDlg::IDC_INS_BOTTOM, "*", "*.*", kHtmlInsertFilter,
     "下部に挿入するﾌｧｲﾙ名", false},
};

}  // namespace

CHtmlTreeOptDlg::CHtmlTreeOptDlg(wxWindow* parent, CDocProperties& properties)
    : wxDialog(parent, wxID_ANY, CP932ToWx("ツリーオプション")), m_properties(properties) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The grid has three columns: label, text field and browse button. Column 1 grows to take the
  // extra width.
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  const std::pair<int, const char*> fields[] = {{IDC_CSS, "CSSファイル名(&C):"},
                                                {IDC_HEAD_FILE, "HEADタグ内(&H):"},
                                                {IDC_INS_UP, "上部(&U):"},
                                                {IDC_INS_BOTTOM, "下部(&B):"}};
  for (const auto& [id, label] : fields) {
    grid->Add(new wxStaticText(this, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(260, -1)), 1, wxEXPAND);
    for (const CHtmlFilePicker& picker : kPickers) {
      if (picker.field != id) continue;
      auto* browse = new wxButton(this, picker.button, CP932ToWx("参照..."));
      // The lambda captures the field ID, and OnBrowse uses it to find the picker and the member
      // to change.
      browse->Bind(wxEVT_BUTTON, [this, id = picker.field](wxCommandEvent&) { OnBrowse(id); });
      grid->Add(browse);
    }
  }
  top->Add(grid, 0, wxALL | wxEXPAND, 8);
  top->Add(new wxCheckBox(this, IDC_TREE_CLOSE, CP932ToWx("ツリーを閉じる(&T)")), 0, wxLEFT | wxRIGHT, 8);
  auto* background = new wxButton(this, IDC_BACKGROUND, CP932ToWx("背景の設定(&B)..."));
  // The body tag has no control. The background dialog edits m_strBody directly, and the change
  // reaches the document only on OK.
  background->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditBackground(m_strBody); });
  top->Add(background, 0, wxALL, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  Bind(wxEVT_BUTTON, &CHtmlTreeOptDlg::OnOK, this, IDOK);
  BindDialogHelp(this, kHelpTopic);
}

int CHtmlTreeOptDlg::DoModal() {
  m_strCss = m_properties.m_strCss2;
  m_strHeadFile = m_properties.m_strHeadFile2;
  m_strInsFileUp = m_properties.m_strInsFileUp2;
  m_strInsFileBottom = m_properties.m_strInsFileBottom2;
  m_strBody = m_properties.m_strHtmlBodyTree;
  // Tree-close comes from the global settings, not from the document.
  m_bTreeClose = ReadSetting(Settings::Html::TreeClose);
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CHtmlTreeOptDlg::TransferDataToWindow() {
  DlgEdit(this, IDC_CSS)->ChangeValue(CP932ToWx(m_strCss.str()));
  DlgEdit(this, IDC_HEAD_FILE)->ChangeValue(CP932ToWx(m_strHeadFile.str()));
  DlgEdit(this, IDC_INS_UP)->ChangeValue(CP932ToWx(m_strInsFileUp.str()));
  DlgEdit(this, IDC_INS_BOTTOM)->ChangeValue(CP932ToWx(m_strInsFileBottom.str()));
  DlgCheck(this, IDC_TREE_CLOSE)->SetValue(m_bTreeClose != 0);
  return true;
}

bool CHtmlTreeOptDlg::TransferDataFromWindow() {
  m_strCss = WxToCP932(DlgEdit(this, IDC_CSS)->GetValue());
  m_strHeadFile = WxToCP932(DlgEdit(this, IDC_HEAD_FILE)->GetValue());
  m_strInsFileUp = WxToCP932(DlgEdit(this, IDC_INS_UP)->GetValue());
  m_strInsFileBottom = WxToCP932(DlgEdit(this, IDC_INS_BOTTOM)->GetValue());
  m_bTreeClose = DlgCheck(this, IDC_TREE_CLOSE)->GetValue() ? 1 : 0;
  return true;
}

BOOL CHtmlTreeOptDlg::ChooseFile(const CHtmlFilePicker& picker, CString& path) {
  return ChooseHtmlFile(this, picker, path);
}

BOOL CHtmlTreeOptDlg::EditBackground(CString& bodyTag) { return EditBodyTag(this, bodyTag); }

void CHtmlTreeOptDlg::OnBrowse(int field) {
  TransferDataFromWindow();
  for (const CHtmlFilePicker& picker : kPickers) {
    if (picker.field != field) continue;
    CString path;
    // On cancel the refresh is skipped, and the members keep the values just read from the fields.
    if (!ChooseFile(picker, path)) return;
    // Any field other than the first three is treated as the bottom-insert field.
    CString& member = field == IDC_CSS         ? m_strCss
                      : field == IDC_HEAD_FILE ? m_strHeadFile
                      : field == IDC_INS_UP    ? m_strInsFileUp
                                               : m_strInsFileBottom;
    // For example, picking a CSS file stores only its file name, while the insert files keep the
    // full path.
    member = picker.nameOnly ? GetFileNamePart(path) : path;
  }
  TransferDataToWindow();
}

void CHtmlTreeOptDlg::OnOK(wxCommandEvent&) {
  TransferDataFromWindow();
  // As the option sheet: the options are stored from the first change on.
  const CDocProperties before = m_properties;
  m_properties.m_strCss2 = m_strCss;
  m_properties.m_strHeadFile2 = m_strHeadFile;
  m_properties.m_strInsFileUp2 = m_strInsFileUp;
  m_properties.m_strInsFileBottom2 = m_strInsFileBottom;
  m_properties.m_strHtmlBodyTree = m_strBody;
  // If nothing differs, the flag keeps whatever value it had before.
  if (!(m_properties == before)) m_properties.m_bHtmlOptionsSet = 1;
  // The tree-close setting is saved on every OK, whether or not the document changed.
  WriteSetting(Settings::Html::TreeClose, m_bTreeClose);
  EndModal(IDOK);
}
