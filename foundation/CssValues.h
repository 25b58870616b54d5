#pragma once
// Values of the document and the settings on their way into style text: each is written only when
// it is a value of its kind, so that none ends a rule, a declaration or the style element.
#include "platform/base/CString.h"

// A length: a number with a unit of letters or "%" as it stands, a number alone in pixels; "" for
// anything else (blanks around it are dropped).
CString CssLength(const char* text);
// A colour: "#" and 3, 4, 6 or 8 hexadecimal digits, a colour name, or rgb(), rgba(), hsl() or hsla()
// of numbers; fallback for anything else.
CString CssColor(const char* text, const char* fallback);
