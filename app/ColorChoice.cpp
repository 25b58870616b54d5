/*
 * Keeps the colour chooser's custom colours in the settings and runs the chooser for a COLORREF.
 * Load fills CustomColours from the indexed setting and Save writes it back. ChooseColorRef seeds
 * the dialog from the application's copy and takes the custom colours back on OK.
 */
#include "app/ColorChoice.h"

#include <wx/colordlg.h>

#include "app/CKestavonApp.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/ColorRef.h"

CustomColours::CustomColours() {
  for (COLORREF& color : m_colors) color = 0xFFFFFF;
}

void CustomColours::Load() {
  for (int i = 0; i < kCount; ++i) m_colors[i] = static_cast<COLORREF>(ReadSetting(Settings::ColorDlg::Custom, i));
}

void CustomColours::Save() const {
  for (int i = 0; i < kCount; ++i) WriteSetting(Settings::ColorDlg::Custom, i, static_cast<int>(m_colors[i]));
}

BOOL ChooseColorRef(wxWindow* parent, COLORREF& color) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ColorRefToWx(color));
  CKestavonApp* app = GetKestavonApp();
  // Without an application object, the chooser starts with its own custom colours and none are
  // kept.
  CustomColours* custom = app != nullptr ? &app->GetCustomColours() : nullptr;
  if (custom != nullptr)
    for (int i = 0; i < CustomColours::kCount; ++i) data.SetCustomColour(i, ColorRefToWx(custom->Get(i)));
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return FALSE;
  color = WxToColorRef(dialog.GetColourData().GetColour());
  if (custom != nullptr) {
    for (int i = 0; i < CustomColours::kCount; ++i) {
      const wxColour chosen = dialog.GetColourData().GetCustomColour(i);
      if (chosen.IsOk()) custom->Set(i, WxToColorRef(chosen));
    }
  }
  return TRUE;
}
