/*
 * Edits a caller-owned vector of templates in place through a list box and a column of buttons;
 * each list row shows an entry's text. m_nSel carries the selected row: each handler first reads
 * it from the list, changes the vector and the list together, then sets m_nSel and shows it
 * through TransferDataToWindow. Changes go straight into the vector whether the dialog is closed
 * or cancelled.
 */
#include "app/CTemplateDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <utility>

#include "app/CTemplateEditDlg.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"

namespace {

constexpr DWORD kHelpTopic = 163;

}  // namespace

CTemplateDlg::CTemplateDlg(wxWindow* parent, std::vector<CTemplateFile>* templates)
    : wxDialog(parent, IDD, CP932ToWx("テンプレート")), m_pTemplates(templates) {
  m_list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(240, 220));
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    const char* label;
  } kButtons[] = {
      {IDC_ADD, "追加(&A)..."},     {IDC_DELETE, "削除(&D)..."},
      {IDC_EDIT, "修正(&E)..."},    {IDC_UP, "一つ上へ(&U)"},
      {IDC_DOWN, "一つ下へ(&M)"},   {IDC_STANDARD, "標準ﾃﾝﾌﾟﾚｰﾄに設定する..."},
      {IDC_EDIT_FILE, "ﾃﾝﾌﾟﾚｰﾄ修正..."}, {IDC_DELETE_ALL, "全削除(&R)..."},
  };
  for (const auto& b : kButtons) buttons->Add(new wxButton(this, b.id, CP932ToWx(b.label)), 0, wxEXPAND | wxBOTTOM, 4);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  upper->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
  upper->Add(buttons, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(upper, 1, wxEXPAND | wxALL, 8);
  top->Add(CreateOkCancelButtons(this, wxID_OK, wxID_CANCEL, "閉じる(&C)"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  BindDialogHelp(this, kHelpTopic);

  Bind(wxEVT_INIT_DIALOG, &CTemplateDlg::OnInitDialog, this);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnAdd, this, IDC_ADD);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnEdit, this, IDC_EDIT);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnDelete, this, IDC_DELETE);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnUp, this, IDC_UP);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnDown, this, IDC_DOWN);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnStandard, this, IDC_STANDARD);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnEditFile, this, IDC_EDIT_FILE);
  Bind(wxEVT_BUTTON, &CTemplateDlg::OnDeleteAll, this, IDC_DELETE_ALL);
  Bind(wxEVT_LISTBOX_DCLICK, &CTemplateDlg::OnDoubleClick, this, IDC_LIST);
}

void CTemplateDlg::OnInitDialog(wxInitDialogEvent&) {
  // This handler does not skip the event, so the default init does not run and
  // TransferDataToWindow is called here after the list is filled; row 0 is selected, or none when
  // the list is empty.
  FillList();
  m_nSel = 0;
  TransferDataToWindow();
}

bool CTemplateDlg::TransferDataToWindow() {
  // An index outside the list, such as -1, or 0 on an empty list, clears the selection.
  if (m_nSel >= 0 && m_nSel < static_cast<int>(m_list->GetCount()))
    m_list->SetSelection(m_nSel);
  else
    m_list->SetSelection(wxNOT_FOUND);
  return true;
}

bool CTemplateDlg::TransferDataFromWindow() {
  m_nSel = m_list->GetSelection();
  return true;
}

void CTemplateDlg::FillList() {
  wxWindowUpdateLocker noRedraw(m_list);
  m_list->Clear();
  for (const CTemplateFile& entry : *m_pTemplates) m_list->Append(CP932ToWx(entry.m_strText.str()));
}

void CTemplateDlg::OnAdd(wxCommandEvent&) {
  TransferDataFromWindow();
  CTemplateEditDlg dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  CTemplateFile entry;
  entry.m_strText = dialog.m_strTitle;
  entry.m_strPath = dialog.m_strFile;
  m_pTemplates->push_back(entry);
  m_list->Append(CP932ToWx(entry.m_strText.str()));
  // The new entry is last, so it becomes the selection.
  m_nSel = static_cast<int>(m_pTemplates->size()) - 1;
  TransferDataToWindow();
}

void CTemplateDlg::OnEdit(wxCommandEvent&) {
  TransferDataFromWindow();
  if (m_nSel < 0) return;
  CTemplateEditDlg dialog(this);
  dialog.m_strTitle = (*m_pTemplates)[m_nSel].m_strText;
  dialog.m_strFile = (*m_pTemplates)[m_nSel].m_strPath;
  if (dialog.ShowModal() != wxID_OK) return;
  (*m_pTemplates)[m_nSel].m_strText = dialog.m_strTitle;
  (*m_pTemplates)[m_nSel].m_strPath = dialog.m_strFile;
  // The list is rebuilt so the edited row shows its new text.
  FillList();
  TransferDataToWindow();
}

void CTemplateDlg::OnDelete(wxCommandEvent&) {
  TransferDataFromWindow();
  if (m_nSel < 0) return;
  CString question;
  question.Format("%sを削除しますか？", (*m_pTemplates)[m_nSel].m_strText.GetString());
  if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) return;
  m_pTemplates->erase(m_pTemplates->begin() + m_nSel);
  m_list->Delete(static_cast<unsigned int>(m_nSel));
  // Deleting the last row selects the one above: of three rows, deleting row 2 leaves m_nSel 1;
  // deleting the only row leaves -1.
  if (m_nSel >= static_cast<int>(m_pTemplates->size())) --m_nSel;
  TransferDataToWindow();
}

void CTemplateDlg::Exchange(int row, int other) {
  // A swap, not a move: the selection follows the entry to other.
  std::swap((*m_pTemplates)[row], (*m_pTemplates)[other]);
  FillList();
  m_nSel = other;
  TransferDataToWindow();
}

void CTemplateDlg::OnUp(wxCommandEvent&) {
  TransferDataFromWindow();
  if (m_nSel > 0) Exchange(m_nSel, m_nSel - 1);
}

void CTemplateDlg::OnDown(wxCommandEvent&) {
  TransferDataFromWindow();
  // Moves down only when a row is selected and it is not the last.
  if (m_nSel >= 0 && m_nSel < static_cast<int>(m_pTemplates->size()) - 1) Exchange(m_nSel, m_nSel + 1);
}

void CTemplateDlg::OnStandard(wxCommandEvent&) {
  TransferDataFromWindow();
  // Swaps with row 0: of A, B, C with C selected, the order becomes C, B, A.
  if (m_nSel > 0) Exchange(m_nSel, 0);
}

void CTemplateDlg::OnEditFile(wxCommandEvent&) {
  TransferDataFromWindow();
  if (m_nSel < 0) return;
  // Opens the template's file with the shell's default action for it.
  ShellExecute(this, nullptr, (*m_pTemplates)[m_nSel].m_strPath, nullptr, nullptr, SW_SHOWNORMAL);
}

void CTemplateDlg::OnDeleteAll(wxCommandEvent&) {
  TransferDataFromWindow();
  // Nothing is deleted unless some row is selected.
  if (m_nSel < 0) return;
  if (AfxMessageBox("テンプレートを全て削除します。よろしいですか？", MB_OKCANCEL) != IDOK) return;
  m_pTemplates->clear();
  m_list->Clear();
  m_nSel = -1;
  TransferDataToWindow();
}

void CTemplateDlg::OnDoubleClick(wxCommandEvent&) {
  // Sends an OK button event to the dialog itself, so a double click closes it just as the close
  // button does.
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(FindWindow(wxID_OK));
  ProcessWindowEvent(ok);
}
