/*
 * Edits one key binding in a modal dialog: modifier boxes and a key list choose the combination,
 * and a command list chooses what it runs. Each change of key or modifier asks the table which
 * command the combination already has, selects that command and relabels OK as change or add. On
 * OK, TakeChoice may remove a clashing binding from the table after asking, then writes the choice
 * into the working CKeycust. An editKey of -1 means a new binding is being added.
 */
#include "app/CKeycustDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/framework/DialogHelp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/MessageBox.h"

// m_original keeps the binding as it arrived, so TakeChoice can tell an unchanged combination from
// one that clashes with another binding.
CKeycustDlg::CKeycustDlg(wxWindow* parent, CKeycustArray& table, const std::vector<CString>& commandNames,
                         const std::vector<UINT>& commandIds, const CKeycust& working, int editKey)
    : wxDialog(parent, wxID_ANY, CP932ToWx(editKey == -1 ? "キーカスタマイズの追加" : "キーカスタマイズの変更")),
      m_keycust(working),
      m_table(table),
      m_commandNames(commandNames),
      m_commandIds(commandIds),
      m_nEditKey(editKey),
      m_original(working) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* keys = new wxBoxSizer(wxVERTICAL);
  auto* modifiers = new wxBoxSizer(wxHORIZONTAL);
  m_alt = new wxCheckBox(this, IDC_ALT, "Alt(&A)");
  m_ctrl = new wxCheckBox(this, IDC_CTRL, "Ctrl(&C)");
  m_shift = new wxCheckBox(this, IDC_SHIFT, "Shift(&S)");
  for (wxCheckBox* box : {m_alt, m_ctrl, m_shift}) modifiers->Add(box, 0, wxRIGHT, 8);
  keys->Add(modifiers, 0, wxBOTTOM, 6);
  m_keyList = new wxListBox(this, IDC_KEYLIST, wxDefaultPosition, wxSize(170, 280));
  keys->Add(m_keyList, 1, wxEXPAND);
  lists->Add(keys, 0, wxEXPAND | wxRIGHT, 10);
  wxArrayString names;
  // Row 0 is a placeholder for no command, so command i of the lists sits at row i + 1.
  names.Add(CP932ToWx("（なし）"));
  for (const CString& name : m_commandNames) names.Add(CP932ToWx(name.str()));
  m_menuList = new wxListBox(this, IDC_MENULIST, wxDefaultPosition, wxSize(300, 300), names);
  lists->Add(m_menuList, 1, wxEXPAND);
  top->Add(lists, 1, wxALL | wxEXPAND, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  SetSizerAndFit(top);

  m_alt->SetValue(m_keycust.m_nAlt != 0);
  m_ctrl->SetValue(m_keycust.m_nCtrl != 0);
  m_shift->SetValue(m_keycust.m_nShift != 0);
  FillKeyList();
  // Selects the row of the working binding's key. A key outside the key-name table leaves no row
  // selected, and SelectedKey then falls back to the working key.
  for (int i = 0; i < CKeycustArray::GetKeyNameCount(); ++i)
    if (CKeycustArray::GetKeyCodeAt(i) == m_keycust.m_nKey) m_keyList->SetSelection(i);
  SelectMatchingMenu();
  UpdateOkLabel();

  for (int id : {IDC_ALT, IDC_CTRL, IDC_SHIFT}) Bind(wxEVT_CHECKBOX, &CKeycustDlg::OnModifier, this, id);
  Bind(wxEVT_LISTBOX, &CKeycustDlg::OnKey, this, IDC_KEYLIST);
  Bind(wxEVT_BUTTON, &CKeycustDlg::OnOK, this, wxID_OK);
  BindDialogHelp(this, 98);
}

