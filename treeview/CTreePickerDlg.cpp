/*
 * Builds the outline pickers. The base creates the tree list, fills it from m_pTree when the
 * dialog starts, selects m_nIndex, and on OK stores the selected item back in m_nIndex. Each
 * subclass constructor calls LayOut once. The move picker adds its same-level check box between
 * the list and the buttons and exchanges it with m_bSameLevel; the multi picker replaces OK to
 * collect the ticked items.
 */
#include "treeview/CTreePickerDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "model/ATREE.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/DlgItem.h"
#include "treeview/OutlinePickerList.h"

CTreePickerDlg::CTreePickerDlg(wxWindow* parent, const char* caption, bool tickBoxes)
    : wxDialog(parent, wxID_ANY, CP932ToWx(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_list(new OutlinePickerList(this, IDC_TREE, tickBoxes)) {
  m_list->SetMinSize(wxSize(320, 360));
  // The handlers are bound through lambdas so that the virtual functions are dispatched at event
  // time, when CTreeMultiDlg's own OnOK is in place.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) { OnInitDialog(event); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnOK(event); }, wxID_OK);
}

CTreePickerDlg::~CTreePickerDlg() = default;

void CTreePickerDlg::LayOut(wxSizer* extra) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_list, 1, wxALL | wxEXPAND, 10);
  if (extra != nullptr) top->Add(extra, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
}

void CTreePickerDlg::OnInitDialog(wxInitDialogEvent& event) {
  // Without a model, the list stays empty and m_nIndex is left as the caller set it.
  if (m_pTree != nullptr) {
    m_list->Fill(*m_pTree);
    m_list->SelectIndex(m_nIndex);
  }
  event.Skip();  // the controls' data exchange
}

void CTreePickerDlg::OnOK(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  const int chosen = m_list->GetSelectedIndex();
  // With no row selected, m_nIndex keeps its start value.
  if (chosen >= 0) m_nIndex = chosen;
  EndModal(wxID_OK);
}

CTreeRefDlg::CTreeRefDlg(wxWindow* parent) : CTreePickerDlg(parent, "ツリーの参照", false) { LayOut(nullptr); }

CTreeMoveDlg::CTreeMoveDlg(wxWindow* parent) : CTreePickerDlg(parent, "ツリーの移動", false) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxCheckBox(this, IDC_SAMELEVEL, CP932ToWx("同じレベルで挿入")));
  LayOut(row);
  BindDialogHelp(this, 177);
}

bool CTreeMoveDlg::TransferDataToWindow() {
  DlgCheck(this, IDC_SAMELEVEL)->SetValue(m_bSameLevel != FALSE);
  return true;
}

bool CTreeMoveDlg::TransferDataFromWindow() {
  m_bSameLevel = DlgCheck(this, IDC_SAMELEVEL)->GetValue();
  return true;
}

CTreeMultiDlg::CTreeMultiDlg(wxWindow* parent) : CTreePickerDlg(parent, "複数ツリーの選択", true) { LayOut(nullptr); }

BOOL CTreeMultiDlg::GetCheck(int item) const { return m_list->GetCheck(item) ? TRUE : FALSE; }

void CTreeMultiDlg::OnOK(wxCommandEvent&) {
  m_checkArray.RemoveAll();
  // Without a model, m_checkArray stays empty. Items are visited in order, so the indexes come out
  // ascending. The base's Validate and data exchange are not run here.
  const int count = m_pTree != nullptr ? m_pTree->GetDirDataCount() : 0;
  for (int item = 0; item < count; ++item)
    if (GetCheck(item)) m_checkArray.Add(static_cast<UINT>(item));
  EndModal(wxID_OK);
}
