/*
 * Dialog editing the print-format options held in the public members of CPrnFormDlg. The caller
 * fills the members, and optionally the font arrays and m_bCheckFilter, before ShowModal. wx then
 * runs TransferDataToWindow when the dialog opens, and runs TransferDataFromWindow when the
 * affirmative IDOK button is pressed. LoadSettings and SaveSettings move the same members to and
 * from an ini path, and the save and load buttons route through them via file choosers. Controls
 * are looked up by id each time they are needed, so the header's enum ids must match the ids
 * created in the constructor. The font and kinsoku buttons open nested dialogs.
 */
#include "treeview/CPrnFormDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "app/CKinsokuDlg.h"
#include "app/CKinsokuSettings.h"
#include "foundation/CPelkoInifile.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "treeview/CPrintFontDlg.h"
#include "widgets/CFileDialogEx.h"

namespace {

constexpr DWORD kHelpTopic = 27;
// The combo box entry that stands for m_nLineHeight == -1; both transfer methods compare against
// this same text.
const char kAuto[] = "自動";

// dynamic_cast gives null when the id names no window or a window of another type.
wxRadioButton* Radio(wxWindow* dialog, int id) { return dynamic_cast<wxRadioButton*>(dialog->FindWindow(id)); }
wxComboBox* Combo(wxWindow* dialog, int id) { return dynamic_cast<wxComboBox*>(dialog->FindWindow(id)); }

// Entry order is the selection index that the transfer methods map to member values.
wxChoice* NewChoice(wxWindow* dialog, int id, std::initializer_list<const char*> entries) {
  auto* choice = new wxChoice(dialog, id);
  for (const char* entry : entries) choice->Append(CP932ToWx(entry));
  return choice;
}

// A sizer and a window need different wxSizer::Add overloads, so the control's kind is tested at
// run time.
void AddLabelled(wxSizer* grid, wxWindow* dialog, const char* label, wxObject* control) {
  grid->Add(new wxStaticText(dialog, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  if (auto* sizer = dynamic_cast<wxSizer*>(control))
    grid->Add(sizer, 0, wxEXPAND);
  else
    grid->Add(static_cast<wxWindow*>(control), 0, wxEXPAND);
}

// A file chooser starts in the folder of the file chosen there last time.
CString StartFolder(const TextSetting& chosen) { return GetFileFolder(ReadSetting(chosen)); }

}  // namespace

CPrnFormDlg::CPrnFormDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, CP932ToWx("印刷形式")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  // Builds one labelled row of radio buttons; only the first button of each call carries
  // wxRB_GROUP, so the text row and the page row form independent groups.
  auto radios = [&](const char* label, std::initializer_list<std::pair<int, const char*>> entries) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    bool first = true;
    for (const auto& [id, text] : entries) {
      row->Add(new wxRadioButton(this, id, CP932ToWx(text), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0),
               0, wxRIGHT, 8);
      first = false;
    }
    AddLabelled(grid, this, label, row);
  };
  radios("テキストエリア(&K)", {{IDC_TEXT_NO, "印刷しない"}, {IDC_TEXT_YES, "印刷する"}});
  radios("ページ(&P)", {{IDC_PAGE_NONE, "付けない"}, {IDC_PAGE_HEADER, "ヘッダ"}, {IDC_PAGE_FOOTER, "フッタ"}});
  AddLabelled(grid, this, "ヘッダ(&H):", new wxTextCtrl(this, IDC_HEADER, wxEmptyString, wxDefaultPosition, wxSize(300, -1)));
  AddLabelled(grid, this, "フッタ(&T):", new wxTextCtrl(this, IDC_FOOTER, wxEmptyString, wxDefaultPosition, wxSize(300, -1)));
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(new wxTextCtrl(this, IDC_COLUMNS, wxEmptyString, wxDefaultPosition, wxSize(50, -1)));
  columns->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("段")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  AddLabelled(grid, this, "段組(&U):", columns);
  // A combo box rather than a choice lets the user type a number or pick the automatic entry.
  auto* margin = new wxComboBox(this, IDC_LINE_MARGIN, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
  margin->Append(CP932ToWx(kAuto));
  AddLabelled(grid, this, "行間のマージン(&M):", margin);
  // Entry i stands for m_nPageMode i - 1, so the first entry is -1, meaning no page breaks.
  AddLabelled(grid, this, "改ページ(&G):",
              NewChoice(this, IDC_PAGE_MODE,
                          {"ツリーで改ページしない", "全ツリーで改ページ", "第１階層で改ページ", "第２階層で改ページ",
                           "第３階層で改ページ", "第４階層で改ページ", "第５階層で改ページ"}));
  // The check-print box and its method choice share a row because the choice is enabled only while
  // the box is ticked.
  auto* check = new wxBoxSizer(wxHORIZONTAL);
  check->Add(new wxCheckBox(this, IDC_CHECK_PRINT, CP932ToWx("チェックマークの印刷(&C)")), 0, wxALIGN_CENTER_VERTICAL);
  check->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("→印刷方法")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  check->Add(NewChoice(this, IDC_CHECK_BMP, {"テキスト", "ビットマップ"}), 0, wxLEFT, 4);
  top->Add(grid, 0, wxALL | wxEXPAND, 8);
  top->Add(check, 0, wxLEFT | wxRIGHT, 8);
  const std::pair<int, const char*> boxes[] = {
      {IDC_HLINE, "ヘッダの下に罫線あり(&A)"},       {IDC_FLINE, "フッタの上に罫線あり(&L)"},
      {IDC_SELECTED, "選択したツリーのみ印刷(&S)"},  {IDC_INDENT, "階層によりインデントする(&I)"},
      {IDC_INDENT_SHO, "章立て文字分インデントする(&J)"}, {IDC_DELLINE_OUT, "削除線ツリーも印刷する(&D)"},
      {IDC_FONT_REL, "選択ツリーを第一階層としてフォント指定(&N)"}, {IDC_TREE_COLOR, "ツリー色の反映(&R)"}};
  for (const auto& [id, label] : boxes) top->Add(new wxCheckBox(this, id, CP932ToWx(label)), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* files = new wxBoxSizer(wxHORIZONTAL);
  files->Add(new wxButton(this, IDC_SAVE, CP932ToWx("設定保存(&O)...")), 0, wxRIGHT, 6);
  files->Add(new wxButton(this, IDC_LOAD, CP932ToWx("設定読込(&Y)...")), 0, wxRIGHT, 18);
  files->Add(new wxButton(this, IDC_FONTS, CP932ToWx("フォント(&F)...")), 0, wxRIGHT, 6);
  files->Add(new wxButton(this, IDC_KINSOKU, CP932ToWx("禁則処理(&E)...")));
  top->Add(files, 0, wxALL, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  // Changing the text radios or the check-print box can enable or disable controls that depend on
  // them.
  for (int id : {IDC_TEXT_NO, IDC_TEXT_YES})
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); }, id);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); }, IDC_CHECK_PRINT);
  Bind(wxEVT_BUTTON, &CPrnFormDlg::OnSave, this, IDC_SAVE);
  Bind(wxEVT_BUTTON, &CPrnFormDlg::OnLoad, this, IDC_LOAD);
  // Does nothing unless both font arrays were supplied; UpdateEnabling also disables the button in
  // that case.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_pFonts && m_pColors) CPrintFontDlg(this, m_pFonts, m_pColors).ShowModal();
  }, IDC_FONTS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CKinsokuDlg(this, GetKinsokuSettings()).ShowModal(); }, IDC_KINSOKU);
  BindDialogHelp(this, kHelpTopic);
}

