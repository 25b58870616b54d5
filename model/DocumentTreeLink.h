#pragma once
// Tree links as a document reads them. Links are written "file:///.//A/a1" (this outline, its top
// item as the empty first title); for a while they were written "file:///./Top/A/a1" (the top
// item's own title first), and files saved then still hold that form: "file:///./Top/..." is the
// item of this outline that its titles name, unless a file of that name stands beside the document;
// "file:///./name" whose first title is not the top title is a file beside the document.
#include "model/CLinkPath.h"
#include "platform/base/WinTypes.h"

// documentPath may be empty or null (an unsaved document); topTitle is the title of the outline's
// top item.
BOOL IsTreeLinkOfDocument(const char* link, const char* documentPath, const char* topTitle);

// The link parsed as CLinkPath does, except that "file:///./Top/x.kvn/y" names the item y of this
// outline, not the file "./Top/x.kvn", when Top is the document's top title and no such file stands
// beside the document.
CLinkPath ReadDocumentTreeLink(const char* link, const char* documentPath, const char* topTitle);
