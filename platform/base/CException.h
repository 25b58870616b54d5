#pragma once
// The base of the program's own exceptions (a file's, an archive's, a dispatch call's). Each carries
// the text its user is shown, so that where a command started, or the main loop when the command
// let it through, one catch tells it without knowing the kind, as the framework's exceptions do.
#include "platform/base/CString.h"

class CException {
 public:
  virtual ~CException();
  virtual CString GetErrorMessage() const = 0;

 protected:
  CException() = default;
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;
};
