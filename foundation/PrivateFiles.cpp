/*
 * Makes, on first use, one folder per process under the runtime folder and hands out empty files
 * and page folders inside it, all by mkdtemp or mkostemp, which create them for this user only.
 * The folder's path sits in a shared state guarded by one mutex; the create calls get the folder
 * through GetPrivateFolder, so it is made before anything goes into it. Removal, one item at a
 * time, at exit, or for folders of gone processes at start, touches an entry only if its name has
 * the made shape and lstat finds it is this user's and of the expected type.
 */
#include "foundation/PrivateFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/LocalProcess.h"
#include "platform/base/Places.h"

namespace {

// Every private folder's name begins with this; RemoveStalePrivateFolders looks at no other entry
// of the runtime folder.
constexpr std::string_view kFolderMark = "kesta32-";
constexpr std::string_view kFilePrefix = "kvn";
constexpr std::string_view kPageFolderPrefix = "page";
constexpr char kRandomTail[] = "XXXXXX";
// 6: sizeof also counts the closing null.
constexpr size_t kRandomLength = sizeof kRandomTail - 1;

struct PrivateState {
  std::mutex mutex;
  std::string folder;  // UTF-8; empty until made
};

// Never destroyed: the waiter of a started tool may remove its file while the program ends.
PrivateState& State() {
  static auto* state = new PrivateState;
  return *state;
}

// The computer's name as it can stand in a file name.
std::string ComputerInName() {
  std::string name = CP932ToUTF8(GetComputerNameText().GetString());
  // Any byte isalnum rejects, '@' and '/' among them, becomes '_', so the computer part can never
  // hold the '@' that IsLeftOver splits on.
  const auto unfit = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; };
  std::replace_if(name.begin(), name.end(), unfit, '_');
  return name;
}

bool IsOwn(const std::string& path, mode_t type) {
  struct stat st;
  // lstat does not follow a symbolic link, so a link with a made name fails the type test and is
  // never removed or entered.
  return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type && st.st_uid == getuid();
}

bool IsMadeName(std::string_view name, std::string_view prefix) {
  // Only the prefix and the length are checked: "kvn" plus any six characters, nine in all,
  // passes.
  return name.size() == prefix.size() + kRandomLength && name.starts_with(prefix);
}

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // An unreadable folder gives no names, so callers go straight on to rmdir.
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

// A page folder holds only what the program wrote into it.
void RemovePageFolder(const std::string& folder) {
  for (const std::string& name : EntriesOf(folder)) {
    const std::string path = folder + "/" + name;
    // Anything but this user's regular files stays, and the rmdir below then fails on the
    // non-empty folder.
    if (IsOwn(path, S_IFREG)) unlink(path.c_str());
  }
  rmdir(folder.c_str());
}

// Removes what the program made in a private folder, then the folder unless something else is left.
void RemoveMadeFiles(const std::string& folder) {
  for (const std::string& name : EntriesOf(folder)) {
    const std::string path = folder + "/" + name;
    if (IsMadeName(name, kFilePrefix) && IsOwn(path, S_IFREG)) {
      unlink(path.c_str());
    } else if (IsMadeName(name, kPageFolderPrefix) && IsOwn(path, S_IFDIR)) {
      RemovePageFolder(path);
    }
  }
  // rmdir fails while anything the loop left is still inside, so a folder holding foreign entries
  // survives.
  rmdir(folder.c_str());
}

void RemoveOwnFolder() {
  PrivateState& state = State();
  std::lock_guard lock(state.mutex);
  // Under the lock, so no RemovePrivateFile runs while the folder is emptied; clearing the path
  // makes RemovePrivateFile reject every path from now on.
  if (!state.folder.empty()) RemoveMadeFiles(state.folder);
  state.folder.clear();
}

