#pragma once
// Names the program makes beside a user's file (a save's temporary file, the lock and its
// temporary file, the backup generations) take the user's name and add to it. The file system
// takes a name of at most 255 bytes (in its UTF-8 form): what is added must still fit when the
// user's name does, so the part copied from that name gives way, and what is added (which tells
// whose the file is) stays.
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMaxFileNameBytes = 255;

// The start of the UTF-8 name that leaves added bytes free under the limit: the whole name when it
// fits, else as much as fits, cut where a character begins.
inline std::string_view NameStartFitting(std::string_view name, size_t added) {
  const size_t room = added < kMaxFileNameBytes ? kMaxFileNameBytes - added : 0;
  if (name.size() <= room) return name;
  size_t cut = room;
  // A byte 10xxxxxx continues the character before it.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// The UTF-8 name followed by added, for a file that stands for the name's own file (its lock, a
// backup): the two joined when they fit; else as much of the name as fits, "~" and 8 hex digits of
// a hash of the whole name, then added, so that names which start alike keep files of their own.
std::string FitNameBeside(std::string_view name, std::string_view added);
