/*
 * Implements the table-driven settings page. Derived pages register fields through Check, Combo,
 * Number, Text and Folder, each appending one Field and one browse title. LoadKeys presets the
 * members from the settings, CreateControls builds one control per field in registration order,
 * and DoDataExchange copies values between those controls and the members by control id. Check-box
 * clicks and folder browsing run UpdateEnabling afterwards.
 */
#include "app/CSettingsPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "platform/base/CodePage.h"

// The returned reference is good only until the next field is registered, since push_back may move
// the vector's storage.
CSettingsPage::Field& CSettingsPage::Check(int id, const char* label, const IntSetting* setting, int& member) {
  m_fields.push_back(
      {Kind::Check, id, label, setting, nullptr, &member, nullptr, nullptr, {}, false, false, 0, 0, nullptr, 0});
  m_browseTitles.push_back(nullptr);
  return m_fields.back();
}

CSettingsPage::Field& CSettingsPage::Combo(int id, const char* label, std::initializer_list<const char*> entries,
                                           const IntSetting* setting, int& member) {
  // Built as a check-box field, then given its kind and entries.
  Field& field = Check(id, label, setting, member);
  field.kind = Kind::Combo;
  field.entries = entries;
  return field;
}

CSettingsPage::Field& CSettingsPage::Number(int id, const char* label, const IntSetting* setting, UINT& member) {
  // min 0 and max 0xFFFFFFFF allow the whole UINT range until the caller narrows them through the
  // returned field.
  m_fields.push_back({Kind::Number,
                      id,
                      label,
                      setting,
                      nullptr,
                      nullptr,
                      &member,
                      nullptr,
                      {},
                      false,
                      false,
                      0,
                      0xFFFFFFFFu,
                      nullptr,
                      0});
  m_browseTitles.push_back(nullptr);
  return m_fields.back();
}

CSettingsPage::Field& CSettingsPage::Text(int id, const char* label, const TextSetting* setting, CString& member) {
  m_fields.push_back(
      {Kind::Text, id, label, nullptr, setting, nullptr, nullptr, &member, {}, false, false, 0, 0, nullptr, 0});
  m_browseTitles.push_back(nullptr);
  return m_fields.back();
}

CSettingsPage::Field& CSettingsPage::Folder(int id, const char* label, int buttonId, const char* browseTitle,
                                            const TextSetting* setting, CString& member) {
  Field& field = Text(id, label, setting, member);
  field.kind = Kind::FolderText;
  field.buttonId = buttonId;
  // Text pushed a null title; the folder's title replaces it, so m_browseTitles stays parallel to
  // m_fields.
  m_browseTitles.back() = browseTitle;
  return field;
}

void CSettingsPage::LoadKeys(CPelkoSettings& settings) {
  for (const Field& field : m_fields) {
    // A field with no key is skipped; whichever of pInt, pUint or pText is set decides how the key
    // is read.
    if (field.intSetting != nullptr && field.pInt != nullptr) *field.pInt = ReadSetting(*field.intSetting, settings);
    if (field.intSetting != nullptr && field.pUint != nullptr)
      *field.pUint = static_cast<UINT>(ReadSetting(*field.intSetting, settings));
    if (field.textSetting != nullptr) *field.pText = ReadSetting(*field.textSetting, settings);
  }
}

