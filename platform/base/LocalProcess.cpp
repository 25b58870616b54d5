#include "platform/base/LocalProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/base/RegularFile.h"

namespace {

constexpr size_t kBootDigits = 8;
constexpr size_t kMaxPidDigits = 9;
constexpr size_t kMaxStartDigits = 19;  // every such number fits 64 bits
// The start time is the 22nd field of /proc/<pid>/stat; the fields are counted from the state,
// the 3rd, which follows the command name.
constexpr int kStartAfterName = 22 - 3;

// A file of the system's process table, empty when it cannot be read.
std::string ReadProcFile(const char* path) {
  std::string bytes;
  if (!ReadRegularFile(path, bytes)) bytes.clear();
  return bytes;
}

// The boot as marks carry it: the first hex digits of the system's id of this boot.
const std::string& BootTag() {
  static const std::string tag = [] {
    std::string digits;
    for (char c : ReadProcFile("/proc/sys/kernel/random/boot_id")) {
      if (std::isxdigit(static_cast<unsigned char>(c))) digits += static_cast<char>(std::tolower(c));
    }
    return digits.size() >= kBootDigits ? digits.substr(0, kBootDigits) : std::string();
  }();
  return tag;
}

// When the process started, in clock ticks after the boot. The command name stands in parentheses
// and may hold blanks and ')' itself: the fields are counted after its last ')'.
std::optional<unsigned long long> StartOf(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", static_cast<long>(pid));
  const std::string stat = ReadProcFile(path);
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  size_t at = nameEnd + 1;
  for (int field = 0; field < kStartAfterName; ++field) {
    at = stat.find(' ', at + 1);
    if (at == std::string::npos) return std::nullopt;
  }
  unsigned long long start = 0;
  const char* first = stat.data() + at + 1;
  const auto [end, error] = std::from_chars(first, stat.data() + stat.size(), start);
  if (error != std::errc() || end == first || (*end != ' ' && *end != '\n')) return std::nullopt;
  return start;
}

bool IsDigits(std::string_view text, size_t most) {
  return !text.empty() && text.size() <= most &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool NoProcessHas(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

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

CString GetLocalProcessMark(pid_t pid) {
  const std::optional<unsigned long long> start = StartOf(pid);
  if (!start || BootTag().empty()) return CString();
  CString mark;
  mark.Format("%ld.%llu.%s", static_cast<long>(pid), *start, BootTag().c_str());
  return mark;
}

CString GetOwnProcessMark() {
  // Asked afresh each time: a child made by fork is a process of its own.
  const pid_t pid = getpid();
  const CString mark = GetLocalProcessMark(pid);
  if (!mark.IsEmpty()) return mark;
  CString number;
  number.Format("%ld", static_cast<long>(pid));
  return number;
}

bool IsLocalProcessGone(std::string_view mark) {
  const size_t dot = mark.find('.');
  const std::string_view number = mark.substr(0, dot);
  if (!IsDigits(number, kMaxPidDigits)) return false;
  pid_t pid = 0;
  std::from_chars(number.data(), number.data() + number.size(), pid);
  if (pid <= 0) return false;
  if (dot == std::string_view::npos) return NoProcessHas(pid);
  const std::string_view rest = mark.substr(dot + 1);
  const size_t second = rest.find('.');
  if (second == std::string_view::npos) return false;
  const std::string_view startText = rest.substr(0, second);
  const std::string_view boot = rest.substr(second + 1);
  if (!IsDigits(startText, kMaxStartDigits) || boot.size() != kBootDigits ||
      boot.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return false;
  }
  if (NoProcessHas(pid)) return true;
  // Without the boot's id nothing of the mark can be compared: the number is all there is.
  if (BootTag().empty()) return false;
  if (boot != BootTag()) return true;
  unsigned long long start = 0;
  std::from_chars(startText.data(), startText.data() + startText.size(), start);
  const std::optional<unsigned long long> running = StartOf(pid);
  // A process the system does not show (another user's, on a system that hides them) runs.
  if (!running) return NoProcessHas(pid);
  return *running != start;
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
