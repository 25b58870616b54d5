#pragma once
// Image files of the HTML exporters: the type by extension and the pixel size from the header.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The extension (any case) is jpg, jpeg, gif, bmp or png.
BOOL IsImageFile(const CString& path);
// The path holds "://".
BOOL IsUrl(const CString& path);
// Width and height of a GIF, PNG or JPEG file, found from the base file (the document) as every
// name a document holds is (MakeFullPath, foundation/PathHelpers.h): a relative name without a
// base names no file. (0, 0) for a URL, a BMP, or a file that cannot be read whole.
SIZE GetImageSize(const CString& imgPath, const CString& baseFilePath = CString());
