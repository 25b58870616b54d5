/*
 * Exercises the file service client against a shared fake server, covering listing, error replies,
 * reply parsing, transfer replies, upload, save, download, update time and request signing. The
 * fixture gives each test its own settings file and points it at the fake's addresses before the
 * service is constructed. SetUp resets the fake's scenario and the service's account. Requests are
 * checked through the fake's record of the last request to each endpoint, and FieldOf pulls single
 * form fields out of them. Several tests depend on state the service keeps between calls, such as
 * its file list, status code and message, so the order of calls within a test matters.
 */
#include "online/CNetFileService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/PathHelpers.h"
#include "online/CHttpClient.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "tests/common/TestSupport.h"
#include "tests/online/FakeService.h"

using online_test::FakeService;

namespace {

std::string FieldOf(const std::string& request, const std::string& name) {
  const std::string body = request.substr(request.find("\r\n\r\n") + 4);
  const size_t at = ("&" + body).find("&" + name + "=");
  if (at == std::string::npos) return "<none>";
  const size_t start = at + name.size() + 1;
  return body.substr(start, body.find('&', start) - start);
}

// Members initialise in declaration order, and that order is needed here: the settings file
// exists, and the fake has written its addresses into it, before the service is built.
class CNetFileServiceTest : public ::testing::Test {
 protected:
  // The fake is one process-wide instance whose scenario outlives each test, so every test starts
  // again from the default scenario.
  void SetUp() override {
    fake.SetScenario("");
    service.SetAccount(FakeService::kMail, FakeService::kPassword);
  }
  // A fresh settings file per test, so writes such as the blanked address in AnUnsetAddressSaysSo
  // do not reach other tests.
  kesta_test::ScopedSettingsFile settings{kesta_test::MakeTempDir("settings") + "/kesta32.conf"};
  const FakeService& fake = FakeService::Get();
  // The service takes its addresses from the settings when it is made.
  bool configured = (fake.Configure(), true);
  CNetFileService service;
};

}  // namespace

// The default scenario lists three files. A file's net path joins its id and title after "net:".
// The list request sends the mail URL-encoded ("@" as %40) and carries no title field.
TEST_F(CNetFileServiceTest, ListTakesTheFilesInReplyOrder) {
  ASSERT_TRUE(service.List()) << CP932ToUTF8(service.GetMessage().GetString());
  ASSERT_EQ(service.GetFileCount(), 3);
  EXPECT_EQ(service.GetFile(0)->m_strTitle, "Title 1");
  EXPECT_EQ(service.GetFile(2)->GetNetPath(), "net:43;Title 3");
  EXPECT_EQ(service.GetFile(1)->GetUpdateTime(), "2020/01/02 10:00:00");
  const std::string request = fake.LastRequest("kvnfile.php");
  EXPECT_EQ(FieldOf(request, "mode"), "list");
  EXPECT_EQ(FieldOf(request, "mail"), "a%40example.jp");
  EXPECT_EQ(FieldOf(request, "pub"), "1");
  EXPECT_EQ(FieldOf(request, "title"), "<none>");
  // A list without files leaves the list as it was.
  fake.SetScenario("list-empty");
  ASSERT_TRUE(service.List());
  EXPECT_EQ(service.GetFileCount(), 3);
  CNetFileService fresh;
  fresh.SetAccount(FakeService::kMail, FakeService::kPassword);
  ASSERT_TRUE(fresh.List());
  EXPECT_EQ(fresh.GetFileCount(), 0);
}

// The error-silent scenario gives status 0 and still fails the call. The message it keeps is the
// one set by the error scenario just before, so the two calls must stay in this order.
TEST_F(CNetFileServiceTest, ErrorRepliesFailTheRequest) {
  fake.SetScenario("error");
  EXPECT_FALSE(service.List());
  EXPECT_EQ(service.GetStatusCode(), 3);
  EXPECT_EQ(service.GetMessage(), "no such user");
  // Without errormes the message stays as it was, even for the number 0.
  fake.SetScenario("error-silent");
  EXPECT_FALSE(service.List());
  EXPECT_EQ(service.GetStatusCode(), 0);
  EXPECT_EQ(service.GetMessage(), "no such user");
}

// The kvnx scenario answers with a different root element. The failure message names the host the
// request went to, and an empty reply given straight to ParseReply produces the same message.
TEST_F(CNetFileServiceTest, AWrongRootOrNoReplyNamesTheHost) {
  fake.SetScenario("kvnx");
  EXPECT_FALSE(service.List());
  EXPECT_EQ(service.GetMessage(), "127.0.0.1 からの情報が取得できませんでした。");
  EXPECT_FALSE(service.ParseReply(""));
  EXPECT_EQ(service.GetMessage(), "127.0.0.1 からの情報が取得できませんでした。");
}

