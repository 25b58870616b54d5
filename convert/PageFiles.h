#pragma once
// The files of a multi-file export: the pages of an HTML site, the files of text folders. Each
// page replaces its file as every writer does, through a temporary file renamed over it once whole,
// so a page that cannot be written (a full disk) keeps its old bytes. A page is not a document and
// gets no sync of its own: the file systems the pages went to are synced once when the export
// ends. The first file that could not be written is named in one message, which says that the
// export is incomplete.
//
// The names of the pages are the program's, made from titles, inside a folder that others may
// have written to before: a symbolic link standing at such a name is never followed, and a file
// that another name shares (a hard link) is never replaced, so that no file but the page itself
// can change. Either counts as a page that could not be written.
//
// Each folder is opened once and each page written by its name in it: an export of many pages
// looks up no path but its folders'.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"

class COwnFileWriter;

class CPageFiles {
 public:
  CPageFiles();
  ~CPageFiles();
  CPageFiles(const CPageFiles&) = delete;
  CPageFiles& operator=(const CPageFiles&) = delete;

  // The bytes as the whole content of the file at path (code page 932). False when it could not
  // be written whole: a read-only file, a folder, a link or anything but a regular file of one
  // name at the path, a failed write or close. Only the first failure is remembered.
  bool Write(const char* path, std::string_view bytes);
  // The same for the file name (one name, no folder) inside the open folder (-1: one that could not
  // be opened); path names the file in the message.
  bool WriteIn(int folder, const char* name, const char* path, std::string_view bytes);
  // The open folder that holds the file at path (code page 932), opened at its first use and kept
  // while the export runs, with the file's name in it; -1 when it cannot be opened.
  int FolderOf(const char* path, CString& name);
  // Counts the export as incomplete at path (a folder that could not be entered, for instance).
  void Fail(const char* path);
  // Syncs what was written. False when a file failed or the sync did: the message then names the
  // first file that failed (or the folder whose sync did) and says the export is incomplete.
  bool Finish();

  bool HasFailed() const { return !m_strFirstFailure.IsEmpty(); }

 private:
  // A file of each file system written to, kept open for the one sync at the end. False when the
  // page at name cannot be found again for it.
  bool RememberFileSystem(int folder, const std::string& name, const char* path);

  struct Synced {
    unsigned long long device;
    int file;
    CString path;
  };
  std::vector<Synced> m_synced;
  CString m_strFirstFailure;
  std::unique_ptr<COwnFileWriter> m_pWriter;
  std::map<std::string, int> m_folders;  // the folders opened for paths, by their names
};
