#pragma once
// Escapes of bytes that can never be a trail byte (a quote, a blank, '<', '%'). A search over
// characters takes such a byte after a stray lead byte for that lead byte's trail and passes it
// by, but whoever reads the escaped text takes it alone: these replace it wherever it stands.
#include <string_view>

#include "platform/base/CString.h"

// text with every occurrence of what, from left to right, replaced by with.
CString ReplaceBytes(std::string_view text, std::string_view what, std::string_view with);
