/*
 * Tests the document-level network operations: opening a net path as a document, uploads with
 * their size limit and confirmation, backup copies, checks for a newer copy on the service and the
 * cancelling of transfers. It also covers the status bar after an upload, the version file, and
 * the document manager's handling of net paths. The fixture points the application's settings at a
 * temporary folder, configures the shared fake and gives the application the fake's account. It
 * also gives the document one tree named "Memo", marked loaded, and installs m_ops through a
 * scoped seam for the test's lifetime. Helpers save a checked local file, produce a document of an
 * exact written size, and build a main window with a status bar.
 */
#include "online/CNetDocumentOps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/CKestavonApp.h"
#include "foundation/PathHelpers.h"
#include "app/CKestavonDoc.h"
#include "online/CDocNetManager.h"
#include "online/CNetBackupDlg.h"
#include "online/CNetFileService.h"
#include "online/CVersionInfo.h"
#include "online/CWebAcountDlg.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/services/WinInet.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/online/FakeService.h"
#include "tests/online/LocalServer.h"
#include "tests/online/ProgressCanceller.h"
#include "tests/app/DocTreeSupport.h"

using model_test::MessageRecorder;
using online_test::FakeService;
using online_test::LocalServer;

namespace {

// Owner read and write plus group read, a mode a plain save is not expected to give. Tests set it
// and then check that replacing the file kept it.
constexpr auto kSharedMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                             std::filesystem::perms::group_read;

// Masking with perms::all keeps only the permission bits, so the result compares directly with
// kSharedMode.
std::filesystem::perms ModeOf(const std::string& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// The application with an account and the fake service's addresses, and one document.
class NetDocumentTest : public ::testing::Test {
 protected:
  // The profile name is set before Configure, so the fake's addresses go into this test's own
  // settings file.
  void SetUp() override {
    m_app.m_pszProfileName = (m_dir + "/kesta32.conf").c_str();
    fake.Configure();
    fake.SetScenario("");
    m_app.GetWebAccount().SetId(FakeService::kMail);
    m_app.GetWebAccount().SetPassword(FakeService::kPassword);
    app_test::TreeOf(m_doc).AppendTree("Memo");
    app_test::TreeOf(m_doc).SetLoaded();
  }

  // The document saved as a local file (a group may read it) whose copy on the service is checked
  // for a newer one when it opens.
  std::string SaveCheckedLocalFile(const char* name) {
    const std::string local = m_dir + "/" + name;
    // File id 42 is the one the fake's replies describe.
    app_test::TreeOf(m_doc).EditProperties().m_strNetFileID = "42";
    app_test::TreeOf(m_doc).EditProperties().m_nNetOption2 = 1;
    EXPECT_TRUE(m_doc.SaveFile(local.c_str(), TRUE));
    // Set after the save, so that a later replacement of the file can be checked for keeping this
    // mode.
    std::filesystem::permissions(local, kSharedMode);
    return local;
  }

  // A document whose written copy is exactly size bytes long.
  void MakeCopyOfSize(long long size) {
    // The probe save with one character measures the file's overhead. For example, a 300-byte
    // probe gives base 299, and a requested size of 1000 then needs 701 characters. This assumes
    // each added 'a' adds one byte, which the final assertion checks.
    const CString probe = (m_dir + "/probe.kvn").c_str();
    app_test::TreeOf(m_doc).SetText(0, "a");
    ASSERT_TRUE(m_doc.SaveFile(probe, TRUE));
    const auto base = static_cast<long long>(std::filesystem::file_size(m_dir + "/probe.kvn")) - 1;
    app_test::TreeOf(m_doc).SetText(0, std::string(static_cast<size_t>(size - base), 'a').c_str());
    ASSERT_TRUE(m_doc.SaveFile(probe, TRUE));
    ASSERT_EQ(static_cast<long long>(std::filesystem::file_size(m_dir + "/probe.kvn")), size);
  }

  // A main window with a status bar, owned by wx once created.
  CMDIFrameWnd* MakeMainWindow() {
    // LoadFrame fails without a display; the caller must then skip using the frame. On success,
    // the tests clear m_pMainWnd before destroying the frame.
    auto* frame = new CMDIFrameWnd;
    if (!frame->LoadFrame(2)) return nullptr;
    auto* status = new CStatusBar;  // the frame owns it once made
    if (!status->Create(frame)) return nullptr;
    // Set as main window so that progress dialogs and the status text find this frame.
    m_app.m_pMainWnd = frame;
    return frame;
  }
  // The main window's status bar, as text.
  static std::string StatusText(CMDIFrameWnd* frame) { return WxToCP932(frame->GetStatusBar()->GetStatusText(0)).str(); }

  std::string m_dir = kesta_test::MakeTempDir("netdoc");
  CKestavonApp m_app;
  const FakeService& fake = FakeService::Get();
  CKestavonDoc m_doc;
  CNetDocumentOps m_ops;
  // Declared after m_ops, so it is destroyed first and removes the installed service before m_ops
  // goes away.
  Seam<INetDocumentService>::Scope m_installed{&m_ops};
};

}  // namespace

// Everything after the id's semicolon is the title, including further semicolons. For "net:42;a;b"
// the title is "a;b". The download body is a real saved document, so opening it gives its tree and
// leaves the document unmodified.
TEST_F(NetDocumentTest, OpensANetDocumentUnderItsNetPath) {
  CKestavonDoc source;
  app_test::TreeOf(source).AppendTree("Remote");
  app_test::TreeOf(source).SetLoaded();
  ASSERT_TRUE(source.SaveFile((m_dir + "/remote.kvn").c_str(), TRUE));
  fake.SetDownloadBody(kesta_test::ReadBytes(m_dir + "/remote.kvn"));
  ASSERT_TRUE(m_doc.OnOpenDocument("net:42;a;b"));
  EXPECT_EQ(m_doc.GetPathName(), "net:42;a;b");
  EXPECT_EQ(m_doc.GetTitle(), "a;b");
  EXPECT_EQ(m_doc.GetTree().GetName(0), "Remote");
  EXPECT_FALSE(m_doc.IsModified());
  // The private download folder is gone again.
  for (const auto& entry : std::filesystem::directory_iterator(CP932ToUTF8(GetTempDir().str())))
    EXPECT_EQ(entry.path().filename().string().rfind("pelkonet", 0), std::string::npos) << entry.path();
}

// A copy of exactly kMaxUpload bytes is refused with one message, and one byte less goes up. A
// successful upload gives the document the net path, clears its modified flag and takes the web
// update time from the date in the fake's reply.
TEST_F(NetDocumentTest, UploadsUpToTheSizeLimit) {
  MakeCopyOfSize(CNetDocumentOps::kMaxUpload);
  {
    ScopedMessageBoxHook hook(IDOK);
    EXPECT_FALSE(m_ops.UploadNetFile(m_doc, "net:42;Memo", FALSE));
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].text, "サイズ制限：1MB以上のファイルはアップロードできません");
  }
  MakeCopyOfSize(CNetDocumentOps::kMaxUpload - 1);
  m_doc.SetModifiedFlag(TRUE);
  ASSERT_TRUE(m_ops.UploadNetFile(m_doc, "net:42;Memo", FALSE));
  EXPECT_EQ(m_doc.GetPathName(), "net:42;Memo");
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_doc.m_timeWebUpdate, COleDateTime(2020, 1, 2, 3, 4, 5));
}

