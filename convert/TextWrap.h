#pragma once
// Shaping the lines of the text export: indentation, wrapping at a byte width and the Japanese
// line-breaking rules of the program's one line-breaking settings object.
#include <string>
#include <string_view>

class CTextRoom;

// The break position for a piece of at most pos bytes at the start of text: moved to keep tags,
// double-byte characters, words and the line-start and line-end rules whole, and in the markup of
// a page (markup) its character references too. Always within 1 .. the text's length for a
// non-empty text.
void CutLinePiece(std::string_view text, int& pos, bool markup);

// The text shaped by mode and appended to out: 0 wraps at width with n blanks before every line,
// prefix before the first and blanks as wide as the prefix (its tabs kept) before the others;
// 1 the same with n tabs of tabNo columns each, where a cut line always gets eol after it;
// 2 prefix + text + eol; any other prefix + text. Under 0 and 1 an empty text gives eol alone.
// markup: the text is a page's, whose character references are cut as one character.
void AppendIndentedText(std::string& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        std::string_view text, std::string_view eol, bool markup);
// The same written into room at the end of a text being composed.
void AppendIndentedText(CTextRoom& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        std::string_view text, std::string_view eol, bool markup);
