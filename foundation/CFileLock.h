#pragma once
// The lock of one shared document: a companion file "<path>.lock" whose existence tells other
// copies of the program that someone has the document open for writing. Its content (time,
// computer name with the process's mark and the machine's identity, note) is for people looking
// into the folder, and for a later start on the same machine: a lock whose process is gone is stale
// and taken over. The lock appears whole or not at all, and of any number of users taking one
// lock at once exactly one gets it. What this object remembers of its own lock is relied on only
// while the lock file still names this run: a lock removed under it (by a user, a sync tool) or
// taken by another run since is lost, and is neither written over nor removed.
#include "platform/base/CString.h"

class CFileLock {
 public:
  CFileLock() = default;
  // The one way a lock goes to another object: the other takes it over whole, and this one is left
  // with no path and no lock. A copy of a document (an undo snapshot, an export's copy) holds none.
  CFileLock(CFileLock&& other) noexcept;
  CFileLock& operator=(CFileLock&& other) noexcept;
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;

  // A different path (exact comparison) ends this object's hold of the old path's lock, which stays
  // on the disk; the same path changes nothing.
  void SetPath(const char* path);
  const CString& GetPath() const { return m_strPath; }
  // This object wrote the lock of its path. Whether that lock still stands, the disk tells
  // (IsLost).
  bool HasWrittenLock() const { return !m_strOwner.IsEmpty(); }
  // path + ".lock". Where the document's name leaves no room for ".lock" under the file
  // system's limit, as much of the name as fits, "~" and 8 hex digits of a hash of the whole name,
  // then ".lock": no other program can make a lock of such a document anyway.
  static CString GetLockFileName(const char* path);

  // False when no file is at the path; else whether this user may not write it.
  bool IsReadOnlyFile() const;
  // A lock file for the path exists that does not name this object's lock and that is not stale.
  bool IsLockedByOther() const;
  // The path is this object's own locked path and its lock is not lost, or no lock file (or only a
  // stale one) exists for it.
  bool CanWrite(const char* path) const;
  // This object wrote the lock of its path, and the lock file there no longer names this run.
  // Anyone who can read the folder may hold the lock file's file lock: that leaves it not known
  // whose the lock is, not lost, and the lock file itself is asked.
  bool IsLost() const;
  bool CreateLockFile();
  // Removes the lock only while it still names this run; this object's hold ends with it. While
  // someone else holds its file lock the removal tries again a few times, then leaves the lock,
  // still this run's, to a later removal.
  bool RemoveLockFile();

 private:
  bool IsOwnLockAt(int fd) const;

  CString m_strPath;
  CString m_strNote;  // third line of the lock file
  // The owner line of the lock this object wrote for m_strPath, empty while it wrote none: all it
  // knows of its lock. Whether the lock is still there and still names this run, the disk tells.
  CString m_strOwner;
};
