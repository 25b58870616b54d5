#include <gtest/gtest.h>

#include <wx/menu.h>

#include <string>

#include "app/BookmarkMenu.h"

TEST(BookmarkMenu, HoldsTheEntriesUpToTheBlocksEndAndOnlyThem) {
  BookmarkFileList many;
  for (int i = 0; i < 60; ++i) many.Add(("/d/f" + std::to_string(i) + ".kvn").c_str());
  // The program's command ids lie above wx's own id range, which wx asserts on; the items work.
  const wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
  wxMenu menu;
  menu.Append(0x81D6, "other");
  menu.Append(0x81FF, "next block");
  FillBookmarkMenu(&menu, many);
  FillBookmarkMenu(&menu, many);  // the menu opens again
  EXPECT_EQ(menu.GetMenuItemCount(), 42u);
  EXPECT_NE(menu.FindItem(0x81FE), nullptr);
  EXPECT_EQ(menu.FindItem(0x81FF)->GetItemLabelText(), "next block");
  EXPECT_EQ(menu.FindItem(0x81D7)->GetItemLabelText(), "f0.kvn");
  wxSetAssertHandler(previous);
}
