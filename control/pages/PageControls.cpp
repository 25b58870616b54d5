/*
 * Builds the controls of a property page into sizers and reads and writes their values by id,
 * converting between the CP932 bytes the pages hold and the wxString the widgets show. Each Add
 * function creates a control as a child of the page, adds it to the given sizer and returns it;
 * labelled controls sit in a horizontal row after a static text. The getters and setters find the
 * control again by id under the page. SetEditText attaches a FilledBytes record to the edit, so
 * that GetEditText can give back the exact filled bytes for the parts of the text the user left
 * unchanged.
 */
#include "control/pages/PageControls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"
#include "platform/desktop/DlgItem.h"

namespace {

// The bytes an edit was filled with, beside the text it shows, one shown character for each of
// their characters: what the user leaves of that text reads back as those bytes, though the box
// shows a stray lead byte as a mark of its own and a character of which the code page has two forms
// as one of them.
class FilledBytes : public wxClientData {
 public:
  FilledBytes(const CString& bytes, const wxString& shown) : m_bytes(bytes), m_shown(shown) {
    // m_starts gets the byte offset of each character and then the total length: for "a", a
    // two-byte character and "b" (4 bytes) it is 0, 1, 3, 4.
    for (int i = 0; i < bytes.GetLength(); i += SjisStrictCharLength(bytes.GetString(), i, bytes.GetLength())) {
      m_starts.push_back(i);
    }
    m_starts.push_back(bytes.GetLength());
  }

  // Whether each shown character stands for one character of the bytes.
  bool Matches() const { return m_shown.length() + 1 == m_starts.size(); }

  // The text now shown, the unchanged characters at its start and end taken as they were filled.
  CString Read(const wxString& now) const {
    // head counts the shown characters unchanged at the start, tail those unchanged at the end,
    // and only the middle is converted afresh; filled "abc" now reading "aXc" gives head 1 and
    // tail 1, so bytes up to m_starts[1], the conversion of "X", then the bytes from m_starts[2].
    const size_t shown = m_shown.length();
    size_t head = 0;
    while (head < shown && head < now.length() && now[head] == m_shown[head]) ++head;
    size_t tail = 0;
    // tail stops short of the characters head already took, in both the old and the new text, so
    // the two never count one character twice.
    while (tail < shown - head && tail < now.length() - head &&
           now[now.length() - 1 - tail] == m_shown[shown - 1 - tail]) {
      ++tail;
    }
    // m_starts turns character counts into byte offsets, which holds only while Matches is true;
    // SetEditText attaches the record only then.
    return m_bytes.Left(m_starts[head]) + WxToCP932(now.Mid(head, now.length() - head - tail)) +
           m_bytes.Mid(m_starts[shown - tail]);
  }

 private:
  CString m_bytes;
  wxString m_shown;
  std::vector<int> m_starts;  // where each character of the bytes starts, then their length
};

// The row is added to the target sizer with a 3-pixel border, and callers add their control after
// the label.
wxSizer* LabelRow(wxWindow* page, wxSizer* to, const char* label) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(page, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  to->Add(row, 0, wxEXPAND | wxALL, 3);
  return row;
}

}  // namespace

wxCheckBox* AddCheck(wxWindow* page, wxSizer* to, int id, const char* label) {
  auto* check = new wxCheckBox(page, id, CP932ToWx(label));
  to->Add(check, 0, wxALL, 3);
  return check;
}

wxRadioButton* AddRadio(wxWindow* page, wxSizer* to, int id, const char* label, bool firstOfGroup) {
  auto* radio =
      new wxRadioButton(page, id, CP932ToWx(label), wxDefaultPosition, wxDefaultSize, firstOfGroup ? wxRB_GROUP : 0);
  to->Add(radio, 0, wxALL, 3);
  return radio;
}

wxTextCtrl* AddEdit(wxWindow* page, wxSizer* to, int id, const char* label, int maxChars) {
  wxSizer* row = LabelRow(page, to, label);
  auto* edit = new wxTextCtrl(page, id);
  // A maxChars of zero or less leaves the length unlimited.
  if (maxChars > 0) edit->SetMaxLength(maxChars);
  row->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
  return edit;
}

