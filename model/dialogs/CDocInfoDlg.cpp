/*
 * Edits the author, company, e-mail address, home page and memo held in an outline's document
 * properties, using a resizable modal dialog. DoModal copies the tree's properties into member
 * strings, and TransferDataToWindow puts those into the edit controls. OnOK reads the controls
 * back and stores a whole updated property record on the tree before ending the dialog. Line
 * breaks take three forms: the stored memo separates lines with the \x01 byte, the members use
 * CRLF and the controls LF. The open and send buttons pass the current URL or a mailto: address to
 * the desktop shell and leave the tree alone.
 */
#include "model/dialogs/CDocInfoDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/ATREE.h"
#include "platform/desktop/DlgItem.h"
#include "platform/framework/DialogHelp.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/ModalDialog.h"

namespace {


// ChangeValue sets the text without sending a text-change event.
void Put(wxWindow* dialog, int id, CString text) {
  // The text control breaks lines at LF alone.
  text.Replace("\r\n", "\n");
  DlgEdit(dialog, id)->ChangeValue(CP932ToWx(text.str()));
}

CString Get(wxWindow* dialog, int id) {
  CString text = WxToCP932(DlgEdit(dialog, id)->GetValue());
  // Any CRLF already present is first reduced to LF, so the second replace cannot double it:
  // "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc".
  text.Replace("\r\n", "\n");
  text.Replace("\n", "\r\n");
  return text;
}

}  // namespace

CDocInfoDlg::CDocInfoDlg(wxWindow* parent, ATREE* tree)
    : wxDialog(parent, wxID_ANY, CP932ToWx("文書情報"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pTree(tree) {
  // Two columns, 6 px between rows and 8 px between columns. Column 1 holds the edit fields and
  // takes any extra width when the dialog is resized.
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1, 1);
  auto addField = [&](const char* label, int id) {
    grid->Add(new wxStaticText(this, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(320, -1)), 1, wxEXPAND);
  };
  addField("この文書の作成者(&W):", IDC_AUTHOR);
  addField("会社名(&C):", IDC_COMPANY);
  addField("メールアドレス(&M):", IDC_EMAIL);
  addField("ホームページ(&U):", IDC_URL);

  auto* links = new wxBoxSizer(wxHORIZONTAL);
  links->Add(new wxButton(this, IDC_OPEN_URL, CP932ToWx("開く...")), 0, wxRIGHT, 8);
  links->Add(new wxButton(this, IDC_SEND_MAIL, CP932ToWx("送信...")));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL | wxEXPAND, 8);
  top->Add(links, 0, wxLEFT | wxRIGHT | wxALIGN_RIGHT, 8);
  top->Add(new wxStaticText(this, wxID_ANY, CP932ToWx("説明(&W)")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  // Proportion 1 lets the multiline memo take the extra height when the dialog grows.
  top->Add(new wxTextCtrl(this, IDC_MEMO, wxEmptyString, wxDefaultPosition, wxSize(-1, 120), wxTE_MULTILINE), 1,
           wxALL | wxEXPAND, 8);
  top->Add(CreateOkCancelButtons(this, IDOK, IDCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizer(top);
  SetAffirmativeId(IDOK);
  SetEscapeId(IDCANCEL);
  // OK runs OnOK instead of the dialog's default handling. Cancel has no handler here, so it ends
  // the dialog without touching the tree.
  Bind(wxEVT_BUTTON, &CDocInfoDlg::OnOK, this, IDOK);
  Bind(wxEVT_BUTTON, &CDocInfoDlg::OnOpenUrl, this, IDC_OPEN_URL);
  Bind(wxEVT_BUTTON, &CDocInfoDlg::OnSendMail, this, IDC_SEND_MAIL);
  BindDialogHelp(this, kHelpTopic);
}

int CDocInfoDlg::DoModal() {
  const CDocProperties& properties = m_pTree->GetProperties();
  m_strAuthor = properties.m_strAuthor;
  m_strCompany = properties.m_strAuthorCorp;
  m_strMemo = properties.m_strMemo;
  // The stored memo marks line breaks with the \x01 byte. Here they become CRLF, and Put turns
  // them into LF for the control.
  m_strMemo.Replace("\x01", "\r\n");
  m_strUrl = properties.m_strAuthorUrl;
  m_strEmail = properties.m_strAuthorEmail;
  TransferDataToWindow();
  return RunModalDialog(*this);
}

bool CDocInfoDlg::TransferDataToWindow() {
  Put(this, IDC_AUTHOR, m_strAuthor);
  Put(this, IDC_COMPANY, m_strCompany);
  Put(this, IDC_MEMO, m_strMemo);
  Put(this, IDC_URL, m_strUrl);
  Put(this, IDC_EMAIL, m_strEmail);
  return true;
}

bool CDocInfoDlg::TransferDataFromWindow() {
  m_strAuthor = Get(this, IDC_AUTHOR);
  m_strCompany = Get(this, IDC_COMPANY);
  m_strMemo = Get(this, IDC_MEMO);
  m_strUrl = Get(this, IDC_URL);
  m_strEmail = Get(this, IDC_EMAIL);
  return true;
}

void CDocInfoDlg::OnOK(wxCommandEvent&) {
  TransferDataFromWindow();
  CString memo = m_strMemo;
  // The reverse mapping: "line1\r\nline2" is stored as "line1\x01line2".
  memo.Replace("\r\n", "\x01");
  // Stored as a whole record, which the outline takes only where it differs: an OK that changed
  // nothing is no change.
  CDocProperties properties = m_pTree->GetProperties();
  properties.m_strAuthor = m_strAuthor;
  properties.m_strAuthorCorp = m_strCompany;
  properties.m_strAuthorEmail = m_strEmail;
  properties.m_strMemo = memo;
  properties.m_strAuthorUrl = m_strUrl;
  m_pTree->SetProperties(properties);
  EndModal(IDOK);
}

void CDocInfoDlg::OpenWithShell(const char* target) { OpenLinkTarget(this, target); }

// The shell gets whatever is in the URL field now, even if it has not been confirmed. The tree
// changes only through OnOK.
void CDocInfoDlg::OnOpenUrl(wxCommandEvent&) {
  TransferDataFromWindow();
  OpenWithShell(m_strUrl);
  TransferDataToWindow();
}

void CDocInfoDlg::OnSendMail(wxCommandEvent&) {
  TransferDataFromWindow();
  OpenWithShell("mailto:" + m_strEmail);
  TransferDataToWindow();
}
