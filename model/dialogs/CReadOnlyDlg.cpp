/*
 * Tells the user that a file will be opened read-only and why, in a modal notice. The notice has a
 * warning icon, the reason text, the file path, a help line and a Help button. Callers set
 * m_nReason and m_strPath before DoModal, and TransferDataToWindow puts them into the labels. The
 * dialog has only OK to close it, so its result carries no choice.
 */
#include "model/dialogs/CReadOnlyDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/framework/DialogHelp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/ModalDialog.h"

namespace {

// Reason 1 gives the read-only attribute message and 2 the lock failure message. Any other value,
// including 0 or a negative one, gives the file-in-use message.
const char* ReasonText(int reason) {
  switch (reason) {
    case 1:
      return "このファイルは読み取り専用属性です。読み取り専用モードで開きます。";
    case 2:
      return "このファイルのロックに失敗しました。読み取り専用モードで開きます。";
    default:
      return "このファイルは使用中です。読み取り専用モードで開きます。";
  }
}

}  // namespace

CReadOnlyDlg::CReadOnlyDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, CP932ToWx("読み取り専用")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* message = new wxBoxSizer(wxHORIZONTAL);
  message->Add(new wxStaticBitmap(this, IDC_ICON, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX)), 0,
               wxRIGHT, 12);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, IDC_MESSAGE, wxEmptyString), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(this, IDC_PATH, wxEmptyString), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(
      this, wxID_ANY,
      CP932ToWx("読み取り専用についてよくわからない場合、心当たりがない場合にはヘルプボタンを押してください。")));
  message->Add(texts, 1, wxEXPAND);
  top->Add(message, 1, wxALL | wxEXPAND, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, IDC_HELP_BUTTON, CP932ToWx("ヘルプ")), 0, wxRIGHT, 8);
  auto* ok = new wxButton(this, IDOK, "OK");
  ok->SetDefault();
  // The notice opens with OK in focus, so that Return closes it (the first button would take it).
  ok->SetFocus();
  buttons->Add(ok);
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 12);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  // Escape is mapped to OK as well, so the dialog cannot return a cancel result.
  SetEscapeId(IDOK);
  // Help opens the topic without closing the notice. F1 reaches the same topic through
  // BindDialogHelp.
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }, IDC_HELP_BUTTON);
  BindDialogHelp(this, kHelpTopic);
}

int CReadOnlyDlg::DoModal() {
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CReadOnlyDlg::TransferDataToWindow() {
  FindWindow(IDC_MESSAGE)->SetLabel(CP932ToWx(ReasonText(m_nReason)));
  FindWindow(IDC_PATH)->SetLabel(CP932ToWx(m_strPath.str()));
  return true;
}
