// The document information dialog over a model's properties record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <wx/textctrl.h>

#include "platform/framework/CWinApp.h"
#include "model/KvnFile.h"
#include "model/dialogs/CDocInfoDlg.h"
#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using kesta_test::HasGui;
using model_test::DialogDriver;
using model_test::MessageRecorder;
using model_test::PressButton;
using model_test::Steps;
using model_test::Type;

namespace {

// The dialog with the shell replaced by a record of what it was asked to open.
class RecordingDocInfoDlg : public CDocInfoDlg {
 public:
  using CDocInfoDlg::CDocInfoDlg;
  // Every target OpenWithShell was given, in call order, so a test reads what the buttons would
  // have opened without running the shell.
  std::vector<std::string> opened;

 protected:
  void OpenWithShell(const char* target) override { opened.emplace_back(target); }
};

// Reads the text control with this id from the shown dialog and converts its value to CP932, so it
// compares with the record's strings; the id must name a wxTextCtrl.
std::string ValueOf(wxDialog* dialog, int id) {
  return WxToCP932(static_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue()).str();
}

// Fills author, company, memo, address and mail through EditProperties; the memo holds its lines
// joined by \x01, the form the record keeps.
void FillAuthorData(ATREE& tree) {
  CDocProperties& p = tree.EditProperties();
  p.m_strAuthor = "山田";
  p.m_strAuthorCorp = "ペルコ";
  p.m_strMemo = "一行目\x01二行目";
  p.m_strAuthorUrl = "https://example.com/";
  p.m_strAuthorEmail = "a@example.com";
}

}  // namespace

TEST(CDocInfoDlg, ShowsTheRecordAndStoresTheEditsWithTheMemoAsOneLine) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  auto tree = model_test::MakeModel({{"top", ""}});
  FillAuthorData(*tree);
  std::string shownMemo;
  RecordingDocInfoDlg dlg(nullptr, tree.get());
  {
    // The first step reads the memo before any typing, so shownMemo shows how the stored \x01
    // appears in the control; the driver's steps run in order once DoModal shows the dialog, and
    // the driver ends with this block.
    DialogDriver driver({Steps({[&](wxDialog* d) { shownMemo = ValueOf(d, CDocInfoDlg::IDC_MEMO); },
                                Type(CDocInfoDlg::IDC_AUTHOR, "鈴木"), Type(CDocInfoDlg::IDC_MEMO, "a\nb\n\nc"),
                                PressButton(IDOK)})});
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(shownMemo, "一行目\n二行目");
  const CDocProperties& p = tree->GetProperties();
  EXPECT_EQ(std::string(p.m_strAuthor), "鈴木");
  EXPECT_EQ(std::string(p.m_strAuthorCorp), "ペルコ");
  // Each typed line break becomes one \x01, so the empty line gives two in a row, while the
  // dialog's own member keeps CRLF breaks.
  EXPECT_EQ(std::string(p.m_strMemo), "a\x01" "b\x01\x01" "c");
  EXPECT_EQ(std::string(dlg.m_strMemo), "a\r\nb\r\n\r\nc");

  // The memo travels as one header line and reads back as the same lines.
  const std::string path = kesta_test::MakeTempDir("docinfo") + "/info.kvn";
  // Writing the file and opening it again shows that the \x01-joined memo travels as a single
  // DocInfoMemo header line ending in CRLF and that the edited author comes back.
  ASSERT_TRUE(KvnFile::Write(*tree, path.c_str()));
  EXPECT_NE(kesta_test::ReadBytes(path).find("DocInfoMemo=a\x01" "b\x01\x01" "c\r\n"), std::string::npos);
  ATREE again;
  ASSERT_TRUE(KvnFile::Open(again, path.c_str(), 0, 0));
  EXPECT_EQ(std::string(again.GetProperties().m_strMemo), "a\x01" "b\x01\x01" "c");
  EXPECT_EQ(std::string(again.GetProperties().m_strAuthor), "鈴木");
}

