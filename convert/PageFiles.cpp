#include "convert/PageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"

namespace {

const char kWriteFailed[] = "ファイル書き込みが出来ません:";
const char kIncomplete[] = "\n出力が完了していません。";

}  // namespace

CPageFiles::CPageFiles() = default;

CPageFiles::~CPageFiles() {
  for (const Synced& synced : m_synced) close(synced.file);
}

void CPageFiles::Fail(const char* path) {
  if (m_strFirstFailure.IsEmpty()) m_strFirstFailure = path;
}

bool CPageFiles::RememberFileSystem(int folder, const std::string& name, const char* path) {
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  for (const Synced& synced : m_synced) {
    if (synced.device == st.st_dev) return true;
  }
  // Any file of the file system serves its sync; the page just written is one.
  const int kept = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (kept < 0) return false;
  m_synced.push_back({static_cast<unsigned long long>(st.st_dev), kept, CString(path)});
  return true;
}

bool CPageFiles::Write(const char* path, std::string_view bytes) { return WriteIn(AT_FDCWD, path, path, bytes); }

bool CPageFiles::WriteIn(int folder, const char* name, const char* path, std::string_view bytes) {
  if (!WriteOwnFileIn(folder, name, bytes)) {
    Fail(path);
    return false;
  }
  // A page whose file system cannot be told (it went from its name as soon as it was written) would
  // never be synced: it does not count as written.
  if (!RememberFileSystem(folder, CP932ToUTF8(name), path)) {
    Fail(path);
    return false;
  }
  return true;
}

bool CPageFiles::Finish() {
  for (const Synced& synced : m_synced) {
    if (syncfs(synced.file) != 0) Fail(synced.path);
  }
  if (!HasFailed()) return true;
  AfxMessageBox(kWriteFailed + m_strFirstFailure + kIncomplete);
  return false;
}
