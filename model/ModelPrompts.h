#pragma once
// What the model asks the user in the middle of its work: a password while it opens or saves a
// document, the notice that a document opens read-only, and a yes or no question (whether the
// children of an item take its new check or strike too). The model opens no window itself: the
// program installs the dialogs (model/dialogs) as Seam<IModelPrompts>, and tests install answers,
// as they do for message boxes. With nothing installed every password entry counts as cancelled,
// notices are not shown and questions are answered no. A failure that ends the model's work is no
// question: it comes back to the caller as a value (FileResult) that the caller shows.
#include "foundation/Seam.h"
#include "platform/base/CString.h"

class IModelPrompts {
 public:
  virtual ~IModelPrompts() = default;
  // The password typed by the user; false when the entry was cancelled. fileName names the
  // encrypted file being opened (empty for the write password); prompt, when not empty, replaces
  // the entry's usual request text.
  virtual bool AskPassword(const char* fileName, const char* prompt, CString& password) = 0;
  // Tells that the document at path opens read-only: reason 0 it is used by another writer, 1
  // the file itself is read-only, 2 its lock file cannot be made.
  virtual void ShowReadOnlyNotice(int reason, const char* path) = 0;
  // True when the user answers yes to the question.
  virtual bool AskYesNo(const char* question) = 0;
};
