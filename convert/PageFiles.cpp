#include "convert/PageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/FileAccess.h"
#include "platform/desktop/MessageBox.h"

namespace {

const char kWriteFailed[] = "ファイル書き込みが出来ません:";
const char kIncomplete[] = "\n出力が完了していません。";

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

CPageFiles::CPageFiles() = default;

CPageFiles::~CPageFiles() {
  for (const Synced& synced : m_synced) close(synced.file);
}

void CPageFiles::Fail(const char* path) {
  if (m_strFirstFailure.IsEmpty()) m_strFirstFailure = path;
}

void CPageFiles::RememberFileSystem(int fd, const struct stat& st, const char* path) {
  for (const Synced& synced : m_synced) {
    if (synced.device == st.st_dev) return;
  }
  const int kept = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (kept >= 0) m_synced.push_back({static_cast<unsigned long long>(st.st_dev), kept, CString(path)});
}

bool CPageFiles::Write(const char* path, std::string_view bytes) { return WriteIn(AT_FDCWD, path, path, bytes); }

bool CPageFiles::WriteIn(int folder, const char* name, const char* path, std::string_view bytes) {
  // Opened without truncating and without waiting, so that nothing but a regular file is changed
  // (a named pipe without a reader would hold the export), and never through a link.
  const int fd = openat(folder, CP932ToUTF8(name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
  if (fd < 0) {
    Fail(path);
    return false;
  }
  struct stat st {};
  // A read-only file stays as it is, for root too, as the read-only attribute binds everyone.
  bool written = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && !IsReadOnlyForUser(st) &&
                 ftruncate(fd, 0) == 0 && WriteAll(fd, bytes);
  if (written) {
    RememberFileSystem(fd, st, path);
    // The disk starts on this page while the next is made, so the sync at the end waits less.
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  if (close(fd) != 0) written = false;
  if (!written) Fail(path);
  return written;
}

bool CPageFiles::Finish() {
  for (const Synced& synced : m_synced) {
    if (syncfs(synced.file) != 0) Fail(synced.path);
  }
  if (!HasFailed()) return true;
  AfxMessageBox(kWriteFailed + m_strFirstFailure + kIncomplete);
  return false;
}
