// The application object: life cycle, idle time, profile functions, the recent-file list and the
// wait cursor.
#include <wx/menu.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/base/CArchive.h"
#include "platform/com/COleDispatchException.h"
#include "platform/framework/CCommandLineInfo.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/desktop/MessageBox.h"
#include "tests/platform/FrameworkFixture.h"

namespace framework_test {
namespace {

// Records each call to InitInstance and ExitInstance and each idle count it is given, so the tests
// can check order and number; InitInstance answers with m_initResult so a test can refuse the
// start.
class LifeCycleApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    m_calls.push_back("init");
    return m_initResult;
  }
  // The base ExitInstance still runs, but the 3 returned here is what Shutdown and GetExitCode
  // report below, which tells it apart from a default code.
  int ExitInstance() override {
    m_calls.push_back("exit");
    CWinApp::ExitInstance();
    return 3;
  }
  BOOL OnIdle(LONG count) override {
    m_idleCounts.push_back(count);
    // TRUE for counts 0 and 1 and FALSE at 2, so the drain loop below stops after three calls with
    // counts 0, 1, 2.
    return count < 2;  // two more rounds, then rest
  }
  BOOL m_initResult = TRUE;
  std::vector<std::string> m_calls;
  std::vector<LONG> m_idleCounts;
};

TEST(FrameworkAppTest, LifeCycleRunsInitIdleAndExitOnce) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  LifeCycleApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  // The argument holding a space comes back quoted in m_lpCmdLine, the other as it is, joined by
  // one space; m_argv keeps both arguments apart.
  ASSERT_TRUE(app.Startup({"a b.kvn", "-J3"}));
  EXPECT_EQ(std::string(app.m_lpCmdLine), "\"a b.kvn\" -J3");
  ASSERT_EQ(app.m_argv.size(), 2u);

  // Idle time is asked for while the handler wants more, counting up, and starts over after.
  while (wxTheApp->ProcessIdle()) {
  }
  // One more idle round after the handler said it was done shows the count starting over at 0,
  // hence the fourth entry.
  wxTheApp->ProcessIdle();
  EXPECT_EQ(app.m_idleCounts, (std::vector<LONG>{0, 1, 2, 0}));

  // The first Shutdown runs ExitInstance and passes on its 3; a second one returns 0 without
  // calling it again.
  EXPECT_EQ(app.Shutdown(), 3);
  EXPECT_EQ(app.Shutdown(), 0);  // only once
  EXPECT_EQ(app.m_calls, (std::vector<std::string>{"init", "exit"}));
  // After shutdown, idle processing no longer reaches OnIdle, so the count stays at four.
  wxTheApp->ProcessIdle();
  EXPECT_EQ(app.m_idleCounts.size(), 4u);  // no idle time after the end
}

// Needs no display: when InitInstance returns FALSE, Startup fails but ExitInstance still runs and
// its 3 becomes the exit code.
TEST(FrameworkAppTest, RefusedStartRunsExitInstance) {
  LifeCycleApp app;
  app.m_initResult = FALSE;
  EXPECT_FALSE(app.Startup({}));
  EXPECT_EQ(app.m_calls, (std::vector<std::string>{"init", "exit"}));
  EXPECT_EQ(app.GetExitCode(), 3);
}

