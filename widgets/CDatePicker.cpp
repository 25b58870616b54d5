/*
 * A date field over wxComboCtrl whose popup is a month calendar. The field's text and m_date are
 * kept in step: SetDate sets the time to midnight and writes the text with FormatDate, GetDate
 * parses the text with ParseDate and falls back to m_date, and losing focus writes the parsed date
 * back. The popup and the field exchange dates only as text, through the same FormatDate and
 * ParseDate.
 */
#include "widgets/CDatePicker.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/CodePage.h"
#include "widgets/CPelkoCalenderCtrl.h"

namespace {

// The drop-down calendar, in pixels at 96 dpi.
const wxSize kCalendarSize(240, 180);

// Drops the time of day, so a date set at any hour compares as the same day.
COleDateTime Midnight(const COleDateTime& date) {
  return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

// The month calendar under the field: a click on a day or Return takes the day, Escape leaves
// the field's date.
class CalendarPopup : public wxComboPopup {
 public:
  bool Create(wxWindow* parent) override {
    m_calendar = new CPelkoCalenderCtrl;
    // The calendar's size is scaled from 96 dpi to the screen with FromDIP.
    if (!m_calendar->Create(parent, wxID_ANY, wxRect(wxPoint(0, 0), parent->FromDIP(kCalendarSize)))) return false;
    m_calendar->Bind(wxEVT_LEFT_UP, &CalendarPopup::OnLeftUp, this);
    m_calendar->Bind(wxEVT_KEY_DOWN, &CalendarPopup::OnKeyDown, this);
    return true;
  }
  wxWindow* GetControl() override { return m_calendar; }
  // Text that names no day leaves the calendar on the day it had.
  void SetStringValue(const wxString& value) override {
    COleDateTime date;
    if (CDatePicker::ParseDate(WxToCP932(value), date)) m_calendar->SetDate(date);
  }
  wxString GetStringValue() const override { return CP932ToWx(CDatePicker::FormatDate(m_calendar->GetDate()).str()); }
  wxSize GetAdjustedSize(int minWidth, int, int) override {
    const wxSize size = m_calendar->GetSize();
    return wxSize(std::max(minWidth, size.x), size.y);
  }

 private:
  void OnLeftUp(wxMouseEvent& event) {
    const int cell = m_calendar->HitTest(event.GetPosition());
    // A release outside every day cell is passed on to the calendar unhandled.
    if (cell < 0) {
      event.Skip();
      return;
    }
    m_calendar->SetDate(m_calendar->GetCellDate(cell));
    Dismiss();
  }
  void OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER: Dismiss(); break;
      case WXK_ESCAPE:
        // Puts the field's date back into the calendar before closing, so the day moved to with
        // the keys is dropped.
        SetStringValue(GetComboCtrl()->GetValue());
        Dismiss();
        break;
      default: event.Skip();
    }
  }

  CPelkoCalenderCtrl* m_calendar = nullptr;
};

}  // namespace

CDatePicker::CDatePicker(wxWindow* parent, wxWindowID id, bool mayBeEmpty)
    : wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER),
      m_mayBeEmpty(mayBeEmpty) {
  SetPopupControl(new CalendarPopup);
  // A new field starts at today.
  SetDate(COleDateTime::GetCurrentTime());
  if (wxTextCtrl* text = GetTextCtrl()) text->Bind(wxEVT_KILL_FOCUS, &CDatePicker::OnKillFocus, this);
  // Wide enough for the longest date of the font.
  SetMinSize(wxSize(GetSizeFromTextSize(GetTextExtent("8888/88/88").x).x + GetButtonSize().x, -1));
}

void CDatePicker::SetDate(const COleDateTime& date) {
  // Only a field that may be empty takes an invalid date as "no date"; its m_date then has null
  // status.
  if (m_mayBeEmpty && date.GetStatus() != COleDateTime::valid) {
    m_date.SetStatus(COleDateTime::null);
    ChangeValue(wxEmptyString);
    return;
  }
  m_date = Midnight(date);
  ChangeValue(CP932ToWx(FormatDate(m_date).str()));
}

CString CDatePicker::FormatDate(const COleDateTime& date) { return date.Format("%Y/%m/%d"); }

// "2026-1-5" gives {2026, 1, 5}; separators may be mixed ("2026/1-5"), and a trailing character
// ("2026/1/5x") fails at the end check.
bool CDatePicker::ParseDate(const char* text, COleDateTime& date) {
  int parts[3] = {};
  const char* at = text ? text : "";
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (*at != '/' && *at != '-') return false;
      ++at;
    }
    // A digit must come first, so strtol never sees a sign or leading blanks.
    if (*at < '0' || *at > '9') return false;
    char* end = nullptr;
    const long value = std::strtol(at, &end, 10);
    // More than four digits in a part fails, as in "20260/1/5".
    if (end - at > 4) return false;
    parts[i] = static_cast<int>(value);
    at = end;
  }
  if (*at != '\0') return false;
  const COleDateTime parsed(parts[0], parts[1], parts[2], 0, 0, 0);
  // COleDateTime rejects days that do not exist, such as "2026/2/30".
  if (parsed.GetStatus() != COleDateTime::valid) return false;
  date = parsed;
  return true;
}

COleDateTime CDatePicker::GetDate() const {
  const wxString text = GetValue();
  // A field of blanks alone counts as empty.
  if (m_mayBeEmpty && text.Strip(wxString::both).empty()) {
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    return none;
  }
  COleDateTime typed;
  // Text that names no day gives the last good date rather than an error.
  return ParseDate(WxToCP932(text), typed) ? typed : m_date;
}

void CDatePicker::OnKillFocus(wxFocusEvent& event) {
  // What is left in the field is the date the field holds.
  SetDate(GetDate());
  event.Skip();
}
