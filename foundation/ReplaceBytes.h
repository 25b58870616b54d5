#pragma once
// Escapes of bytes that can never be a trail byte (a quote, a blank, '<', '%'), for a text given as
// a view. The replacing is CString::Replace's: such a byte starts a character wherever it stands,
// also after a stray lead byte, which whoever reads the escaped text takes alone.
#include <string_view>

#include "platform/base/CString.h"

// text with every occurrence of what, from left to right, replaced by with.
CString ReplaceBytes(std::string_view text, const char* what, const char* with);
