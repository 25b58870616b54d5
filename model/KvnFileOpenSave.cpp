// Opening a document into the model and saving it: the reader by mode and extension, the
// shared-file lock and the read-only notice, the write password, then the rows.
#include <strings.h>

#include <string>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/KvnCrypt.h"
#include "model/KvnFile.h"
#include "model/KvnFileLines.h"
#include "model/ModelPrompts.h"
#include "model/OutlineReaders.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileAccess.h"
#include "platform/base/PathParts.h"

bool HasExtension(const char* path, const char* extension) {
  const std::string_view dotted = PathDotExtensionPart(path);
  return !dotted.empty() && strcasecmp(std::string(dotted).c_str(), extension) == 0;
}

namespace {

// Mode 1 reads the other editor's outline whatever the name; mode 2 a folder; mode 0 goes by the
// extension, and a file that no reader claims is plain text.
OutlineSource SourceOf(const char* path, int openMode) {
  if (openMode == 1) return OutlineSource::WzOutline;
  if (openMode == 2) return OutlineSource::Folder;
  if (HasExtension(path, ".htm")) return OutlineSource::HtmlBookmarks;
  if (HasExtension(path, ".mem")) return OutlineSource::WzOutline;
  if (HasExtension(path, ".pdb")) return OutlineSource::PalmDoc;
  return OutlineSource::PlainText;
}

// The bytes that every outline file of the model holds at least: each item's path and text.
long long StoredBytesAtLeast(const ATREE& tree) {
  long long bytes = 0;
  for (int i = 0; i < tree.GetDirDataCount(); ++i) {
    const CDirData* item = tree.GetDirData(i);
    bytes += item->m_strPath.str().size() + item->GetText().str().size();
  }
  return bytes;
}

FileResult ReadBySource(ATREE& tree, const char* path, int openMode) {
  if (openMode == 0 && HasExtension(path, ".kvn")) return KvnFile::Read(tree, path);
  IOutlineReaders* readers = Seam<IOutlineReaders>::Get();
  // A source that no installed converter reads.
  if (!readers) return KvnFile::NotAnOutline(path);
  if (!readers->ReadOutline(SourceOf(path, openMode), tree, path)) return FileResult::Failed(FileFailure::Converter);
  // An outline made from another source that no file could hold and be opened again would be
  // work the user cannot keep.
  if (!KvnFileLines::Fits(StoredBytesAtLeast(tree))) return KvnFile::TooLargeToOpen(path);
  return {};
}

void ShowReadOnlyNotice(int reason, const char* path) {
  if (IModelPrompts* prompts = Seam<IModelPrompts>::Get()) prompts->ShowReadOnlyNotice(reason, path);
}

// Takes the document's lock, or makes it read-only after the notice.
void TakeLock(ATREE& tree, const char* path) {
  CFileLock& lock = tree.GetLock();
  lock.SetPath(path);
  int reason = 0;
  if (lock.IsReadOnlyFile()) {
    reason = 1;
    tree.SetReadOnly(TRUE);
  } else if (lock.IsLockedByOther()) {
    tree.SetReadOnly(TRUE);
  }
  if (tree.IsReadOnly()) {
    ShowReadOnlyNotice(reason, path);
  } else if (ReadSetting(Settings::System::SharedFile) && !lock.CreateLockFile()) {
    ShowReadOnlyNotice(2, path);
    tree.SetReadOnly(TRUE);
  }
}

}  // namespace

FileResult KvnFile::NotAnOutline(const char* path) {
  return FileResult::Failed(FileFailure::NotAnOutline,
                            CString("ファイルを開けません（ケスタボンのファイルではない可能性があります）：") + path);
}

FileResult KvnFile::CannotWrite() { return FileResult::Failed(FileFailure::CannotWrite, "保存先ファイルが開けません"); }

