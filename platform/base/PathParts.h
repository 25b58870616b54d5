#pragma once
// The parts of a file's path on this machine, cut at its last "/"; "\" is a byte of a name like any
// other. No double-byte character of code page 932 or UTF-8 holds the byte "/", so one cut serves
// paths in either. Each part is a view into the path.
#include <string_view>

// The folder without its final "/", so that it and the name make the path again: "/d" of
// "/d/memo.kvn"; the top keeps its "/" ("/" of "/memo.kvn"); "" when the path names no folder.
std::string_view PathFolderPart(std::string_view path);
// The folder with its final "/": "/d/" of "/d/memo.kvn"; "" when the path names no folder.
std::string_view PathFileFolder(std::string_view path);
// The name after the last "/": the path itself when it has none, "" when it ends with "/".
std::string_view PathFileNamePart(std::string_view path);