// A command that ran out of memory, or ended with one of the program's own exceptions, is given up
// and said so, and the program goes on; any other exception still ends it.
TEST(FrameworkAppTest, TheMainLoopGoesOnAfterAFailedAllocationAndTheProgramsOwnExceptions) {
  // Each case pairs an action that throws with the one message box text the user should see for
  // it.
  const struct {
    std::function<void()> fail;
    const char* text;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "メモリが不足しています"},
      {[] { throw CArchiveException(CArchiveException::endOfFile); }, "データの終わりを越えて読み込もうとしました"},
      {[] { throw COleDispatchException(0x800A139A, "構文エラーです"); }, "構文エラーです"},
      {[] { throw COleDispatchException(E_INVALIDARG, CString()); }, "引数が正しくありません"},
  };
  for (const auto& c : cases) {
    // A fresh hook per case answers every box with IDOK and records it, so Calls holds only this
    // case's box.
    ScopedMessageBoxHook boxes(IDOK);
    try {
      c.fail();
    } catch (...) {
      // Called inside the catch, where the thrown exception is still current; for these kinds it
      // shows one box and returns true. A dispatch error with no text gets one from its status, as
      // E_INVALIDARG shows.
      EXPECT_TRUE(AfxContinueAfterException()) << c.text;
    }
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
    EXPECT_EQ(boxes.Calls()[0].text, CString(c.text));
  }
  ScopedMessageBoxHook boxes(IDOK);
  try {
    throw std::runtime_error("other");
  } catch (...) {
    // Any other exception is thrown again from inside AfxContinueAfterException, and no box is
    // shown first.
    EXPECT_THROW(AfxContinueAfterException(), std::runtime_error);
  }
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST(FrameworkAppTest, ProfileFunctionsReadAndWriteTheSettingsFile) {
  CWinApp app("Test");
  // Until m_pszProfileName names a file, reads give back the default and writes return FALSE.
  EXPECT_EQ(app.GetProfileInt("System", "MRU", 5), 5);  // no settings file chosen yet
  EXPECT_FALSE(app.WriteProfileInt("System", "MRU", 4));
  app.m_pszProfileName = (kesta_test::MakeTempDir("profile") + "/kesta32.conf").c_str();

  EXPECT_TRUE(app.WriteProfileInt("System", "MRU", -3));
  EXPECT_TRUE(app.WriteProfileString("System", "IniFile", "/home/u/a b.kvn"));
  // Section and key are matched without regard to case, so "system" and "mru" find what was
  // written as "System" and "MRU".
  EXPECT_EQ(app.GetProfileInt("system", "mru", 5), -3);
  EXPECT_EQ(std::string(app.GetProfileString("System", "IniFile", "")), "/home/u/a b.kvn");
  EXPECT_EQ(std::string(app.GetProfileString("System", "Missing", "dflt")), "dflt");
  EXPECT_EQ(std::string(app.GetProfileString("System", "Missing")), "");
  // On disk each entry is a key=value line ending in CRLF.
  EXPECT_NE(kesta_test::ReadBytes(app.m_pszProfileName.GetString()).find("MRU=-3\r\n"), std::string::npos);

  // A null value deletes just that key; a null key then deletes the whole section, so MRU falls
  // back to its default of 5.
  EXPECT_TRUE(app.WriteProfileString("System", "IniFile", nullptr));
  EXPECT_EQ(std::string(app.GetProfileString("System", "IniFile", "gone")), "gone");
  EXPECT_TRUE(app.WriteProfileString("System", nullptr, nullptr));
  EXPECT_EQ(app.GetProfileInt("System", "MRU", 5), 5);
}

class RecentFileListTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary settings file, so entries never carry over between tests.
  void SetUp() override { m_app.m_pszProfileName = (kesta_test::MakeTempDir("mru") + "/kesta32.conf").c_str(); }
  // Copies every slot, empty ones included, so the result's size is the list's capacity.
  std::vector<std::string> Entries(CRecentFileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) names.emplace_back(list[i]);
    return names;
  }
  CWinApp m_app{"Test"};
};

TEST_F(RecentFileListTest, AddMovesAnEntryToTheTopAndRemoveClosesTheGap) {
  // With room for 3: after a, b, c the list is c, b, a; adding a again moves it to the top (a, c,
  // b); the last path is normalised to /d/d.kvn and pushes b off the bottom.
  CRecentFileList list(0, "Recent File List", "File%d", 3);
  for (const char* path : {"/d/a.kvn", "/d/b.kvn", "/d/c.kvn", "/d/a.kvn", "/d/x/../d.kvn"}) list.Add(path);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/d/d.kvn", "/d/a.kvn", "/d/c.kvn"}));
  // Removing the top entry shifts the rest up one and leaves an empty slot at the end.
  list.Remove(0);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/d/a.kvn", "/d/c.kvn", ""}));
}