// Saving under a net path asks before uploading. Answering No fails the save after that one
// question and keeps the document modified.
TEST_F(NetDocumentTest, AnsweringNoToTheUploadLeavesTheDocumentModified) {
  m_doc.SetPathName("net:42;Memo", FALSE);
  m_doc.SetModifiedFlag(TRUE);
  ScopedMessageBoxHook hook(IDNO);
  EXPECT_FALSE(m_doc.OnSaveDocument("net:42;Memo"));
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_EQ(hook.Calls().size(), 1u);
  EXPECT_EQ(hook.Calls()[0].text, "Pelko Webファイルへのアップロードを行いますか？");
}

// The upload settings are kept in the document's file: whatever the dialog's answer, a change of
// them marks the document (outside its undo history) and a look at them does not.
TEST_F(NetDocumentTest, UploadSettingsTakenBackFromTheDialogMarkTheDocumentOnlyWhenChanged) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  app_test::TreeOf(m_doc).EditProperties().m_strNetFileID = "42";
  m_doc.SetPathName((m_dir + "/local.kvn").c_str(), FALSE);
  {
    // A Cancel without any change must not mark the document.
    model_test::DialogDriver driver({model_test::PressButton(IDCANCEL)});
    m_ops.OnNetUpload(m_doc);
  }
  EXPECT_FALSE(m_doc.IsModified());
  {
    // The file ID started anew, then the dialog closed.
    ScopedMessageBoxHook agree(IDOK);
    model_test::DialogDriver driver(
        {model_test::Steps({model_test::PressButton(CNetBackupDlg::IDC_RESET), model_test::PressButton(IDCANCEL)})});
    m_ops.OnNetUpload(m_doc);
  }
  EXPECT_TRUE(m_doc.GetTree().GetProperties().m_strNetFileID.IsEmpty());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_FALSE(m_doc.CanUndo());
}

