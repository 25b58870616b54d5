/*
 * Builds a dialog for an item's created and updated times, each on a grid row of label, tick box,
 * date picker and time picker. TransferDataToWindow puts m_timeCreate and m_timeUpdate into the
 * rows, and TransferDataFromWindow reads them back. An invalid time shows as an unticked row whose
 * pickers hold the current time and are disabled. An unticked row comes back as a null time.
 * Ticking either box re-enables each row's pickers to match that row's own tick.
 */
#include "treeview/CTimeStampDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "widgets/CDatePicker.h"
#include "widgets/CTimePicker.h"

CTimeStampDlg::CTimeStampDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, CP932ToWx("タイムスタンプ")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Four columns, in the order AddPicker adds them: label, tick, date, time; each AddPicker call
  // fills exactly one grid row.
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  m_created = AddPicker(grid, IDC_CREATED, "作成日時(&M):");
  m_updated = AddPicker(grid, IDC_UPDATED, "更新日時(&M):");
  top->Add(grid, 0, wxALL, 10);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("チェックがない場合、データ無しです。")), 0,
           wxLEFT | wxRIGHT, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
}

CTimeStampDlg::Picker CTimeStampDlg::AddPicker(wxSizer* grid, int id, const char* label) {
  Picker picker;
  grid->Add(new wxStaticText(this, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  picker.tick = new wxCheckBox(this, id, wxEmptyString);
  picker.date = new CDatePicker(this, wxID_ANY);
  picker.time = new CTimePicker(this, wxID_ANY);
  grid->Add(picker.tick, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(picker.date, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(picker.time, 0, wxALIGN_CENTER_VERTICAL);
  picker.tick->Bind(wxEVT_CHECKBOX, &CTimeStampDlg::OnTick, this);
  return picker;
}

void CTimeStampDlg::Put(const Picker& picker, const COleDateTime& value) {
  const bool set = value.GetStatus() == COleDateTime::valid;
  picker.tick->SetValue(set);
  // An unset time still needs a value in the pickers, so they hold the current time, ready for
  // when the box is ticked.
  const COleDateTime shown = set ? value : COleDateTime::GetCurrentTime();
  picker.date->SetDate(shown);
  picker.time->SetTimeOf(shown);
  picker.date->Enable(set);
  picker.time->Enable(set);
}

COleDateTime CTimeStampDlg::Take(const Picker& picker) {
  COleDateTime value;
  if (!picker.tick->GetValue()) {
    value.SetStatus(COleDateTime::null);
    return value;
  }
  // The time picker puts its time of day on the date the date picker gives, so both pickers
  // together make the one value.
  return picker.time->GetTimeOn(picker.date->GetDate());
}

bool CTimeStampDlg::TransferDataToWindow() {
  Put(m_created, m_timeCreate);
  Put(m_updated, m_timeUpdate);
  return true;
}

bool CTimeStampDlg::TransferDataFromWindow() {
  m_timeCreate = Take(m_created);
  m_timeUpdate = Take(m_updated);
  return true;
}

void CTimeStampDlg::OnTick(wxCommandEvent&) {
  // Both rows are re-read rather than only the one whose box sent the event, so the one handler
  // serves both check boxes without looking at the event id.
  for (const Picker* picker : {&m_created, &m_updated}) {
    picker->date->Enable(picker->tick->GetValue());
    picker->time->Enable(picker->tick->GetValue());
  }
}