TEST(CDocInfoDlg, CancelKeepsEveryField) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  auto tree = model_test::MakeModel({{"top", ""}});
  FillAuthorData(*tree);
  // A copy of the record taken before the dialog opens; after typing into three fields and
  // pressing Cancel, each of those fields must still equal it.
  const CDocProperties before = tree->GetProperties();
  CDocInfoDlg dlg(nullptr, tree.get());
  DialogDriver driver({Steps({Type(CDocInfoDlg::IDC_AUTHOR, "x"), Type(CDocInfoDlg::IDC_MEMO, "y"),
                              Type(CDocInfoDlg::IDC_EMAIL, "z"), PressButton(IDCANCEL)})});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  const CDocProperties& p = tree->GetProperties();
  EXPECT_EQ(p.m_strAuthor, before.m_strAuthor);
  EXPECT_EQ(p.m_strMemo, before.m_strMemo);
  EXPECT_EQ(p.m_strAuthorEmail, before.m_strAuthorEmail);
}

// The document's edit sees a change by the outline's revision: an OK that changed nothing leaves it,
// and a field typed over with its own value is no change either.
TEST(CDocInfoDlg, AnOkThatChangedNothingLeavesTheOutlineAsItWas) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  auto tree = model_test::MakeModel({{"top", ""}});
  FillAuthorData(*tree);
  // The revision is what signals a change: retyping the author's own value and pressing OK must
  // leave it unchanged, while a new address must move it.
  const std::uint64_t revision = tree->GetRevision();
  {
    CDocInfoDlg dlg(nullptr, tree.get());
    DialogDriver driver({Steps({Type(CDocInfoDlg::IDC_AUTHOR, "山田"), PressButton(IDOK)})});
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(tree->GetRevision(), revision);
  CDocInfoDlg dlg(nullptr, tree.get());
  DialogDriver driver({Steps({Type(CDocInfoDlg::IDC_URL, "https://kesta.example/"), PressButton(IDOK)})});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(tree->GetRevision(), revision);
  EXPECT_EQ(std::string(tree->GetProperties().m_strAuthorUrl), "https://kesta.example/");
}

TEST(CDocInfoDlg, OpenAndSendUseWhatIsTypedNow) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  auto tree = model_test::MakeModel({{"top", ""}});
  RecordingDocInfoDlg dlg(nullptr, tree.get());
  // The buttons act on the controls' current text, not on the record: with the mail field empty,
  // the first send opens a bare mailto:, and after an address is typed the second send includes
  // it.
  DialogDriver driver({Steps({Type(CDocInfoDlg::IDC_URL, "https://kesta.example/"),
                              PressButton(CDocInfoDlg::IDC_OPEN_URL), PressButton(CDocInfoDlg::IDC_SEND_MAIL),
                              Type(CDocInfoDlg::IDC_EMAIL, "b@example.com"),
                              PressButton(CDocInfoDlg::IDC_SEND_MAIL), PressButton(IDCANCEL)})});
  dlg.DoModal();
  EXPECT_EQ(dlg.opened,
            (std::vector<std::string>{"https://kesta.example/", "mailto:", "mailto:b@example.com"}));
}

TEST(CDocInfoDlg, F1ShowsTheHelpTopic) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  // ShowHelp records each topic instead of showing help; the test expects exactly one call, with
  // the dialog's kHelpTopic.
  struct HelpRecorder : CWinApp {
    void ShowHelp(DWORD topic, UINT) override { topics.push_back(topic); }
    std::vector<DWORD> topics;
  } app;
  auto tree = model_test::MakeModel({{"top", ""}});
  CDocInfoDlg dlg(nullptr, tree.get());
  // The only step sends F1 as a char-hook event straight to the dialog's own handler, then presses
  // Cancel so that DoModal returns.
  DialogDriver driver({[](wxDialog* d) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(key);
    PressButton(IDCANCEL)(d);
  }});
  dlg.DoModal();
  EXPECT_EQ(app.topics, std::vector<DWORD>{CDocInfoDlg::kHelpTopic});
}