// With the backup flag set, the document takes the id issued by the fake. It stays modified and
// gets no path, because it was not saved as a net document.
TEST_F(NetDocumentTest, ABackupCopyGivesTheLocalDocumentItsNewId) {
  ASSERT_TRUE(m_ops.UploadNetFile(m_doc, m_doc.GetTree().GetNetPathName(), TRUE));
  EXPECT_EQ(m_doc.GetTree().GetProperties().m_strNetFileID, "77");
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.GetPathName().IsEmpty());
}

// CheckNetFileUpdate compares the service's update time with the local file. An older copy returns
// FALSE silently. With read-new, Cancel returns FALSE after one question, and OK replaces the
// content. The old file is then kept as a .bak beside it, and the file keeps its mode.
TEST_F(NetDocumentTest, ANewerCopyIsOfferedAndAnOlderOneIsNot) {
  const std::string local = SaveCheckedLocalFile("local.kvn");
  {
    // The copy there dates from 2000: nothing is asked.
    ScopedMessageBoxHook hook(IDOK);
    EXPECT_FALSE(m_ops.CheckNetFileUpdate(m_doc, app_test::FileKey(), local.c_str()));
    EXPECT_TRUE(hook.Calls().empty());
  }
  fake.SetScenario("read-new");
  CKestavonDoc remote;
  app_test::TreeOf(remote).AppendTree("Newer");
  app_test::TreeOf(remote).SetLoaded();
  ASSERT_TRUE(remote.SaveFile((m_dir + "/remote.kvn").c_str(), TRUE));
  fake.SetDownloadBody(kesta_test::ReadBytes(m_dir + "/remote.kvn"));
  {
    ScopedMessageBoxHook cancel(IDCANCEL);
    EXPECT_FALSE(m_ops.CheckNetFileUpdate(m_doc, app_test::FileKey(), local.c_str()));
    ASSERT_EQ(cancel.Calls().size(), 1u);
  }
  ScopedMessageBoxHook agree(IDOK);
  ASSERT_TRUE(m_ops.CheckNetFileUpdate(m_doc, app_test::FileKey(), local.c_str()));
  EXPECT_EQ(m_doc.GetTree().GetName(0), "Newer");
  EXPECT_TRUE(std::filesystem::exists(m_dir + "/local.bak"));
  // Replaced as a save replaces it: the file keeps its mode.
  EXPECT_EQ(ModeOf(local), kSharedMode);
}