int CKeycustDlg::DoModal() {
  return ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

// With no row selected, the working binding's own key is used.
UINT CKeycustDlg::SelectedKey() const {
  const int selection = m_keyList->GetSelection();
  return selection == wxNOT_FOUND ? m_keycust.m_nKey : CKeycustArray::GetKeyCodeAt(selection);
}

void CKeycustDlg::FillKeyList() {
  CString prefix;
  if (m_alt->GetValue()) prefix += "Alt+";
  if (m_shift->GetValue()) prefix += "Shift+";
  if (m_ctrl->GetValue()) prefix += "Ctrl+";
  // Set replaces every row and drops the selection, so the selection is restored by index. The key
  // order never changes, so the same index is still the same key.
  const int selection = m_keyList->GetSelection();
  wxArrayString lines;
  for (int i = 0; i < CKeycustArray::GetKeyNameCount(); ++i) lines.Add(CP932ToWx((prefix + CKeycustArray::GetKeyNameAt(i)).str()));
  m_keyList->Set(lines);
  if (selection != wxNOT_FOUND) m_keyList->SetSelection(selection);
}

void CKeycustDlg::SelectMatchingMenu() {
  // The checkbox values go in as true or false, which convert to the 1 or 0 that bindings hold.
  // LookupCommand also records this combination in the table.
  UINT command = m_table.LookupCommand(SelectedKey(), m_alt->GetValue(), m_shift->GetValue(), m_ctrl->GetValue());
  // When editing, an unbound combination still shows the edited binding's own command. A command
  // missing from m_commandIds shows the placeholder row.
  if (command == 0 && m_nEditKey != -1) command = m_keycust.m_nCommand;
  const auto at = std::find(m_commandIds.begin(), m_commandIds.end(), command);
  m_menuList->SetSelection(command == 0 || at == m_commandIds.end() ? 0 : static_cast<int>(at - m_commandIds.begin()) + 1);
}

void CKeycustDlg::UpdateOkLabel() {
  // The label reads change when the table already has a binding with this combination, and add
  // otherwise.
  const bool bound = m_table.Find(SelectedKey(), m_alt->GetValue(), m_shift->GetValue(), m_ctrl->GetValue()) >= 0;
  FindWindow(wxID_OK)->SetLabel(CP932ToWx(bound ? "変更" : "追加"));
}

void CKeycustDlg::OnModifier(wxCommandEvent&) {
  FillKeyList();
  SelectMatchingMenu();
  UpdateOkLabel();
}

void CKeycustDlg::OnKey(wxCommandEvent&) {
  SelectMatchingMenu();
  UpdateOkLabel();
}

// Returns IDOK when m_keycust now holds the choice and IDCANCEL when there is nothing to bind. It
// returns 0 when the user declines to replace another binding, which OnOK takes as a reason to
// stay open.
int CKeycustDlg::TakeChoice() {
  const int menu = m_menuList->GetSelection();
  const UINT key = SelectedKey();
  // No command, or no key at all while adding: nothing to bind.
  if (menu <= 0 || key == 0) return IDCANCEL;
  const int alt = m_alt->GetValue() ? 1 : 0;
  const int shift = m_shift->GetValue() ? 1 : 0;
  const int ctrl = m_ctrl->GetValue() ? 1 : 0;
  const bool sameAsChanged = m_nEditKey != -1 && m_original.IsCombination(key, alt, shift, ctrl);
  const int bound = m_table.Find(key, alt, shift, ctrl);
  // Keeping an edited binding's own combination needs no question. A clash whose command is not in
  // the command list is neither asked about nor removed.
  if (!sameAsChanged && bound >= 0) {
    const UINT other = m_table.GetAt(bound)->m_nCommand;
    const auto at = std::find(m_commandIds.begin(), m_commandIds.end(), other);
    if (at != m_commandIds.end()) {
      const CString question =
          "このキーは " + m_commandNames[static_cast<size_t>(at - m_commandIds.begin())] + " に設定済みです。変更しますか？";
      if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) return 0;
      m_table.RemoveAt(bound);
    }
  }
  m_keycust.m_nKey = key;
  m_keycust.m_nAlt = alt;
  m_keycust.m_nShift = shift;
  m_keycust.m_nCtrl = ctrl;
  // Here menu is at least 1, and because of the placeholder row, row menu stands for
  // m_commandIds[menu - 1].
  m_keycust.m_nCommand = m_commandIds[static_cast<size_t>(menu - 1)];
  return IDOK;
}

void CKeycustDlg::OnOK(wxCommandEvent&) {
  const int result = TakeChoice();
  if (result != 0) EndModal(result == IDOK ? wxID_OK : wxID_CANCEL);
}
