#pragma once
// A time field: hours, minutes and seconds. The toolkit's picker marks the part its arrows change
// by selecting it (the hour, once a time is set), and a selection stays on show while another
// control has the focus, so that a dialog would look as if two fields were being edited; this
// field shows its mark only while it has the focus, as the system's pickers do.
#include <wx/timectrl.h>

#include "platform/base/COleDateTime.h"

class wxTextCtrl;

class CTimePicker : public wxTimePickerCtrl {
 public:
  CTimePicker(wxWindow* parent, wxWindowID id);

  // Shows the time of day of a valid date and time.
  void SetTimeOf(const COleDateTime& time);
  // The day's date at the field's time.
  COleDateTime GetTimeOn(const COleDateTime& day) const;

 private:
  void Unmark();

  wxTextCtrl* m_field = nullptr;  // the toolkit picker's own text field
};
