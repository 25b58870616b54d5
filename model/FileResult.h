#pragma once
// What an open or a save of a document file gives back: whether it worked, how it failed, and what
// the user is to be told, in the order it is to be shown. The model shows none of it; the caller
// does, at the moment the model's work ends.
#include <utility>
#include <vector>

#include "platform/base/CString.h"

enum class FileFailure {
  None,
  CannotRead,     // the file cannot be opened or read to its end; nothing is said
  Cancelled,      // a password entry was cancelled; nothing is said
  NotAnOutline,   // a native file that holds no outline or stops at a faulty line
  TooLarge,       // larger than an outline file may be (or would become)
  WrongPassword,  // the read or write password typed does not match
  InUse,          // another writer holds the file, or it is read-only
  LockLost,       // the document's own lock of the file was removed or taken by another run since
  CannotWrite,    // the target cannot be made or written whole
  Converter,      // a converter's reader or writer failed and has told the user why itself
};

struct FileResult {
  FileFailure failure = FileFailure::None;
  std::vector<CString> messages;  // in the order they are shown

  static FileResult Failed(FileFailure failure, CString message = CString()) {
    FileResult result{failure, {}};
    if (!message.IsEmpty()) result.messages.push_back(std::move(message));
    return result;
  }
  bool Ok() const { return failure == FileFailure::None; }
  explicit operator bool() const { return Ok(); }
  // Whether the user learns why it failed: from these messages or from the converter itself.
  bool IsExplained() const { return !messages.empty() || failure == FileFailure::Converter; }
};
