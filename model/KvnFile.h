#pragma once
// The native outline file (".kvn") and the open and save of a document into and out of the model:
// the reader fills the model and the writer reads it through its public interface, as the
// converters' readers and writers do. Every function reports a failure as a value that says what
// the user is to be told (FileResult); none shows a window. The password entry and the read-only
// notice are asked through Seam<IModelPrompts>.
#include <functional>

#include "model/FileResult.h"
#include "platform/base/CString.h"

class ATREE;

// Whether the path's extension equals the given one (".kvn"), letter case ignored.
bool HasExtension(const char* path, const char* extension);

namespace KvnFile {

// Opens the document at path into the model, which is emptied first: the native file by its
// extension in open mode 0, every other source (mode 1 the other editor's outline, 2 a folder)
// through the converters. With lock, the document's lock file is taken, or the document opens
// read-only after the read-only notice. On success the rows are built and the model is loaded.
FileResult Open(ATREE& tree, const char* path, int openMode, bool lock);
// Fills an empty model from the native file at path, asking for the read password of an
// enciphered one. The items read before a faulty line stay in the model.
FileResult Read(ATREE& tree, const char* path);

// Saves the document to path: refused while another writer holds the file, then the write
// password is checked, then the file is written by its extension and the lock taken.
FileResult Save(ATREE& tree, const char* path);
// Writes the model to path in the form its extension names (".kvn" and ".bak" the native file),
// with no lock and no password check.
FileResult WriteByExtension(ATREE& tree, const char* path);
// Writes the native file, enciphered when the document has a password; the old file stays as it
// was unless the whole new one was written.
FileResult Write(ATREE& tree, const char* path);
// The native file's bytes as they go to the disk (CR LF line ends), handed to sink in blocks of a
// few MB. The sink may take a block's bytes (leaving an empty buffer in their place). Block marks
// in a text are dropped from the model too, so that what it shows is what the file holds.
void Format(ATREE& tree, const std::function<void(CString&)>& sink);
// Writes the item's subtree to path as an outline of its own; an index that names no item
// writes nothing. A target that may not be written (read-only, or another writer's) is refused.
FileResult SaveTreesAs(const ATREE& tree, int item, const char* path);

// Asks for the write password when the document has one that was not given since it opened.
FileResult CheckWritePassword(ATREE& tree);
// The same question for one write alone: a password given here is not kept for the next.
FileResult AskWritePassword(const ATREE& tree);
// Whether the file at path may be written: it is not read-only and no other writer holds its
// lock. Refused, the failure says why: InUse, or LockLost where the path is the document's own and
// the lock it held there was removed or taken by another run since.
FileResult IsWritable(const ATREE& tree, const char* path);

// Failures as the user is told of them: a file that holds no outline (or that no installed
// converter reads), a target that cannot be written, and a file larger than the reader takes.
FileResult NotAnOutline(const char* path);
FileResult CannotWrite();
// A target that is read-only or that another writer holds (or, as LockLost, that the document's
// own lock no longer holds).
FileResult InUse(FileFailure failure = FileFailure::InUse);
FileResult TooLargeToOpen(const char* path);
FileResult TooLargeToSave(const char* path);

}  // namespace KvnFile
