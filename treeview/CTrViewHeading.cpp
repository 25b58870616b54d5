// The heading-character commands of the tree pane: the style list of the document and whether
// the rows show the heading characters.
#include <wx/event.h>

#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CShoListDlg.h"
#include "treeview/CTrView.h"

void CTrView::OnHeadingChars(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  CShoListDlg dialog(this);
  dialog.m_shoStr = doc->GetTree().GetShoStr();
  if (dialog.ShowModal() != wxID_OK) return;
  // The styles are kept in the document, outside its undo history. Whether struck-through items are
  // numbered is the program's setting.
  OptionsEdit edit(*doc);
  CShoStrArray& styles = edit.HeadingStyles();
  // Once the styles belong to the file they stay there; the box never takes them out again.
  const int saveInDocument = styles.GetSaveInDocument() || dialog.m_bSaveInFile ? 1 : 0;
  styles = dialog.m_shoStr;
  styles.SetSaveInDocument(saveInDocument);
  edit.SetNumberStruck(dialog.m_bDellineSho);
  edit.End();
  doc->UpdateRows();
  RefillList(-1);
}

void CTrView::SetHeadingCharsShown(int shown) {
  m_pListBox->m_bShowSho = shown;
  if (!shown) m_pListBox->m_nTreeMode = 0;
  CKestavonDoc* doc = GetDocument();
  // How the document's rows look is kept in its file.
  if (doc && doc->GetTree().GetProperties().m_nTreeView != shown) OptionsEdit(*doc).Properties().m_nTreeView = shown;
  WriteSetting(Settings::View::ViewShoStr, shown);
  if (doc) doc->UpdateAllViews(nullptr);
}

void CTrView::OnToggleHeadingChars(wxCommandEvent&) { SetHeadingCharsShown(m_pListBox->m_bShowSho ? 0 : 1); }

void CTrView::OnUpdateToggleHeadingChars(wxUpdateUIEvent& event) { event.Check(m_pListBox->m_bShowSho != 0); }

void CTrView::OnShowHeadingChars(wxCommandEvent&) { SetHeadingCharsShown(1); }

void CTrView::OnUpdateShowHeadingChars(wxUpdateUIEvent& event) { event.Check(m_pListBox->m_bShowSho != 0); }

void CTrView::OnHideHeadingChars(wxCommandEvent&) { SetHeadingCharsShown(0); }

void CTrView::OnUpdateHideHeadingChars(wxUpdateUIEvent& event) { event.Check(m_pListBox->m_bShowSho == 0); }
