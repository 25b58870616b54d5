/*
 * Asks for one line of text under a prompt. The caller sets the text and prompt before ShowModal
 * and reads m_strText after OK. Text crosses between CP932 and the control's wide strings in the
 * transfer calls.
 */
#include "treeview/CInputDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"

CInputDlg::CInputDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Kestavon") {
  m_prompt = new wxStaticText(this, IDC_PROMPT, wxEmptyString);
  m_edit = new wxTextCtrl(this, IDC_TEXT, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_prompt, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(m_edit, 0, wxALL | wxEXPAND, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  SetSizerAndFit(top);
}

void CInputDlg::SetPrompt(const char* prompt) {
  m_prompt->SetLabel(CP932ToWx(prompt));
  // The sizer is refitted because a longer label needs a wider or taller dialog.
  GetSizer()->Fit(this);
}

bool CInputDlg::TransferDataToWindow() {
  m_edit->ChangeValue(CP932ToWx(m_strText.str()));
  return true;
}

bool CInputDlg::TransferDataFromWindow() {
  m_strText = WxToCP932(m_edit->GetValue());
  return true;
}
