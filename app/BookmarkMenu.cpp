#include "app/BookmarkMenu.h"

#include <wx/menu.h>

#include <algorithm>

#include "platform/base/CodePage.h"

void FillBookmarkMenu(wxMenu* menu, const BookmarkFileList& files) {
  constexpr int first = BookmarkFileList::kFirstCommand;
  for (int id = first; id < first + BookmarkFileList::kMenuEntries; ++id) {
    while (wxMenuItem* item = menu->FindChildItem(id)) menu->Destroy(item);
  }
  const int shown = std::min(files.GetSize(), BookmarkFileList::kMenuEntries);
  for (int i = 0; i < shown; ++i) menu->Append(first + i, CP932ToWx(files.GetDisplayName(i).str()));
}
