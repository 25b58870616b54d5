/*
 * WriteAll and SendAll run one loop, PutAll, and differ only in the call that puts the bytes out:
 * write() for a file, send() with MSG_NOSIGNAL for a socket.
 */
#include "platform/base/WriteAll.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace {

template <class Put>
bool PutAll(std::string_view bytes, Put put) {
  while (!bytes.empty()) {
    const ssize_t n = put(bytes);
    if (n < 0 && errno == EINTR) continue;
    // A put that takes zero bytes counts as a failure, so a descriptor that accepts nothing ends
    // the loop instead of spinning in it.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  return PutAll(bytes, [fd](std::string_view rest) { return write(fd, rest.data(), rest.size()); });
}

bool SendAll(int fd, std::string_view bytes) {
  return PutAll(bytes, [fd](std::string_view rest) { return send(fd, rest.data(), rest.size(), MSG_NOSIGNAL); });
}
