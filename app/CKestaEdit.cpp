/*
 * A text control that turns the input method on when it gains focus and off when it loses focus.
 * On focus it also sets the composition font from the control's own font. Both steps run only when
 * Switching allows, and the constructor creates the window and binds the two focus handlers.
 */
#include "app/CKestaEdit.h"

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/desktop/CFont.h"
#include "platform/desktop/InputMethod.h"
#include "platform/base/Places.h"

CKestaEdit::CKestaEdit(wxWindow* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                       long style) {
  Create(parent, id, value, pos, size, style);
}

CKestaEdit::~CKestaEdit() = default;

bool CKestaEdit::Create(wxWindow* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                        long style) {
  if (!wxTextCtrl::Create(parent, id, value, pos, size, style)) return false;
  Bind(wxEVT_SET_FOCUS, &CKestaEdit::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CKestaEdit::OnKillFocus, this);
  return true;
}

bool CKestaEdit::Switching() {
  // On a tablet PC the input method is never switched, whatever the setting.
  if (IsTabletPC()) return false;
  return ReadSetting(Settings::View::Ime) != 0;
}

void CKestaEdit::OnSetFocus(wxFocusEvent& event) {
  // Skip comes first so that the focus keeps its normal handling even when the method returns
  // early.
  event.Skip();
  if (!Switching()) return;
  HIMC context = ImmGetContext(this);
  if (!context) return;
  CFont font;
  LOGFONT logFont{};
  // The composition font is set only when the control's font converts; the input method is opened
  // either way.
  if (font.CreateFromWxFont(GetFont()) && font.GetLogFont(&logFont)) ImmSetCompositionFont(context, &logFont);
  ImmSetOpenStatus(context, TRUE);
  ImmReleaseContext(this, context);
}

void CKestaEdit::OnKillFocus(wxFocusEvent& event) {
  event.Skip();
  if (!Switching()) return;
  HIMC context = ImmGetContext(this);
  if (!context) return;
  ImmSetOpenStatus(context, FALSE);
  ImmReleaseContext(this, context);
}
