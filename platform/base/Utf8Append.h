#pragma once
// Shift JIS (code page 932) to UTF-8 appended to a buffer, for writers of large UTF-8 files that
// convert many pieces into one reused buffer: the same bytes as CP932ToUTF8, without a converter
// call and a new string per piece.
#include <string>
#include <string_view>

void AppendCP932ToUTF8(std::string_view text, std::string& out);
// The same written into out from its start, over what it held; returns the length written. out
// keeps its size where that is larger, so that a buffer reused for every block is not filled with
// zeros again for each.
size_t WriteCP932AsUTF8(std::string_view text, std::string& out);
