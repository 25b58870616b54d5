// The document's own services and commands: marks, link targets, the title-as-first-line option,
// templates and the bookmark entry.
#include <wx/app.h>

#include "app/CKestavonApp.h"
#include "app/CTemplateDlg.h"
#include "model/CDirData.h"
#include "model/KvnCrypt.h"
#include "model/dialogs/CCryptDlg.h"
#include "model/dialogs/CPasswordDlg.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "resources/CommandIds.h"
#include "tests/shell/AppFixture.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/app/DocTreeSupport.h"

namespace app_test {
namespace {

// Runs an update-UI event for the command through the document's own handlers only and reports the
// enabled state those handlers leave on it.
bool Enabled(CKestavonDoc& doc, int id) {
  wxUpdateUIEvent event(id);
  doc.ProcessEventLocally(event);
  return event.GetEnabled();
}

TEST_F(AppTest, ThisFilesFolderSaysSoWhenNothingOpensIt) {
  const std::string a = SampleCopy("a.kvn");
  ASSERT_TRUE(Start({a}));
  ScopedShellOpener none("");  // no desktop handler; the test run's bus has no file manager
  ScopedMessageBoxHook hook(IDOK);
  // The one message names the folder holding a.kvn, which the fixture's copy places in m_dir.
  Frame()->SendCommand(ID_FILE_OPEN_FOLDER);
  ASSERT_EQ(hook.Calls().size(), 1u);
  EXPECT_EQ(std::string(hook.Calls()[0].text), "フォルダを開くことができません：" + m_dir);
}

TEST_F(AppTest, MarksAreFoundForwardAndBackwardButNeverAtTheTopTree) {
  ASSERT_TRUE(Start());
  CKestavonDoc& doc = *Documents()[0];
  ATREE& tree = app_test::TreeOf(doc);
  CString title("a"), text;
  // The two inserted entries are marked by nothing; the only mark set below is on entry 0, and -1
  // in the expectations means no mark was found from that start.
  tree.InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
  tree.InsertTree(0, title, "", text, 0, 1, 1, nullptr, TRUE);
  tree.EditDirData(0)->m_nBookmark = 1;
  EXPECT_EQ(doc.FindNextMark(0), 0);
  EXPECT_EQ(doc.FindNextMark(3), -1);
  EXPECT_EQ(doc.FindPrevMark(2), 2);
  EXPECT_EQ(doc.FindPrevMark(1), -1);
  EXPECT_EQ(doc.FindPrevMark(0), -1);
}

TEST_F(AppTest, LinkTargetsResolveAgainstTheDocumentFolder) {
  ASSERT_TRUE(Start());
  CKestavonDoc& doc = *Documents()[0];
  ATREE& tree = app_test::TreeOf(doc);
  struct Case {
    const char* link;
    const char* target;
  } cases[] = {{"http://a.b/c", "http://a.b/c"},
               {".//x\\y", ".//x\\y"},
               {"file:///.//x", "file:///.//x"},
               {"file:///./a.kvn/x", "file:///./a.kvn/x"},
               {"/abs/f.txt", "/abs/f.txt"},
               {"", ""}};
  // Each case's link is put on entry 0 and comes back unchanged: an address with a scheme, links
  // starting with a dot or a slash, and the empty link.
  for (const Case& c : cases) {
    tree.EditDirData(0)->m_strLink = c.link;
    EXPECT_EQ(std::string(doc.GetLinkTarget(-1)), c.target) << c.link;
  }

  // Never saved: no folder to resolve against, never "/" instead.
  for (const char* link : {"sub/f.txt", "file:///./sub/f.txt"}) {
    tree.EditDirData(0)->m_strLink = link;
    ScopedMessageBoxHook hook(IDOK);
    EXPECT_TRUE(doc.GetLinkTarget(0).IsEmpty()) << link;
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(std::string(hook.Calls()[0].text), "リンクが相対パスです。ファイルを保存してください");
  }
  doc.SetPathName((m_dir + "/doc.kvn").c_str(), FALSE);
  EXPECT_EQ(std::string(doc.GetLinkTarget(0)), "file://" + m_dir + "/sub/f.txt");
  tree.EditDirData(0)->m_strLink = "sub/f.txt";
  // A bare relative link is joined to the same folder but gets no scheme.
  EXPECT_EQ(std::string(doc.GetLinkTarget(0)), m_dir + "/sub/f.txt");
  // A drive letter makes no path absolute here.
  tree.EditDirData(0)->m_strLink = "C:\\w\\f.txt";
  EXPECT_EQ(std::string(doc.GetLinkTarget(0)), m_dir + "/C:/w/f.txt");
}

TEST_F(AppTest, TitleFirstLinesAreInsertedOnceAndRemovedAgain) {
  ASSERT_TRUE(Start());
  CKestavonDoc& doc = *Documents()[0];
  ATREE& tree = app_test::TreeOf(doc);
  CString title("T"), text("body\r\nmore");
  const int a = tree.InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
  CString title2("U"), text2("U");
  const int b = tree.InsertTree(0, title2, "", text2, 0, 0, 1, nullptr, TRUE);
  CString title3("(無題)"), text3("x");
  const int c = tree.InsertTree(0, title3, "", text3, 0, 0, 1, nullptr, TRUE);

  // Entry a gains its title as a new first line, b is left alone, and c, titled "(無題)", gains an
  // empty first line instead of that title.
  doc.InsertTitleFirstLines();
  EXPECT_EQ(std::string(tree.GetText(a)), "T\r\nbody\r\nmore");
  EXPECT_EQ(std::string(tree.GetText(b)), "U");  // already its own first line
  EXPECT_EQ(std::string(tree.GetText(c)), "\r\nx");
  // A second call finds each first line already in place and adds nothing.
  doc.InsertTitleFirstLines();
  EXPECT_EQ(std::string(tree.GetText(a)), "T\r\nbody\r\nmore");

  // Removing drops the first line of each entry: b's only line was its title, so b ends empty, and
  // c loses the empty line it was given.
  doc.RemoveTitleFirstLines();
  EXPECT_EQ(std::string(tree.GetText(a)), "body\r\nmore");
  EXPECT_EQ(std::string(tree.GetText(b)), "");
  EXPECT_EQ(std::string(tree.GetText(c)), "x");
}

TEST_F(AppTest, TemplateTextAndBookmarkEntryFollowTheDocument) {
  ASSERT_TRUE(Start());
  CKestavonDoc& doc = *Documents()[0];
  CDocProperties& properties = app_test::TreeOf(doc).EditProperties();
  properties.m_bTemplateAuto = 1;
  EXPECT_TRUE(doc.GetTemplateText().IsEmpty());  // no template yet: no text and no message
  // The template points at a file that does not exist yet, so the text stays empty and one message
  // is shown.
  properties.m_templates.push_back({CString((m_dir + "/t.txt").c_str()), CString()});
  {
    ScopedMessageBoxHook hook(IDOK);
    EXPECT_TRUE(doc.GetTemplateText().IsEmpty());
    EXPECT_EQ(hook.Calls().size(), 1u);
  }
  // Once the file exists its bytes come back exactly, line ending included.
  MakeFile("t.txt", "line\r\n");
  EXPECT_EQ(std::string(doc.GetTemplateText()), "line\r\n");

  EXPECT_FALSE(Enabled(doc, 0x8209));  // unsaved
  doc.SetPathName((m_dir + "/doc.kvn").c_str(), FALSE);
  EXPECT_TRUE(Enabled(doc, 0x8209));
  {
    ScopedMessageBoxHook hook(IDOK);
    // After command 0x8209 runs, the document's path stands first in the app's bookmark file list
    // and the command is disabled again.
    wxCommandEvent add(wxEVT_MENU, 0x8209);
    doc.ProcessEventLocally(add);
  }
  EXPECT_EQ(m_app->GetBookmarkFiles().Find(doc.GetPathName()), 0);
  EXPECT_FALSE(Enabled(doc, 0x8209));  // already bookmarked
}

// The template list's dialog works on a copy: closed with Escape, or with OK and nothing changed, it
// leaves the document as it was; a change made in it stays, whichever button closed it.
TEST_F(AppTest, TheTemplateSettingsMarkTheDocumentOnlyWhenTheListChanged) {
  ASSERT_TRUE(Start());
  CKestavonDoc& doc = *Documents()[0];
  ASSERT_FALSE(doc.IsModified());
  const struct {
    int answer;
    bool add;
  } cases[] = {{wxID_CANCEL, false}, {wxID_OK, false}, {wxID_CANCEL, true}};
  // The change case comes last, so both earlier cases still start from an empty list and an
  // unmodified document.
  for (const auto& c : cases) {
    ModalAnswers user([&c](wxDialog* dialog) {
      // The entry is pushed into the dialog's list before the button is returned, so the change is
      // already made whichever button closes it.
      if (c.add) static_cast<CTemplateDlg*>(dialog)->m_pTemplates->push_back({"t.txt", "テンプレート"});
      return c.answer;
    });
    Frame()->SendCommand(ID_SETTINGS_TEMPLATES);
    ASSERT_EQ(user.titles.size(), 1u);
    EXPECT_EQ(doc.IsModified(), c.add) << c.answer;
    EXPECT_EQ(doc.GetTree().GetProperties().m_templates.size(), c.add ? 1u : 0u);
  }
}

TEST_F(AppTest, APasswordSetThroughItsCommandEnciphersTheSaveAndOpensTheFileAgain) {
  const std::string path = SampleCopy("secret.kvn");
  ASSERT_TRUE(Start({path}));
  const CString top = Documents()[0]->GetTree().GetName(0);
  // One answerer serves both the setting dialog and the password entry at opening, filling
  // whichever of the two it meets and pressing OK.
  auto typePassword = [](const char* password) {
    return ModalAnswers([password](wxDialog* dialog) {
      if (auto* crypt = dynamic_cast<CCryptDlg*>(dialog)) crypt->m_strReadText = password;
      if (auto* entry = dynamic_cast<CPasswordDlg*>(dialog)) entry->m_strPassword = password;
      return static_cast<int>(IDOK);
    });
  };
  {
    // OK with no password given changes nothing.
    ModalAnswers ok([](wxDialog*) { return static_cast<int>(IDOK); });
    Frame()->SendCommand(ID_FILE_PASSWORD);
    ASSERT_EQ(ok.titles.size(), 1u);
    EXPECT_FALSE(Documents()[0]->IsModified());
    EXPECT_FALSE(Documents()[0]->CanUndo());
  }
  {
    auto answer = typePassword("ひみつ");
    Frame()->SendCommand(ID_FILE_PASSWORD);
    ASSERT_EQ(answer.titles.size(), 1u);
  }
  CKestavonDoc& doc = *Documents()[0];
  // The document stores the hash of the word, not the word itself, and the change can be undone.
  EXPECT_EQ(doc.GetTree().GetProperties().m_strReadPassword, PasswordHash("ひみつ"));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.CanUndo());
  {
    // Any question the save asks is answered Yes.
    ScopedMessageBoxHook hook(IDYES);
    Frame()->SendCommand(ID_FILE_SAVE);
  }
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(KvnCrypt::IsEncryptedFile(path.c_str()));

  // Every document is closed so that the open below has to read the enciphered file from disk.
  m_app->CloseAllDocuments();
  {
    auto answer = typePassword("ひみつ");
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
  }
  // The top entry's name matches the one read before the password was set, so the reopened file
  // was deciphered with the same word.
  EXPECT_EQ(Documents().back()->GetTree().GetName(0), top);
}

}  // namespace
}  // namespace app_test
