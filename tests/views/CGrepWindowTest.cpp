// The grep dialog, document and window: refusals and settings of the dialog, the list and the
// marked text of the window, and what a hit's link and file resolve to.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/CSearchDlg.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/EditCommandIds.h"
#include "platform/desktop/Shell.h"
#include "model/KvnFile.h"
#include "tests/common/ProgramArgvLog.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "views/CGrepDlg.h"
#include "views/CGrepDoc.h"
#include "views/CGrepEditView.h"
#include "views/CGrepView.h"

using kesta_test::HasGui;
using kesta_test::MakeTempDir;
using kesta_test::ScopedSettingsFile;
using kesta_test::WriteBytes;
using model_test::DialogDriver;
using model_test::MakeModel;
using model_test::MessageRecorder;
using model_test::PressButton;
using model_test::Steps;

namespace {

// Writes CP932 text into the combo box with the given id by way of CP932ToWx, so steps can type
// Japanese words and paths; the cast takes it for granted that the id names a wxComboBox.
void SetCombo(wxDialog* dialog, int id, const char* text) {
  static_cast<wxComboBox*>(dialog->FindWindow(id))->SetValue(CP932ToWx(text));
}

}  // namespace

// Four OK presses drive the dialog. Each of the first three leaves it open and records one
// message. Only the fourth, with a folder that exists, closes it with IDOK.
TEST(CGrepDlg, RefusesAnEmptyWordOrFolderThenStoresOptionsAndHistories) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  ScopedSettingsFile settings(MakeTempDir("grepdlg") + "/kesta32.conf");
  AfxWriteProfileInt("System", "Title", 1);  // no "TitleSearch": titles start unchecked
  MessageRecorder messages;
  CGrepDlg dialog(nullptr);
  DialogDriver driver({Steps({
      [](wxDialog* d) {
        // With System/Title written and no TitleSearch key, the titles box opens unchecked.
        EXPECT_FALSE(static_cast<wxCheckBox*>(d->FindWindow(CGrepDlg::IDC_TITLE))->GetValue());
        // The folder combo opens with a value, which is why a later step must clear it to reach
        // the empty-folder refusal.
        EXPECT_FALSE(static_cast<wxComboBox*>(d->FindWindow(CGrepDlg::IDC_FOLDER))->GetValue().empty());
        // An empty word makes the first OK the empty-word refusal, the first recorded message.
        SetCombo(d, CGrepDlg::IDC_WORD, "");
      },
      PressButton(IDOK),
      [](wxDialog* d) {
        // A word alone is not enough: with the folder emptied, the second OK gives the second
        // message.
        SetCombo(d, CGrepDlg::IDC_WORD, "語");
        SetCombo(d, CGrepDlg::IDC_FOLDER, "");
      },
      PressButton(IDOK),
      [](wxDialog* d) { SetCombo(d, CGrepDlg::IDC_FOLDER, "/tmp/kesta-no-such-folder"); },
      PressButton(IDOK),
      [](wxDialog* d) { SetCombo(d, CGrepDlg::IDC_FOLDER, "/tmp"); },
      PressButton(IDOK),
  })});
  // ASSERT, so the stored options below are checked only when the dialog closed through OK.
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"検索語がありません", "フォルダが指定されていません",
                                                      "フォルダが見つかりません：/tmp/kesta-no-such-folder"}));
  EXPECT_EQ(std::string(dialog.m_options.m_strWord), "語");
  // The accepted OK writes System/MSearchGrep as 1; the default of -1 would show the key was never
  // written.
  EXPECT_EQ(AfxGetProfileInt("System", "MSearchGrep", -1), 1);
  // The accepted word and folder are stored as the first entries, str00, of the Search and
  // FolderHistory sections.
  EXPECT_EQ(std::string(AfxGetProfileString("Search", "str00", "")), "語");
  EXPECT_EQ(std::string(AfxGetProfileString("FolderHistory", "str00", "")), "/tmp");
}

