#pragma once
// Writing a buffer to a file descriptor whole, the one loop of every writer: write() may take
// fewer bytes than it was given, or be interrupted by a signal before it took any; both go on
// where they stopped. Any other failure, and a write that takes nothing, ends it.
#include <string_view>

// True when every byte was written to fd.
bool WriteAll(int fd, std::string_view bytes);
// The same for a socket, by the same loop; a peer that went away fails the send rather than
// ending the process by a broken pipe.
bool SendAll(int fd, std::string_view bytes);