void CSettingsPage::CreateControls(wxWindow* page, wxSizer* top) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  top->Add(columns, 1, wxEXPAND);
  wxSizer* column = nullptr;
  wxFlexGridSizer* grid = nullptr;  // consecutive labelled controls line up in one grid
  wxWindow* last = nullptr;
  const auto labelled = [&](const char* label, wxWindow* control) {
    if (grid == nullptr) {
      // A two-column grid: the label on the left, and on the right a row sizer holding the
      // control.
      grid = new wxFlexGridSizer(2, 4, 6);
      column->Add(grid, 0, wxTOP | wxBOTTOM, 4);
    }
    grid->Add(new wxStaticText(page, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row);
    return control;
  };
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const Field& field = m_fields[i];
    // Every column after the first gets a 24-pixel left gap, and a new column also starts a new
    // grid.
    if (column == nullptr || field.newColumn) {
      columns->Add(column = new wxBoxSizer(wxVERTICAL), 0, columns->IsEmpty() ? 0 : wxLEFT, 24);
      grid = nullptr;
    }
    switch (field.kind) {
      case Kind::Check:
        // A check box ends the current grid, so labelled controls after it start a fresh one.
        grid = nullptr;
        last = new wxCheckBox(page, field.id, CP932ToWx(field.label));
        column->Add(last, 0, wxTOP | wxBOTTOM, 3);
        // Skip lets other handlers of the click still run before the enabling rules are applied.
        last->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
          event.Skip();
          UpdateEnabling();
        });
        break;
      case Kind::Combo: {
        wxArrayString entries;
        for (const char* entry : field.entries) entries.Add(CP932ToWx(entry));
        auto* combo = new wxChoice(page, field.id, wxDefaultPosition, wxDefaultSize, entries);
        // A combo without a label of its own completes the row of the field before it.
        if (field.sameRow && last != nullptr)
          last->GetContainingSizer()->Add(combo, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
        else
          labelled(field.label, combo);
        last = combo;
        break;
      }
      case Kind::Number:
        last = labelled(field.label, new wxTextCtrl(page, field.id, wxEmptyString, wxDefaultPosition, wxSize(60, -1)));
        // The unit text joins the row sizer that labelled made for the number.
        if (field.unit != nullptr)
          last->GetContainingSizer()->Add(new wxStaticText(page, wxID_ANY, CP932ToWx(field.unit)), 0,
                                          wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        break;
      case Kind::Text:
      case Kind::FolderText: {
        // A text field spans the column with its label above it, so it also ends the grid.
        grid = nullptr;
        column->Add(new wxStaticText(page, wxID_ANY, CP932ToWx(field.label)), 0, wxTOP, 4);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        last = new wxTextCtrl(page, field.id, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
        row->Add(last, 1, wxALIGN_CENTER_VERTICAL);
        if (field.kind == Kind::FolderText) {
          auto* button = new wxButton(page, field.buttonId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
          row->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
          // The index, not a reference to the field, is captured and looked up at click time.
          button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { BrowseFolder(m_fields[i], m_browseTitles[i]); });
        }
        column->Add(row, 0, wxTOP | wxBOTTOM | wxEXPAND, 3);
        break;
      }
    }
  }
  CreateMoreControls(page, top);
}

bool CSettingsPage::DoDataExchange(bool save) {
  for (const Field& field : m_fields) {
    switch (field.kind) {
      case Kind::Check:
        DDX_Check(save, field.id, *field.pInt);
        break;
      case Kind::Combo:
        DDX_CBIndex(save, field.id, *field.pInt);
        break;
      case Kind::Number:
        // An out-of-range number stops the exchange and fails it, leaving later fields
        // unexchanged.
        if (!DDX_Text(save, field.id, *field.pUint, field.min, field.max)) return false;
        break;
      case Kind::Text:
      case Kind::FolderText:
        DDX_Text(save, field.id, *field.pText);
        break;
    }
  }
  return true;
}

void CSettingsPage::BrowseFolder(const Field& field, const char* title) {
  // The other controls keep what the user has typed while the browser is open.
  if (!DoDataExchange(true)) return;
  // If a number is out of range, the browser does not open; otherwise it starts in the folder just
  // typed, since the save updated pText.
  wxDirDialog dialog(GetWindow(), CP932ToWx(title), CP932ToWx(field.pText->str()), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  *field.pText = WxToCP932(dialog.GetPath());
  // Loads every control from the members, so the chosen path shows.
  DoDataExchange(false);
  UpdateEnabling();
}