// Overwrites every option member from the file, but not m_bCheckFilter or the font pointers.
// Values are not range-checked here; TransferDataToWindow copes with out-of-range page modes and
// check methods.
void CPrnFormDlg::LoadSettings(const char* path) {
  CPelkoInifile ini(path);
  m_nBunsho = ReadSetting(Settings::Print::Bunsho, ini);
  m_nPage = ReadSetting(Settings::Print::Page, ini);
  m_strHeader = ReadSetting(Settings::Print::Header, ini);
  m_bHLine = ReadSetting(Settings::Print::HLine, ini);
  m_strFooter = ReadSetting(Settings::Print::Footer, ini);
  m_bFLine = ReadSetting(Settings::Print::FLine, ini);
  m_bSelected = ReadSetting(Settings::Print::Selected, ini);
  m_nDangumi = ReadSetting(Settings::Print::Dangumi, ini);
  m_bIndent = ReadSetting(Settings::Print::Indent, ini);
  m_bIndentSho = ReadSetting(Settings::Print::IndentSho, ini);
  m_bCheckPrint = ReadSetting(Settings::Print::CheckPrint, ini);
  m_nCheckBmp = ReadSetting(Settings::Print::CheckBmp, ini);
  m_nLineHeight = ReadSetting(Settings::Print::LineHeight, ini);
  m_nPageMode = ReadSetting(Settings::Print::PageMode, ini);
  m_bDellineOut = ReadSetting(Settings::Print::DellineOut, ini);
  m_bFontRel = ReadSetting(Settings::Print::FontRel, ini);
  m_bTreeColor = ReadSetting(Settings::Print::TreeColor, ini);
}

