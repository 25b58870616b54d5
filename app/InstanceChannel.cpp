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
// lock a new file. Without the file the start looks unlocked.
class ChannelLock {
 public:
  explicit ChannelLock(const std::string& socketPath)
      : m_fd(open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (m_fd < 0) return;
    while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ChannelLock() {
    if (m_fd >= 0) close(m_fd);
  }
  ChannelLock(const ChannelLock&) = delete;
  ChannelLock& operator=(const ChannelLock&) = delete;

 private:
  int m_fd;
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

CInstanceLink::~CInstanceLink() {
  if (m_fd >= 0) close(m_fd);
}

BOOL CInstanceLink::Connect(const char* windowClass, const CString& settingsFolder) {
  if (m_fd >= 0) close(m_fd);
  m_fd = ConnectTo(GetInstanceSocketPath(windowClass, settingsFolder));
  return m_fd >= 0;
}

BOOL CInstanceLink::SendCommand(int commandId, const CString& text) {
  if (m_fd < 0) return FALSE;
  const uint32_t header[2] = {static_cast<uint32_t>(commandId), static_cast<uint32_t>(text.GetLength())};
  if (header[1] > kMaxText) return FALSE;
  std::string message(reinterpret_cast<const char*>(header), sizeof header);
  message += text.str();
  // An instance that goes away meanwhile must not end this start by a broken pipe: it goes on
  // with its own window.
  if (!SendAll(m_fd, message)) return FALSE;
  char done = 0;
  return read(m_fd, &done, 1) == 1;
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
    const ChannelLock lock(os);
    struct stat named {};
    if (stat(os.c_str(), &named) == 0 && named.st_dev == m_boundDevice && named.st_ino == m_boundInode)
      unlink(os.c_str());
    close(m_listen);
  }
  for (const int fd : {m_wake[0], m_wake[1]})
    if (fd >= 0) close(fd);
}

BOOL CInstanceListener::Listen(const char* windowClass, const CString& settingsFolder) {
  if (m_listen >= 0) return FALSE;
  m_strPath = GetInstanceSocketPath(windowClass, settingsFolder);
  const std::string os = CP932ToUTF8(m_strPath.str());
  sockaddr_un address = {};
  if (os.empty() || os.size() >= sizeof address.sun_path) return FALSE;
  const ChannelLock lock(os);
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
  return TRUE;
}

void CInstanceListener::Start(Handler handler) {
  if (m_listen < 0 || m_reader.joinable()) return;
  m_handler = std::move(handler);
  m_reader = std::thread([this] { Read(); });
}

namespace {

// One connection of the reader: what it has brought so far, and until when it may bring the rest.
struct Conversation {
  int fd;
  std::string bytes;
  long long deadline;  // monotonic milliseconds
};

long long NowMilliseconds() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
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
      {
        const std::lock_guard<std::mutex> lock(m_inboxMutex);
        m_inbox.push_back({conversation.fd, commandId, CString(conversation.bytes.substr(kHeaderBytes))});
      }
      ++m_waiting;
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
        open.push_back({fd, {}, NowMilliseconds() + kMessageMilliseconds});
      } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        listening = false;
        restUntil = NowMilliseconds() + kNoDescriptorMilliseconds;
      }
    }
  }
  for (const Conversation& conversation : open) close(conversation.fd);
}

void CInstanceListener::TakeInbox() {
  {
    const std::lock_guard<std::mutex> lock(m_inboxMutex);
    m_pending.insert(m_pending.end(), m_inbox.begin(), m_inbox.end());
    m_inbox.clear();
  }
  CarryOut();
}

void CInstanceListener::CarryOut() {
  while (!m_pending.empty()) {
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
    const Message message = m_pending.front();
    m_pending.pop_front();
    if (m_handler(message.commandId, message.text)) {
      const char done = 1;
      send(message.fd, &done, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    Release(message);
  }
}

void CInstanceListener::Release(const Message& message) {
  close(message.fd);
  --m_waiting;
  Wake(m_wake[1]);
}
