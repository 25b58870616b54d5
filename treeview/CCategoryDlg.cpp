/*
 * Edits, in place, the category list that the caller passes by pointer. Each change to the list's
 * order or size is also reported through the Renumber callback, so that items can follow their
 * category to its new position. Every change also sets m_bModified. The two wrap strings shown in
 * the text boxes are written back to the list by TransferDataFromWindow, which runs on export and
 * on close. Closing also saves those wrap strings. Import and export go through a file chooser and
 * show the load or save result to the user.
 */
#include "treeview/CCategoryDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/dialogs/FileMessages.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/FileDialog.h"
#include "platform/desktop/MessageBox.h"
#include "treeview/CCategoryEditDlg.h"

namespace {

// An item keeps its category number in 8 bits: numbers 1..255. Two categories are exchanged
// through a scratch number that no category uses, which also needs a free number.
constexpr int kMaxCategories = 254;
// The exchange in Exchange uses max(99, count) as its scratch index, which always lies past the
// last index (count - 1). With 10 categories the scratch index is 99. With 120 categories it is
// 120. Either way, no category is using it while the swap is under way.
constexpr int kScratchIndex = 99;

}  // namespace

CCategoryDlg::CCategoryDlg(wxWindow* parent, CCategoryArray* categories, Renumber renumber)
    : wxDialog(parent, wxID_ANY, CP932ToWx("カテゴリ設定")), m_pCategories(categories), m_renumber(std::move(renumber)) {
  m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(220, 220));
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // One row per side button: its control id and its label. The loop below adds them top to bottom
  // in this order, each stretched to the column's width.
  const struct {
    int id;
    const char* label;
  } kButtons[] = {
      {IDC_ADD, "追加(&A)..."},          {IDC_EDIT, "修正(&E)..."},      {IDC_DELETE, "削除(&D)..."},
      {IDC_UP, "一つ上へ(&U)"},          {IDC_DOWN, "一つ下へ(&W)..."},  {IDC_IMPORT, "ｲﾝﾎﾟｰﾄ(&I)..."},
      {IDC_EXPORT, "ｴｸｽﾎﾟｰﾄ(&X)..."},    {IDC_CLOSE, "閉じる"},
  };
  for (const auto& b : kButtons) buttons->Add(new wxButton(this, b.id, CP932ToWx(b.label)), 0, wxEXPAND | wxBOTTOM, 4);

  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  upper->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
  upper->Add(buttons, 0);

  auto* wrap = new wxBoxSizer(wxHORIZONTAL);
  m_before = new wxTextCtrl(this, IDC_BEFORE, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  m_after = new wxTextCtrl(this, IDC_AFTER, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  wrap->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("前文字(&M):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  wrap->Add(m_before, 0, wxRIGHT, 12);
  wrap->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("後文字(&T):")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  wrap->Add(m_after, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(upper, 1, wxEXPAND | wxALL, 8);
  top->Add(wrap, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  // Esc and the title bar's close box act as the close button.
  SetEscapeId(IDC_CLOSE);
  SetAffirmativeId(IDC_CLOSE);

  Bind(wxEVT_BUTTON, &CCategoryDlg::OnAdd, this, IDC_ADD);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnEdit, this, IDC_EDIT);
  // A double-click on a row opens the same editor as the edit button, for the row it selected.
  Bind(wxEVT_LISTBOX_DCLICK, &CCategoryDlg::OnEdit, this, IDC_LIST);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnDelete, this, IDC_DELETE);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnUp, this, IDC_UP);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnDown, this, IDC_DOWN);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnImport, this, IDC_IMPORT);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnExport, this, IDC_EXPORT);
  Bind(wxEVT_BUTTON, &CCategoryDlg::OnClose, this, IDC_CLOSE);
}

// The list is rebuilt with the first row selected each time the dialog is shown, so no earlier
// selection carries over.
bool CCategoryDlg::TransferDataToWindow() {
  m_before->ChangeValue(CP932ToWx(m_pCategories->GetBefore().str()));
  m_after->ChangeValue(CP932ToWx(m_pCategories->GetAfter().str()));
  FillList(0);
  return true;
}

bool CCategoryDlg::TransferDataFromWindow() {
  m_pCategories->SetBefore(WxToCP932(m_before->GetValue()));
  m_pCategories->SetAfter(WxToCP932(m_after->GetValue()));
  return true;
}

// Clears the list and rebuilds it from the category array, so it always mirrors the array's order.
// The update locker keeps the list from repainting once per row. When select is out of range (for
// example, 0 on an empty list) nothing is selected.
void CCategoryDlg::FillList(int select) {
  wxWindowUpdateLocker noRedraw(m_list);
  m_list->Clear();
  for (int i = 0; i < m_pCategories->GetCount(); ++i) m_list->Append(CP932ToWx(m_pCategories->GetAt(i).Name.str()));
  if (select >= 0 && select < static_cast<int>(m_list->GetCount())) m_list->SetSelection(select);
}

// Returns -1 when there is no selection. It also returns -1 when the list row has no matching
// category, so callers can index the array without checking again.
int CCategoryDlg::GetSelection() const {
  const int row = m_list->GetSelection();
  return row >= 0 && row < m_pCategories->GetCount() ? row : -1;
}

// At kMaxCategories the button only beeps. Otherwise, Add's return value is the new category's
// index, and FillList selects that row.
void CCategoryDlg::OnAdd(wxCommandEvent&) {
  if (m_pCategories->GetCount() >= kMaxCategories) {
    wxBell();
    return;
  }
  CCategoryEditDlg dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  FillList(m_pCategories->Add(dialog.m_category));
  m_bModified = 1;
}