namespace {

// Each test saves an outline n.kvn of two nodes under a fresh folder and builds a frame holding
// the list view and the text view. Search then runs the document's search over that folder and
// attaches both views.
class GrepWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasGui()) GTEST_SKIP() << "needs a display";
    m_settings = std::make_unique<ScopedSettingsFile>(MakeTempDir("grepwin") + "/kesta32.conf");
    m_root = MakeTempDir("grepwin-files");
    // The root's text holds "apple" and "APPLE", which the mark tests rely on; the child's text
    // "none" matches no word used here.
    ASSERT_TRUE(KvnFile::Save(*MakeModel({{"根", "前 apple 中 APPLE 後"}, {"根/子", "none"}}), (m_root + "/n.kvn").c_str()));
    // The views are children of this frame, so destroying the frame in TearDown destroys them too.
    m_frame = new wxFrame(nullptr, wxID_ANY, "grep", wxDefaultPosition, wxSize(600, 400));
    m_list = new CGrepView;
    m_list->Create(m_frame, wxID_ANY);
    m_edit = new CGrepEditView;
    m_edit->Create(m_frame, wxID_ANY);
  }
  void TearDown() override {
    // SetUp may have skipped before making the frame; then there is nothing to tear down.
    if (!m_frame) return;
    // The views are detached before the frame destroys them, so m_doc, a member that outlives
    // TearDown, keeps no pointer to deleted views.
    m_doc.RemoveView(m_list);
    m_doc.RemoveView(m_edit);
    m_frame->Destroy();
  }
  // The hit list is a child of CGrepView found by id; dynamic_cast yields null if that child is
  // not a wxListCtrl.
  wxListCtrl* HitList() const { return dynamic_cast<wxListCtrl*>(m_list->FindWindow(CGrepView::IDC_LIST)); }
  void Search(const char* word, BOOL regExp) {
    m_doc.m_options.m_strFolder = m_root.c_str();
    m_doc.m_options.m_strWord = word;
    m_doc.m_options.m_bRegExp = regExp;
    // An ASSERT in a void helper only returns from Search; the calling test goes on, with views
    // that were never attached.
    ASSERT_TRUE(m_doc.RunSearch());
    m_doc.AddView(m_list);
    m_doc.AddView(m_edit);
    // The views are added only after the search, and the list's OnInitialUpdate runs before any
    // test reads the list.
    m_list->OnInitialUpdate();
  }
  // The marked stretches of the text pane, as text.
  std::vector<std::string> Marked() {
    std::vector<std::string> marks;
    wxTextCtrl* text = m_edit->GetTextCtrl();
    std::string current;
    // The loop runs one step past the last position, where nothing counts as bold, so a mark that
    // reaches the end is still pushed. Example: for "ab" with b bold, pos 1 adds "b" and pos 2
    // pushes it.
    for (long pos = 0; pos <= text->GetLastPosition(); ++pos) {
      wxTextAttr attr;
      const bool bold = pos < text->GetLastPosition() && text->GetStyle(pos, attr) &&
                        attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
      // Each character is read on its own and converted back to CP932, so a two-byte character
      // adds both its bytes to the current mark.
      if (bold) current += std::string(WxToCP932(text->GetRange(pos, pos + 1)));
      if (!bold && !current.empty()) marks.push_back(current), current.clear();
    }
    return marks;
  }

  std::unique_ptr<ScopedSettingsFile> m_settings;
  std::string m_root;
  CGrepDoc m_doc;
  wxFrame* m_frame = nullptr;
  CGrepView* m_list = nullptr;
  CGrepEditView* m_edit = nullptr;
};

}  // namespace

// A plain search ignores case: one hit for the file, listed by name, folder and node path, with
// both spellings marked.
TEST_F(GrepWindowTest, ListsFileFolderTreeAndLinkAndMarksEveryMatch) {
  Search("apple", FALSE);
  wxListCtrl* list = HitList();
  ASSERT_EQ(list->GetItemCount(), 1);
  ASSERT_EQ(list->GetColumnCount(), 4);
  EXPECT_EQ(std::string(WxToCP932(list->GetItemText(0, 0))), "n.kvn");
  EXPECT_EQ(std::string(WxToCP932(list->GetItemText(0, 1))), m_root);
  EXPECT_EQ(std::string(WxToCP932(list->GetItemText(0, 2))), "根");
  // The pane shows only the hit node's text followed by a newline; the child node's text is not in
  // it.
  EXPECT_EQ(std::string(m_edit->GetText()), "前 apple 中 APPLE 後\n");
  EXPECT_EQ(Marked(), (std::vector<std::string>{"apple", "APPLE"}));
}

