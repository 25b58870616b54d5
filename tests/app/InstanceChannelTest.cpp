// The running instance's end of the hand-over under peers that misbehave, and while the program is
// in a dialog or a transfer.
#include "app/InstanceChannel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/framework/DeferredCommands.h"
#include "tests/common/TestSupport.h"

namespace {

constexpr int kCommandLine = 0x8116;
constexpr char kFolder[] = "/conf";

// A peer that speaks the channel's bytes itself, as a faulty or hostile one would.
int ConnectRaw() {
  const std::string path = CP932ToUTF8(GetInstanceSocketPath("Kestavon", kFolder).str());
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// "answered", "dropped" or "open": what the listener has done with a peer's connection so far.
std::string Fate(int fd) {
  char byte = 0;
  const ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT);
  if (got == 1) return "answered";
  if (got == 0) return "dropped";
  return errno == EAGAIN ? "open" : "error";
}

// Tells when the listener has taken a command from its reader into the GUI thread.
class TakenWatch : public wxEventFilter {
 public:
  explicit TakenWatch(const wxEvtHandler& listener) : m_listener(listener) { wxEvtHandler::AddFilter(this); }
  ~TakenWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_ASYNC_METHOD_CALL && event.GetEventObject() == &m_listener) m_taken = true;
    return Event_Skip;
  }
  bool m_taken = false;

 private:
  const wxEvtHandler& m_listener;
};

class InstanceChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    m_savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", kesta_test::MakeTempDir("runtime").c_str(), 1);
    ASSERT_TRUE(m_listener.Listen("Kestavon", kFolder, [this](int id, const CString& text) {
      m_received.emplace_back(id, text.GetString());
      return id == kCommandLine ? TRUE : FALSE;
    }));
  }
  void TearDown() override {
    if (m_sender.joinable()) m_sender.join();
    if (!m_savedRuntime.empty()) setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
  }

  // A second start handing over its command line, on a thread of its own: it waits for the answer.
  void Send(int id, const std::string& text) {
    m_sender = std::thread([this, id, text] {
      CInstanceLink link;
      m_sent = link.Connect("Kestavon", kFolder) && link.SendCommand(id, text.c_str());
      m_done = true;
    });
  }
  // Runs the GUI's events until the condition holds.
  void RunUntil(const std::function<bool()>& condition) {
    while (!condition()) {
      m_loop.DispatchTimeout(50);
      wxTheApp->ProcessIdle();
    }
  }

  std::string m_savedRuntime;
  CInstanceListener m_listener;
  std::vector<std::pair<int, std::string>> m_received;
  std::thread m_sender;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_sent{false};
  wxGUIEventLoop m_loop;
  wxEventLoopActivator m_active{&m_loop};
};

}  // namespace

TEST_F(InstanceChannelTest, PeersThatStallAfterTheHeaderNeitherHoldUpAHandOverNorKeepTheirConnection) {
  // Three peers announce a command line and never send it; a real second start follows them.
  std::vector<int> stalled;
  for (int i = 0; i < 3; ++i) {
    const int fd = ConnectRaw();
    ASSERT_GE(fd, 0);
    const uint32_t header[2] = {kCommandLine, 100};
    ASSERT_EQ(send(fd, header, sizeof header, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof header));
    stalled.push_back(fd);
  }
  Send(kCommandLine, "a.kvn");
  RunUntil([this] { return m_done.load(); });
  EXPECT_TRUE(m_sent);
  EXPECT_EQ(m_received, (std::vector<std::pair<int, std::string>>{{kCommandLine, "a.kvn"}}));
  // The hand-over did not wait for the stalled peers' time to run out.
  for (const int fd : stalled) EXPECT_EQ(Fate(fd), "open");
  // Their time runs out: they are dropped unanswered, and nothing of theirs was carried out.
  RunUntil([&] { return Fate(stalled[0]) != "open" && Fate(stalled[1]) != "open" && Fate(stalled[2]) != "open"; });
  for (const int fd : stalled) {
    EXPECT_EQ(Fate(fd), "dropped");
    close(fd);
  }
  EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(InstanceChannelTest, ACommandLineWaitsWhileATransferRunsAndACommandItRefusesIsNotAnswered) {
  {
    const auto transfer = std::make_unique<ScopedTransfer>([] {});
    TakenWatch watch(m_listener);
    Send(kCommandLine, "b.kvn");
    RunUntil([&] { return watch.m_taken; });
    // Taken whole, but kept: the code below the transfer's dialog still uses the window.
    EXPECT_TRUE(m_received.empty());
    EXPECT_FALSE(m_done);
  }
  RunUntil([this] { return m_done.load(); });
  EXPECT_TRUE(m_sent);
  EXPECT_EQ(m_received, (std::vector<std::pair<int, std::string>>{{kCommandLine, "b.kvn"}}));
  m_sender.join();

  // The handler refuses what a second start never sends: the sender hears no answer.
  m_done = false;
  Send(0xE141, "");
  RunUntil([this] { return m_done.load(); });
  EXPECT_FALSE(m_sent);
}
