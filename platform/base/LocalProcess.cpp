#include "platform/base/LocalProcess.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string ExecutableOf(pid_t pid) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/%ld/exe", static_cast<long>(pid));
  char target[PATH_MAX];
  const ssize_t n = readlink(link, target, sizeof target);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// The id in the file: its first line when that is 32 hex digits.
CString MachineIdIn(const char* path) {
  constexpr size_t kDigits = 32;
  char id[kDigits + 2] = {};
  std::ifstream in(path);
  in.getline(id, sizeof id);
  const size_t length = std::strlen(id);
  if (length != kDigits || std::strspn(id, "0123456789abcdef") != kDigits) return CString();
  return CString(id);
}

}  // namespace

bool IsLocalProcessGone(pid_t pid) {
  if (pid <= 0) return false;
  if (kill(pid, 0) != 0) return errno == ESRCH;
  const std::string executable = ExecutableOf(pid);
  return !executable.empty() && executable != ExecutableOf(getpid());
}

CString GetMachineIdentity() {
  static const CString identity = [] {
    // The second place is where systems without systemd keep the same id.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      const CString id = MachineIdIn(path);
      if (!id.IsEmpty()) return id;
    }
    return CString();
  }();
  return identity;
}