TEST_F(GrepWindowTest, RegularExpressionMarksAndThePanesOwnFind) {
  // The expression also matches without regard to case: "app" in apple and "APP" in APPLE.
  Search("A.P", TRUE);
  EXPECT_EQ(Marked(), (std::vector<std::string>{"app", "APP"}));
  // The recorder starts after the search, so it collects only the pane's own not-found messages.
  MessageRecorder messages;
  m_edit->m_strFind = "中";
  // The pane's find uses m_strFind, not the grep word; the text holds one "中", which the first
  // FindNext selects.
  ASSERT_TRUE(m_edit->FindNext());
  int start = 0;
  int end = 0;
  m_edit->GetSel(start, end);
  EXPECT_EQ(std::string(m_edit->GetText().Mid(start, end - start)), "中");
  // Searching on from the only "中" finds nothing and records the first of the two messages.
  EXPECT_FALSE(m_edit->FindNext());
  EXPECT_TRUE(m_edit->FindPrev() == FALSE);  // nothing before the first one
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"検索語が見つかりません", "検索語が見つかりません"}));
}

// The pane's find opens with its last word filled in and selected: a word typed at once replaces it.
TEST_F(GrepWindowTest, ThePanesFindOpensWithItsLastWordSelected) {
  Search("apple", FALSE);
  m_edit->m_strFind = "中";
  long from = -1;
  long to = -1;
  wxString word;
  // When the find dialog opens, this step reads its combo's word and selection, then cancels.
  DialogDriver driver({Steps({[&](wxDialog* d) {
                                auto* combo = static_cast<wxComboBox*>(d->FindWindow(CSearchDlg::IDC_WORD));
                                word = combo->GetValue();
                                combo->GetSelection(&from, &to);
                              },
                              PressButton(wxID_CANCEL)})});
  // The find is reached through the ID_EDIT_FIND menu command sent to the pane, as a menu pick
  // would reach it.
  wxCommandEvent find(wxEVT_MENU, ID_EDIT_FIND);
  m_edit->ProcessWindowEvent(find);
  EXPECT_EQ(std::string(WxToCP932(word)), "中");
  EXPECT_EQ(from, 0);
  // wxString length counts characters, so for "中" the whole word is the selection from 0 to 1.
  EXPECT_EQ(to, static_cast<long>(word.length()));
}

TEST_F(GrepWindowTest, ARegularExpressionMarkCoversEveryByteOfItsMatch) {
  // The unassigned pair is one character of two bytes: the mark ends after the second Q.
  ASSERT_TRUE(KvnFile::Save(*MakeModel({{"根", "a Q\x85\x40Q b"}}), (m_root + "/q.kvn").c_str()));
  Search("Q.Q", TRUE);
  EXPECT_EQ(Marked(), (std::vector<std::string>{"Q?Q"}));
}

// A hit's link reaches the text editor (when no desktop handler takes it) as one file beside the
// hit's outline, whatever it holds: never as an editor command ("+...") nor an option ("-...").
TEST_F(GrepWindowTest, AHostileLinkReachesTheEditorAsAFileBesideTheHitsOutline) {
  // The editor setting names a program from ProgramArgvLog; each Next yields the arguments of one
  // run, checked below against one expected file.
  const kesta_test::ProgramArgvLog editor(m_root);
  AfxWriteProfileString("System", "Editor", editor.Program().c_str());
  struct Case {
    const char* link;
    const char* file;  // beside the outline
  } cases[] = {
      {"+:!touch PWNED", "+:!touch PWNED"},
      {"-c:!touch x", "-c:!touch x"},
      {"--eval=(shell-command \"touch x:y\")", "--eval=(shell-command \"touch x:y\")"},
      {"C:\\w\\f.txt", "C:/w/f.txt"},
  };
  auto outline = MakeModel({{"根", ""}, {"根/a", "hostile"}, {"根/b", "hostile"}, {"根/c", "hostile"}, {"根/d", "hostile"}});
  // Links go on nodes 1 to 4, the children a to d. Node 0, the root, has empty text and gives no
  // hit.
  for (int i = 0; i < 4; ++i) outline->SetLink(i + 1, cases[i].link);
  ASSERT_TRUE(KvnFile::Save(*outline, (m_root + "/links.kvn").c_str()));
  // The backslash link resolves to C:/w/f.txt beside the outline, so that folder must exist before
  // its file is written.
  std::filesystem::create_directories(m_root + "/C:/w");
  Search("hostile", FALSE);
  ASSERT_EQ(HitList()->GetItemCount(), 4);
  // An empty shell opener for the rest of the test leaves every link to the editor.
  ScopedShellOpener none("");
  MessageRecorder messages;
  for (int i = 0; i < 4; ++i) {
    const std::string file = m_root + "/" + cases[i].file;
    WriteBytes(file, "x");
    // Hit i is taken to be node i+1, since the hits are listed in the order of nodes a to d.
    m_list->SelectHit(i);
    m_list->OpenLinkFile();
    EXPECT_EQ(editor.Next(), std::vector<std::string>{file}) << cases[i].link;
  }
  // No message was recorded, so none of the four links was refused.
  EXPECT_TRUE(messages.texts.empty());
}

