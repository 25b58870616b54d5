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
#include <utility>

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileAccess.h"
#include "platform/base/FileNameFit.h"
#include "platform/base/LocalProcess.h"
#include "platform/base/PathParts.h"
#include "platform/base/Places.h"
#include "platform/base/RegularFile.h"
#include "platform/base/WriteAll.h"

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

CString LockContent(const CString& owner, const CString& note) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M", &local);
  return CString(stamp) + "\r\n" + owner + "\r\n" + note + "\r\n";
}

// The owner line (the second) of the lock open as fd, without its line end; "" when it has none or
// is not a regular file. Only the first two lines count, so no more than a lock's worth is read: a
// lock file in a shared folder may be anything in size.
std::string OwnerLineAt(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  std::string bytes;
  char buffer[512];
  while (bytes.size() < kMaxLockBytes) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string();
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  std::istringstream in(bytes);
  std::string stamp, owner;
  if (!std::getline(in, stamp) || !std::getline(in, owner)) return std::string();
  if (!owner.empty() && owner.back() == '\r') owner.pop_back();
  return owner;
}

// A lock written on this machine (its name and its identity) by a process that is gone. A lock of
// another machine, of another user's running program or in a form without a process or a machine
// identity is never stale.
bool IsStaleLockAt(int fd) {
  const CString machine = GetMachineIdentity();
  if (machine.IsEmpty()) return false;
  const std::string owner = OwnerLineAt(fd);
  // "<computer> <process> <machine>", read from the end: the computer's name is whatever stands first.
  const size_t idBlank = owner.rfind(' ');
  if (idBlank == std::string::npos || idBlank == 0 || owner.substr(idBlank + 1) != machine.str()) return false;
  const size_t processBlank = owner.rfind(' ', idBlank - 1);
  if (processBlank == std::string::npos || owner.substr(0, processBlank) != GetComputerNameText().str()) return false;
  return IsLocalProcessGone(std::string_view(owner).substr(processBlank + 1, idBlank - processBlank - 1));
}

bool IsStaleLockFile(const CString& lockName) {
  const int fd = OpenRegularFile(lockName);
  if (fd < 0) return false;
  const bool stale = IsStaleLockAt(fd);
  close(fd);
  return stale;
}

// The whole lock in a file of its own beside the lock's place, so that the lock appears with its
// content or not at all; "" when it cannot be written.
std::string WriteLockBeside(const CString& lockName, const CString& content) {
  const std::string temp = CP932ToUTF8(CreateTempFileBeside(lockName).GetString());
  if (temp.empty()) return temp;
  const int fd = open(temp.c_str(), O_WRONLY | O_CLOEXEC);
  bool written = fd >= 0 && fchmod(fd, kLockMode & ~GetProcessUmask()) == 0 && WriteAll(fd, content.str());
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

// Where a lock stands on a file system without links: the lock is made where no file is, and
// written. Of any number of makers one makes it; the others find it standing.
bool CreateInPlace(const std::string& lockPath, const CString& content) {
  const int fd = open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kLockMode);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, content.str());
  if (close(fd) != 0 || !written) {
    unlink(lockPath.c_str());  // a half-written lock of ours would lock everyone out
    errno = EIO;
    return false;
  }
  return true;
}

// Holds the file lock of the lock file at lockPath while it lives: its holder alone may replace or
// remove that lock file, and only while the file it holds still stands at the name. Never waited
// for long: whoever holds it (another taker, or anyone who can read the folder) would hold this
// program with it.
class LockFileHold {
 public:
  LockFileHold(const std::string& lockPath, int attempts) {
    m_fd = open(lockPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
      m_gone = errno == ENOENT;
      return;
    }
    for (int attempt = 1; flock(m_fd, LOCK_EX | LOCK_NB) != 0; ++attempt) {
      if (attempt >= attempts) {
        Release();
        return;
      }
      usleep(kHoldPauseUs);
    }
    m_held = true;
    if (!IsStillAt(m_fd, lockPath)) {
      Release();
      m_moved = true;
    }
  }
  ~LockFileHold() { Release(); }
  LockFileHold(const LockFileHold&) = delete;
  LockFileHold& operator=(const LockFileHold&) = delete;

