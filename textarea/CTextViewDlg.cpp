/*
 * A modeless read-only viewer. Create builds the window with its stored size, fills a control with
 * m_strText, titles it from m_strTitle and shows it. Links clicked in it go to m_pOwner's
 * OpenLink, and closing the window stores its size and destroys it. m_strText, m_strTitle and
 * m_pOwner must be set before Create, as OnTextWindow does.
 */
#include "textarea/CTextViewDlg.h"

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/RealizeHidden.h"
#include "textarea/CWrilaCtrl.h"
#include "textarea/CWrilaView.h"

namespace {

// The window's size when none is stored, in dialog units.
const wxSize kTemplateSize(187, 135);

}  // namespace

CTextViewDlg::CTextViewDlg() : m_pEdit(new CWrilaCtrl) {}

BOOL CTextViewDlg::Create() {
  if (!wxDialog::Create(nullptr, kTemplateId, CP932ToWx("テキストビュー：ケスタボン"), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
    return FALSE;
  const wxSize defaults = ConvertDialogToPixels(kTemplateSize);
  // Falls back to the template size converted to pixels for any dimension not yet stored.
  SetSize(wxSize(ReadSetting(Settings::System::TextViewCx, defaults.x),
                 ReadSetting(Settings::System::TextViewCy, defaults.y)));
  m_pEdit->Create(this, kControlId, wxRect(wxPoint(0, 0), GetClientSize()));
  m_pEdit->SetEventHandler([this](DISPID event, std::span<const VARIANT> args) {
    // Only link events whose first argument is a string are passed on; every other event is
    // dropped.
    if (event == DISPID_EVENT_ONLINKURL && !args.empty() && args[0].vt == VT_BSTR)
      OnLinkURL(CWrila::TextResult(args[0]));
  });
  CWrilaCtrl& edit = *m_pEdit;
  edit.SetAppName("エディタ");
  edit.SetPropTitle("エディタ");
  edit.SetRegKey("Software\\Pelko\\Kestavon\\Wrila");
  edit.LoadProperties();
  edit.SetAppearance(0);
  // The program's key table is for the text pane; here every key is the control's.
  edit.m_bKeyTranslate = FALSE;
  edit.SetLongText(m_strText);
  edit.SetReadOnly(TRUE);
  SetTitle(CP932ToWx((m_strTitle + " - ケスタボン").str()));
  Bind(wxEVT_SIZE, &CTextViewDlg::OnSizeChanged, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTextViewDlg::OnCloseWindow, this);
  RealizeHidden(*this);
  Show();
  return TRUE;
}

void CTextViewDlg::OnLinkURL(const char* url) {
  if (m_pOwner) m_pOwner->OpenLink(url);
}

void CTextViewDlg::OnSizeChanged(wxSizeEvent& event) {
  m_pEdit->SetSize(GetClientSize());
  event.Skip();
}

// Stores the outer size, the same measure Create passes to SetSize, so the next viewer opens at
// this size.
void CTextViewDlg::OnCloseWindow(wxCloseEvent&) {
  const wxSize size = GetSize();
  WriteSetting(Settings::System::TextViewCx, size.x);
  WriteSetting(Settings::System::TextViewCy, size.y);
  Destroy();
}
