#pragma once
// The error a dispatch driver raises when a call fails: the object's status and, when the object
// gave one, its exception record as the program's Shift JIS texts. Where the object gave no text,
// the status's own stands in its place, so that the user is always told something.
#include <exception>

#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/com/ComTypes.h"

struct EXCEPINFO;

class COleDispatchException : public std::exception, public CException {
 public:
  COleDispatchException(SCODE error, const CString& description, const CString& source = CString());
  // Takes the texts of the record; the record is left as it was.
  explicit COleDispatchException(const EXCEPINFO& info);

  const char* what() const noexcept override;
  CString GetErrorMessage() const override { return m_strDescription; }

  SCODE m_scError = 0;
  WORD m_wCode = 0;
  CString m_strDescription;
  CString m_strSource;
  CString m_strHelpFile;
  DWORD m_dwHelpContext = 0;
};

// The text the system tells a status by.
CString TextOfStatus(HRESULT status);

// Raises what a failed call's status stands for on the caller's side: a failed allocation is
// std::bad_alloc again, as it was where the object ran out; any other status the dispatch error.
[[noreturn]] void ThrowCallFailure(HRESULT status, const CString& description = CString(),
                                   const CString& source = CString());
