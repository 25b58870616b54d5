#pragma once
// The bookmark menus: the user's bookmarked outline files as items of the bookmark command block.
#include "model/BookmarkFileList.h"

class wxMenu;

// Replaces the bookmark items of the menu by one item per entry, up to the block's end.
void FillBookmarkMenu(wxMenu* menu, const BookmarkFileList& files);
