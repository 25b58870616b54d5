/*
 * Builds the About dialog as one vertical column, each element with a 12-pixel margin: a bold name
 * and version line, a subtitle, a link to the home page and an OK button. The dialog is then
 * fitted to the column.
 */
#include "app/CAboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/WebPages.h"
#include "platform/base/CodePage.h"
#include "widgets/CStaticLink.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, IDD, CP932ToWx("バージョン情報"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxStaticText(this, wxID_ANY, CP932ToWx("ケスタボン (kesta32)  Version 1.0"));
  name->SetFont(name->GetFont().Bold());
  column->Add(name, 0, wxALL, 12);
  column->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("アウトラインエディタ")), 0, wxLEFT | wxRIGHT, 12);
  // The link gets its URL at construction and is then created as a child window with the same URL
  // as its label, before it is added to the column.
  auto* link = new CStaticLink(kHomePageUrl);
  link->Create(this, IDC_HOMEPAGE, wxString::FromUTF8(kHomePageUrl));
  column->Add(link, 0, wxALL, 12);
  column->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(column);
}
