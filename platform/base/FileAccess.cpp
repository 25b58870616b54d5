/*
 * Judges whether this user may write a file from its permission bits alone, taking the owner,
 * group or other bits as the kernel picks them, and reads the process umask from /proc without
 * setting it. A path that cannot be statted counts as writable.
 */
#include "platform/base/FileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CodePage.h"

namespace {

bool InGroup(gid_t gid) {
  // The effective group counts too; getgroups need not list it.
  if (gid == getegid()) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == gid) return true;
  }
  return false;
}

}  // namespace

bool IsReadOnlyForUser(const struct stat& st) {
  // One class decides: an owner without S_IWUSR is read-only even where group or others may write,
  // as with mode 0464.
  if (st.st_uid == geteuid()) return (st.st_mode & S_IWUSR) == 0;
  if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) == 0;
  return (st.st_mode & S_IWOTH) == 0;
}

bool IsReadOnlyFile(const char* path) {
  struct stat st {};
  return stat(CP932ToUTF8(path).c_str(), &st) == 0 && IsReadOnlyForUser(st);
}

mode_t GetProcessUmask() {
  // Read into a buffer of its own, with no allocation: a stream would take running out of memory
  // for the end of the file and hand back the default as if it had been read.
  constexpr std::string_view kField = "\nUmask:";
  char status[4096];
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 022;
  size_t size = 0;
  for (ssize_t got; size < sizeof status && (got = read(fd, status + size, sizeof status - size)) != 0;) {
    if (got > 0) {
      size += static_cast<size_t>(got);
    } else if (errno != EINTR) {
      break;
    }
  }
  close(fd);
  const std::string_view text(status, size);
  const size_t at = text.find(kField);
  if (at == std::string_view::npos) return 022;
  size_t digit = at + kField.size();
  while (digit < text.size() && (text[digit] == ' ' || text[digit] == '\t')) ++digit;
  unsigned mask = 0;
  const auto [end, error] = std::from_chars(text.data() + digit, text.data() + text.size(), mask, 8);
  // A line "Umask:\t0022" parses in base 8 to 022; no field or no digits give the usual 022.
  return error == std::errc() && end != text.data() + digit ? static_cast<mode_t>(mask & 0777) : 022;
}
