/*
 * Writes a settings file by hand and loads the bookmark list from it, checking display names, a
 * missing entry and lookup. It then swaps two entries, saves, and reloads into a new list.
 */
#include <gtest/gtest.h>

#include "platform/framework/CWinApp.h"
#include "model/BookmarkFileList.h"
#include "tests/common/TestSupport.h"

TEST(BookmarkFileList, LoadSaveAndFind) {
  const std::string dir = kesta_test::MakeTempDir("bookmarks");
  const std::string conf = dir + "/kesta32.conf";
  kesta_test::WriteBytes(
      conf, "[Bookmark]\r\nCount=4\r\nname0=D:\\docs\\a.kvn\r\nname1=/home/u/b.kvn\r\nname3=/d/memo\\2026.kvn\r\n");
  const kesta_test::ScopedSettingsFile settings(conf);
  BookmarkFileList list;
  list.Load();
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list.GetDisplayName(0), "a.kvn");
  EXPECT_EQ(list.GetDisplayName(1), "b.kvn");
  EXPECT_EQ(list.GetDisplayName(2), "");  // a missing name stays as an empty entry
  EXPECT_EQ(list.GetDisplayName(3), "memo\\2026.kvn");  // a backslash of this machine's name
  // Find matches this entry even though every letter differs in case; a path not in the list gives
  // -1.
  EXPECT_EQ(list.Find("d:\\DOCS\\A.KVN"), 0);
  EXPECT_EQ(list.Find("none"), -1);
  list.Swap(0, 1);
  list.Save();
  BookmarkFileList again;
  again.Load();
  EXPECT_EQ(again.GetAt(0), "/home/u/b.kvn");
}
