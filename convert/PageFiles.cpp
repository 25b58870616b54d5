#include "convert/PageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/PathParts.h"
#include "platform/desktop/MessageBox.h"

namespace {

const char kWriteFailed[] = "ファイル書き込みが出来ません:";
const char kIncomplete[] = "\n出力が完了していません。";

}  // namespace

CPageFiles::CPageFiles() : m_pWriter(std::make_unique<COwnFileWriter>()) {}

CPageFiles::~CPageFiles() {
  for (const Synced& synced : m_synced) close(synced.file);
  for (const auto& folder : m_folders) {
    if (folder.second >= 0) close(folder.second);
  }
}

int CPageFiles::FolderOf(const char* path, CString& name) {
  // No trail byte of a double-byte character is a "/": the path is split as it stands.
  const std::string_view given(path ? path : "");
  const std::string folder(PathFileFolder(given));
  name = CString(std::string(PathFileNamePart(given)));
  const auto [place, added] = m_folders.try_emplace(folder, -1);
  // The folder is the user's choice, a link or not; a folder that could not be opened is not tried
  // again for every page.
  if (added) {
    place->second = open(folder.empty() ? "." : CP932ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  return place->second;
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

bool CPageFiles::Write(const char* path, std::string_view bytes) {
  CString name;
  return WriteIn(FolderOf(path, name), name, path, bytes);
}

bool CPageFiles::WriteIn(int folder, const char* name, const char* path, std::string_view bytes) {
  if (folder < 0 || !m_pWriter->Write(folder, name, bytes)) {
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
