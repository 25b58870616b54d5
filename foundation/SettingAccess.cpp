/*
 * Binds the settings table's entries to a settings store: ApplicationProfile passes each
 * CPelkoSettings call on to the Afx profile functions, and ApplicationSettings returns the one
 * shared instance. ReadSetting takes an entry's section and key, clamps numbers to the entry's
 * range and tells a missing text key apart from its default; WriteSetting stores values as given.
 * kProfileBeforeFork hands MadeBeforeFork a callback that constructs the shared profile.
 */
#include "foundation/SettingAccess.h"

#include <algorithm>

#include "foundation/CPelkoInifile.h"
#include "foundation/SettingsTable.h"
#include "platform/base/MadeBeforeFork.h"
#include "platform/framework/CWinApp.h"

namespace {

class ApplicationProfile : public CPelkoSettings {
 public:
  CString GetProfileString(const char* section, const char* key, const char* defaultValue) override {
    return AfxGetProfileString(section, key, defaultValue);
  }
  int GetProfileInt(const char* section, const char* key, int defaultValue) override {
    return AfxGetProfileInt(section, key, defaultValue);
  }
  BOOL WriteProfileString(const char* section, const char* key, const char* value) override {
    return AfxWriteProfileString(section, key, value);
  }
  BOOL WriteProfileInt(const char* section, const char* key, int value) override {
    return AfxWriteProfileInt(section, key, value);
  }
};

}  // namespace

CPelkoSettings& ApplicationSettings() {
  // A function-local static, constructed on the first call.
  static ApplicationProfile profile;
  return profile;
}

namespace {

// The callback only constructs the shared profile; when it runs is up to MadeBeforeFork.
const MadeBeforeFork kProfileBeforeFork{[] { ApplicationSettings(); }};

}  // namespace

int ReadSetting(const IntKey& entry, int defaultValue, CPelkoSettings& store) {
  // std::clamp needs min no greater than max. Example: Bookmark::Count is 0..1000, so a stored
  // 5000 reads as 1000; the default is clamped as well.
  return std::clamp(store.GetProfileInt(entry.section, entry.key, defaultValue), entry.min, entry.max);
}

int ReadSetting(const IntSetting& entry, CPelkoSettings& store) { return ReadSetting(AsKey(entry), entry.def, store); }

// The profile reader drops a missing key's default's trailing blanks; a default such as ">>> "
// needs them, so a missing key is told by a value no line of the file can hold.
CString ReadSetting(const TextKey& entry, const char* defaultValue, CPelkoSettings& store) {
  const char kMissing[] = "\x01";
  const CString value = store.GetProfileString(entry.section, entry.key, kMissing);
  // A stored value equal to kMissing also reads as the default.
  return value == kMissing ? CString(defaultValue) : value;
}

CString ReadSetting(const TextSetting& entry, CPelkoSettings& store) {
  return ReadSetting(TextKey{entry.section, entry.key}, entry.def, store);
}

BOOL WriteSetting(const IntSetting& entry, int value, CPelkoSettings& store) {
  // Values are written unclamped; an out-of-range number is clamped only when read back.
  return store.WriteProfileInt(entry.section, entry.key, value);
}

BOOL WriteSetting(const IntKey& entry, int value, CPelkoSettings& store) {
  return store.WriteProfileInt(entry.section, entry.key, value);
}

BOOL WriteSetting(const TextSetting& entry, const char* value, CPelkoSettings& store) {
  return store.WriteProfileString(entry.section, entry.key, value);
}

BOOL WriteSetting(const TextKey& entry, const char* value, CPelkoSettings& store) {
  return store.WriteProfileString(entry.section, entry.key, value);
}

CString NumberedKey(const char* format, int number) {
  CString key;
  // The format must take one int: "Edit%02d" with 3 gives "Edit03".
  key.Format(format, number);
  return key;
}

int ReadTitleSearch() {
  // Title 0 or missing makes the default 1, Title 1 makes it 0; a stored TitleSearch wins, clamped
  // to 0..1.
  return ReadSetting(Settings::System::TitleSearch, ReadSetting(Settings::System::Title) == 0 ? 1 : 0);
}
