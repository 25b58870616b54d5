#include "foundation/CFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileAccess.h"
#include "platform/base/LocalProcess.h"
#include "platform/base/Places.h"
#include "platform/base/RegularFile.h"

namespace {

// A takeover that finds the lock replaced under it looks again; a lock that keeps changing
// faster than that is someone else's.
constexpr int kPlaceAttempts = 8;
constexpr mode_t kLockMode = 0644;  // for the people who look into the folder
// What of a lock is read: its two lines (a time, and a computer's name with a process mark) fit many times.
constexpr size_t kMaxLockBytes = 4096;

bool Exists(const CString& path) {
  struct stat st {};
  return stat(CP932ToUTF8(path.GetString()).c_str(), &st) == 0;
}

// The second line names the computer (first, for the people who read it), the process holding the
// lock and this machine's identity, so that a later start on this same machine can tell a lock left
// by a program that was killed. Names alone do not tell machines apart: many are called alike.
CString OwnerLine() {
  CString line = GetComputerNameText() + " " + GetOwnProcessMark();
  const CString machine = GetMachineIdentity();
  if (!machine.IsEmpty()) line += " " + machine;
  return line;
}

CString LockContent(const CString& note) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M", &local);
  return CString(stamp) + "\r\n" + OwnerLine() + "\r\n" + note + "\r\n";
}

// A lock written on this machine (its name and its identity) by a process that is gone. A lock of
// another machine, of another user's running program or in a form without a process or a machine
// identity is never stale.
bool IsStaleLock(const std::string& bytes) {
  const CString machine = GetMachineIdentity();
  if (machine.IsEmpty()) return false;
  std::istringstream in(bytes);
  std::string stamp, owner;
  if (!std::getline(in, stamp) || !std::getline(in, owner)) return false;
  if (!owner.empty() && owner.back() == '\r') owner.pop_back();
  // "<computer> <process> <machine>", read from the end: the computer's name is whatever stands first.
  const size_t idBlank = owner.rfind(' ');
  if (idBlank == std::string::npos || idBlank == 0 || owner.substr(idBlank + 1) != machine.str()) return false;
  const size_t processBlank = owner.rfind(' ', idBlank - 1);
  if (processBlank == std::string::npos || owner.substr(0, processBlank) != GetComputerNameText().str()) return false;
  return IsLocalProcessGone(std::string_view(owner).substr(processBlank + 1, idBlank - processBlank - 1));
}

// The same for the lock open as fd. Only its first two lines count, so no more than a lock's
// worth is read: a lock file in a shared folder may be anything in size.
bool IsStaleLockAt(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::string bytes;
  char buffer[512];
  while (bytes.size() < kMaxLockBytes) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return IsStaleLock(bytes);
}

bool IsStaleLockFile(const CString& lockName) {
  const int fd = OpenRegularFile(lockName);
  if (fd < 0) return false;
  const bool stale = IsStaleLockAt(fd);
  close(fd);
  return stale;
}

bool WriteAll(int fd, const CString& content) {
  const char* data = content.GetString();
  size_t left = static_cast<size_t>(content.GetLength());
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// The whole lock in a file of its own beside the lock's place, so that the lock appears with its
// content or not at all; "" when it cannot be written.
std::string WriteLockBeside(const CString& lockName, const CString& content) {
  const std::string temp = CP932ToUTF8(CreateTempFileBeside(lockName).GetString());
  if (temp.empty()) return temp;
  const int fd = open(temp.c_str(), O_WRONLY | O_CLOEXEC);
  bool written = fd >= 0 && fchmod(fd, kLockMode & ~GetProcessUmask()) == 0 && WriteAll(fd, content);
  if (fd >= 0 && close(fd) != 0) written = false;
  if (written) return temp;
  unlink(temp.c_str());
  return std::string();
}

bool IsStillAt(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Where a lock stands, file systems without links: the lock is made where no file is, and written.
bool CreateInPlace(const std::string& lockPath, const CString& content) {
  const int fd = open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kLockMode);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, content);
  if (close(fd) != 0 || !written) {
    unlink(lockPath.c_str());  // a half-written lock of ours would lock everyone out
    return false;
  }
  return true;
}

// Puts the lock written as temp where no lock stands, or over a stale one. Of any number of users
// doing so at once exactly one gets it: a new lock is linked in, which fails where any file
// stands; a stale lock is replaced only while this process holds the file lock of it and it is
// still the file at the lock's name, so whoever holds that file lock next finds the new lock there
// instead. The temporary file is gone afterwards in every case.
bool PlaceLock(const std::string& temp, const std::string& lockPath, const CString& content) {
  for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
    if (link(temp.c_str(), lockPath.c_str()) == 0) {
      unlink(temp.c_str());
      return true;
    }
    if (const int error = errno; error != EEXIST) {
      unlink(temp.c_str());
      return error != ENOENT && CreateInPlace(lockPath, content);
    }
    const int fd = open(lockPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) continue;  // removed since: try again where no lock stands
      break;
    }
    // Never waited for: whoever holds it (another taker, or anyone who can read the folder) would
    // hold this start with it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      break;  // a stale lock is not taken without holding it
    }
    if (!IsStillAt(fd, lockPath)) {
      close(fd);  // someone was quicker: look at what stands there now
      continue;
    }
    const bool taken = IsStaleLockAt(fd) && rename(temp.c_str(), lockPath.c_str()) == 0;
    close(fd);
    if (taken) return true;
    break;
  }
  unlink(temp.c_str());
  return false;
}

}  // namespace

void CFileLock::SetPath(const char* path) {
  if (m_strPath == path) return;
  m_strPath = path;
  m_nOwned = 0;
}

CString CFileLock::GetLockFileName(const char* path) { return CString(path) + ".lock"; }

bool CFileLock::IsReadOnlyFile() const {
  struct stat st {};
  if (stat(CP932ToUTF8(m_strPath.GetString()).c_str(), &st) != 0) return false;
  return IsReadOnlyForUser(st);
}

bool CFileLock::IsLockedByOther() const {
  if (m_strPath.IsEmpty() || m_nOwned) return false;
  const CString lockName = GetLockFileName(m_strPath);
  return Exists(lockName) && !IsStaleLockFile(lockName);
}

bool CFileLock::CanWrite(const char* path) const {
  if (m_strPath == path && m_nOwned) return true;
  const CString lockName = GetLockFileName(path);
  return !Exists(lockName) || IsStaleLockFile(lockName);
}

bool CFileLock::CreateLockFile() {
  if (IsLockedByOther()) return false;
  if (m_strPath.IsEmpty()) return true;
  const CString lockName = GetLockFileName(m_strPath);
  // A lock killed half-way through its writing left its temporary file beside the lock.
  if (!m_nOwned) RemoveStaleTempFiles(lockName);
  const CString content = LockContent(m_strNote);
  const std::string temp = WriteLockBeside(lockName, content);
  if (temp.empty()) return false;
  const std::string lockPath = CP932ToUTF8(lockName.GetString());
  // Our own lock is written anew in one step; anyone else's must be absent or stale.
  bool placed;
  if (m_nOwned) {
    placed = rename(temp.c_str(), lockPath.c_str()) == 0;
    if (!placed) unlink(temp.c_str());
  } else {
    placed = PlaceLock(temp, lockPath, content);
  }
  if (placed) m_nOwned = 1;
  return placed;
}

bool CFileLock::RemoveLockFile() {
  if (!m_nOwned) return false;
  if (m_strPath.IsEmpty()) return true;
  return unlink(CP932ToUTF8(GetLockFileName(m_strPath).GetString()).c_str()) == 0;
}
