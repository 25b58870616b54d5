#pragma once
// The parts of a file's path on this machine, cut at its last "/"; "\" is a byte of a name like any
// other. No double-byte character of code page 932 or UTF-8 holds the byte "/", so one cut serves
// paths in either. Each part is a view into the path.
//
// A name's extension follows the last "." of the name, never one of a folder ("/d/v1.2/readme" has
// none); "." is no byte of a double-byte character either, so the last one is the extension's, also
// after a stray lead byte. A name that begins with its only "." (".kvn") is all extension, and one
// that ends with "." has an empty one. A name a document stores, where "\" separates as well, is
// cut to its name first (GetStoredNamePart), and its extension taken from that.
#include <string_view>

// The folder without its final "/", so that it and the name make the path again: "/d" of
// "/d/memo.kvn"; the top keeps its "/" ("/" of "/memo.kvn"); "" when the path names no folder.
std::string_view PathFolderPart(std::string_view path);
// The folder with its final "/": "/d/" of "/d/memo.kvn"; "" when the path names no folder.
std::string_view PathFileFolder(std::string_view path);
// The name after the last "/": the path itself when it has none, "" when it ends with "/".
std::string_view PathFileNamePart(std::string_view path);
// The name's extension without its dot: "kvn" of "/d/memo.kvn"; "" when the name has none.
std::string_view PathExtensionPart(std::string_view path);
// The name's extension with its dot: ".kvn" of "/d/memo.kvn", "." of "/d/memo."; "" when the name
// holds no ".".
std::string_view PathDotExtensionPart(std::string_view path);
// The path without its name's extension and that dot: "/d/memo" of "/d/memo.kvn"; the path itself
// when the name holds no ".". It and PathDotExtensionPart make the path again.
std::string_view PathWithoutExtension(std::string_view path);
