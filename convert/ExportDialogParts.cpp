/*
 * Builds and reads the controls that the export option dialogs share, and runs their choosers.
 * Texts given in code page 932 become wx strings as the controls are made, and entered text is
 * turned back before it is stored. Drop-list positions are kept within the entries, and choosers
 * start from a remembered place that may name a file.
 */
#include "convert/ExportDialogParts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "widgets/CFileDialogEx.h"
#include "widgets/CFolderDialog.h"


wxChoice* NewDropList(wxWindow* dialog, int id, std::initializer_list<const char*> entries) {
  auto* choice = new wxChoice(dialog, id);
  // Entries go in the order given, so an entry's position is its value for GetDropList and
  // SetDropList.
  for (const char* entry : entries) choice->Append(CP932ToWx(entry));
  return choice;
}

wxChoice* NewFormDropList(wxWindow* dialog, int id) {
  return NewDropList(dialog, id, {"章立て", "章番号で章立て", "インデントのみ", "そのまま出力"});
}

void AddLabelled(wxSizer* grid, wxWindow* dialog, const char* label, wxWindow* control) {
  grid->Add(new wxStaticText(dialog, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(control, 0, wxEXPAND);
}

void AddLabelled(wxSizer* grid, wxWindow* dialog, const char* label, wxSizer* controls) {
  grid->Add(new wxStaticText(dialog, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(controls, 0, wxEXPAND);
}

void AddPathRows(wxSizer* top, wxWindow* dialog, const char* label, int pathId, int browseId,
                 const char* browseLabel) {
  top->Add(new wxStaticText(dialog, wxID_ANY, CP932ToWx(label)), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Proportion 1 gives the path field the row's spare width and leaves the button its own size.
  row->Add(new wxTextCtrl(dialog, pathId, wxEmptyString, wxDefaultPosition, wxSize(320, -1)), 1,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(new wxButton(dialog, browseId, CP932ToWx(browseLabel)));
  top->Add(row, 0, wxALL | wxEXPAND, 8);
}

int GetDropList(wxWindow* dialog, int id, int unchanged) {
  const int selection = DlgChoice(dialog, id)->GetSelection();
  // With nothing selected the caller's value comes back, so a stored value is kept.
  return selection == wxNOT_FOUND ? unchanged : selection;
}

void SetDropList(wxWindow* dialog, int id, int value) {
  wxChoice* choice = DlgChoice(dialog, id);
  // A value that is negative or past the last entry clears the selection: 5 on a four-entry list
  // shows nothing.
  choice->SetSelection(value >= 0 && value < static_cast<int>(choice->GetCount()) ? value : wxNOT_FOUND);
}

void AskOutsideCss(wxWindow* parent) {
  wxTextEntryDialog input(parent, CP932ToWx("外部CSSファイル名を入力してください"), "CSS",
                          CP932ToWx(ReadSetting(Settings::Text::Css).str()));
  // On cancel the stored setting stays as it was.
  if (input.ShowModal() != wxID_OK) return;
  WriteSetting(Settings::Text::Css, WxToCP932(input.GetValue()));
}

CString FolderToStartIn(const CString& remembered) {
  // An empty place, or one that is an existing folder, is used as it is; anything else is taken as
  // a file's path and its folder is used.
  if (remembered.IsEmpty() || wxDirExists(CP932ToWx(remembered.str()))) return remembered;
  return GetFileFolder(remembered);
}

BOOL ChooseOutputFolder(CString& folder) {
  return CFolderDialog::Choose(folder, "出力先ディレクトリを指定してください");
}

BOOL ChooseIndexFile(wxWindow* owner, const char* folder, const char* name, CString& path, const char* title) {
  CFileDialogEx dialog(FALSE, "html", name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                       "HTMLﾌｧｲﾙ(*.htm*) |*.htm*|全てのファイル(*.*) |*.*||", owner);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = FolderToStartIn(folder);
  // On cancel path is left as it was.
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  return TRUE;
}