// The editor works on a copy. The array is changed only when the editor returns OK, so a cancel
// also discards any colour picked in it.
void CCategoryDlg::OnEdit(wxCommandEvent&) {
  const int row = GetSelection();
  if (row < 0) return;
  CCategoryEditDlg dialog(this);
  dialog.m_category = m_pCategories->GetAt(row);
  if (dialog.ShowModal() != wxID_OK) return;
  m_pCategories->SetAt(row, dialog.m_category);
  FillList(row);
  m_bModified = 1;
}

// Asks first, because every tree in the deleted category loses its category.
void CCategoryDlg::OnDelete(wxCommandEvent&) {
  const int row = GetSelection();
  if (row < 0) return;
  CString question;
  question.Format("%sを削除します。現在、このカテゴリに設定されているツリーは全て未設定になります。よろしいですか？",
                  m_pCategories->GetAt(row).Name.GetString());
  if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;

  m_pCategories->RemoveAt(row);
  m_list->Delete(static_cast<unsigned int>(row));
  const int count = m_pCategories->GetCount();
  // Renumbering after removal, for example with 5 categories and row 1 deleted: count is now 4.
  // Items of category 1 are cleared to -1 first, then 2→1, 3→2 and 4→3. Clearing must come first,
  // or the items moved from 2 to 1 would be mixed with those being cleared.
  RenumberItems(row, -1);
  for (int i = row; i < count; ++i) RenumberItems(i + 1, i);
  if (count > 0) m_list->SetSelection(std::min(row, count - 1));
  m_bModified = 1;
}

void CCategoryDlg::RenumberItems(int oldIndex, int newIndex) {
  if (m_renumber) m_renumber(oldIndex, newIndex);
}

// Swaps two adjacent categories and moves their items with them. Example with index 2 and other 3:
// items of 2 go to the scratch index, items of 3 go to 2, and the scratch items go to 3. A direct
// 2→3 followed by 3→2 would send both groups back to 2.
void CCategoryDlg::Exchange(int index, int other) {
  const CTreeCategory moved = m_pCategories->GetAt(index);
  m_pCategories->SetAt(index, m_pCategories->GetAt(other));
  m_pCategories->SetAt(other, moved);
  const int scratch = std::max(kScratchIndex, m_pCategories->GetCount());
  RenumberItems(index, scratch);
  RenumberItems(other, index);
  RenumberItems(scratch, other);
  FillList(other);
  m_bModified = 1;
}

void CCategoryDlg::OnUp(wxCommandEvent&) {
  const int row = GetSelection();
  if (row > 0) Exchange(row, row - 1);
}

// The last row has nothing below it, so it does not move down.
void CCategoryDlg::OnDown(wxCommandEvent&) {
  const int row = GetSelection();
  if (row >= 0 && row < m_pCategories->GetCount() - 1) Exchange(row, row + 1);
}

// On a failed load this returns FALSE without refilling the list or marking the dialog modified.
BOOL CCategoryDlg::ImportFrom(const char* path) {
  if (!ShowResult(m_pCategories->Load(path))) return FALSE;
  FillList(0);
  m_bModified = 1;
  return TRUE;
}

// The text boxes are copied into the array first, so the saved file holds the wrap strings as they
// are currently typed.
BOOL CCategoryDlg::ExportTo(const char* path) {
  TransferDataFromWindow();
  return ShowResult(m_pCategories->Save(path));
}

void CCategoryDlg::OnImport(wxCommandEvent&) {
  // The folder is remembered under this key (spelt so in every settings file).
  const CString folder = ReadSetting(Settings::InitDir::CatgeoryImport);
  FileChoice choice;
  if (!ChooseFile(this, "ｶﾃｺﾞﾘのｲﾝﾎﾟｰﾄ", folder, "",
                  "ｶﾃｺﾞﾘﾌｧｲﾙ(*.kvn;*.dat)|*.kvn;*.dat|ﾃﾞｰﾀﾌｧｲﾙ(*.dat)|*.dat|ｹｽﾀﾎﾞﾝﾌｧｲﾙ(*.kvn)|*.kvn|全てのﾌｧｲﾙ(*.*)|*",
                  wxFD_OPEN | wxFD_FILE_MUST_EXIST, choice))
    return;
  // The folder is stored only after a file has been chosen; a cancelled chooser leaves the stored
  // folder unchanged.
  WriteSetting(Settings::InitDir::CatgeoryImport, choice.folder);
  ImportFrom(choice.path);
}

void CCategoryDlg::OnExport(wxCommandEvent&) {
  FileChoice choice;
  if (!ChooseFile(this, "ｶﾃｺﾞﾘのｴｸｽﾎﾟｰﾄ", "", "KvnCategory.dat", "ﾃﾞｰﾀﾌｧｲﾙ(*.dat)|*.dat|全てのファイル(*.*)|*",
                  wxFD_SAVE | wxFD_OVERWRITE_PROMPT, choice, "dat"))
    return;
  ExportTo(choice.path);
}

// Closing always keeps the edits: the wrap strings are stored, and the dialog ends with IDC_CLOSE
// rather than an OK or cancel code.
void CCategoryDlg::OnClose(wxCommandEvent&) {
  TransferDataFromWindow();
  m_pCategories->SaveWrapStrings();
  EndDialog(IDC_CLOSE);
}
