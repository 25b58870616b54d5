// Commands that would end the program or close a document, arriving while a transfer of the online
// service runs (posted before it began, or from another start of the program), and the commands
// that a second start may give at all.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/InstanceChannel.h"
#include "online/CTransferProgressDlg.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/services/WinInet.h"
#include "resources/CommandIds.h"
#include "tests/common/TestSupport.h"
#include "tests/online/LocalServer.h"
#include "tests/shell/AppFixture.h"

namespace app_test {
namespace {

using online_test::LocalServer;

// Sends the command to the main frame once the n-th progress dialog (counting from 1) runs its
// modal loop, as a command posted earlier or handed over from outside would come.
class CommandDuringTransfer : public wxEventFilter {
 public:
  CommandDuringTransfer(CMainFrame* frame, int nth, int commandId) : m_frame(frame), m_nth(nth), m_command(commandId) {
    wxEvtHandler::AddFilter(this);
  }
  ~CommandDuringTransfer() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_INIT_DIALOG) return Event_Skip;
    auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
    if (!dialog || dialog->GetId() != CTransferProgressDlg::IDD || ++m_shown != m_nth) return Event_Skip;
    dialog->CallAfter([this] {
      m_frame->SendCommand(m_command);
      m_sent = true;
    });
    return Event_Skip;
  }
  bool m_sent = false;

 private:
  CMainFrame* m_frame;
  int m_nth;
  int m_command;
  int m_shown = 0;
};

class CommandsDuringTransferTest : public AppTest {
 protected:
  // The program with one document, an account, and the service at a local server that answers
  // the requests and leaves the transfers of files unanswered: only a Cancel ends those.
  void StartWithService() {
    ASSERT_TRUE(Start({SampleCopy("a.kvn")}));
    m_app->GetWebAccount().SetId("a@example.jp");
    m_app->GetWebAccount().SetPassword("secret");
    for (const char* key : {"RequestSite", "TransferSite"})
      m_app->WriteProfileString("Net", key, m_server.Base().c_str());
  }

  kesta_test::ScopedValue<long> m_longSpan{CHttpFile::s_nMinTransferMilliseconds, 30000};
  LocalServer m_server{[](const LocalServer::Request& request) {
    LocalServer::Answer answer;
    if (request.path == "/kvn/kvnfile.php" && request.body.find("mode=list") == std::string::npos)
      answer.body = "<kvn><date>d</date><key>k</key><fileid>77</fileid><message></message></kvn>";
    else
      answer.manner = LocalServer::Manner::Silent;
    return answer;
  }};
};

}  // namespace

TEST_F(CommandsDuringTransferTest, AQuitDuringATransferCancelsItAndEndsTheProgramAfterIt) {
  StartWithService();
  ScopedMessageBoxHook hook(IDOK);
  {
    CommandDuringTransfer quit(Frame(), 1, ID_APP_EXIT);
    // 開く: the list request is never answered.
    Frame()->SendCommand(ID_FILE_NET_OPEN);
    EXPECT_TRUE(quit.m_sent);
  }
  // The cancelled list says nothing; the window stood until the transfer had ended.
  EXPECT_TRUE(hook.Calls().empty());
  ASSERT_NE(m_app->m_pMainWnd, nullptr);
  EXPECT_EQ(Documents().size(), 1u);
  wxTheApp->ProcessIdle();
  wxTheApp->ProcessIdle();
  EXPECT_EQ(m_app->m_pMainWnd, nullptr);
  EXPECT_TRUE(Documents().empty());
}

TEST_F(CommandsDuringTransferTest, ClosingTheDocumentDuringItsUploadCancelsTheUploadAndClosesAfterIt) {
  StartWithService();
  ScopedMessageBoxHook hook(IDOK);
  {
    DialogAnswerer backup([](wxDialog&) {});  // the upload settings, confirmed as they stand
    // The request is answered; the upload of the file (the second progress dialog) is not.
    CommandDuringTransfer close(Frame(), 2, ID_FILE_CLOSE);
    Frame()->SendCommand(ID_FILE_NET_UPLOAD);
    EXPECT_TRUE(backup.m_done);
    EXPECT_TRUE(close.m_sent);
  }
  EXPECT_TRUE(hook.Calls().empty());
  EXPECT_EQ(Documents().size(), 1u);
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(Documents().empty());
  EXPECT_NE(m_app->m_pMainWnd, nullptr);
}

TEST_F(AppTest, ASecondStartMayHandOverItsCommandLineAndGiveNoOtherCommand) {
  ASSERT_TRUE(Start({SampleCopy("a.kvn")}));
  const std::string b = SampleCopy("b.kvn");
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  const auto send = [&](int commandId, const std::string& text) {
    std::atomic<bool> done{false};
    BOOL sent = FALSE;
    std::thread sender([&] {
      CInstanceLink link;
      sent = link.Connect(CKestavonApp::kWindowClass, m_app->GetSettingsFolder()) && link.SendCommand(commandId, text.c_str());
      done = true;
    });
    while (!done) loop.DispatchTimeout(50);
    sender.join();
    wxTheApp->ProcessIdle();
    return sent;
  };
  for (const int refused : {int{ID_APP_EXIT}, int{ID_FILE_CLOSE}, int{ID_FILE_NET_OPEN}}) {
    EXPECT_FALSE(send(refused, "")) << std::hex << refused;
    EXPECT_NE(m_app->m_pMainWnd, nullptr) << std::hex << refused;
    EXPECT_EQ(Documents().size(), 1u) << std::hex << refused;
  }
  EXPECT_TRUE(send(ID_WORK_COMMAND_LINE, b));
  ASSERT_EQ(Documents().size(), 2u);
  EXPECT_EQ(std::string(Documents()[1]->GetPathName()), b);
}

}  // namespace app_test
