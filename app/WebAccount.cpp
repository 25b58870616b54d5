/*
 * Fills the run's web account from the settings: the id as stored, the password unscrambled with
 * the eight values of kWebPasswordKey.
 */
#include "app/WebAccount.h"

#include "foundation/PasswordScramble.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"

const int kWebPasswordKey[8] = {7, 3, 11, 5, 13, 2, 17, 9};

void WebAccount::Load() {
  m_strId = ReadSetting(Settings::System::WebID);
  m_strPassword = UnscramblePassword(ReadSetting(Settings::System::WP), kWebPasswordKey, 8);
}
