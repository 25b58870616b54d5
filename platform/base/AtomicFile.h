#pragma once
// Replacing a file so that a failure never leaves a half-written file where a whole one stood:
// the new content goes to a temporary file in the target's folder, which is renamed over the
// target only after it was written and closed successfully. A read-only target is not replaced, and
// neither is anything but a regular file (a FIFO, a device, a folder): a writer is refused at once,
// before it has written anything. Paths are code page 932.
#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/CString.h"

// Creates an empty temporary file (mkstemp) in the folder of targetPath and returns its path;
// "" when it cannot be created, or when what stands at the target is not a regular file. Its name
// is "." + the target's name + "." + the program's mark, this process and machine
// ("kesta32-<process mark>@<computer>.<identity>-") and six random characters; of a long target's
// name only as much is taken as leaves the whole within the file system's limit. The temporary
// files that a write to the same target left when it was killed are removed first, here as in
// every write below (RemoveStaleTempFiles; an export's files as their folder was read at its first
// file): a write that is killed again and again leaves one at most.
CString CreateTempFileBeside(const char* targetPath);

// Removes the temporary files that a write to targetPath left behind when the program was killed
// in the middle: this user's regular files named as CreateTempFileBeside names them whose process
// of this same machine is gone. They may hold a document's text, so they must not outlive the save
// that made them; a file of a save still running, or of a name the program did not make, stays.
void RemoveStaleTempFiles(const char* targetPath);

// Moves a finished temporary file over the target: the data is synced, the target's permission
// bits are kept (a new target gets the usual permissions of a new file; a file in the program's
// per-user folder is readable by this user only), a symbolic link at the target is followed. On
// failure (a read-only target, or one that is not a regular file, among them) the temporary file is
// removed and the target stays as it was. A large file it replaces is freed beside the writer
// (CloseBeside.h).
bool CommitTempFile(const char* tempPath, const char* targetPath);

// The file that a file moved to osPath (a path of the system, UTF-8) replaces, by the rules above:
// what a symbolic link there points at, else osPath itself; "" when what stands there may not give
// its place. For a writer that moves a file of its own making (a backup's copy) to a name.
std::string ReplaceableFile(const std::string& osPath);

// Writes the bytes to a temporary file beside the target and commits it. False on any failure,
// with the old target untouched. Without durable the data is not synced to the disk first: still
// the old file or the new one after a crash of the program, for small stores written often
// (settings, registry) where a sync per change would cost more than the change.
bool WriteFileAtomically(const char* targetPath, std::string_view bytes, bool durable = true);

// Writes the many files of one export that the program names itself inside folders that others may
// have written to (the pages of a multi-file export): each as WriteFileAtomically writes one without
// durable, but nothing standing at the name is followed, and only a regular file of that one name is
// replaced, so that no file but the one named can change; a symbolic link there, or a file that
// another name shares, refuses the write as anything else does. A folder is read for what killed
// writes left in it once, at the first file written into it, not once for each file: a site of many
// pages would read its folder as many times. The caller syncs: one sync of the file system serves
// many files.
class COwnFileWriter {
 public:
  COwnFileWriter();
  ~COwnFileWriter();
  COwnFileWriter(const COwnFileWriter&) = delete;
  COwnFileWriter& operator=(const COwnFileWriter&) = delete;

  // The bytes as the file name (one name, no folder) inside the open folder. False on any failure,
  // with what stood at the name untouched.
  bool Write(int folder, const char* name, std::string_view bytes);

 private:
  // The temporary files that killed writes to any name left in the folder, as it was first read;
  // nullptr when the folder cannot be told.
  std::vector<std::string>* LeftOversIn(int folder);

  const std::string m_strWriter;  // this process's part of a temporary file's name
  const mode_t m_newMode;         // the permissions of a file new at its name
  std::map<std::pair<dev_t, ino_t>, std::vector<std::string>> m_leftOvers;
};