// When the downloaded copy cannot be read as a document, the last message says so. The local file
// is restored byte for byte with its mode, and the tree keeps its old name.
TEST_F(NetDocumentTest, AnUnreadableNewerCopyGivesTheLocalFileBack) {
  const std::string local = SaveCheckedLocalFile("kept.kvn");
  const std::string before = kesta_test::ReadBytes(local);
  fake.SetScenario("read-new");
  fake.SetDownloadBody("\x05 not an outline \x06");
  MessageRecorder messages(IDOK);
  EXPECT_FALSE(m_ops.CheckNetFileUpdate(m_doc, app_test::FileKey(), local.c_str()));
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back(), "ネット上のファイルを読めませんでした。元のファイルに戻します。");
  EXPECT_EQ(kesta_test::ReadBytes(local), before);
  EXPECT_EQ(ModeOf(local), kSharedMode);
  EXPECT_EQ(m_doc.GetTree().GetName(0), "Memo");
}

TEST_F(NetDocumentTest, ACancelledTransferLeavesTheDocumentAndItsFileAsTheyWere) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  // Only the Cancel can end the silent transfers before the test's time runs out.
  const kesta_test::ScopedValue<long> longSpan(CHttpFile::s_nMinTransferMilliseconds, 60000);
  CMDIFrameWnd* frame = MakeMainWindow();
  ASSERT_TRUE(frame);
  // The list reply gives an update time far in the future, so the copy looks newer. Every other
  // request gets no answer, leaving only the Cancel to end it.
  LocalServer server([](const LocalServer::Request& request) {
    LocalServer::Answer answer;
    if (request.path == "/kvn/kvnfile.php")
      answer.body = "<kvn><date>d</date><key>k</key><file><title>Memo</title><fileid>42</fileid>"
                    "<update>2099/01/01 00:00:00</update></file></kvn>";
    else
      answer.manner = LocalServer::Manner::Silent;
    return answer;
  });
  AfxWriteProfileString("Net", "RequestSite", server.Base().c_str());
  AfxWriteProfileString("Net", "TransferSite", server.Base().c_str());

  const std::string local = SaveCheckedLocalFile("kept.kvn");
  const std::string before = kesta_test::ReadBytes(local);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(m_dir)) files.push_back(entry.path());
  {
    // The newer copy is wanted; its download (after the update time and the read) is cancelled.
    MessageRecorder messages(IDOK);
    // Three progress dialogs, as the comment above counts them. Each must be owned by the main
    // window.
    online_test::ProgressCanceller canceller(3);
    EXPECT_FALSE(m_ops.CheckNetFileUpdate(m_doc, app_test::FileKey(), local.c_str()));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"ネット上に新しいファイルがあります。ネット上のものに更新しますか？"});
    EXPECT_EQ(canceller.Shown(), 3);
    for (wxWindow* owner : canceller.Owners()) EXPECT_EQ(owner, frame);
  }
  EXPECT_EQ(kesta_test::ReadBytes(local), before);
  EXPECT_EQ(ModeOf(local), kSharedMode);
  std::vector<std::filesystem::path> after;
  for (const auto& entry : std::filesystem::directory_iterator(m_dir)) after.push_back(entry.path());
  // Comparing the folder's entry count shows that no backup or temporary file was left beside the
  // local file.
  EXPECT_EQ(after.size(), files.size());
  EXPECT_EQ(m_doc.GetTree().GetName(0), "Memo");
  {
    // An upload cancelled leaves the document modified, under its own path.
    m_doc.SetModifiedFlag(TRUE);
    MessageRecorder messages;
    // The second dialog of the upload is cancelled. The cancel shows no message and leaves the
    // document modified.
    online_test::ProgressCanceller canceller(2);
    EXPECT_FALSE(m_ops.UploadNetFile(m_doc, "net:42;Memo", FALSE));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.GetPathName().IsEmpty());
    // Nothing went out whole: the status bar does not say that an upload ended.
    EXPECT_NE(StatusText(frame), "アップロード終了");
  }
  // Cleared before Destroy so the application does not keep a pointer to the destroyed frame.
  m_app.m_pMainWnd = nullptr;
  frame->Destroy();
}