TEST_F(RecentFileListTest, ListRoundTripsThroughTheSettingsFileWithoutStaleKeys) {
  CRecentFileList list(0, "Recent File List", "File%d", 4);
  list.Add("/d/a.kvn");
  list.Add("/d/b.kvn");
  // A key planted past the list's entries; WriteList must delete it, so File3 reads back as the
  // default.
  m_app.WriteProfileString("Recent File List", "File3", "/d/stale.kvn");
  list.WriteList();
  // Keys count from 1 and File1 holds the most recent entry.
  EXPECT_EQ(std::string(m_app.GetProfileString("Recent File List", "File1", "")), "/d/b.kvn");
  EXPECT_EQ(std::string(m_app.GetProfileString("Recent File List", "File3", "none")), "none");
  CRecentFileList again(0, "Recent File List", "File%d", 4);
  // ReadList restores the order, and the slots without a key come back empty.
  again.ReadList();
  EXPECT_EQ(Entries(again), (std::vector<std::string>{"/d/b.kvn", "/d/a.kvn", "", ""}));
}

TEST_F(RecentFileListTest, DisplayNamesShortenLongPathsAndKeepTheFileName) {
  // The last argument caps the display length at 30 characters.
  CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
  list.Add("/home/user/notes/2024/projects/plan.kvn");
  list.Add("/home/user/a-very-long-file-name-for-the-menu.kvn");
  list.Add("/home/user/short.kvn");
  CString name;
  // The second argument is the current directory and its length; an entry inside it is shown by
  // file name alone.
  EXPECT_TRUE(list.GetDisplayName(name, 0, "/home/user/", 11));
  EXPECT_EQ(std::string(name), "short.kvn");
  EXPECT_TRUE(list.GetDisplayName(name, 0, "/tmp/", 5));
  EXPECT_EQ(std::string(name), "/home/user/short.kvn");
  EXPECT_TRUE(list.GetDisplayName(name, 1, "/tmp/", 5));
  // A file name is never cut, even when on its own it is longer than 30.
  EXPECT_EQ(std::string(name), "a-very-long-file-name-for-the-menu.kvn");
  EXPECT_TRUE(list.GetDisplayName(name, 2, "/tmp/", 5));
  // A long path keeps its first directory and its last directory with the file, and the middle
  // becomes "...": 38 characters down to 27.
  EXPECT_EQ(std::string(name), "/home/.../projects/plan.kvn");
  // An empty slot gives false.
  EXPECT_FALSE(list.GetDisplayName(name, 3, "/tmp/", 5));
}

TEST_F(RecentFileListTest, MenuShowsNumberedEntriesOrTheDisabledPlaceholder) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  wxMenu menu;
  menu.Append(ID_FILE_OPEN, "Open");
  menu.Append(ID_FILE_MRU_FILE1, "Recent files");
  menu.Append(ID_APP_EXIT, "Exit");
  CRecentFileList list(0, "Recent File List", "File%d", 4);
  // With no entries, the ID_FILE_MRU_FILE1 item stays as the only one there, disabled.
  list.UpdateMenu(&menu);
  EXPECT_EQ(menu.GetMenuItemCount(), 3u);
  EXPECT_FALSE(menu.IsEnabled(ID_FILE_MRU_FILE1));

  // Entries replace that placeholder where it stood, before Exit, numbered from &1 with ids from
  // ID_FILE_MRU_FILE1; an & in a path is doubled so it shows as itself and not as a shortcut mark.
  list.Add("/d/a&b.kvn");
  list.Add("/d/c.kvn");
  list.UpdateMenu(&menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 4u);
  EXPECT_EQ(menu.FindItemByPosition(1)->GetId(), ID_FILE_MRU_FILE1);
  EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabel(), "&1 /d/c.kvn");
  EXPECT_EQ(menu.FindItemByPosition(2)->GetItemLabel(), "&2 /d/a&&b.kvn");
  EXPECT_EQ(menu.FindItemByPosition(3)->GetId(), ID_APP_EXIT);

  list.Remove(0);
  list.Remove(0);
  // Once the list is empty, the placeholder returns with its first label.
  list.UpdateMenu(&menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 3u);
  EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabel(), "Recent files");
}

