// The running instance's end of the hand-over under peers that misbehave, and while the program is
// in a dialog or a transfer.
#include "app/InstanceChannel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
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

// The process's descriptors run out while this is set: the listener's accept fails as it then
// does. Every call the listener makes is counted, to tell a reader that waits from one that spins.
std::atomic<bool> g_noDescriptors{false};
std::atomic<int> g_accepts{0};

extern "C" int accept4(int fd, sockaddr* address, socklen_t* length, int flags) {
  using Accept = int (*)(int, sockaddr*, socklen_t*, int);
  static const auto real = reinterpret_cast<Accept>(dlsym(RTLD_NEXT, "accept4"));
  if (g_noDescriptors) {
    ++g_accepts;
    errno = EMFILE;
    return -1;
  }
  const int accepted = real(fd, address, length, flags);
  ++g_accepts;  // counted once done, so that a test that waits for the count finds it done
  return accepted;
}

namespace {

constexpr int kCommandLine = 0x8116;
constexpr char kFolder[] = "/conf";

// The channel's socket address.
sockaddr_un ChannelAddress() {
  const std::string path = CP932ToUTF8(GetInstanceSocketPath("Kestavon", kFolder).str());
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return address;
}

// A peer that speaks the channel's bytes itself, as a faulty or hostile one would.
int ConnectRaw() {
  const sockaddr_un address = ChannelAddress();
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A peer that sends a whole command at once.
int SendRaw(int id, const std::string& text) {
  const int fd = ConnectRaw();
  const uint32_t header[2] = {static_cast<uint32_t>(id), static_cast<uint32_t>(text.size())};
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  bytes += text;
  EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  return fd;
}

// "answered", "dropped" or "open": what the listener has done with a peer's connection so far. That
// it took the command whole is told first, and passed over here.
std::string Fate(int fd) {
  for (;;) {
    char byte = 0;
    const ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT);
    if (got == 1 && byte == 2) continue;
    if (got == 1) return "answered";
    if (got == 0) return "dropped";
    return errno == EAGAIN ? "open" : "error";
  }
}

// Tells when the listener has taken a command from its reader into the GUI thread.
class TakenWatch : public wxEventFilter {
 public:
  explicit TakenWatch(const wxEvtHandler& listener) : m_listener(listener) { wxEvtHandler::AddFilter(this); }
  ~TakenWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_ASYNC_METHOD_CALL && event.GetEventObject() == &m_listener) {
      m_taken = true;
      ++m_calls;
    }
    return Event_Skip;
  }
  bool m_taken = false;
  int m_calls = 0;

 private:
  const wxEvtHandler& m_listener;
};

class InstanceChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    m_savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", kesta_test::MakeTempDir("runtime").c_str(), 1);
    ASSERT_TRUE(m_listener.Listen("Kestavon", kFolder));
    m_listener.Start([this](int id, const CString& text) {
      m_received.emplace_back(id, text.GetString());
      return id == kCommandLine ? TRUE : FALSE;
    });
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
  // Runs the GUI's events until the condition holds; what never happens fails the test after a
  // minute instead of holding it.
  void RunUntil(const std::function<bool()>& condition) {
    const time_t giveUp = time(nullptr) + 60;
    while (!condition()) {
      if (time(nullptr) > giveUp) {
        ADD_FAILURE() << "never happened";
        return;
      }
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

// While a dialog is up, each command waiting for its end keeps its connection: past a bound the
// peers are refused, so that they cannot use up the descriptors.
TEST_F(InstanceChannelTest, CommandsWaitingForADialogAreBoundedAndTheRestAreRefused) {
  constexpr size_t kExtra = 3;
  std::vector<int> peers;
  {
    const auto transfer = std::make_unique<ScopedTransfer>([] {});
    for (size_t i = 0; i < CInstanceListener::kMaxWaiting + kExtra; ++i)
      peers.push_back(SendRaw(kCommandLine, std::to_string(i) + ".kvn"));
    const auto count = [&peers](const char* fate) {
      size_t n = 0;
      for (const int fd : peers) n += Fate(fd) == fate ? 1 : 0;
      return n;
    };
    RunUntil([&] { return count("dropped") == kExtra; });
    EXPECT_EQ(count("open"), CInstanceListener::kMaxWaiting);
    EXPECT_TRUE(m_received.empty());
  }
  RunUntil([this] { return m_received.size() >= CInstanceListener::kMaxWaiting; });
  size_t answered = 0;
  for (const int fd : peers) {
    answered += Fate(fd) == "answered" ? 1 : 0;
    close(fd);
  }
  EXPECT_EQ(answered, CInstanceListener::kMaxWaiting);
  // The channel goes on as before.
  Send(kCommandLine, "last.kvn");
  RunUntil([this] { return m_done.load(); });
  EXPECT_TRUE(m_sent);
}

// With no descriptor left, a connection waits in the socket's queue: the reader must not poll the
// listening socket again and again, yet takes the connection once a descriptor is free.
TEST_F(InstanceChannelTest, WithoutDescriptorsTheReaderRestsAndLaterTakesTheWaitingPeer) {
  const int start = g_accepts;
  const int early = ConnectRaw();  // a conversation under way: its bytes still wake the reader
  const uint32_t header[2] = {kCommandLine, 5};
  ASSERT_EQ(send(early, header, 4, MSG_NOSIGNAL), 4);
  RunUntil([start] { return g_accepts > start; });
  const int before = g_accepts;
  g_noDescriptors = true;
  const int late = SendRaw(kCommandLine, "late.kvn");
  RunUntil([before] { return g_accepts > before; });
  // The reader is woken by the early peer's rest, and carries its command out, while the late one
  // still waits in the queue.
  ASSERT_EQ(send(early, reinterpret_cast<const char*>(header) + 4, 4, MSG_NOSIGNAL), 4);
  ASSERT_EQ(send(early, "a.kvn", 5, MSG_NOSIGNAL), 5);
  RunUntil([this] { return m_received.size() == 1; });
  EXPECT_EQ(m_received[0].second, "a.kvn");
  // One failed accept, one more once the early peer's connection was freed, perhaps one after the
  // rest: a reader that polled the listening socket would have called it without end.
  EXPECT_LE(g_accepts - before, 4);
  g_noDescriptors = false;
  RunUntil([this] { return m_received.size() == 2; });
  EXPECT_EQ(m_received[1].second, "late.kvn");
  EXPECT_EQ(Fate(late), "answered");
  close(early);
  close(late);
}

namespace {

constexpr int kStartsAtOnce = 5;

// One of the starts below, in a process of its own: it waits for the word to go, looks at the
// channel, and says what it found (one byte: 'L' took the name, 'C' reached it, 'F' neither).
// The one that took the name reads nothing until every start has looked, as a program whose window
// is still being built; then it takes every other start's command.
void RunOneStart(const char* role) {
  int go = -1, looked = -1, begin = -1;
  ASSERT_EQ(std::sscanf(role, "%d,%d,%d", &go, &looked, &begin), 3);
  setenv("XDG_RUNTIME_DIR", std::getenv("KESTA_START_RUNTIME"), 1);
  char byte = 0;
  ASSERT_EQ(read(go, &byte, 1), 0);
  CInstanceListener listener;
  if (listener.Listen("Kestavon", kFolder)) {
    ASSERT_EQ(write(looked, "L", 1), 1);
    close(looked);
    ASSERT_EQ(read(begin, &byte, 1), 0);
    int taken = 0;
    listener.Start([&taken](int id, const CString&) {
      ++taken;
      return id == kCommandLine ? TRUE : FALSE;
    });
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const time_t giveUp = time(nullptr) + 60;
    while (taken < kStartsAtOnce - 1 && time(nullptr) <= giveUp) loop.DispatchTimeout(50);
    EXPECT_EQ(taken, kStartsAtOnce - 1);
    return;
  }
  CInstanceLink link;
  const BOOL reached = link.Connect("Kestavon", kFolder);
  ASSERT_EQ(write(looked, reached ? "C" : "F", 1), 1);
  close(looked);
  EXPECT_TRUE(reached && link.SendCommand(kCommandLine, "/d/a.kvn"));
}

// Starts of the program at once, as a file manager makes them for several files: exactly one takes
// the channel's name and every other reaches it, though none reads before all have looked.
TEST(InstanceChannelStarts, OfStartsAtOnceOneListensAndTheOthersHandItTheirCommands) {
  if (const char* role = std::getenv("KESTA_START_ROLE")) {
    RunOneStart(role);
    return;
  }
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  int go[2], looked[2], begin[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(looked), 0);
  ASSERT_EQ(pipe(begin), 0);
  const std::string role = std::to_string(go[0]) + "," + std::to_string(looked[1]) + "," + std::to_string(begin[0]);
  setenv("KESTA_START_ROLE", role.c_str(), 1);
  setenv("KESTA_START_RUNTIME", kesta_test::MakeTempDir("runtime").c_str(), 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Each start keeps only its own ends of the pipes, so that closing the others' ends is heard.
  for (const int fd : {go[1], looked[0], begin[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string filter = "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                             "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<pid_t> starts;
  for (int i = 0; i < kStartsAtOnce; ++i) {
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ), 0);
    starts.push_back(pid);
  }
  posix_spawn_file_actions_destroy(&actions);
  unsetenv("KESTA_START_ROLE");
  for (const int fd : {go[0], looked[1], begin[0]}) close(fd);
  close(go[1]);  // go: every start looks at once
  std::string found;
  char byte = 0;
  while (read(looked[0], &byte, 1) == 1) found += byte;
  close(looked[0]);
  close(begin[1]);  // every start has looked: the one that listens may read
  for (const pid_t pid : starts) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, std::string(kStartsAtOnce - 1, 'C') + "L");
}

}  // namespace

// An instance that ends lets its name go, and leaves alone a socket that a later start bound to the
// same name after taking this one for gone.
TEST(InstanceChannelName, AnEndingInstanceRemovesItsOwnSocketOnly) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  const std::string savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  setenv("XDG_RUNTIME_DIR", kesta_test::MakeTempDir("runtime").c_str(), 1);
  const std::string path = CP932ToUTF8(GetInstanceSocketPath("Kestavon", kFolder).str());
  {
    CInstanceListener alone;
    ASSERT_TRUE(alone.Listen("Kestavon", kFolder));
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0);

  auto older = std::make_unique<CInstanceListener>();
  ASSERT_TRUE(older->Listen("Kestavon", kFolder));
  ASSERT_EQ(unlink(path.c_str()), 0);  // its socket is gone: the next start takes the name
  CInstanceListener newer;
  ASSERT_TRUE(newer.Listen("Kestavon", kFolder));
  older.reset();
  EXPECT_EQ(access(path.c_str(), F_OK), 0);
  if (!savedRuntime.empty()) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

// A sender that gave up waiting (the instance was stopped meanwhile) has gone on with a window of
// its own: its command, found later, is not carried out a second time.
TEST_F(InstanceChannelTest, ACommandWhoseSenderGaveUpIsDropped) {
  {
    const auto transfer = std::make_unique<ScopedTransfer>([] {});
    TakenWatch watch(m_listener);
    const int given = SendRaw(kCommandLine, "given-up.kvn");
    RunUntil([&] { return watch.m_taken; });
    close(given);
  }
  Send(kCommandLine, "later.kvn");
  RunUntil([this] { return m_done.load(); });
  EXPECT_TRUE(m_sent);
  EXPECT_EQ(m_received, (std::vector<std::pair<int, std::string>>{{kCommandLine, "later.kvn"}}));
}

namespace {

// A descriptor kept open for a scope.
class KeptDescriptor {
 public:
  explicit KeptDescriptor(int fd) : m_fd(fd) {}
  ~KeptDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  KeptDescriptor(const KeptDescriptor&) = delete;
  KeptDescriptor& operator=(const KeptDescriptor&) = delete;

 private:
  int m_fd;
};

// The channel's name held by a program that takes connections and never answers, as a stopped
// instance does: its queue takes them for it.
int ListenSilently() {
  const sockaddr_un address = ChannelAddress();
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(listen(fd, 8), 0);
  return fd;
}

// The lock every start takes to look at the channel, held as by a start stopped while it looks.
int HoldChannelLock() {
  const std::string path = CP932ToUTF8(GetInstanceSocketPath("Kestavon", kFolder).str()) + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  EXPECT_EQ(flock(fd, LOCK_EX), 0);
  return fd;
}

class ScopedRuntimeFolder {
 public:
  ScopedRuntimeFolder() : m_saved(std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "") {
    setenv("XDG_RUNTIME_DIR", kesta_test::MakeTempDir("runtime").c_str(), 1);
  }
  ~ScopedRuntimeFolder() {
    if (!m_saved.empty()) setenv("XDG_RUNTIME_DIR", m_saved.c_str(), 1);
  }
  ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
  ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

 private:
  std::string m_saved;
};

}  // namespace

// A start does not wait for ever on an instance that never answers, nor on a start that holds the
// look at the channel: it goes on by itself (the waits are made short here).
TEST(InstanceChannelSilence, AStartGoesOnWhenTheInstanceOrTheLockNeverAnswers) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  const ScopedRuntimeFolder runtime;
  {
    const KeptDescriptor stopped(ListenSilently());
    CInstanceLink link;
    ASSERT_TRUE(link.Connect("Kestavon", kFolder));
    EXPECT_FALSE(link.SendCommand(kCommandLine, "a.kvn", 100));
    // Nor does a listener take the name from it: it is there, if silent.
    CInstanceListener second;
    EXPECT_FALSE(second.Listen("Kestavon", kFolder, 100));
  }
  const std::string path = CP932ToUTF8(GetInstanceSocketPath("Kestavon", kFolder).str());
  {
    const KeptDescriptor held(HoldChannelLock());
    CInstanceListener listener;
    EXPECT_FALSE(listener.Listen("Kestavon", kFolder, 100));
    // The silent instance's socket is left as it was: nobody took the name.
    struct stat named {};
    ASSERT_EQ(stat(path.c_str(), &named), 0);
    EXPECT_TRUE(S_ISSOCK(named.st_mode));
  }
  CInstanceListener unlocked;
  EXPECT_TRUE(unlocked.Listen("Kestavon", kFolder, 100));
}

namespace {

constexpr int kOrderedStarts = 3;

// One start of several made one after another: it waits for its word, then hands over its number.
void RunOrderedStart(const char* role) {
  int go = -1, number = -1;
  ASSERT_EQ(std::sscanf(role, "%d,%d", &go, &number), 2);
  setenv("XDG_RUNTIME_DIR", std::getenv("KESTA_START_RUNTIME"), 1);
  char byte = 0;
  ASSERT_EQ(read(go, &byte, 1), 0);
  CInstanceLink link;
  EXPECT_TRUE(link.Connect("Kestavon", kFolder) && link.SendCommand(kCommandLine, std::to_string(number).c_str()));
}

}  // namespace

// Starts made one after another reach the running instance in the opposite order: their commands
// are carried out in the order the starts were made, and a start that took the name itself carries
// out those of the starts made before it first.
TEST(InstanceChannelStarts, CommandsAreCarriedOutInTheOrderTheStartsWereMade) {
  if (const char* role = std::getenv("KESTA_ORDERED_ROLE")) {
    RunOrderedStart(role);
    return;
  }
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  const ScopedRuntimeFolder runtime;
  setenv("KESTA_START_RUNTIME", std::getenv("XDG_RUNTIME_DIR"), 1);
  CInstanceListener listener;
  ASSERT_TRUE(listener.Listen("Kestavon", kFolder));
  const std::string filter = "--gtest_filter=" +
                             std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                             "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<pid_t> starts;
  std::vector<int> words;
  for (int i = 0; i < kOrderedStarts; ++i) {
    int go[2];
    ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, go[0], 3);  // the word comes on descriptor 3
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    setenv("KESTA_ORDERED_ROLE", ("3," + std::to_string(i)).c_str(), 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(go[0]);
    starts.push_back(pid);
    words.push_back(go[1]);
  }
  unsetenv("KESTA_ORDERED_ROLE");
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  const auto runUntil = [&loop](const std::function<bool()>& condition) {
    const time_t giveUp = time(nullptr) + 60;
    while (!condition() && time(nullptr) <= giveUp) {
      loop.DispatchTimeout(50);
      wxTheApp->ProcessIdle();
    }
    EXPECT_TRUE(condition());
  };
  {
    // The last start made reaches the instance first; each is taken before the next is let go.
    TakenWatch watch(listener);
    for (int i = kOrderedStarts - 1; i >= 0; --i) {
      const int before = watch.m_calls;
      close(words[static_cast<size_t>(i)]);
      runUntil([&] { return watch.m_calls > before; });
    }
  }
  std::vector<std::string> received;
  listener.Start([&received](int, const CString& text) {
    received.emplace_back(text.GetString());
    return TRUE;
  });
  listener.CarryOutStartedBefore(GetProcessStart(starts[1]));
  EXPECT_EQ(received, (std::vector<std::string>{"0"}));
  runUntil([&] { return received.size() == kOrderedStarts; });
  EXPECT_EQ(received, (std::vector<std::string>{"0", "1", "2"}));
  for (const pid_t pid : starts) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}
