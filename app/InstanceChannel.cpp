#include "app/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Places.h"
#include "platform/base/WriteAll.h"
#include "platform/framework/DeferredCommands.h"

namespace {

// A command line longer than this is no command line: the conversation is dropped.
constexpr uint32_t kMaxText = 1u << 20;

// The answers to a command: taken whole, and carried out.
constexpr char kTaken = 2;
constexpr char kDone = 1;

long long NowMilliseconds() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// How long a send, a connect or a read on the socket may block; 0 for no limit.
void SetSocketTimeouts(int fd, int sendMilliseconds, int receiveMilliseconds) {
  const auto put = [fd](int option, int milliseconds) {
    timeval limit{};
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
  };
  put(SO_SNDTIMEO, sendMilliseconds);
  put(SO_RCVTIMEO, receiveMilliseconds);
}

// One byte of the peer; false at its end, or when none came within the socket's time limit.
bool ReadByte(int fd, char& byte) {
  for (;;) {
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

// FNV-1a: a stable digest that keeps the socket's name short whatever the folder's length.
uint64_t Digest(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// A connected stream socket to the path, -1 when nobody listens there.
int ConnectTo(const CString& path) {
  const std::string os = CP932ToUTF8(path.str());
  sockaddr_un address = {};
  if (os.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, os.c_str(), os.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A connect waits while the listener's queue is full: a stopped instance must not hold it.
  SetSocketTimeouts(fd, CInstanceLink::kAnswerMilliseconds, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Every start takes this lock while it looks at the channel and, finding nobody, takes the name:
// of starts at once exactly one takes it, and every other finds it listening. An instance that
// ends takes it too while it lets the name go, so that it never removes a newer one's socket. The
// lock file stays beside the socket: one removed while another start waits on it would let a third
// lock a new file. Without the file the start looks unlocked. A holder that keeps it longer than a
// look takes (a start stopped midway, or another user's program) is not waited for without end.
class ChannelLock {
 public:
  ChannelLock(const std::string& socketPath, int waitMilliseconds)
      : m_fd(open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (m_fd < 0) return;
    const long long giveUp = NowMilliseconds() + waitMilliseconds;
    while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return;  // a file system without locks: as without the file
      if (NowMilliseconds() >= giveUp) {
        m_bHeld = false;
        return;
      }
      const timespec pause{0, 10 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  }
  ~ChannelLock() {
    if (m_fd >= 0) close(m_fd);
  }
  ChannelLock(const ChannelLock&) = delete;
  ChannelLock& operator=(const ChannelLock&) = delete;

  // False when its holder kept it past the wait.
  bool Held() const { return m_bHeld; }

 private:
  int m_fd;
  bool m_bHeld = true;
};

}  // namespace

CString GetDisplayName() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return "wayland:" + UTF8ToCP932(wayland);
  const char* x11 = std::getenv("DISPLAY");
  if (!x11 || !*x11) return CString();
  // ":0" and ":0.0" are one display: the screen number names a part of it.
  std::string name(x11);
  const size_t colon = name.rfind(':');
  const size_t dot = name.rfind('.');
  if (colon != std::string::npos && dot != std::string::npos && dot > colon) name.erase(dot);
  return "x11:" + UTF8ToCP932(name);
}

CString GetInstanceSocketPath(const char* windowClass, const CString& settingsFolder) {
  const CString folder = GetRuntimeFolder();
  if (folder.IsEmpty()) return CString();
  const std::string key = std::string(GetDisplayName().str()) + '\n' + settingsFolder.str();
  CString path;
  path.Format("%s/%s-%016llx", folder.GetString(), windowClass, static_cast<unsigned long long>(Digest(key)));
  return path;
}

ProcessStart GetProcessStart(pid_t pid) {
  ProcessStart start;
  start.pid = pid;
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return start;
  char buffer[1024];
  const ssize_t got = read(fd, buffer, sizeof buffer - 1);
  close(fd);
  if (got <= 0) return start;
  const std::string_view stat(buffer, static_cast<size_t>(got));
  // The name in parentheses may hold blanks and parentheses itself; the fields after it do not.
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string_view::npos) return start;
  // The start time is the 22nd field, the 20th after the name.
  constexpr int kStartField = 20;
  size_t at = nameEnd + 1;
  for (int field = 1; field <= kStartField; ++field) {
    while (at < stat.size() && stat[at] == ' ') ++at;
    const size_t end = std::min(stat.find(' ', at), stat.size());
    if (field == kStartField) {
      unsigned long long ticks = 0;
      const auto [last, error] = std::from_chars(stat.data() + at, stat.data() + end, ticks);
      if (error == std::errc() && last == stat.data() + end) start.ticks = ticks;
    }
    at = end;
  }
  return start;
}

CInstanceLink::~CInstanceLink() {
  if (m_fd >= 0) close(m_fd);
}

BOOL CInstanceLink::Connect(const char* windowClass, const CString& settingsFolder) {
  if (m_fd >= 0) close(m_fd);
  m_fd = ConnectTo(GetInstanceSocketPath(windowClass, settingsFolder));
  return m_fd >= 0;
}

BOOL CInstanceLink::SendCommand(int commandId, const CString& text, int answerMilliseconds) {
  if (m_fd < 0) return FALSE;
  const uint32_t header[2] = {static_cast<uint32_t>(commandId), static_cast<uint32_t>(text.GetLength())};
  if (header[1] > kMaxText) return FALSE;
  std::string message(reinterpret_cast<const char*>(header), sizeof header);
  message += text.str();
  // An instance that goes away meanwhile must not end this start by a broken pipe, nor one that is
  // stopped keep it waiting: it goes on with its own window.
  SetSocketTimeouts(m_fd, answerMilliseconds, answerMilliseconds);
  if (!SendAll(m_fd, message)) return FALSE;
  char answer = 0;
  if (!ReadByte(m_fd, answer)) return FALSE;
  if (answer == kTaken) {
    // The instance has the command: it carries it out once its dialogs let it.
    SetSocketTimeouts(m_fd, 0, 0);
    if (!ReadByte(m_fd, answer)) return FALSE;
  }
  return answer == kDone;
}

namespace {

// One byte down the wake pipe; a full pipe wakes the reader as well.
void Wake(int fd) {
  const char byte = 1;
  while (write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

CInstanceListener::~CInstanceListener() {
  AfxForgetDeferred(this);
  m_gather.Stop();
  if (m_reader.joinable()) {
    m_stop = true;
    Wake(m_wake[1]);
    m_reader.join();
  }
  for (const Message& message : m_pending) close(message.fd);
  for (const Message& message : m_inbox) close(message.fd);
  if (m_listen >= 0) {
    // The name is let go only while it is still this instance's: a start that found this one gone
    // may have taken it anew.
    const std::string os = CP932ToUTF8(m_strPath.str());
    const ChannelLock lock(os, kLockMilliseconds);
    struct stat named {};
    if (lock.Held() && stat(os.c_str(), &named) == 0 && named.st_dev == m_boundDevice &&
        named.st_ino == m_boundInode)
      unlink(os.c_str());
    close(m_listen);
  }
  for (const int fd : {m_wake[0], m_wake[1]})
    if (fd >= 0) close(fd);
}

BOOL CInstanceListener::Listen(const char* windowClass, const CString& settingsFolder, int lockMilliseconds) {
  if (m_listen >= 0 || m_bLockRefused) return FALSE;
  m_strPath = GetInstanceSocketPath(windowClass, settingsFolder);
  const std::string os = CP932ToUTF8(m_strPath.str());
  sockaddr_un address = {};
  if (os.empty() || os.size() >= sizeof address.sun_path) return FALSE;
  const ChannelLock lock(os, lockMilliseconds);
  if (!lock.Held()) {
    m_bLockRefused = true;
    return FALSE;
  }
  const int other = ConnectTo(m_strPath);
  if (other >= 0) {
    close(other);
    return FALSE;
  }
  // Nobody answers: a socket left by an instance that ended without cleaning up is stale.
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, os.c_str(), os.size());
  unlink(os.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return FALSE;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return FALSE;
  }
  struct stat bound {};
  if (stat(os.c_str(), &bound) != 0 || listen(fd, SOMAXCONN) != 0 || pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    close(fd);
    unlink(os.c_str());
    return FALSE;
  }
  m_boundDevice = bound.st_dev;
  m_boundInode = bound.st_ino;
  m_listen = fd;
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CarryOut(); });
  m_reader = std::thread([this] { Read(); });
  return TRUE;
}

void CInstanceListener::Start(Handler handler) {
  if (m_listen < 0 || m_handler) return;
  m_handler = std::move(handler);
  // Not inside the caller's own set-up: from the event loop.
  CallAfter(&CInstanceListener::TakeInbox);
}

namespace {

// One connection of the reader: what it has brought so far, and until when it may bring the rest.
struct Conversation {
  int fd;
  std::string bytes;
  long long deadline;  // monotonic milliseconds
  ProcessStart sender;
};

// The start of the process at the other end of a connection.
ProcessStart SenderOf(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.pid <= 0) return ProcessStart();
  return GetProcessStart(peer.pid);
}

// Whether the sender has closed its end: it gave up waiting and went on by itself.
bool SenderGone(int fd) {
  pollfd polled{fd, POLLRDHUP, 0};
  return poll(&polled, 1, 0) > 0 && (polled.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

constexpr size_t kHeaderBytes = 8;

// The command's text length once the header is in.
uint32_t TextLength(const std::string& bytes) {
  uint32_t length = 0;
  std::memcpy(&length, bytes.data() + 4, sizeof length);
  return length;
}

}  // namespace

void CInstanceListener::Read() {
  std::vector<Conversation> open;
  // False while no descriptor was left for a new connection: the listening socket stays readable
  // then, and polling it would only spin. Until when it rests, unless a descriptor is freed first.
  bool listening = true;
  long long restUntil = 0;
  const auto drop = [&listening](Conversation& conversation) {
    close(conversation.fd);
    conversation.fd = -1;
    listening = true;
  };
  const auto forgetClosed = [&open] {
    std::erase_if(open, [](const Conversation& conversation) { return conversation.fd < 0; });
  };
  for (;;) {
    const long long now = NowMilliseconds();
    if (!listening && restUntil <= now) listening = true;
    for (Conversation& conversation : open)
      if (conversation.deadline <= now) drop(conversation);
    forgetClosed();
    int timeout = listening ? -1 : static_cast<int>(restUntil - now);
    for (const Conversation& conversation : open) {
      const int left = static_cast<int>(conversation.deadline - now);
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    // A negative descriptor is not polled.
    std::vector<pollfd> polled = {{m_wake[0], POLLIN, 0}, {listening ? m_listen : -1, POLLIN, 0}};
    for (const Conversation& conversation : open) polled.push_back({conversation.fd, POLLIN, 0});
    if (poll(polled.data(), polled.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (polled[0].revents) {
      char bytes[64];
      while (read(m_wake[0], bytes, sizeof bytes) > 0) {
      }
      if (m_stop) break;
      listening = true;  // the GUI closed a connection: a descriptor is free
    }
    bool handedOver = false;
    for (size_t i = 0; i < open.size(); ++i) {
      if (!polled[i + 2].revents) continue;
      Conversation& conversation = open[i];
      const size_t wanted = conversation.bytes.size() < kHeaderBytes
                                ? kHeaderBytes - conversation.bytes.size()
                                : kHeaderBytes + TextLength(conversation.bytes) - conversation.bytes.size();
      char buffer[4096];
      const ssize_t got = recv(conversation.fd, buffer, std::min(wanted, sizeof buffer), MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (got <= 0) {
        drop(conversation);  // gone before its command was whole
        continue;
      }
      conversation.bytes.append(buffer, static_cast<size_t>(got));
      if (conversation.bytes.size() < kHeaderBytes) continue;
      if (TextLength(conversation.bytes) > kMaxText) {
        drop(conversation);
        continue;
      }
      if (conversation.bytes.size() < kHeaderBytes + TextLength(conversation.bytes)) continue;
      // Each waiting command keeps its connection open: past the bound, it is refused.
      if (m_waiting >= kMaxWaiting) {
        drop(conversation);
        continue;
      }
      int32_t commandId = 0;
      std::memcpy(&commandId, conversation.bytes.data(), sizeof commandId);
      // Told before the connection is the GUI's, which may close it at once.
      send(conversation.fd, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      ++m_waiting;
      {
        const std::lock_guard<std::mutex> lock(m_inboxMutex);
        m_inbox.push_back({conversation.fd, commandId, CString(conversation.bytes.substr(kHeaderBytes)),
                           conversation.sender, NowMilliseconds()});
      }
      conversation.fd = -1;  // the connection is the GUI's now
      handedOver = true;
    }
    forgetClosed();
    if (handedOver) CallAfter(&CInstanceListener::TakeInbox);
    if (polled[1].revents) {
      const int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0) {
        if (open.size() >= kMaxConversations) {
          drop(open.front());
          forgetClosed();
        }
        open.push_back({fd, {}, NowMilliseconds() + kMessageMilliseconds, SenderOf(fd)});
      } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        listening = false;
        restUntil = NowMilliseconds() + kNoDescriptorMilliseconds;
      }
    }
  }
  for (const Conversation& conversation : open) close(conversation.fd);
}

void CInstanceListener::TakeInbox() {
  KeepInbox();
  CarryOut();
}

void CInstanceListener::KeepInbox() {
  const std::lock_guard<std::mutex> lock(m_inboxMutex);
  for (const Message& message : m_inbox) m_lastArrived = std::max(m_lastArrived, message.arrived);
  m_pending.insert(m_pending.end(), m_inbox.begin(), m_inbox.end());
  m_inbox.clear();
  std::stable_sort(m_pending.begin(), m_pending.end(),
                   [](const Message& a, const Message& b) { return a.sender < b.sender; });
}

void CInstanceListener::CarryOutStartedBefore(const ProcessStart& start) {
  KeepInbox();
  while (m_handler && !AfxIsBusy() && !m_pending.empty() && m_pending.front().sender < start) CarryOutFirst();
  if (!m_pending.empty()) CallAfter(&CInstanceListener::CarryOut);
}

void CInstanceListener::CarryOut() {
  while (m_handler && !m_pending.empty()) {
    // A dialog or a transfer below would find its window changed under it when it returns.
    if (AfxIsBusy()) {
      if (!m_bCarryOutKept) {
        m_bCarryOutKept = true;
        // A carry-out that could not be kept leaves the next hand-over to keep one.
        try {
          AfxRunWhenQuiet(this, [this] {
            m_bCarryOutKept = false;
            CarryOut();
          });
        } catch (...) {
          m_bCarryOutKept = false;
          throw;
        }
      }
      return;
    }
    // Starts made at once reach the channel in any order: their commands wait for each other.
    const long long wait = m_lastArrived + kGatherMilliseconds - NowMilliseconds();
    if (wait > 0) {
      if (!m_gather.IsRunning()) m_gather.StartOnce(static_cast<int>(wait));
      return;
    }
    CarryOutFirst();
  }
}

void CInstanceListener::CarryOutFirst() {
  const Message message = m_pending.front();
  m_pending.pop_front();
  // Its sender went on with a window of its own: the command is not carried out twice.
  if (SenderGone(message.fd)) {
    Release(message);
    return;
  }
  // However the handler ends, the sender's connection is closed once.
  struct Closing {
    CInstanceListener& listener;
    const Message& message;
    ~Closing() { listener.Release(message); }
  } closing{*this, message};
  if (m_handler(message.commandId, message.text)) send(message.fd, &kDone, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void CInstanceListener::Release(const Message& message) {
  close(message.fd);
  --m_waiting;
  Wake(m_wake[1]);
}
