/*
 * Carries DDE-style conversations over a Unix stream socket named "dde-<service>" in the runtime
 * folder. Each message is a 4-byte length in host byte order followed by that many bytes. Connect
 * sends the topic and needs a one-byte 0x01 answer. Request sends an item, then reads a 0x01 flag
 * and then the reply as a second message. Poke sends the item, a NUL and the data, then reads a
 * 0x01 answer. The conversation owns one descriptor, which is -1 while it is not connected.
 */
#include "platform/services/DdeConversation.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/Places.h"
#include "platform/base/WriteAll.h"

namespace {

// A message longer than this is no answer of any DDE server.
constexpr uint32_t kMaxMessage = 16 * 1024 * 1024;

bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  // The result is true only when poll reports the descriptor readable. A timeout, a poll error or
  // a hang-up with no data all give false.
  return poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLIN);
}

bool ReadExactly(int fd, char* buffer, size_t size, int timeoutMs) {
  while (size > 0) {
    // The timeout applies to each wait, not to the whole read, so a message that arrives in many
    // chunks can take longer than timeoutMs in total.
    if (!WaitReadable(fd, timeoutMs)) return false;
    const ssize_t got = read(fd, buffer, size);
    // Zero means the peer closed the socket and a negative value means an error. Both end the read
    // with failure.
    if (got <= 0) return false;
    buffer += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

CString GetDdeSocketPath(const char* service) {
  const CString folder = GetRuntimeFolder();
  if (folder.IsEmpty()) return CString();
  return folder + "/dde-" + service;
}

BOOL WriteDdeMessage(int fd, const std::string& bytes) {
  const uint32_t length = static_cast<uint32_t>(bytes.size());
  // The length is written in native byte order, so both ends must run on the same kind of machine.
  std::string message(reinterpret_cast<const char*>(&length), sizeof length);
  message += bytes;
  return SendAll(fd, message) ? TRUE : FALSE;
}

BOOL ReadDdeMessage(int fd, std::string& bytes, int timeoutMs) {
  uint32_t length = 0;
  // A length above 16 MiB is refused before any buffer is allocated for it.
  if (!ReadExactly(fd, reinterpret_cast<char*>(&length), sizeof length, timeoutMs) || length > kMaxMessage)
    return FALSE;
  std::string buffer(length, '\0');
  if (length > 0 && !ReadExactly(fd, buffer.data(), length, timeoutMs)) return FALSE;
  // bytes is replaced only after the whole message has arrived, so a failed read leaves the
  // caller's string unchanged.
  bytes = std::move(buffer);
  return TRUE;
}

CDdeConversation::~CDdeConversation() { Disconnect(); }

BOOL CDdeConversation::Connect(const char* service, const char* topic, int timeoutMs) {
  // Any earlier connection is closed first, so a failed Connect leaves the object disconnected.
  Disconnect();
  const std::string os = CP932ToUTF8(GetDdeSocketPath(service).str());
  sockaddr_un address = {};
  // The path must fit with room for its terminating NUL. The address was zeroed, so the copy
  // leaves that NUL in place.
  if (os.size() >= sizeof address.sun_path) return FALSE;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, os.c_str(), os.size());
  // With close-on-exec set, programs started later do not inherit the socket.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return FALSE;
  std::string answer;
  // The topic is sent without its NUL. Any answer other than the single byte 0x01 closes the
  // socket and fails.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !WriteDdeMessage(fd, topic) ||
      !ReadDdeMessage(fd, answer, timeoutMs) || answer != "\x01") {
    close(fd);
    return FALSE;
  }
  m_fd = fd;
  return TRUE;
}

BOOL CDdeConversation::Request(const char* item, std::string& reply, int timeoutMs) {
  if (m_fd < 0 || !WriteDdeMessage(m_fd, item)) return FALSE;
  std::string flag;
  // A flag other than 0x01 means the server refused the item, and the reply message is then not
  // read.
  if (!ReadDdeMessage(m_fd, flag, timeoutMs) || flag != "\x01") return FALSE;
  return ReadDdeMessage(m_fd, reply, timeoutMs);
}

BOOL CDdeConversation::Poke(const char* item, const std::string& data, int timeoutMs) {
  std::string message(item);
  // The NUL separates the item from the data, so the item cannot contain a NUL while the data may.
  message += '\0';
  message += data;
  if (m_fd < 0 || !WriteDdeMessage(m_fd, message)) return FALSE;
  std::string answer;
  return ReadDdeMessage(m_fd, answer, timeoutMs) && answer == "\x01";
}

void CDdeConversation::Disconnect() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}
