/*
 * A tabbed dialog of property pages in a notebook above OK and Cancel buttons. Pages are
 * registered with AddPage and built into the notebook only on the first DoModal, where each is
 * filled from its data. OK takes the values back from every page in turn and ends the dialog only
 * when all of them accept. The destructor calls Detach on every registered page.
 */
#include "platform/framework/CPropertySheet.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "platform/framework/CPropertyPage.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/MessageBox.h"

CPropertySheet::CPropertySheet(wxWindow* parent, const char* caption)
    : wxDialog(parent, wxID_ANY, CP932ToWx(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  m_pNotebook = new wxNotebook(this, wxID_ANY);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_pNotebook, 1, wxALL | wxEXPAND, 8);
  top->Add(CreateOkCancelButtons(this), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
  SetSizer(top);
  Bind(wxEVT_BUTTON, &CPropertySheet::OnOK, this, wxID_OK);
}

CPropertySheet::~CPropertySheet() {
  // Every registered page is detached, including one that CreatePages never built.
  for (CPropertyPage* page : m_pages) page->Detach();
}

void CPropertySheet::AddPage(CPropertyPage* page) { m_pages.push_back(page); }

void CPropertySheet::CreatePages() {
  // A second DoModal on the same sheet must not add the pages to the notebook again.
  if (m_bCreated) return;
  m_bCreated = true;
  for (CPropertyPage* page : m_pages) {
    m_pNotebook->AddPage(page->Create(m_pNotebook), CP932ToWx(page->GetCaption().str()));
    page->TransferDataToWindow();
  }
  // Runs once every page exists, so the dialog is fitted around the largest page and the buttons,
  // and that size becomes its minimum.
  GetSizer()->SetSizeHints(this);
}

void CPropertySheet::SetActivePage(int index) {
  // An index outside the notebook is ignored and the current page stays.
  if (index >= 0 && index < static_cast<int>(m_pNotebook->GetPageCount())) m_pNotebook->SetSelection(static_cast<size_t>(index));
}

int CPropertySheet::GetActiveIndex() const { return m_pNotebook->GetSelection(); }

int CPropertySheet::DoModal() {
  CreatePages();
  // Closing the dialog any way other than OK gives IDCANCEL.
  return ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

bool CPropertySheet::TakePages() {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    // Each page is brought to the front before it gives up its values, so a page that refuses is
    // the one left showing. Pages before it have already taken theirs.
    SetActivePage(static_cast<int>(i));
    if (!m_pages[i]->TransferDataFromWindow()) return false;
  }
  return true;
}

void CPropertySheet::OnOK(wxCommandEvent&) {
  // The page shown last stays in front unless one refuses its values.
  const int active = GetActiveIndex();
  // On a refusal the dialog stays open on the refusing page.
  if (!TakePages()) return;
  SetActivePage(active);
  EndModal(wxID_OK);
}
