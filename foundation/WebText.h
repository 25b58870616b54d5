#pragma once
// Texts on their way into URLs and HTML pages.
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Every byte other than digits, ASCII letters and - _ . ! ~ * ' ( ) as %XX.
CString UrlEncode(const char* text);
// & < > " ' as entities (& first, so an entity already there is escaped again), appended to out:
// the one escape of the pages' text (EscapeText, PagePieces.h), so written it shows as typed.
void AppendEscapedHtml(std::string& out, std::string_view text);
// The text an HTML reader shows for escaped text: the five entities the escape writes and every
// decimal or hexadecimal reference to a character that Shift JIS holds become their characters;
// anything else (a character Shift JIS lacks, other names) stays as it stands, so nothing is lost.
// UnescapeHtml of escaped t is t.
CString UnescapeHtml(const char* text);
// The scheme a browser reads at the start of an href or a src, lower-cased ("javascript" for
// " Java\tScript:x"): it drops blanks and controls in front and tabs and line ends anywhere before
// it reads a letter, then letters, digits, '+', '-' and '.' up to a ':'. "" when it reads none.
CString AddressScheme(const char* href);
// Whether a scheme (as AddressScheme reads it) is one of the addresses the editing control shows as
// links, or the program's own with which the preview opens an outline: each leads a reader to a
// document, none runs script.
bool LeadsToDocument(const CString& scheme);
// A file's name relative to a page, as an href or a src: "./" in front of one in which a browser
// would read an address scheme (AddressScheme: "a:b.png", "memo:x.html"), so that every browser
// reads it as the name of that file; any other name as it stands.
CString RelativeHref(const char* name);
// "RRGGBB" or "#RRGGBB" to a colour (red in the low byte); 0 for any other text.
COLORREF ParseHtmlColor(const char* text);