TEST(CGrepView, LargeTextFilesAreAskedAbout) {
  const std::string root = MakeTempDir("grep-large");
  WriteBytes(root + "/big.txt", std::string(600000, 'a'));
  WriteBytes(root + "/small.txt", "a");
  // 600000 bytes divided by 1024 is 585.94, so the size is shown truncated as 585KB. The one-byte
  // file gives an empty question.
  EXPECT_NE(std::string(CGrepView::LargeTextQuestion((root + "/big.txt").c_str())).find("(585KB)"), std::string::npos);
  EXPECT_TRUE(CGrepView::LargeTextQuestion((root + "/small.txt").c_str()).IsEmpty());
}

TEST(CGrepDoc, StartingAtOnceSearchesTheStartWordAndReportsNoHits) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  ScopedSettingsFile settings(MakeTempDir("grepdoc") + "/kesta32.conf");
  const std::string root = MakeTempDir("grepdoc-files");
  ASSERT_TRUE(KvnFile::Save(*MakeModel({{"根", "text"}}), (root + "/n.kvn").c_str()));
  const std::string gone = root + "/gone";
  // StartAtOnce makes OnNewDocument search at once for s_strStartWord in the first history folder,
  // with no dialog.
  CGrepDoc::s_nStartMode = CGrepDoc::StartAtOnce;
  MessageRecorder messages;
  struct Case {
    const char* word;
    BOOL result;
    std::string message;
    std::string folder;
  } cases[] = {{"absent", FALSE, "見つかりません", root},
               {"", FALSE, "検索語がありません", root},
               {"TEXT", TRUE, "", root},
               // A folder of the history that is gone is named, not reported as having no hit.
               {"TEXT", FALSE, "フォルダが見つかりません：" + gone, gone},
               {"TEXT", FALSE, "フォルダが見つかりません：" + root + "/n.kvn", root + "/n.kvn"}};
  for (const Case& c : cases) {
    messages.texts.clear();
    // Each case writes its folder as the first history entry before a new document is made.
    AfxWriteProfileString("FolderHistory", "str00", c.folder.c_str());
    CGrepDoc doc;
    CGrepDoc::s_strStartWord = c.word;
    // OnNewDocument returns TRUE only when there are hits. Here "TEXT" finds "text", so case is
    // ignored; a path to a file counts as a missing folder.
    EXPECT_EQ(doc.OnNewDocument(), c.result) << c.word;
    EXPECT_EQ(messages.texts, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.word << " " << c.folder;
    if (c.result) {
      EXPECT_EQ(std::string(doc.GetTitle()), "ファイル検索 - \"TEXT\"");
    }
  }
  // The statics outlive this test, so they are set back to StartAsk and an empty word for the
  // tests that follow.
  CGrepDoc::s_nStartMode = CGrepDoc::StartAsk;
  CGrepDoc::s_strStartWord = "";
}

// A folder of the history that is there but cannot be opened (no permission) is named as not
// searched, in the message that says nothing was found and on the status line.
TEST(CGrepDoc, ATopFolderThatCannotBeOpenedIsNamedWhenNothingIsFound) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  ScopedSettingsFile settings(MakeTempDir("grepdoc-closed") + "/kesta32.conf");
  const std::string root = MakeTempDir("grepdoc-closed-files");
  ASSERT_TRUE(KvnFile::Save(*MakeModel({{"根", "text"}}), (root + "/n.kvn").c_str()));
  AfxWriteProfileString("FolderHistory", "str00", root.c_str());
  CGrepDoc::s_nStartMode = CGrepDoc::StartAtOnce;
  CGrepDoc::s_strStartWord = "TEXT";
  // Mode 0 leaves the folder present but unreadable during the search.
  chmod(root.c_str(), 0);
  MessageRecorder messages;
  CGrepDoc doc;
  BOOL found = TRUE;
  {
    const kesta_test::ScopedPermissionsHeld user;
    found = doc.OnNewDocument();
  }
  // Permissions are restored right after the search, before any check, so the folder is usable
  // again afterwards.
  chmod(root.c_str(), 0700);
  EXPECT_FALSE(found);
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"見つかりません\n検索できないフォルダを1個飛ばしました（" + root + "）"});
  CGrepDoc::s_nStartMode = CGrepDoc::StartAsk;
  CGrepDoc::s_strStartWord = "";
}
