#pragma once
// Backup generations beside a file: before it is overwritten, dir/name.ext is copied to
// dir/name.bak, which moves on to dir/name.2.bak, and so on up to the number of generations kept.
#include "platform/base/CString.h"

class CFileBackup {
 public:
  // Copies the file at path into the first generation, shifting the older ones; the file itself
  // stays. False when the copy could not be made or put in place (a full disk, a backup's name taken
  // by a FIFO or a device): the caller must not replace the file then. A missing file changes
  // nothing and is no failure.
  bool Backup(const char* path);
  // The next name in the chain: name.ext gives name.bak, name.bak name.2.bak, name.2.bak name.3.bak.
  // Where that would pass the file system's limit on a name, the name gives way as every name made
  // beside a user's file does (platform/base/FileNameFit.h); the number and the extension stay.
  CString GetBackupFileName(const char* path) const;

  int m_nGenerations = 1;
  CString m_strExt = "bak";  // without the dot

 private:
  bool RotateBackupFiles(const char* path);

  int m_nDepth = 0;
};
