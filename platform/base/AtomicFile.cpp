#include "platform/base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/CodePage.h"
#include "platform/base/FileAccess.h"
#include "platform/base/FileNameFit.h"
#include "platform/base/LocalProcess.h"
#include "platform/base/Places.h"

namespace {

// The file a write to path really replaces: the target of a symbolic link, else the path itself.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  return path;
}

// What stands at the (resolved) target may give its place to a new file: nothing, or a regular
// file. A FIFO's reader would get nothing and a device would be lost under a file of that name.
bool IsFileOrNothing(const std::string& target, struct stat& st, bool& exists) {
  exists = stat(target.c_str(), &st) == 0;
  return !exists || S_ISREG(st.st_mode);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

constexpr mode_t kPrivateFile = 0600;

// What follows the copied name in a temporary file's name: ".kesta32-", the writer's mark and six
// random characters.
constexpr std::string_view kTempMark = ".kesta32-";
constexpr char kTempSuffix[] = "XXXXXX";
constexpr size_t kTempSuffixLength = sizeof kTempSuffix - 1;

// This machine as it can stand in a file name: its name, and after a "." the start of its
// identity, which tells apart machines of one name that share a folder.
std::string MachineInName() {
  constexpr int kIdentityDigits = 8;
  std::string name = CP932ToUTF8(GetComputerNameText().GetString());
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  }
  const CString identity = GetMachineIdentity();
  return identity.IsEmpty() ? name : name + "." + identity.Left(kIdentityDigits).str();
}

// The folder (with its final "/", "" for the current one) and the name of the file that a write
// to target replaces.
void TempPlaceOf(const std::string& target, std::string& folder, std::string& name) {
  const std::string real = ResolvedTarget(target);
  const size_t slash = real.rfind('/');
  folder = slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
  name = slash == std::string::npos ? real : real.substr(slash + 1);
}

// A temporary file's name: "." + the target's name + kTempMark + the writer's part. A long name
// gives way to what follows it, so that the whole fits the file system's limit.
std::string TempName(std::string_view name, std::string_view writer) {
  const size_t added = 1 + kTempMark.size() + writer.size();
  return "." + std::string(NameStartFitting(name, added)) + std::string(kTempMark) + std::string(writer);
}

// The writer's part of a temporary file's name when the entry is one made for a file of that name
// (its name, or as much of it as fit); nothing otherwise. The copied name may hold the mark too:
// each place where it stands is tried.
std::optional<std::string_view> WriterOfTempName(std::string_view entry, std::string_view name) {
  if (!entry.starts_with('.')) return std::nullopt;
  for (size_t at = entry.find(kTempMark, 1); at != std::string_view::npos; at = entry.find(kTempMark, at + 1)) {
    const std::string_view writer = entry.substr(at + kTempMark.size());
    if (TempName(name, writer) == entry) return writer;
  }
  return std::nullopt;
}

// The writer's part goes on with "<process>@<machine>-" and six random characters: only the
// writing process uses it, and once that process of this same machine is gone the file is left
// over from a killed save.
bool IsLeftOver(std::string_view rest) {
  const size_t at = rest.find('@');
  if (at == 0 || at == std::string_view::npos || rest.size() < at + 2 + kTempSuffixLength) return false;
  const std::string_view process = rest.substr(0, at);
  const std::string_view computer = rest.substr(at + 1, rest.size() - at - 2 - kTempSuffixLength);
  // Without an identity of its own, this machine can tell no file as its own.
  if (rest[rest.size() - kTempSuffixLength - 1] != '-' || GetMachineIdentity().IsEmpty() ||
      computer != MachineInName()) {
    return false;
  }
  return IsLocalProcessGone(process);
}

int MakeTempBeside(const std::string& target, std::string& tempPath) {
  struct stat st;
  bool exists = false;
  if (!IsFileOrNothing(ResolvedTarget(target), st, exists)) {
    errno = EINVAL;
    return -1;
  }
  std::string folder, name;
  TempPlaceOf(target, folder, name);
  std::string path = folder + TempName(name, GetOwnProcessMark().str() + "@" + MachineInName() + "-" + kTempSuffix);
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) tempPath = path;
  return fd;
}

// Paths here are already in the OS form (UTF-8).
bool CommitTemp(const std::string& temp, const std::string& targetPath, bool durable) {
  const std::string target = ResolvedTarget(targetPath);
  struct stat st;
  bool replacing = false;
  // A rename would replace a file that was made read-only; writing it in place would fail.
  if (!IsFileOrNothing(target, st, replacing) || (replacing && IsReadOnlyForUser(st))) {
    unlink(temp.c_str());
    return false;
  }
  bool ok = false;
  const int fd = open(temp.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    // The user's own settings are the user's alone, also when an older file was open to others.
    const mode_t mode = IsInProgramDataFolder(UTF8ToCP932(targetPath)) ? kPrivateFile
                        : replacing                                    ? (st.st_mode & 07777)
                                                                       : (0666 & ~GetProcessUmask());
    ok = fchmod(fd, mode) == 0 && (!durable || fsync(fd) == 0);
    ok = (close(fd) == 0) && ok;
  }
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

void RemoveStaleTempFiles(const char* targetPath) {
  std::string folder, name;
  TempPlaceOf(CP932ToUTF8(targetPath ? targetPath : ""), folder, name);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName(entry->d_name);
    const std::optional<std::string_view> writer = WriterOfTempName(entryName, name);
    if (!writer || !IsLeftOver(*writer)) continue;
    const std::string path = folder + std::string(entryName);
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid()) unlink(path.c_str());
  }
  closedir(dir);
}

CString CreateTempFileBeside(const char* targetPath) {
  std::string temp;
  const int fd = MakeTempBeside(CP932ToUTF8(targetPath ? targetPath : ""), temp);
  if (fd < 0) return CString();
  close(fd);
  return UTF8ToCP932(temp);
}

bool CommitTempFile(const char* tempPath, const char* targetPath) {
  return CommitTemp(CP932ToUTF8(tempPath ? tempPath : ""), CP932ToUTF8(targetPath ? targetPath : ""), true);
}

bool WriteFileAtomically(const char* targetPath, std::string_view bytes, bool durable) {
  const std::string target = CP932ToUTF8(targetPath ? targetPath : "");
  std::string temp;
  const int fd = MakeTempBeside(target, temp);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  if (close(fd) != 0 || !written) {
    unlink(temp.c_str());
    return false;
  }
  return CommitTemp(temp, target, durable);
}