// Compare the cancelled upload above: only an upload that went out whole sets this text.
TEST_F(NetDocumentTest, TheStatusBarSaysThatAnUploadEndedOnceItWentOut) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  CMDIFrameWnd* frame = MakeMainWindow();
  ASSERT_TRUE(frame);
  ASSERT_TRUE(m_ops.UploadNetFile(m_doc, "net:42;Memo", FALSE));
  EXPECT_EQ(StatusText(frame), "アップロード終了");
  m_app.m_pMainWnd = nullptr;
  frame->Destroy();
}

// A product line is comma-separated: product, version, date and message. CRLF and LF both end a
// line, and the message ends at the next comma, so "New, build" gives "New". A missing field reads
// as empty, and a first field that only begins with the product name does not match. The last line
// is found, yet GetDate rejects its date.
TEST_F(NetDocumentTest, VersionFileLines) {
  CVersionInfo info;
  ASSERT_TRUE(info.FindProductLine("Other,1,2020/1/1,x\r\nKestavon,2.5,2008/4/1,New, build\n", "Kestavon"));
  EXPECT_EQ(info.GetVersion(), "2.5");
  EXPECT_EQ(info.GetMessage(), "New");
  EXPECT_EQ(info.GetField(5), "");
  COleDateTime date;
  ASSERT_TRUE(info.GetDate(date));
  EXPECT_EQ(date, COleDateTime(2008, 4, 1, 0, 0, 0));
  EXPECT_FALSE(info.FindProductLine("Kestavonx,1,2008/4/1,m\n", "Kestavon"));
  ASSERT_TRUE(info.FindProductLine("Kestavon,1,2037/4/1,m", "Kestavon"));
  EXPECT_FALSE(info.GetDate(date));
}

// Newer means the given build date is before the file's date, and Latest means it is after. find
// and rfind agree only when the User-Agent header is sent once. Both a version file with an
// unacceptable date and a missing file fail with one message box.
TEST_F(NetDocumentTest, VersionCheckAgainstTheFake) {
  AfxWriteProfileString("Net", "VersionSite", fake.HttpBase().c_str());
  CVersionInfo info;
  EXPECT_EQ(info.Check("Kestavon", COleDateTime(2008, 3, 31, 23, 0, 0)), CVersionInfo::Newer);
  EXPECT_EQ(info.GetMessage(), "New");
  EXPECT_EQ(info.Check("Kestavon", COleDateTime(2008, 4, 1, 0, 0, 1)), CVersionInfo::Latest);
  const std::string request = fake.LastRequest("verup.txt");
  EXPECT_EQ(request.find("User-Agent: Mozilla/4.0*\r\n"), request.rfind("User-Agent:"));
  for (const char* scenario : {"verup-2037", "404"}) {
    fake.SetScenario(scenario);
    ScopedMessageBoxHook hook(IDOK);
    EXPECT_EQ(info.Check("Kestavon", COleDateTime(2008, 3, 31, 0, 0, 0)), CVersionInfo::Failed) << scenario;
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].text, "バージョンアップ情報の取得に失敗しました");
  }
}

// A manager without document templates opens nothing for a quoted net path and tells the user
// once.
TEST_F(NetDocumentTest, NetPathsOpenOnceThroughTheDocumentManager) {
  CDocNetManager manager;
  EXPECT_EQ(manager.GetOpenDocumentCount(), 0);
  // Without a template nothing opens, and the user is told.
  ScopedMessageBoxHook hook(IDOK);
  EXPECT_EQ(manager.OpenDocumentFile("\"net:42;Memo\""), nullptr);
  EXPECT_EQ(hook.Calls().size(), 1u);
}