// Each reply lacks the closing root tag, including those with complete file elements before the
// cut. None of them is taken, and no file is kept from them. A new service per reply makes the
// zero file count meaningful.
TEST_F(CNetFileServiceTest, AReplyCutOffBeforeTheEndOfItsRootIsNoReply) {
  const std::string head = "<kvn><date>2020/01/02 03:04:05</date><key>k</key>";
  const std::string file = "<file><title>Memo</title><fileid>42</fileid><update>2020/01/01 00:00:00</update></file>";
  const char* cut[] = {"<kvn>", "<kvn><date>2020/01/02", "<kvn><error>0</error>", "<kvn></kv"};
  std::vector<std::string> replies(std::begin(cut), std::end(cut));
  replies.push_back(head);
  replies.push_back(head + file);
  replies.push_back(head + file + "<file><title>Half");
  for (const std::string& reply : replies) {
    CNetFileService fresh;
    EXPECT_FALSE(fresh.ParseReply(reply.c_str())) << reply;
    EXPECT_EQ(fresh.GetFileCount(), 0) << reply;
    EXPECT_EQ(fresh.GetMessage(), "127.0.0.1 からの情報が取得できませんでした。") << reply;
  }
  // The same reply whole lists its file.
  CNetFileService whole;
  ASSERT_TRUE(whole.ParseReply((head + file + "</kvn>").c_str()));
  EXPECT_EQ(whole.GetFileCount(), 1);
}

// The request is signed with the wrong password, so the fake refuses it and the service takes over
// the message from the reply.
TEST_F(CNetFileServiceTest, AWrongPasswordIsRefusedByTheService) {
  service.SetAccount(FakeService::kMail, "wrong");
  EXPECT_FALSE(service.List());
  EXPECT_EQ(service.GetMessage(), "bad key");
}

