/*
 * Finds the picker's text field among its children and collapses its selection to the caret
 * whenever the field loses the focus, or when a time is set while the field is not focused.
 */
#include "widgets/CTimePicker.h"

#include <wx/textctrl.h>

CTimePicker::CTimePicker(wxWindow* parent, wxWindowID id) : wxTimePickerCtrl(parent, id) {
  for (wxWindow* child : GetChildren())
    if (auto* field = dynamic_cast<wxTextCtrl*>(child)) m_field = field;
  if (m_field) {
    m_field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      Unmark();
    });
  }
}

void CTimePicker::SetTimeOf(const COleDateTime& time) {
  SetTime(time.GetHour(), time.GetMinute(), time.GetSecond());
  if (!m_field || !m_field->HasFocus()) Unmark();
}

COleDateTime CTimePicker::GetTimeOn(const COleDateTime& day) const {
  int hour = 0;
  int minute = 0;
  int second = 0;
  GetTime(&hour, &minute, &second);
  // Only the date part of day is kept; its time of day is replaced by the field's.
  return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, second);
}

void CTimePicker::Unmark() {
  if (!m_field) return;
  const long at = m_field->GetInsertionPoint();
  m_field->SetSelection(at, at);
}
