#pragma once
// What the readers of outside files share: the cleaning of texts and titles that come from outside (the bytes 0x01-0x08 separate the model's own fields
// and never enter an item).
#include <memory>
#include <string_view>

#include "model/CDirData.h"
#include "platform/base/CString.h"

// A title loses 0x01-0x08 and its line ends.
void CleanImportedTitle(CString& title);
// A text loses 0x01-0x08.
void CleanImportedText(CString& text);
// A new item whose path is the parent's path, 0x01 and the title, written once into its own
// string: the paths of a deep outline are long.
std::unique_ptr<CDirData> NewChildItem(std::string_view parentPath, std::string_view title);