  // Held, and still the file at the lock's name.
  bool IsHeld() const { return m_held; }
  // No lock file stood at the name.
  bool WasGone() const { return m_gone; }
  // Another file took the name while this one was being held.
  bool WasMoved() const { return m_moved; }
  int Fd() const { return m_fd; }

 private:
  // A taker holds the file lock for as long as it takes to read a lock and rename one.
  static constexpr useconds_t kHoldPauseUs = 2000;

  void Release() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_held = false;
  }

  int m_fd = -1;
  bool m_held = false;
  bool m_gone = false;
  bool m_moved = false;
};

// Puts the lock written as temp where no lock stands, or over a stale one. Of any number of users
// doing so at once exactly one gets it: a new lock is linked in (or, where the file system has no
// links, created exclusively), which fails where any file stands; a stale lock is replaced only
// while this process holds the file lock of it and it is still the file at the lock's name, so
// whoever holds that file lock next finds the new lock there instead. The temporary file is gone
// afterwards in every case.
bool PlaceLock(const std::string& temp, const std::string& lockPath, const CString& content) {
  bool links = true;
  for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
    if (links) {
      if (link(temp.c_str(), lockPath.c_str()) == 0) {
        unlink(temp.c_str());
        return true;
      }
      if (errno == ENOENT) break;
      // vfat, exfat and many shared or user-space file systems refuse links: a new lock is then
      // made in place; a stale one is still replaced by the rename below.
      links = errno == EEXIST;
      if (!links) continue;
    } else if (CreateInPlace(lockPath, content)) {
      unlink(temp.c_str());
      return true;
    } else if (errno != EEXIST) {
      break;
    }
    const LockFileHold hold(lockPath, 1);
    if (hold.WasGone() || hold.WasMoved()) continue;  // look at what stands there now
    if (!hold.IsHeld()) break;  // a stale lock is not taken without holding it
    if (IsStaleLockAt(hold.Fd()) && rename(temp.c_str(), lockPath.c_str()) == 0) return true;
    break;
  }
  unlink(temp.c_str());
  return false;
}

// A run's own lock is confirmed under its file lock, which a taker holds only for a moment.
constexpr int kOwnHoldAttempts = 50;
// Anyone who can read the folder can hold a lock file's file lock for as long as they like: its
// owner's removal at close tries again this many times before it leaves the lock.
constexpr int kRemoveRounds = 5;

// The lock file held is the one whose owner line is owner.
bool IsHeldAs(const LockFileHold& hold, const CString& owner) {
  return hold.IsHeld() && !owner.IsEmpty() && OwnerLineAt(hold.Fd()) == owner.str();
}

// Whether the lock file at lockPath names owner, read without its file lock: a lock is replaced
// only whole, by a rename, so what is read is one whole lock.
bool NamesOwner(const std::string& lockPath, const CString& owner) {
  const int fd = open(lockPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool named = !owner.IsEmpty() && OwnerLineAt(fd) == owner.str();
  close(fd);
  return named;
}

}  // namespace

CFileLock::CFileLock(CFileLock&& other) noexcept
    : m_strPath(std::exchange(other.m_strPath, CString())),
      m_strNote(std::exchange(other.m_strNote, CString())),
      m_strOwner(std::exchange(other.m_strOwner, CString())) {}

CFileLock& CFileLock::operator=(CFileLock&& other) noexcept {
  if (this != &other) {
    m_strPath = std::exchange(other.m_strPath, CString());
    m_strNote = std::exchange(other.m_strNote, CString());
    m_strOwner = std::exchange(other.m_strOwner, CString());
  }
  return *this;
}

void CFileLock::SetPath(const char* path) {
  if (m_strPath == path) return;
  m_strPath = path;
  m_strOwner.Empty();
}

CString CFileLock::GetLockFileName(const char* path) {
  constexpr std::string_view kLockExtension = ".lock";
  const std::string os = CP932ToUTF8(path);
  return UTF8ToCP932(std::string(PathFileFolder(os)) + FitNameBeside(PathFileNamePart(os), kLockExtension));
}