FileResult KvnFile::TooLargeToOpen(const char* path) {
  return FileResult::Failed(FileFailure::TooLarge, CString("ファイルが大きすぎるため開けません：") + path);
}

FileResult KvnFile::TooLargeToSave(const char* path) {
  return FileResult::Failed(FileFailure::TooLarge,
                            CString("ファイルが大きすぎるため保存できません（保存すると開けなくなります）：") + path);
}

FileResult KvnFile::Open(ATREE& tree, const char* path, int openMode, bool lock) {
  tree.DeleteContents();
  tree.SetReadOnly(FALSE);
  // A save killed half-way left its temporary file (perhaps the readable text of an enciphered
  // document) beside the file.
  if (openMode != 2) RemoveStaleTempFiles(path);
  FileResult read = ReadBySource(tree, path, openMode);
  if (!read) return read;
  // A reader that made the document read-only (an e-book) needs no lock and no notice.
  if (openMode != 2 && lock && !tree.IsReadOnly()) TakeLock(tree, path);
  tree.MakeTreeData();
  tree.SetLoaded();
  return read;
}

FileResult KvnFile::IsWritable(const ATREE& tree, const char* path) {
  if (IsReadOnlyFile(path)) return InUse();
  const CFileLock& lock = tree.GetLock();
  // Whoever holds the document's file now may have written it since: it is not written over.
  if (lock.GetPath() == path && lock.HasWrittenLock()) return lock.IsLost() ? InUse(FileFailure::LockLost) : FileResult();
  return lock.CanWrite(path) ? FileResult() : InUse();
}

FileResult KvnFile::InUse(FileFailure failure) {
  return FileResult::Failed(failure, "このファイルは使用中です。書き込みできません。");
}

FileResult KvnFile::Save(ATREE& tree, const char* path) {
  if (FileResult writable = IsWritable(tree, path); !writable) {
    tree.SetReadOnly(TRUE);
    return writable;
  }
  if (FileResult granted = CheckWritePassword(tree); !granted) return granted;
  FileResult written = WriteByExtension(tree, path);
  if (written) {
    tree.GetLock().SetPath(path);
    if (ReadSetting(Settings::System::SharedFile)) tree.GetLock().CreateLockFile();
    tree.SetReadOnly(FALSE);
  }
  return written;
}

FileResult KvnFile::WriteByExtension(ATREE& tree, const char* path) {
  if (HasExtension(path, ".kvn") || HasExtension(path, ".bak")) return Write(tree, path);
  const OutlineSource target = HasExtension(path, ".mem") ? OutlineSource::WzOutline : OutlineSource::PlainText;
  // The converters that write this form are not installed.
  IOutlineReaders* writers = Seam<IOutlineReaders>::Get();
  if (!writers) return CannotWrite();
  if (!writers->WriteOutline(target, tree, path)) return FileResult::Failed(FileFailure::Converter);
  return {};
}

FileResult KvnFile::CheckWritePassword(ATREE& tree) {
  const bool asks = !tree.GetProperties().m_strWritePassword.IsEmpty() && !tree.HasWriteAccess();
  FileResult granted = AskWritePassword(tree);
  if (granted && asks) tree.GrantWriteAccess();
  return granted;
}

FileResult KvnFile::AskWritePassword(const ATREE& tree) {
  const CString& hash = tree.GetProperties().m_strWritePassword;
  if (hash.IsEmpty() || tree.HasWriteAccess()) return {};
  IModelPrompts* prompts = Seam<IModelPrompts>::Get();
  CString password;
  if (!prompts ||
      !prompts->AskPassword("", "書き込みパスワードが設定されています。書き込みパスワードを入力してください", password))
    return FileResult::Failed(FileFailure::Cancelled);
  if (PasswordHash(password) != hash) {
    return FileResult::Failed(FileFailure::WrongPassword,
                              "書込パスワードが違います。大文字小文字半角全角に注意して入力してください。");
  }
  return {};
}