// The first line of a transfer reply is read as a status: "2\nquota exceeded  \t\n" fails with
// status 2 and the message trimmed of trailing blanks. Text without a number succeeds with status
// 0 and keeps the whole text as the message. Because all cases run on one service, each case also
// shows that a call resets the status and message left by the one before.
TEST_F(CNetFileServiceTest, TransferReplies) {
  const struct {
    const char* reply;
    BOOL ok;
    int status;
    const char* message;
  } cases[] = {{"0\n", TRUE, 0, ""},
               {"2\nquota exceeded  \t\n", FALSE, 2, "quota exceeded"},
               {"just text", TRUE, 0, "just text"},
               {"", TRUE, 0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(service.CheckTransferReply(c.reply), c.ok) << c.reply;
    EXPECT_EQ(service.GetStatusCode(), c.status) << c.reply;
    EXPECT_EQ(service.GetMessage(), c.message) << c.reply;
  }
}

// The upload first obtains a file id from the service (77 in the fake), then sends a multipart
// transfer. Each part is matched by its name header, the blank line and its value. The extension
// comes from the local file's name.
TEST_F(CNetFileServiceTest, UploadSendsTheIssuedKeyAndTheNewFileId) {
  const std::string dir = kesta_test::MakeTempDir("up");
  kesta_test::WriteBytes(dir + "/doc.kvn", "content");
  ASSERT_TRUE(service.Upload((dir + "/doc.kvn").c_str(), "Memo")) << CP932ToUTF8(service.GetMessage().GetString());
  EXPECT_EQ(service.GetFileId(), "77");
  const std::string transfer = fake.LastRequest("kvnupload");
  EXPECT_NE(transfer.find("name=\"fileid\"\r\n\r\n77\r\n"), std::string::npos);
  EXPECT_NE(transfer.find("name=\"fileext\"\r\n\r\nkvn\r\n"), std::string::npos);
  EXPECT_NE(transfer.find("name=\"pub\"\r\n\r\n1\r\n"), std::string::npos);
}

// The confirm scenario makes the service ask before overwriting. With the box hooked to answer No,
// the upload stops with the abort message, and the last recorded transfer request stays the one
// taken before the call.
TEST_F(CNetFileServiceTest, AConfirmationAnsweredNoTransfersNothing) {
  const std::string dir = kesta_test::MakeTempDir("up");
  kesta_test::WriteBytes(dir + "/doc.kvn", "content");
  fake.SetScenario("confirm");
  ScopedMessageBoxHook hook(IDNO);
  const std::string before = fake.LastRequest("kvnupload");
  EXPECT_FALSE(service.Upload((dir + "/doc.kvn").c_str(), "Memo"));
  EXPECT_EQ(service.GetMessage(), "アップロードを中止しました");
  ASSERT_EQ(hook.Calls().size(), 1u);
  EXPECT_EQ(hook.Calls()[0].text, "Overwrite?");
  EXPECT_EQ(fake.LastRequest("kvnupload"), before);
}

// Save passes on the status and the message of a failed transfer reply.
TEST_F(CNetFileServiceTest, SaveReportsAFailedTransfer) {
  const std::string dir = kesta_test::MakeTempDir("up");
  kesta_test::WriteBytes(dir + "/doc.kvn", "content");
  fake.SetScenario("upload-fail");
  EXPECT_FALSE(service.Save((dir + "/doc.kvn").c_str(), "Memo", "42"));
  EXPECT_EQ(service.GetStatusCode(), 2);
  EXPECT_EQ(service.GetMessage(), "quota exceeded");
}

// Whatever name the download-evil scenario gives, the saved file is named "x" and sits in a new
// folder directly under the temporary directory. DeleteDownload removes that folder along with the
// file.
TEST_F(CNetFileServiceTest, DownloadSavesInAPrivateFolder) {
  fake.SetScenario("download-evil");
  fake.SetDownloadBody("kvn body");
  const CString path = service.Download("42");
  ASSERT_FALSE(path.IsEmpty()) << CP932ToUTF8(service.GetMessage().GetString());
  const std::filesystem::path file(CP932ToUTF8(path.str()));
  EXPECT_EQ(file.filename(), "x");
  EXPECT_EQ(file.parent_path().parent_path().string() + "/", CP932ToUTF8(GetTempDir().str()));
  EXPECT_EQ(kesta_test::ReadBytes(file.string()), "kvn body");
  CNetFileService::DeleteDownload(path);
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

// The download-text scenario replies with a status line instead of a file. Download returns an
// empty path and keeps the reply's status and message.
TEST_F(CNetFileServiceTest, AFailedDownloadLeavesNothing) {
  fake.SetScenario("download-text");
  EXPECT_EQ(service.Download("42"), "");
  EXPECT_EQ(service.GetStatusCode(), 4);
  EXPECT_EQ(service.GetMessage(), "no such file");
}

// A file one byte over kMaxDownload is refused by both Upload and Save before any request: the
// last list request stays the one List made. A file of exactly kMaxDownload bytes uploads and
// downloads whole. The shared fake's download body is cleared at the end so later tests do not get
// this large body.
TEST_F(CNetFileServiceTest, WhatIsUploadedCanBeDownloadedAgain) {
  const std::string dir = kesta_test::MakeTempDir("limit");
  const std::string largest(CHttpClient::kMaxDownload, 'b');
  kesta_test::WriteBytes(dir + "/big.kvn", largest + "b");
  // One byte more than a download takes: refused before anything is sent.
  ASSERT_TRUE(service.List());
  const std::string asked = fake.LastRequest("kvnfile.php");
  EXPECT_FALSE(service.Upload((dir + "/big.kvn").c_str(), "Memo"));
  EXPECT_EQ(service.GetMessage(), "サイズ制限：16MBを超えるファイルはアップロードできません");
  EXPECT_FALSE(service.Save((dir + "/big.kvn").c_str(), "Memo", "42"));
  EXPECT_EQ(service.GetMessage(), "サイズ制限：16MBを超えるファイルはアップロードできません");
  EXPECT_EQ(fake.LastRequest("kvnfile.php"), asked);
  // The largest file goes up, and comes down again whole.
  kesta_test::WriteBytes(dir + "/max.kvn", largest);
  ASSERT_TRUE(service.Save((dir + "/max.kvn").c_str(), "Memo", "42")) << CP932ToUTF8(service.GetMessage().GetString());
  fake.SetDownloadBody(largest);
  const CString path = service.Download("42");
  ASSERT_FALSE(path.IsEmpty()) << CP932ToUTF8(service.GetMessage().GetString());
  EXPECT_EQ(std::filesystem::file_size(CP932ToUTF8(path.str())), largest.size());
  CNetFileService::DeleteDownload(path);
  fake.SetDownloadBody("");
}

// In the default scenario the listed file reports its update time. With read-nofile, GetUpdateTime
// fails and leaves its output as default-constructed, which the test checks through the status.
TEST_F(CNetFileServiceTest, UpdateTimeNeedsAListedFile) {
  COleDateTime time;
  ASSERT_TRUE(service.GetUpdateTime("42", time));
  EXPECT_EQ(time, COleDateTime(2000, 1, 1, 0, 0, 0));
  fake.SetScenario("read-nofile");
  COleDateTime untouched;
  EXPECT_FALSE(service.GetUpdateTime("42", untouched));
  EXPECT_EQ(untouched.GetStatus(), COleDateTime().GetStatus());
}

// The first List can finish in a later second than start. The first loop therefore only guarantees
// being past start. The second loop waits for one more change of second, so the second request is
// surely in a later second than the first. The pass field changes together with the date.
TEST_F(CNetFileServiceTest, RequestsASecondApartSendDifferentDatesAndKeys) {
  const CString start = COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
  ASSERT_TRUE(service.List());
  const std::string first = fake.LastRequest("kvnfile.php");
  // Dates have whole seconds: wait for the clock's next one.
  while (COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S") == start) {
  }
  CString later = COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
  while (COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S") == later) {
  }
  ASSERT_TRUE(service.List());
  const std::string second = fake.LastRequest("kvnfile.php");
  EXPECT_NE(FieldOf(first, "date"), FieldOf(second, "date"));
  EXPECT_NE(FieldOf(first, "pass"), FieldOf(second, "pass"));
}

// The fixture's service read its addresses when it was built, so a new service is needed to see
// the blanked RequestSite.
TEST_F(CNetFileServiceTest, AnUnsetAddressSaysSo) {
  AfxWriteProfileString("Net", "RequestSite", "");
  CNetFileService unset;
  EXPECT_FALSE(unset.List());
  EXPECT_EQ(unset.GetMessage(), "Webファイルサービスのアドレスが設定されていません");
}