wxTextCtrl* AddSpinEdit(wxWindow* page, wxSizer* to, int id, const char* label, int spinId, int low, int high) {
  wxSizer* row = LabelRow(page, to, label);
  auto* edit = new wxTextCtrl(page, id);
  // The spin button is not tied to the edit, so the lambda below keeps the two in step.
  auto* spin = new wxSpinButton(page, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin->SetRange(low, high);
  row->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
  // The spin starts from whatever number the edit holds, as a buddy spin does.
  const auto step = [edit, spin, low, high](wxSpinEvent& event, int delta) {
    // strtol reads the leading number, and text with no digits counts as 0, so Up on an empty edit
    // gives 1, then clamped into low..high.
    long value = std::strtol(edit->GetValue().utf8_str(), nullptr, 10) + delta;
    if (value < low) value = low;
    if (value > high) value = high;
    edit->SetValue(wxString::Format("%ld", value));
    spin->SetValue(static_cast<int>(value));
    // The veto keeps the button from stepping its own value on top of the one just set.
    event.Veto();
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) { step(event, 1); });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) { step(event, -1); });
  return edit;
}

wxChoice* AddChoice(wxWindow* page, wxSizer* to, int id, const char* label,
                    std::initializer_list<const char*> entries) {
  wxSizer* row = LabelRow(page, to, label);
  auto* choice = new wxChoice(page, id);
  for (const char* entry : entries) choice->Append(CP932ToWx(entry));
  row->Add(choice, 1, wxALIGN_CENTER_VERTICAL);
  return choice;
}

wxButton* AddButton(wxWindow* page, wxSizer* to, int id, const char* label) {
  auto* button = new wxButton(page, id, CP932ToWx(label));
  to->Add(button, 0, wxALL, 3);
  return button;
}

wxSizer* AddGroup(wxWindow* page, wxSizer* to, const char* title) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, page, CP932ToWx(title));
  to->Add(group, 0, wxEXPAND | wxALL, 3);
  return group;
}

void SetCheck(wxWindow* page, int id, bool checked) {
  wxWindow* item = page->FindWindow(id);
  // An id naming neither a check box nor a radio button is ignored.
  if (auto* check = dynamic_cast<wxCheckBox*>(item)) check->SetValue(checked);
  if (auto* radio = dynamic_cast<wxRadioButton*>(item)) radio->SetValue(checked);
}

bool IsChecked(wxWindow* page, int id) {
  wxWindow* item = page->FindWindow(id);
  if (auto* check = dynamic_cast<wxCheckBox*>(item)) return check->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(item)) return radio->GetValue();
  // A missing id or another kind of control counts as unchecked.
  return false;
}

void SetEditText(wxWindow* page, int id, const CString& text) {
  wxTextCtrl* edit = DlgEdit(page, id);
  if (!edit) return;
  // ChangeValue sends no text-change event, unlike SetValue.
  edit->ChangeValue(CP932ToWx(text.GetString()));
  // The record compares against what the box really shows after the conversion, not against the
  // converted string.
  auto filled = std::make_unique<FilledBytes>(text, edit->GetValue());
  // When the counts differ, GetEditText converts the whole text instead; SetClientObject also
  // deletes the record of any earlier fill.
  edit->SetClientObject(filled->Matches() ? filled.release() : nullptr);
}

CString GetEditText(wxWindow* page, int id) {
  wxTextCtrl* edit = DlgEdit(page, id);
  if (!edit) return CString();
  const auto* filled = static_cast<const FilledBytes*>(edit->GetClientObject());
  // Without a record the whole shown text is converted.
  return filled ? filled->Read(edit->GetValue()) : WxToCP932(edit->GetValue());
}

long GetEditNumber(wxWindow* page, int id, bool isSigned) {
  // Leading spaces are skipped, a sign is read only when isSigned, and digits run up to the first
  // non-digit: "12ab" gives 12, "" gives 0, and "-5" unsigned gives 0.
  const CString text = GetEditText(page, id);
  const char* digits = text.GetString();
  while (*digits == ' ') ++digits;
  bool negative = false;
  if (isSigned && (*digits == '-' || *digits == '+')) negative = *digits++ == '-';
  long value = 0;
  for (; *digits >= '0' && *digits <= '9'; ++digits) value = value * 10 + (*digits - '0');
  return negative ? -value : value;
}

void SetChoice(wxWindow* page, int id, int index) {
  wxChoice* choice = DlgChoice(page, id);
  // An index outside the list leaves the selection as it was.
  if (choice && index >= 0 && index < static_cast<int>(choice->GetCount())) choice->SetSelection(index);
}

int GetChoice(wxWindow* page, int id) {
  wxChoice* choice = DlgChoice(page, id);
  // A missing control gives -1, the same as no selection.
  return choice ? choice->GetSelection() : -1;
}

void EnableItem(wxWindow* page, int id, bool enable) {
  if (wxWindow* item = page->FindWindow(id)) item->Enable(enable);
}
