/*
 * Edits four texts, one for each combination of check mark and strike-through, in a two-column
 * grid of labels and edit fields. The edits are created in kFields order, and the Transfer methods
 * pair m_edit[i] with the i-th string member, so that order binds each field to its string.
 */
#include "app/CMarkDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/framework/DialogHelp.h"

namespace {

struct Field {
  int id;
  const char* label;
};
// Row order matters: m_edit index i and the text arrays in the Transfer methods use the same
// position, so IDC_BOTH's field holds m_strDelCheck.
constexpr Field kFields[] = {{CMarkDlg::IDC_CHECK, "チェックあり(&C)"},
                             {CMarkDlg::IDC_DEL, "取消線あり(&D)"},
                             {CMarkDlg::IDC_BOTH, "両方あり(&W)"},
                             {CMarkDlg::IDC_NORMAL, "両方なし(&H)"}};

}  // namespace

CMarkDlg::CMarkDlg(wxWindow* parent) : wxDialog(parent, IDD, CP932ToWx("マーク->テキスト")) {
  // Two columns of label and edit, with 8 pixels between the columns and 6 between rows. Column 1
  // grows, so the edits widen with the dialog.
  auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
  grid->AddGrowableCol(1);
  for (size_t i = 0; i < std::size(kFields); ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, CP932ToWx(kFields[i].label)), 0, wxALIGN_CENTER_VERTICAL);
    m_edit[i] = new wxTextCtrl(this, kFields[i].id, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    grid->Add(m_edit[i], 1, wxEXPAND);
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  top->Add(CreateOkCancelButtons(this), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  BindDialogHelp(this, kHelpTopic);
}

bool CMarkDlg::TransferDataToWindow() {
  const CString* texts[] = {&m_strCheck, &m_strDel, &m_strDelCheck, &m_strNormal};
  for (size_t i = 0; i < std::size(texts); ++i) m_edit[i]->ChangeValue(CP932ToWx(texts[i]->str()));
  return true;
}

bool CMarkDlg::TransferDataFromWindow() {
  CString* texts[] = {&m_strCheck, &m_strDel, &m_strDelCheck, &m_strNormal};
  for (size_t i = 0; i < std::size(texts); ++i) *texts[i] = WxToCP932(m_edit[i]->GetValue());
  return true;
}