BOOL CPrnFormDlg::SaveSettings(const char* path) const {
  CPelkoInifile ini(path);
  namespace Print = Settings::Print;
  // Each entry pairs a setting with the value to write. Booleans are stored as ints, like the
  // numbers.
  const std::pair<const IntSetting&, int> numbers[] = {
      {Print::CheckPrint, m_bCheckPrint}, {Print::CheckBmp, m_nCheckBmp},   {Print::DellineOut, m_bDellineOut},
      {Print::Bunsho, m_nBunsho},         {Print::Page, m_nPage},           {Print::LineHeight, m_nLineHeight},
      {Print::PageMode, m_nPageMode},     {Print::FontZoom, 2},             {Print::FontRel, m_bFontRel},
      {Print::HLine, m_bHLine},           {Print::FLine, m_bFLine},         {Print::Selected, m_bSelected},
      {Print::Indent, m_bIndent},         {Print::IndentSho, m_bIndentSho}, {Print::Dangumi, m_nDangumi},
      {Print::TreeColor, m_bTreeColor},
  };
  BOOL ok = TRUE;
  // The write comes before && ok, so every key is still attempted after an earlier failure; the
  // other order would stop at the first failed write.
  for (const auto& [setting, value] : numbers) ok = WriteSetting(setting, value, ini) && ok;
  ok = WriteSetting(Print::Header, m_strHeader, ini) && ok;
  ok = WriteSetting(Print::Footer, m_strFooter, ini) && ok;
  return ok;
}

bool CPrnFormDlg::TransferDataToWindow() {
  // While the document is filtered by check state, selected-only printing is forced off and its
  // box is disabled further down.
  if (m_bCheckFilter) m_bSelected = 0;
  Radio(this, m_nBunsho ? IDC_TEXT_YES : IDC_TEXT_NO)->SetValue(true);
  // m_nPage 1 selects header, 2 footer, and any other value none.
  Radio(this, m_nPage == 1 ? IDC_PAGE_HEADER : m_nPage == 2 ? IDC_PAGE_FOOTER : IDC_PAGE_NONE)->SetValue(true);
  // ChangeValue fills the field without sending a text-change event.
  DlgEdit(this, IDC_HEADER)->ChangeValue(CP932ToWx(m_strHeader.str()));
  DlgEdit(this, IDC_FOOTER)->ChangeValue(CP932ToWx(m_strFooter.str()));
  DlgEdit(this, IDC_COLUMNS)->ChangeValue(wxString::Format("%d", m_nDangumi));
  CString margin;
  // -1 shows the automatic entry; any other value shows as a number, for example 3 shows as "3".
  if (m_nLineHeight == -1)
    margin = kAuto;
  else
    margin.Format("%d", m_nLineHeight);
  Combo(this, IDC_LINE_MARGIN)->SetValue(CP932ToWx(margin.str()));
  // Values -1 to 5 map to entries 0 to 6; for example, 2 selects entry 3. An out-of-range value
  // leaves no entry selected, and TransferDataFromWindow then keeps the old value.
  DlgChoice(this, IDC_PAGE_MODE)->SetSelection(m_nPageMode >= -1 && m_nPageMode <= 5 ? m_nPageMode + 1 : wxNOT_FOUND);
  // Only 1 selects the bitmap method; any other stored value shows the text method.
  DlgChoice(this, IDC_CHECK_BMP)->SetSelection(m_nCheckBmp == 1 ? 1 : 0);
  const std::pair<int, int> boxes[] = {{IDC_HLINE, m_bHLine},           {IDC_FLINE, m_bFLine},
                                       {IDC_SELECTED, m_bSelected},     {IDC_INDENT, m_bIndent},
                                       {IDC_INDENT_SHO, m_bIndentSho},  {IDC_DELLINE_OUT, m_bDellineOut},
                                       {IDC_FONT_REL, m_bFontRel},      {IDC_TREE_COLOR, m_bTreeColor},
                                       {IDC_CHECK_PRINT, m_bCheckPrint}};
  for (const auto& [id, value] : boxes) DlgCheck(this, id)->SetValue(value != 0);
  DlgCheck(this, IDC_SELECTED)->Enable(!m_bCheckFilter);
  // Runs after every control is set, because it reads the text radio and the check-print box.
  UpdateEnabling();
  return true;
}

