#pragma once
// Folder chains deeper than the longest path the system takes: made and removed from the descriptor
// of each folder in turn, as no path reaches their lower levels (the library's create_directories
// and remove_all give up there). Neither holds more than two descriptors at a time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kesta_test {

// Writes bytes as the file name in the open folder.
inline void WriteBytesAt(int folder, const char* name, const std::string& bytes) {
  const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (fd >= 0) close(fd);
  if (!written) throw std::runtime_error(std::string("cannot write ") + name);
}

// Makes depth folders called name below the existing folder top, each inside the one before, and
// hands fill(folder descriptor, level) each of them, top included as level 0, to put entries in.
template <typename Fill>
void MakeFolderChain(const std::string& top, int depth, const char* name, Fill fill) {
  int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; fd >= 0; ++level) {
    fill(fd, level);
    if (level == depth) {
      close(fd);
      return;
    }
    const int inner = mkdirat(fd, name, 0755) == 0 ? openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    close(fd);
    fd = inner;
  }
  throw std::runtime_error("cannot make the folder chain below " + top);
}

// Removes the folder path with everything below it, however deep; links are removed, never followed.
inline void RemoveFolderTree(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  std::vector<std::string> names;  // the way down from path to the folder open as fd
  while (fd >= 0) {
    // Files go at once; the first sub-folder is entered and emptied before this folder is read again.
    std::string sub;
    const int listing = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr) {
      while (const dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
          sub = name;
          break;
        }
        unlinkat(fd, name.c_str(), 0);
      }
      closedir(dir);
    }
    if (!sub.empty()) {
      const int inner = openat(fd, sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      close(fd);
      fd = inner;
      names.push_back(sub);
      continue;
    }
    if (names.empty()) {
      close(fd);
      rmdir(path.c_str());
      return;
    }
    // A folder that stays (something in it could not go) would be entered again for ever.
    const int parent = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    if (parent >= 0 && unlinkat(parent, names.back().c_str(), AT_REMOVEDIR) != 0) {
      close(parent);
      return;
    }
    names.pop_back();
    fd = parent;
  }
}

}  // namespace kesta_test
