#include "platform/base/LocalProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

#include "platform/base/MadeBeforeFork.h"
#include "platform/base/RegularFile.h"

namespace {

constexpr size_t kBootDigits = 8;
constexpr size_t kMaxPidDigits = 9;
constexpr size_t kMaxStartDigits = 19;      // every such number fits 64 bits
constexpr size_t kMaxNamespaceDigits = 20;  // an inode number fits 64 bits too
// The start time is the 22nd field of /proc/<pid>/stat; the fields are counted from the state,
// the 3rd, which follows the command name.
constexpr int kStartAfterName = 22 - 3;
constexpr char kOwnStat[] = "/proc/self/stat";
constexpr char kOwnNamespace[] = "/proc/self/ns/pid";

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

// When the process whose stat file this is started, in clock ticks after the boot. The command
// name stands in parentheses and may hold blanks and ')' itself: the fields are counted after its
// last ')'.
std::optional<unsigned long long> StartIn(const char* statPath) {
  const std::string stat = ReadProcFile(statPath);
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

// The PID namespace that the link names (a process's ns/pid): the inode of the namespace.
std::optional<unsigned long long> NamespaceIn(const char* nsPath) {
  struct stat st {};
  if (stat(nsPath, &st) != 0) return std::nullopt;
  return static_cast<unsigned long long>(st.st_ino);
}

std::string ProcPath(pid_t pid, const char* file) {
  return "/proc/" + std::to_string(static_cast<long>(pid)) + "/" + file;
}

// Whether /proc shows the processes by this process's own numbers. A process put into a new
// namespace without a /proc of its own sees its parent namespace's there, where its numbers name
// other processes.
bool ProcIsOwn() {
  const std::string stat = ReadProcFile(kOwnStat);
  long shown = 0;
  const auto [end, error] = std::from_chars(stat.data(), stat.data() + stat.size(), shown);
  return error == std::errc() && end != stat.data() && shown == static_cast<long>(getpid());
}

bool IsDigits(std::string_view text, size_t most) {
  return !text.empty() && text.size() <= most &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBootTag(std::string_view text) {
  return text.size() == kBootDigits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

template <class Number>
Number NumberOf(std::string_view digits) {
  Number value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool NoProcessHas(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

CString MarkOf(pid_t pid, std::optional<unsigned long long> start, std::optional<unsigned long long> space) {
  if (!start || !space || BootTag().empty()) return CString();
  CString mark;
  mark.Format("%ld.%llu.%s.%llu", static_cast<long>(pid), *start, BootTag().c_str(), *space);
  return mark;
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

CString GetLocalProcessMark(pid_t pid) {
  if (!ProcIsOwn()) return CString();
  return MarkOf(pid, StartIn(ProcPath(pid, "stat").c_str()), NamespaceIn(ProcPath(pid, "ns/pid").c_str()));
}

CString GetOwnProcessMark() {
  // Asked afresh each time: a child made by fork is a process of its own. What /proc/self shows
  // is this process, whichever namespace's numbers /proc uses.
  const pid_t pid = getpid();
  const CString mark = MarkOf(pid, StartIn(kOwnStat), NamespaceIn(kOwnNamespace));
  if (!mark.IsEmpty()) return mark;
  CString unknown;
  unknown.Format("%ld.unknown", static_cast<long>(pid));
  return unknown;
}

bool IsLocalProcessGone(std::string_view mark) {
  // The fields: number, start, boot and namespace; the older forms stop after the number or the boot.
  constexpr size_t kMostFields = 4;
  std::string_view fields[kMostFields];
  size_t count = 0;
  for (std::string_view rest = mark;;) {
    if (count == kMostFields) return false;  // more fields than any form has
    const size_t dot = rest.find('.');
    fields[count++] = rest.substr(0, dot);
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (!IsDigits(fields[0], kMaxPidDigits)) return false;
  const auto pid = NumberOf<pid_t>(fields[0]);
  if (pid <= 0) return false;
  if (count == 1) return NoProcessHas(pid);
  if (count < 3 || !IsDigits(fields[1], kMaxStartDigits) || !IsBootTag(fields[2])) return false;
  if (count == 4 && !IsDigits(fields[3], kMaxNamespaceDigits)) return false;
  // Every process of an earlier boot is gone, in whichever namespace it ran.
  if (!BootTag().empty() && fields[2] != BootTag()) return true;
  if (count == 4) {
    // Its number names another process here, or none: nothing is known of it from this namespace.
    const std::optional<unsigned long long> own = NamespaceIn(kOwnNamespace);
    if (!own || *own != NumberOf<unsigned long long>(fields[3])) return false;
  }
  if (NoProcessHas(pid)) return true;
  // Without the boot's id, or without this namespace's numbers in /proc, nothing of the mark can
  // be compared: the number is all there is.
  if (BootTag().empty() || !ProcIsOwn()) return false;
  const std::optional<unsigned long long> running = StartIn(ProcPath(pid, "stat").c_str());
  // A process the system does not show (another user's, on a system that hides them) runs.
  if (!running) return NoProcessHas(pid);
  return *running != NumberOf<unsigned long long>(fields[1]);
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

namespace {

const MadeBeforeFork kReadBeforeFork{[] {
  BootTag();
  GetMachineIdentity();
}};

}  // namespace
