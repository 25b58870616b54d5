/*
 * Lists the titles in the service's current file list so the user can pick one to open or, in
 * delete mode, to delete. The list box index is the index passed to GetFile. OK and a double-click
 * both go through OnOK, and the caller reads m_nSelect once the dialog has ended with IDOK.
 */
#include "online/CNetListDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/CKestavonApp.h"
#include "online/CNetFileService.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"

CNetListDlg::CNetListDlg(wxWindow* parent, CNetFileService* service, BOOL deleteMode)
    : wxDialog(parent, IDD, CP932ToWx(deleteMode ? "ネットファイルの削除" : "ネットから開く")),
      m_pService(service),
      m_bDelete(deleteMode) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            CP932ToWx("Pelko Webファイルサービスに保存したファイルを開きます。（ベータ機能）")),
           0, wxALL, 8);
  auto* list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(360, 200));
  // Filled once here, so the service's list must already hold the files when the dialog is made.
  for (int i = 0; i < service->GetFileCount(); ++i) list->Append(CP932ToWx(service->GetFile(i)->m_strTitle.str()));
  top->Add(list, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  if (deleteMode) static_cast<wxButton*>(FindWindow(IDOK))->SetLabel(CP932ToWx("削除"));
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); }, IDC_LIST);
}

int CNetListDlg::DoModal() {
  return RunModalDialog(*this);
}

void CNetListDlg::OnOK() {
  m_nSelect = static_cast<wxListBox*>(FindWindow(IDC_LIST))->GetSelection();
  // Nothing chosen: nothing to open or delete.
  if (m_nSelect < 0) return;
  if (m_bDelete) {
    // Answering Cancel keeps the dialog open for another choice.
    if (AfxMessageBox("削除しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // A separate service does the delete, so the listing service's stored key, date and file list
    // stay unchanged. Without the application, the account stays empty.
    CNetFileService service;
    if (CKestavonApp* app = GetKestavonApp())
      service.SetAccount(app->GetWebAccount().GetId(), app->GetWebAccount().GetPassword());
    if (service.Delete(m_pService->GetFile(m_nSelect)->m_strFileId))
      AfxMessageBox("削除しました");
    else if (!service.IsCancelled())
      AfxMessageBox(service.GetMessage());
  }
  // Reached after a delete whether it succeeded or not.
  EndModal(IDOK);
}
