#pragma once
// What an item's link opens when it is not a tree link: an address, or a file path made whole
// against the folder of the file that holds the link. The tree pane's and the grep window's
// "リンクファイルを開く" hand the path on to the desktop's opener and, failing that, to the text
// editor as its one argument, so the path must never read as an option or an editor command:
//
//   link                  base /d/doc.kvn       why
//   http://x/, mailto:a   unchanged             an address (HasUrlScheme, platform/desktop/Shell.h)
//   file:///./f.txt       file:///d/f.txt       a relative "file:///" address (CLinkPath::MakeAbsolute)
//   /abs/f.txt            /abs/f.txt
//   \w\f.txt              /w/f.txt              a path from the top, as written on Windows
//   sub/f.txt, ./f.txt    /d/sub/f.txt, /d/f.txt
//   C:\w\f.txt            /d/C:/w/f.txt         no drive letters here: ':' is part of a name
//   +:!touch x, -x        /d/+:!touch x, /d/-x  never "+cmd" or "-option" for the editor
//
// Paths are code page 932.
#include "platform/base/CString.h"

// The link as it is opened: an address unchanged, a path or a relative "file:///" address whole
// against basePath's folder (the path of the document, or of the file a grep hit lies in) by the
// rule of MakeFullPath. "" for an empty link, for a relative one when basePath names no
// folder (an unsaved document), and for one that climbs above the top folder.
CString ResolveLinkTarget(const char* link, const char* basePath);

// What the user is told when a link's path came back empty against basePath: to save the document
// first when it has no folder yet, else that the relative path is wrong (it climbs above the top).
const char* UnresolvedLinkMessage(const char* basePath);

// A path as one argument of a program's command line: one that would begin with '-' or '+' gets
// "./" in front, so that the program reads it as the same file and never as an option.
CString AsPathArgument(const char* path);