TEST_F(FrameworkTest, RecentFileCommandOpensTheEntryAndDropsOneThatFails) {
  m_app->m_pszProfileName = (m_dir + "/kesta32.conf").c_str();
  m_app->m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", 4);
  const std::string a = MakeFile("a.tst", "alpha");
  TestDoc* doc = Open(a);
  ASSERT_TRUE(doc);
  // Opening a document puts its path at the top of the list.
  EXPECT_EQ(std::string((*m_app->m_pRecentFileList)[0]), a);  // opening remembers the file
  doc->OnCloseDocument();
  std::filesystem::remove(a);
  // Added after a, so b sits in slot 0 and a, whose file was deleted, in slot 1.
  m_app->m_pRecentFileList->Add((m_dir + "/b.tst").c_str());
  MakeFile("b.tst", "beta");

  Command(ID_FILE_MRU_FILE1);  // b
  ASSERT_EQ(m_template->GetDocuments().size(), 1u);
  EXPECT_EQ(std::string(m_template->GetDocuments()[0]->GetTitle()), "b.tst");
  // The second recent-file command picks slot 1; the open fails, the entry is cleared and no
  // document is added.
  Command(ID_FILE_MRU_FILE1 + 1);  // a is gone
  EXPECT_EQ(std::string((*m_app->m_pRecentFileList)[1]), "");
  EXPECT_EQ(m_template->GetDocuments().size(), 1u);
}

// Wait cursors nest: the busy state lasts until the last of them is destroyed.
TEST(FrameworkWaitCursorTest, WaitCursorLastsAsLongAsItsObjects) {
  EXPECT_FALSE(wxIsBusy());
  {
    CWaitCursor outer;
    {
      CWaitCursor inner;
      EXPECT_TRUE(wxIsBusy());
    }
    EXPECT_TRUE(wxIsBusy());
  }
  EXPECT_FALSE(wxIsBusy());
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

// One command line and what parsing it should give.
struct ParsedLine {
  std::vector<CString> args;
  int command;
  const char* file;
  const char* printer;
  const char* port;
};

TEST(FrameworkCommandLineTest, ParamsGiveTheShellCommandAndNames) {
  // Only lowercase shell flags count; "-pt" takes the file, printer, driver and port in that
  // order, the driver not being checked; of two file names only the first is kept.
  const ParsedLine cases[] = {
      {{}, CCommandLineInfo::FileNew, "", "", ""},
      {{"/home/u/a.kvn"}, CCommandLineInfo::FileOpen, "/home/u/a.kvn", "", ""},
      {{"-p", "a.kvn"}, CCommandLineInfo::FilePrint, "a.kvn", "", ""},
      {{"-pt", "a.kvn", "printer", "driver", "port"}, CCommandLineInfo::FilePrintTo, "a.kvn", "printer", "port"},
      {{"-P", "a.kvn"}, CCommandLineInfo::FileOpen, "a.kvn", "", ""},  // shell flags keep their case
      {{"-REGSERVER"}, CCommandLineInfo::AppRegister, "", "", ""},
      {{"a.kvn", "b.kvn"}, CCommandLineInfo::FileOpen, "a.kvn", "", ""},
  };
  for (const ParsedLine& c : cases) {
    // A new application per case, so one case's m_argv never leaks into the next.
    CWinApp app("Test");
    app.m_argv = c.args;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.command) << (c.args.empty() ? "" : c.args[0].GetString());
    EXPECT_EQ(std::string(info.m_strFileName), c.file);
    EXPECT_EQ(std::string(info.m_strPrinterName), c.printer);
    EXPECT_EQ(std::string(info.m_strPortName), c.port);
  }
}

// An existing file opens and gives true, a missing one gives false, and no argument at all means a
// new document, which brings the count to two.
TEST_F(FrameworkTest, ShellCommandOpensTheFileOrFailsWithIt) {
  CCommandLineInfo open;
  m_app->m_argv = {MakeFile("a.tst", "alpha").c_str()};
  m_app->ParseCommandLine(open);
  EXPECT_TRUE(m_app->ProcessShellCommand(open));
  EXPECT_EQ(m_template->GetDocuments().size(), 1u);

  CCommandLineInfo missing;
  m_app->m_argv = {(m_dir + "/missing.tst").c_str()};
  m_app->ParseCommandLine(missing);
  EXPECT_FALSE(m_app->ProcessShellCommand(missing));

  CCommandLineInfo fresh;
  m_app->m_argv = {};
  m_app->ParseCommandLine(fresh);
  EXPECT_TRUE(m_app->ProcessShellCommand(fresh));
  EXPECT_EQ(m_template->GetDocuments().size(), 2u);
}

}  // namespace
}  // namespace framework_test