bool CPrnFormDlg::TransferDataFromWindow() {
  // Empty or non-numeric text parses as 0 and fails the range check below; "3abc" parses as 3.
  const long columns = std::strtol(WxToCP932(DlgEdit(this, IDC_COLUMNS)->GetValue()).GetString(), nullptr, 10);
  // Validation comes before any assignment, so a rejected form leaves every member unchanged.
  if (columns < 1 || columns > 10) {
    AfxMessageBox("1 から 10 までの整数を入力してください。", MB_ICONEXCLAMATION);
    DlgEdit(this, IDC_COLUMNS)->SetFocus();
    return false;
  }
  m_nDangumi = static_cast<int>(columns);
  m_nBunsho = Radio(this, IDC_TEXT_YES)->GetValue() ? 1 : 0;
  m_nPage = Radio(this, IDC_PAGE_HEADER)->GetValue() ? 1 : Radio(this, IDC_PAGE_FOOTER)->GetValue() ? 2 : 0;
  m_strHeader = WxToCP932(DlgEdit(this, IDC_HEADER)->GetValue());
  m_strFooter = WxToCP932(DlgEdit(this, IDC_FOOTER)->GetValue());
  const CString margin = WxToCP932(Combo(this, IDC_LINE_MARGIN)->GetValue());
  // Any text other than the automatic entry goes through atoi, so non-numeric text becomes 0.
  m_nLineHeight = margin == kAuto ? -1 : std::atoi(margin);
  if (DlgChoice(this, IDC_PAGE_MODE)->GetSelection() != wxNOT_FOUND)
    m_nPageMode = DlgChoice(this, IDC_PAGE_MODE)->GetSelection() - 1;
  m_nCheckBmp = DlgChoice(this, IDC_CHECK_BMP)->GetSelection() == 1 ? 1 : 0;
  m_bHLine = DlgCheck(this, IDC_HLINE)->GetValue() ? 1 : 0;
  m_bFLine = DlgCheck(this, IDC_FLINE)->GetValue() ? 1 : 0;
  m_bSelected = DlgCheck(this, IDC_SELECTED)->GetValue() ? 1 : 0;
  m_bIndent = DlgCheck(this, IDC_INDENT)->GetValue() ? 1 : 0;
  m_bIndentSho = DlgCheck(this, IDC_INDENT_SHO)->GetValue() ? 1 : 0;
  m_bDellineOut = DlgCheck(this, IDC_DELLINE_OUT)->GetValue() ? 1 : 0;
  m_bFontRel = DlgCheck(this, IDC_FONT_REL)->GetValue() ? 1 : 0;
  m_bTreeColor = DlgCheck(this, IDC_TREE_COLOR)->GetValue() ? 1 : 0;
  m_bCheckPrint = DlgCheck(this, IDC_CHECK_PRINT)->GetValue() ? 1 : 0;
  return true;
}

void CPrnFormDlg::UpdateEnabling() {
  // The check-print box needs texts to be printed, and its method choice needs the box ticked.
  FindWindow(IDC_FONTS)->Enable(m_pFonts && m_pColors);
  DlgCheck(this, IDC_CHECK_PRINT)->Enable(Radio(this, IDC_TEXT_YES)->GetValue());
  DlgChoice(this, IDC_CHECK_BMP)->Enable(DlgCheck(this, IDC_CHECK_PRINT)->GetValue());
}

BOOL CPrnFormDlg::ChooseSaveFile(CString& path) {
  // MFC-style filter: pairs separated by "|", ended by "||"; the default name is offered for a new
  // file.
  CFileDialogEx dialog(FALSE, "dat", "PrintKvn1.dat", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "ﾃﾞｰﾀﾌｧｲﾙ(*.dat) |*.dat|全てのファイル(*.*) |*.*||", this);
  dialog.m_ofn.lpstrTitle = "印刷設定の保存";
  dialog.m_ofn.lpstrInitialDir = StartFolder(Settings::InitDir::PrintExport);
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  // Remembered so the next save starts in this file's folder, through StartFolder.
  WriteSetting(Settings::InitDir::PrintExport, path);
  return TRUE;
}

BOOL CPrnFormDlg::ChooseLoadFile(CString& path) {
  CFileDialogEx dialog(TRUE, "dat", "*.dat", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "ﾃﾞｰﾀﾌｧｲﾙ(*.dat) |*.dat|全てのﾌｧｲﾙ(*.*) |*.*||", this);
  dialog.m_ofn.lpstrTitle = "印刷設定の読み込み";
  dialog.m_ofn.lpstrInitialDir = StartFolder(Settings::InitDir::PrintImport);
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  WriteSetting(Settings::InitDir::PrintImport, path);
  return TRUE;
}

void CPrnFormDlg::OnSave(wxCommandEvent&) {
  // Saves what is on screen, not the values from when the dialog opened; invalid columns stop the
  // save before the file chooser appears.
  if (!TransferDataFromWindow()) return;
  CString path;
  if (!ChooseSaveFile(path)) return;
  if (!SaveSettings(path)) AfxMessageBox("印刷設定を保存できませんでした", MB_ICONEXCLAMATION);
}

void CPrnFormDlg::OnLoad(wxCommandEvent&) {
  // The form is validated first, so a bad column count blocks loading as well.
  if (!TransferDataFromWindow()) return;
  CString path;
  if (!ChooseLoadFile(path)) return;
  LoadSettings(path);
  // Shows the loaded values; the check-filter rule above is applied to them again.
  TransferDataToWindow();
}