bool CFileLock::IsReadOnlyFile() const {
  struct stat st {};
  if (stat(CP932ToUTF8(m_strPath.GetString()).c_str(), &st) != 0) return false;
  return IsReadOnlyForUser(st);
}

bool CFileLock::IsOwnLockAt(int fd) const { return !m_strOwner.IsEmpty() && OwnerLineAt(fd) == m_strOwner.str(); }

bool CFileLock::IsLockedByOther() const {
  if (m_strPath.IsEmpty()) return false;
  const CString lockName = GetLockFileName(m_strPath);
  if (!Exists(lockName)) return false;
  const int fd = OpenRegularFile(lockName);
  if (fd < 0) return true;  // whatever stands at the lock's name, it is not to be taken
  const bool locked = !IsOwnLockAt(fd) && !IsStaleLockAt(fd);
  close(fd);
  return locked;
}

bool CFileLock::CanWrite(const char* path) const {
  if (m_strPath == path && !m_strOwner.IsEmpty()) return !IsLost();
  const CString lockName = GetLockFileName(path);
  return !Exists(lockName) || IsStaleLockFile(lockName);
}

bool CFileLock::IsLost() const {
  if (m_strOwner.IsEmpty() || m_strPath.IsEmpty()) return false;
  const std::string lockPath = CP932ToUTF8(GetLockFileName(m_strPath).GetString());
  const LockFileHold hold(lockPath, kOwnHoldAttempts);
  if (hold.IsHeld() || hold.WasGone()) return !IsHeldAs(hold, m_strOwner);
  // Someone holds its file lock: that tells nothing of whose the lock is. The lock is asked again.
  return !NamesOwner(lockPath, m_strOwner);
}

bool CFileLock::CreateLockFile() {
  if (IsLockedByOther()) return false;
  if (m_strPath.IsEmpty()) return true;
  const CString lockName = GetLockFileName(m_strPath);
  // A lock killed half-way through its writing left its temporary file beside the lock.
  if (m_strOwner.IsEmpty()) RemoveStaleTempFiles(lockName);
  CString owner = OwnerLine();
  const CString content = LockContent(owner, m_strNote);
  const std::string temp = WriteLockBeside(lockName, content);
  if (temp.empty()) return false;
  const std::string lockPath = CP932ToUTF8(lockName.GetString());
  bool placed;
  if (!m_strOwner.IsEmpty()) {
    // Our own lock is written anew in one step, and only while it is still ours: one that was
    // removed, or that another run has taken since, is not written over.
    const LockFileHold hold(lockPath, kOwnHoldAttempts);
    if (hold.IsHeld() || hold.WasGone()) {
      placed = IsHeldAs(hold, m_strOwner) && rename(temp.c_str(), lockPath.c_str()) == 0;
      if (!placed) unlink(temp.c_str());
    } else {
      // Held by someone else for now: the lock that stands, when it is still this run's, stays as
      // it is (only its time is older) rather than be replaced unheld.
      unlink(temp.c_str());
      placed = NamesOwner(lockPath, m_strOwner);
      owner = m_strOwner;
    }
  } else {
    // Anyone else's must be absent or stale.
    placed = PlaceLock(temp, lockPath, content);
  }
  if (placed) m_strOwner = owner;
  return placed;
}

bool CFileLock::RemoveLockFile() {
  if (m_strOwner.IsEmpty()) return false;
  const std::string lockPath = CP932ToUTF8(GetLockFileName(m_strPath).GetString());
  for (int round = 0; round < kRemoveRounds; ++round) {
    // Only a lock that still names this run goes: one that another run took since is that run's.
    const LockFileHold hold(lockPath, kOwnHoldAttempts);
    if (!hold.IsHeld() && !hold.WasGone()) continue;  // not known: its file lock is someone's
    if (!IsHeldAs(hold, m_strOwner) || unlink(lockPath.c_str()) != 0) return false;
    // Nothing of the path is held any more: a lock of it must be taken anew, as by anyone.
    m_strOwner.Empty();
    return true;
  }
  // Still this run's as far as is known: a later removal may find its file lock free.
  return false;
}
