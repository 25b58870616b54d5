#include "foundation/CFileBackup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "foundation/PathHelpers.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileNameFit.h"
#include "platform/base/PathParts.h"
#include "platform/base/RegularFile.h"
#include "platform/base/WriteAll.h"

namespace {

std::string OsPath(const char* path) { return CP932ToUTF8(path); }

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Renames without replacing an existing target, so that a generation that could not be moved on
// is never overwritten.
void MoveFileNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno == EEXIST || Exists(to)) return;
  rename(from.c_str(), to.c_str());  // file systems without the no-replace flag
}

// Copies the file, with its permissions, to a temporary file of the program beside it, so that
// no half copy ever carries a backup's name and what a killed copy leaves is removed as any other
// temporary file of a save. Returns the temporary file's path, "" when the copy failed. Only a
// regular file is copied: a FIFO would hold the save for ever.
std::string CopyToTempFile(const char* path) {
  const int in = OpenRegularFile(path);
  if (in < 0) return std::string();
  struct stat st {};
  const std::string temp = fstat(in, &st) == 0 ? OsPath(CreateTempFileBeside(path)) : std::string();
  const int out = temp.empty() ? -1 : open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) {
    close(in);
    if (!temp.empty()) unlink(temp.c_str());
    return std::string();
  }
  bool ok = true;
  char buffer[1 << 16];
  for (ssize_t n; ok && (n = read(in, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    ok = WriteAll(out, std::string_view(buffer, static_cast<size_t>(n)));
  }
  close(in);
  ok = fchmod(out, st.st_mode & 07777) == 0 && fsync(out) == 0 && ok;
  ok = close(out) == 0 && ok;
  if (ok) return temp;
  unlink(temp.c_str());
  return std::string();
}

// Renames the copy to the backup's name: over it when replace, else only where no file is, so
// that a generation that could not be moved on is never overwritten. What stands at the name gives
// its place as to every writer of the program: a link to a regular file is written through, and
// anything but a regular file (a FIFO, whose reader would get nothing, or a device) is kept. False
// when the copy is not in place.
bool PlaceCopy(const std::string& temp, const std::string& to, bool replace) {
  bool ok;
  if (replace) {
    const std::string place = ReplaceableFile(to);
    ok = !place.empty() && rename(temp.c_str(), place.c_str()) == 0;
  } else {
    ok = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
    if (!ok && errno == EINVAL && !Exists(to)) ok = rename(temp.c_str(), to.c_str()) == 0;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

CString CFileBackup::GetBackupFileName(const char* path) const {
  // The name taken from the user's file, and what the backup adds to it: its number and extension.
  CString base = GetFileTitlePart(path);
  CString added = "." + m_strExt;
  if (CString(PathDotExtensionPart(path)) == added) {
    // The number of an earlier backup stands as the extension of what is left ("a.2" of "a.2.bak").
    const std::string_view number = PathExtensionPart(base.str());
    int n = 0;
    bool digits = false;
    for (size_t i = 0; i < number.size() && number[i] >= '0' && number[i] <= '9' && n < 100000000; ++i) {
      n = n * 10 + (number[i] - '0');
      digits = true;
    }
    if (digits && n >= 2) {
      added.Format(".%d.%s", n + 1, m_strExt.GetString());
      base = GetPathWithoutExt(base);
    } else {
      added = ".2" + added;
    }
  }
  // A long name gives way to what the backup adds, as for every name made beside a user's file.
  const std::string fitted = FitNameBeside(CP932ToUTF8(base.str()), CP932ToUTF8(added.str()));
  return GetFileFolder(path) + UTF8ToCP932(fitted);
}

bool CFileBackup::Backup(const char* path) {
  m_nDepth = 0;
  return RotateBackupFiles(path);
}

// The result tells of the document's own copy only: an older generation that cannot move on stays
// where it is, and the newest backup is still made.
bool CFileBackup::RotateBackupFiles(const char* path) {
  const bool document = ++m_nDepth == 1;
  const std::string source = OsPath(path);
  if (!Exists(source)) return true;
  const CString next = GetBackupFileName(path);
  const std::string target = OsPath(next);
  // On a file system that ignores letter case, a file named a.BAK is its own backup a.bak:
  // leave it alone rather than delete or rename it.
  if (target == source || SameFile(source, target)) return true;
  // The document itself is copied, not moved: until the new file is committed over it, its path
  // must hold a whole document, whatever stops the save that follows. The copy is made first, and
  // the generations move on only once it is whole, so a copy that fails or is killed leaves
  // every backup as it was.
  std::string copy;
  if (document) {
    copy = CopyToTempFile(path);
    if (copy.empty()) return false;
  }
  const bool last = m_nDepth >= m_nGenerations;
  if (Exists(target)) {
    if (last && !document) {
      unlink(target.c_str());
    } else if (!last) {
      RotateBackupFiles(next);
    }
  }
  if (document) return PlaceCopy(copy, target, last);
  MoveFileNoReplace(source, target);
  return true;
}
