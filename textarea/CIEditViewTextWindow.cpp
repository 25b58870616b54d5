// The text pane's text in a viewer window of its own, which hands the links opened in it back to
// the pane.
#include <wx/event.h>

#include "app/CKestavonDoc.h"
#include "app/CPaneLinks.h"
#include "textarea/CIEditView.h"
#include "textarea/CTextViewDlg.h"

void CIEditView::OnTextWindow(wxCommandEvent&) {
  auto* viewer = new CTextViewDlg;
  viewer->m_strText = GetEditCtrl().GetText();
  CKestavonDoc* doc = GetDocument();
  if (CTreePane* tree = doc ? doc->GetTreePane() : nullptr) viewer->m_strTitle = tree->GetCurTreeTitle();
  viewer->m_pOwner = this;
  if (!viewer->Create()) viewer->Destroy();
}
