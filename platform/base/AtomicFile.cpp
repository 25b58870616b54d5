#include "platform/base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/CloseBeside.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileAccess.h"
#include "platform/base/FileNameFit.h"
#include "platform/base/LocalProcess.h"
#include "platform/base/Places.h"
#include "platform/base/WriteAll.h"
#include "platform/base/PathParts.h"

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

// Where a write goes: the folder it is made in (AT_FDCWD: the name is a path) and the file's name
// there, already resolved where a symbolic link at the name is followed. A strict target is one of
// the names the program makes in folders that others may write to: nothing at the name is followed
// and only a regular file of that one name gives its place.
struct Target {
  int folder = AT_FDCWD;
  std::string name;
  bool strict = false;
  bool privateFile = false;  // a file of the program's per-user folder
};

// What stands at the target may give its place to a new file: nothing, or a regular file. A FIFO's
// reader would get nothing and a device would be lost under a file of that name.
bool MayReplace(const Target& target, struct stat& st, bool& exists) {
  exists = fstatat(target.folder, target.name.c_str(), &st, target.strict ? AT_SYMLINK_NOFOLLOW : 0) == 0;
  return !exists || (S_ISREG(st.st_mode) && (!target.strict || st.st_nlink == 1));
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
// to the (resolved) target replaces.
void TempPlaceOf(const std::string& real, std::string& folder, std::string& name) {
  folder = PathFileFolder(real);
  name = PathFileNamePart(real);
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

// Creates the temporary file as mkostemp does, but inside the target's folder, which may be an
// open one: the random end of the name is drawn again while a file of that name exists.
int OpenNewTemp(const Target& target, std::string& name) {
  constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kTries = 100;
  for (int tries = 0; tries < kTries; ++tries) {
    unsigned char random[kTempSuffixLength];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    for (size_t i = 0; i < kTempSuffixLength; ++i)
      name[name.size() - kTempSuffixLength + i] = kLetters[random[i] % (sizeof kLetters - 1)];
    const int fd = openat(target.folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The writer's part of this process's temporary files, with the random end still to be drawn.
std::string OwnWriterPart() {
  return GetOwnProcessMark().str() + "@" + MachineInName() + "-" + kTempSuffix;
}

// The entries of the folder of that name inside the open one, each handed to seen; nothing when it
// cannot be read. The folder is handed to seen too, open for removing what it names.
template <typename Seen>
void ReadFolder(int folder, const char* name, Seen seen) {
  const int folderFd = openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  DIR* dir = fdopendir(folderFd);
  if (dir == nullptr) {
    close(folderFd);
    return;
  }
  // Closed however the reading ends: a name that cannot be looked at for memory ends it.
  const std::unique_ptr<DIR, int (*)(DIR*)> closing(dir, closedir);
  while (const dirent* entry = readdir(dir)) seen(folderFd, entry->d_name);
}

// Removes the entry when it is a regular file of this user: a name alone does not make a file ours.
void RemoveLeftOver(int folderFd, const char* entry) {
  struct stat st;
  if (fstatat(folderFd, entry, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid()) {
    unlinkat(folderFd, entry, 0);
  }
}

// Removes what RemoveStaleTempFiles removes, for the target as a write names it.
void SweepBeside(const Target& target) {
  std::string folder, name;
  TempPlaceOf(target.name, folder, name);
  ReadFolder(target.folder, folder.empty() ? "." : folder.c_str(), [&name](int folderFd, const char* entry) {
    const std::optional<std::string_view> writer = WriterOfTempName(entry, name);
    if (writer && IsLeftOver(*writer)) RemoveLeftOver(folderFd, entry);
  });
}

// Whether the entry is a temporary file that a killed write to any name left.
bool IsLeftOverOfAnyName(std::string_view entry) {
  if (!entry.starts_with('.')) return false;
  for (size_t at = entry.find(kTempMark, 1); at != std::string_view::npos; at = entry.find(kTempMark, at + 1)) {
    if (IsLeftOver(entry.substr(at + kTempMark.size()))) return true;
  }
  return false;
}

// Creates the temporary file for the target, writer being this process's part of its name.
int OpenTempBeside(const Target& target, const std::string& writer, std::string& tempPath) {
  struct stat st;
  bool exists = false;
  if (!MayReplace(target, st, exists)) {
    errno = EINVAL;
    return -1;
  }
  std::string folder, name;
  TempPlaceOf(target.name, folder, name);
  std::string path = folder + TempName(name, writer);
  const int fd = OpenNewTemp(target, path);
  // Moved, not copied: a made file's name reaches the caller without another allocation to fail.
  if (fd >= 0) tempPath = std::move(path);
  return fd;
}

// Every temporary file of a single write is made here: the ones a killed write to the same target
// left go first, so that a write killed again and again leaves one at most.
int MakeTempBeside(const Target& target, std::string& tempPath) {
  SweepBeside(target);
  return OpenTempBeside(target, OwnWriterPart(), tempPath);
}

// A replaced file of this size or more takes long enough to free to be worth freeing beside the
// writer; a smaller one is freed at once.
constexpr off_t kSlowToFree = off_t{1} << 20;

// Whether the open file lies on a file system of a local disk, where a file that loses its name
// while held open is only freed later. A network file system renames a held file out of the way
// instead (NFS leaves a ".nfs" file in the user's folder until it is let go), so a replaced file
// there is let go at once, as it always was.
bool IsOnLocalDisk(int fd) {
  constexpr unsigned long kLocalDisks[] = {0xEF53 /* ext2-4 */, 0x58465342 /* XFS */, 0x9123683E /* Btrfs */,
                                           0xF2F52010 /* F2FS */};
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  return std::find(std::begin(kLocalDisks), std::end(kLocalDisks), static_cast<unsigned long>(fs.f_type)) !=
         std::end(kLocalDisks);
}

// What a new file's permissions are where nothing else decides them.
mode_t NewFileMode() { return 0666 & ~GetProcessUmask(); }

// Moves the temporary file, open as fd or else opened here, over the target; the file is closed.
// newMode is given the file where no older one stands at the target.
bool CommitTemp(const Target& target, const std::string& temp, int fd, bool durable, mode_t newMode) {
  struct stat st;
  bool replacing = false;
  // A rename would replace a file that was made read-only; writing it in place would fail.
  bool ok = MayReplace(target, st, replacing) && !(replacing && IsReadOnlyForUser(st));
  if (ok && fd < 0) fd = openat(target.folder, temp.c_str(), O_RDWR | O_CLOEXEC);
  if (ok && fd >= 0) {
    // The user's own settings are the user's alone, also when an older file was open to others.
    const mode_t mode = target.privateFile ? kPrivateFile
                        : replacing        ? (st.st_mode & 07777)
                                           : newMode;
    ok = fchmod(fd, mode) == 0 && (!durable || fsync(fd) == 0);
  }
  // The replaced file is freed when its last hold goes: held here, it is freed beside the writer.
  const int old = ok && replacing && st.st_size >= kSlowToFree && IsOnLocalDisk(fd)
                      ? openat(target.folder, target.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC)
                      : -1;
  if (fd >= 0 && close(fd) != 0) ok = false;
  ok = ok && fd >= 0 && renameat(target.folder, temp.c_str(), target.folder, target.name.c_str()) == 0;
  if (!ok) unlinkat(target.folder, temp.c_str(), 0);
  if (old >= 0 && ok) {
    CloseBeside(old);
  } else if (old >= 0) {
    close(old);
  }
  return ok;
}

// A path as the program gives it (code page 932): the file a write to it replaces.
Target PathTarget(const char* path) {
  const CString given(path ? path : "");
  return Target{AT_FDCWD, ResolvedTarget(CP932ToUTF8(given.str())), false, IsInProgramDataFolder(given)};
}

// Writes the bytes to the temporary file open as fd and commits it; the file is closed.
bool WriteAndCommit(const Target& target, const std::string& temp, int fd, std::string_view bytes, bool durable,
                    mode_t newMode) {
  if (!WriteAll(fd, bytes)) {
    close(fd);
    unlinkat(target.folder, temp.c_str(), 0);
    return false;
  }
  return CommitTemp(target, temp, fd, durable, newMode);
}

}  // namespace

void RemoveStaleTempFiles(const char* targetPath) { SweepBeside(PathTarget(targetPath)); }

CString CreateTempFileBeside(const char* targetPath) {
  std::string temp;
  const int fd = MakeTempBeside(PathTarget(targetPath), temp);
  if (fd < 0) return CString();
  close(fd);
  // A name that cannot be handed back leaves no file behind.
  try {
    return UTF8ToCP932(temp);
  } catch (...) {
    unlink(temp.c_str());
    throw;
  }
}

bool CommitTempFile(const char* tempPath, const char* targetPath) {
  return CommitTemp(PathTarget(targetPath), CP932ToUTF8(tempPath ? tempPath : ""), -1, true, NewFileMode());
}

std::string ReplaceableFile(const std::string& osPath) {
  const Target target{AT_FDCWD, ResolvedTarget(osPath), false, false};
  struct stat st;
  bool exists = false;
  return MayReplace(target, st, exists) ? target.name : std::string();
}

bool WriteFileAtomically(const char* targetPath, std::string_view bytes, bool durable) {
  const Target target = PathTarget(targetPath);
  // Read before the temporary file stands: a read that runs out of memory would leave it behind.
  const mode_t newMode = NewFileMode();
  std::string temp;
  const int fd = MakeTempBeside(target, temp);
  return fd >= 0 && WriteAndCommit(target, temp, fd, bytes, durable, newMode);
}

COwnFileWriter::COwnFileWriter() : m_strWriter(OwnWriterPart()), m_newMode(NewFileMode()) {}

COwnFileWriter::~COwnFileWriter() = default;

std::vector<std::string>* COwnFileWriter::LeftOversIn(int folder) {
  struct stat st;
  if (fstat(folder, &st) != 0) return nullptr;
  const auto [place, added] = m_leftOvers.try_emplace({st.st_dev, st.st_ino});
  if (added) {
    ReadFolder(folder, ".", [&place](int, const char* entry) {
      if (IsLeftOverOfAnyName(entry)) place->second.emplace_back(entry);
    });
  }
  return &place->second;
}

bool COwnFileWriter::Write(int folder, const char* name, std::string_view bytes) {
  const Target target{folder, CP932ToUTF8(name ? name : ""), true, false};
  // A name that would lead out of the folder is none of the program's.
  if (target.name.empty() || target.name.find('/') != std::string::npos) return false;
  std::vector<std::string>* leftOvers = LeftOversIn(folder);
  if (leftOvers == nullptr) return false;
  // What a killed write to this name left, as the folder showed it when first read; the test is
  // made again, as a single write makes it.
  for (size_t i = 0; i < leftOvers->size();) {
    std::string& entry = (*leftOvers)[i];
    const std::optional<std::string_view> writer = WriterOfTempName(entry, target.name);
    if (writer && IsLeftOver(*writer)) {
      RemoveLeftOver(folder, entry.c_str());
      std::swap(entry, leftOvers->back());
      leftOvers->pop_back();
    } else {
      ++i;
    }
  }
  std::string temp;
  const int fd = OpenTempBeside(target, m_strWriter, temp);
  return fd >= 0 && WriteAndCommit(target, temp, fd, bytes, false, m_newMode);
}
