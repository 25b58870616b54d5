/*
 * Shows every message in order, then reports whether the result succeeded.
 */
#include "model/dialogs/FileMessages.h"

#include "platform/desktop/MessageBox.h"

bool ShowResult(const FileResult& result) {
  for (const CString& message : result.messages) AfxMessageBox(message);
  return result.Ok();
}
