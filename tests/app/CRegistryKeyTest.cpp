/*
 * Tests CRegistryKey under HKEY_CURRENT_USER: closing a key that was never opened fails, and
 * string and DWORD values written through one object are read back through it. A second Open of
 * the same path, read with the raw RegQueryValueEx, sees the DWORD with type REG_DWORD.
 */
#include <gtest/gtest.h>

#include "app/CRegistryKey.h"

namespace {

TEST(CRegistryKey, ValuesAndClose) {
  CRegistryKey never;
  EXPECT_FALSE(never.Close());
  EXPECT_EQ(never.m_hKey, nullptr);

  CRegistryKey key;
  ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, "Software\\Pelko\\Test"));
  EXPECT_TRUE(key.SetStringValue("Name", "値"));
  EXPECT_TRUE(key.SetDWordValue("Number", 11001));
  EXPECT_EQ(key.QueryStringValue("Name"), CString("値"));
  EXPECT_EQ(key.QueryStringValue("Missing"), CString());
  EXPECT_TRUE(key.SetStringValue("Long", CString('x', 300)));
  // The 300-character value is written, yet QueryStringValue gives an empty string for it, as it
  // does for a missing name.
  EXPECT_EQ(key.QueryStringValue("Long"), CString());
  EXPECT_TRUE(key.Close());
  EXPECT_EQ(key.m_hKey, nullptr);

  CRegistryKey again;
  ASSERT_TRUE(again.Open(HKEY_CURRENT_USER, "Software\\Pelko\\Test"));
  DWORD value = 0, size = sizeof value, type = 0;
  ASSERT_EQ(RegQueryValueEx(again.m_hKey, "Number", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 11001u);
}

}  // namespace
