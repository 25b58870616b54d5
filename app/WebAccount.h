#pragma once
// The account of the online file service for the run: read from the settings at start-up, where
// the password is kept scrambled, and changed by the account dialog.
#include "platform/base/CString.h"

// The key with which the web account's password is scrambled in the settings file.
extern const int kWebPasswordKey[8];

class WebAccount {
 public:
  void Load();
  const CString& GetId() const { return m_strId; }
  const CString& GetPassword() const { return m_strPassword; }
  void SetId(const CString& id) { m_strId = id; }
  void SetPassword(const CString& password) { m_strPassword = password; }

 private:
  CString m_strId;  // the mail address
  CString m_strPassword;
};