// "<process>@<computer>-" and the random tail, after the mark: a private folder of a process of
// this computer that is gone.
bool IsLeftOver(std::string_view rest) {
  const size_t at = rest.find('@');
  // Example: rest "P@host-abcdef": at is 1, and its 13 characters pass the 1 + 2 + 6 minimum;
  // rest[6] is '-'; the computer part is substr(2, 4), "host". An '@' at 0 means an empty process
  // mark.
  if (at == 0 || at == std::string_view::npos || rest.size() < at + 2 + kRandomLength) return false;
  if (rest[rest.size() - kRandomLength - 1] != '-') return false;
  if (rest.substr(at + 1, rest.size() - at - 2 - kRandomLength) != ComputerInName()) return false;
  // The process is asked about only after the computer's name has matched.
  return IsLocalProcessGone(rest.substr(0, at));
}

std::string FolderUtf8() { return CP932ToUTF8(GetPrivateFolder().GetString()); }

bool IsInside(const std::string& path, const std::string& folder) {
  // Exactly one name below the folder: "F/x" passes; "F", "F/" and "F/x/y" do not, nor anything
  // while the folder is not made.
  return !folder.empty() && path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/' &&
         path.find('/', folder.size() + 1) == std::string::npos;
}

}  // namespace

CString GetPrivateFolder() {
  PrivateState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.folder.empty()) {
    const CString runtime = GetRuntimeFolder();
    // Nothing is kept, so the next call tries again.
    if (runtime.IsEmpty()) return CString();
    std::string folder = CP932ToUTF8(runtime.GetString()) + "/" + std::string(kFolderMark) + GetOwnProcessMark().str() +
                         "@" + ComputerInName() + "-" + kRandomTail;
    // mkdtemp writes the random characters into the buffer itself, so folder then holds the real
    // name; on failure the state stays empty.
    if (!mkdtemp(folder.data())) return CString();
    // A static local: the exit handler is registered once, by the first folder made.
    static const bool removedAtExit = std::atexit(RemoveOwnFolder) == 0;
    static_cast<void>(removedAtExit);
    state.folder = folder;
  }
  return UTF8ToCP932(state.folder);
}

CString CreatePrivateFile() {
  const std::string folder = FolderUtf8();
  if (folder.empty()) return CString();
  std::string path = folder + "/" + std::string(kFilePrefix) + kRandomTail;
  // mkostemp creates the file 0600; O_CLOEXEC keeps the descriptor out of started programs, and it
  // is closed at once because callers get only the path.
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return CString();
  close(fd);
  return UTF8ToCP932(path);
}

CString CreatePrivateFolder() {
  const std::string folder = FolderUtf8();
  if (folder.empty()) return CString();
  std::string path = folder + "/" + std::string(kPageFolderPrefix) + kRandomTail;
  if (!mkdtemp(path.data())) return CString();
  return UTF8ToCP932(path);
}

void RemovePrivateFile(const char* path) {
  PrivateState& state = State();
  std::lock_guard lock(state.mutex);
  // A null path becomes "", which IsInside rejects.
  const std::string target = CP932ToUTF8(path ? path : "");
  if (!IsInside(target, state.folder)) return;
  const std::string_view name = std::string_view(target).substr(state.folder.size() + 1);
  if (IsMadeName(name, kFilePrefix) && IsOwn(target, S_IFREG)) {
    unlink(target.c_str());
  } else if (IsMadeName(name, kPageFolderPrefix) && IsOwn(target, S_IFDIR)) {
    RemovePageFolder(target);
  }
}

void RemoveStalePrivateFolders() {
  const CString runtime = GetRuntimeFolder();
  if (runtime.IsEmpty()) return;
  const std::string folder = CP932ToUTF8(runtime.GetString());
  for (const std::string& name : EntriesOf(folder)) {
    const std::string path = folder + "/" + name;
    if (name.starts_with(kFolderMark) && IsLeftOver(std::string_view(name).substr(kFolderMark.size())) &&
        IsOwn(path, S_IFDIR)) {
      // A stale folder holding anything not made by the program is emptied of the program's items
      // but stays.
      RemoveMadeFiles(path);
    }
  }
}
