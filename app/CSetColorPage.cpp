/*
 * Shows six colour buttons, each beside a swatch, and keeps the chosen colours in members;
 * kButtons ties each button id to its label, settings key and member. LoadKeys fills the members
 * from the settings and DoDataExchange paints the swatches from them. A button click runs
 * ChooseColor, which changes the member and repaints.
 */
#include "app/CSetColorPage.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "app/ColorChoice.h"
#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/ColorRef.h"
#include "platform/base/CodePage.h"

namespace {

// Swatches beside the buttons show the colours; their window ids follow the buttons' by this much.
constexpr int kSwatchOffset = 1000;

}  // namespace

// Rows are laid out in this order, and the member pointers let one loop serve all six colours.
const CSetColorPage::ColorButton CSetColorPage::kButtons[6] = {
    {IDC_BACKCOLOR, "背景色(&B)...", &Settings::View::BackColor, &CSetColorPage::m_clrBack},
    {IDC_BACKCOLOR2, "選択背景色(&E)...", &Settings::View::BackColor2, &CSetColorPage::m_clrBack2},
    {IDC_STRCOLOR, "文字色(&S)...", &Settings::View::StrColor, &CSetColorPage::m_clrStr},
    {IDC_STRCOLOR2, "選択文字色(&P)...", &Settings::View::StrColor2, &CSetColorPage::m_clrStr2},
    {IDC_LINKCOLOR, "ﾘﾝｸ文字色(&M)...", &Settings::View::LinkColor, &CSetColorPage::m_clrLink},
    {IDC_LINKCOLOR2, "選択ﾘﾝｸ色(&N)...", &Settings::View::LinkColor2, &CSetColorPage::m_clrLink2},
};

CSetColorPage::CSetColorPage() : CSettingsPage("色") {}

void CSetColorPage::LoadKeys(CPelkoSettings& settings) {
  for (const ColorButton& button : kButtons)
    this->*button.field = static_cast<COLORREF>(ReadSetting(*button.setting, settings));
  m_clrText = static_cast<COLORREF>(ReadSetting(Settings::Edit::TextColor, settings));
}

// Returns null for an id not in kButtons.
COLORREF* CSetColorPage::FieldOf(int buttonId) {
  for (const ColorButton& button : kButtons)
    if (button.id == buttonId) return &(this->*button.field);
  return nullptr;
}

void CSetColorPage::CreateMoreControls(wxWindow* page, wxSizer* top) {
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  for (const ColorButton& button : kButtons) {
    // For example, IDC_BACKCOLOR 126 gets swatch 1126, which DoDataExchange finds again by the
    // same offset.
    auto* swatch = new wxWindow(page, button.id + kSwatchOffset, wxDefaultPosition, wxSize(40, 20), wxBORDER_SIMPLE);
    grid->Add(swatch, 0, wxALIGN_CENTER_VERTICAL);
    auto* control = new wxButton(page, button.id, CP932ToWx(button.label));
    grid->Add(control, 0, wxEXPAND);
    control->Bind(wxEVT_BUTTON, [this, id = button.id](wxCommandEvent&) { ChooseColor(id); });
  }
  top->Add(grid, 0);
}

bool CSetColorPage::DoDataExchange(bool save) {
  // Saving does nothing: the colours change only through ChooseColor, which writes the members
  // directly.
  if (save) return true;
  for (const ColorButton& button : kButtons) {
    if (wxWindow* swatch = GetDlgItem(button.id + kSwatchOffset)) {
      swatch->SetBackgroundColour(ColorRefToWx(this->*button.field));
      swatch->Refresh();
    }
  }
  return true;
}

void CSetColorPage::ChooseColor(int buttonId) {
  COLORREF* field = FieldOf(buttonId);
  // The swatches are repainted only when ChooseColorRef returns true.
  if (field == nullptr || !ChooseColorRef(GetWindow(), *field)) return;
  DoDataExchange(false);
}
