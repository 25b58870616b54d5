/*
 * Shows the description from the thread's current COM error information in an exclamation message
 * box over the owner, and shows nothing when no error information is set; fetching it with
 * GetErrorInfo also clears it.
 */
#include "control/window/ShowErrorInfo.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/desktop/MessageBox.h"

void ShowErrorInfo(wxWindow* owner) {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || info == nullptr) return;
  BSTR description = nullptr;
  info->GetDescription(&description);
  const BstrPtr owned(description);
  MessageBox(owner, CP932FromBstr(description).GetString(), "Error", MB_OK | MB_ICONEXCLAMATION);
  info->Release();
}
