/*
 * Rebuilds a menu's bookmark items: every item with an id from the bookmark command block is
 * destroyed first, then one item is appended per list entry in list order, each labelled with the
 * entry's display name converted from code page 932.
 */
#include "app/BookmarkMenu.h"

#include <wx/menu.h>

#include <algorithm>

#include "platform/base/CodePage.h"
#include "resources/CommandIds.h"

void FillBookmarkMenu(wxMenu* menu, const BookmarkFileList& files) {
  // Entries beyond the bookmark block get no menu item.
  constexpr int first = ID_FILE_BOOKMARK_FIRST;
  constexpr int entries = ID_FILE_BOOKMARK_LAST - ID_FILE_BOOKMARK_FIRST + 1;
  // Every id of the block is cleared, repeats included, so items left by a longer earlier list do
  // not stay behind.
  for (int id = first; id < first + entries; ++id) {
    while (wxMenuItem* item = menu->FindChildItem(id)) menu->Destroy(item);
  }
  // For example, with a block of 10 ids and 12 files, only files 0 to 9 get items.
  const int shown = std::min(files.GetSize(), entries);
  for (int i = 0; i < shown; ++i) menu->Append(first + i, CP932ToWx(files.GetDisplayName(i).str()));
}
