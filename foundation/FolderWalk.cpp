#include "foundation/FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// A walk deeper than this gives back the descriptors of the folders it passed, as a process may
// hold only so many; it opens each again from the folder it comes back from.
constexpr size_t kOpenFolders = 64;

int OpenFolderAt(int folder, const char* name) { return openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

}  // namespace

bool ListFolder(int fd, std::vector<FolderEntry>& entries) {
  entries.clear();
  const int listing = OpenFolderAt(fd, ".");
  if (listing < 0) return false;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return false;
  }
  while (const dirent* d = readdir(dir)) {
    if (d->d_name[0] == '.') continue;  // ".", ".." and hidden entries
    FolderEntry entry{d->d_name, d->d_type == DT_DIR};
    // A link, or a file system that does not tell the kind in the listing: what the name leads to.
    if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(fd, d->d_name, &st, 0) != 0) continue;
      entry.folder = S_ISDIR(st.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const int c = strcasecmp(a.name.c_str(), b.name.c_str());
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return true;
}

CFolderWalk::~CFolderWalk() {
  for (const Frame& frame : m_frames) {
    if (frame.fd >= 0) close(frame.fd);
  }
}

bool CFolderWalk::Run(int fd) {
  if (fd < 0 || !Descend(fd, FolderEntry{}, true)) return false;
  while (!m_frames.empty()) {
    Frame& frame = m_frames.back();
    if (m_bStopped || frame.next == frame.entries.size()) {
      Ascend();
      continue;
    }
    const FolderEntry entry = frame.entries[frame.next++];
    if (!Visit(entry) || !entry.folder || m_bStopped) continue;
    const int inner = OpenFolderAt(m_frames.back().fd, entry.name.c_str());
    if (inner < 0) {
      CannotOpen(entry);
      continue;
    }
    Descend(inner, entry, false);
  }
  return true;
}

void CFolderWalk::EndFolder() {
  if (!m_frames.empty()) m_frames.back().next = m_frames.back().entries.size();
}

// Makes the folder open as fd (which it takes) the one being walked; false when it is left out.
bool CFolderWalk::Descend(int fd, const FolderEntry& entry, bool top) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    if (!top) CannotOpen(entry);
    return false;
  }
  const Identity identity{st.st_dev, st.st_ino};
  if (!m_walked.insert(identity).second) {
    close(fd);
    return false;
  }
  Frame frame;
  frame.fd = fd;
  frame.identity = identity;
  frame.name = entry.name;
  if (!ListFolder(fd, frame.entries)) {
    close(fd);
    if (!m_bEachFolderOnce) m_walked.erase(identity);
    if (!top) CannotOpen(entry);
    return false;
  }
  m_frames.push_back(std::move(frame));
  if (!top) Enter(entry);
  if (m_frames.size() > kOpenFolders + 1) {
    // The top folder stays open: every folder can be found again from it.
    Frame& oldest = m_frames[m_frames.size() - kOpenFolders - 1];
    if (oldest.fd >= 0) close(oldest.fd);
    oldest.fd = -1;
  }
  return true;
}

// Done with the folder being walked; the one it lies in is walked on from its next entry. That one
// is opened again even when it has no entry left: the folder it lies in is found from it.
void CFolderWalk::Ascend() {
  Frame done = std::move(m_frames.back());
  m_frames.pop_back();
  if (!m_bEachFolderOnce) m_walked.erase(done.identity);
  if (!m_frames.empty()) {
    Leave();
    Frame& frame = m_frames.back();
    if (frame.fd < 0) frame.fd = Reopen(done.fd);
    if (frame.fd < 0 && frame.next < frame.entries.size() && !m_bStopped) {
      frame.next = frame.entries.size();
      CannotReturn();
    }
  }
  if (done.fd >= 0) close(done.fd);
}

// The folder being walked again, given back while the walk was below it, from the folder it just
// left (a link took the walk there: from the nearest folder still open, by name), and only when it
// is still the same folder; -1 otherwise.
int CFolderWalk::Reopen(int left) {
  const Frame& frame = m_frames.back();
  const auto sameFolder = [&frame](int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && Identity{st.st_dev, st.st_ino} == frame.identity;
  };
  int fd = left >= 0 ? OpenFolderAt(left, "..") : -1;
  if (fd >= 0 && sameFolder(fd)) return fd;
  if (fd >= 0) close(fd);
  size_t open = m_frames.size() - 1;
  while (m_frames[open].fd < 0) --open;
  fd = m_frames[open].fd;
  for (size_t k = open + 1; k < m_frames.size() && fd >= 0; ++k) {
    const int inner = OpenFolderAt(fd, m_frames[k].name.c_str());
    if (k > open + 1) close(fd);
    fd = inner;
  }
  if (fd >= 0 && sameFolder(fd)) return fd;
  if (fd >= 0) close(fd);
  return -1;
}
