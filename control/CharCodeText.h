#pragma once
// The text of the character-code box: what the character at the caret is, by its codes.
#include "control/CRefString.h"

// The box text for a character as the buffer reports it (a byte, a double-byte code, 0x0D0A for
// CR LF). A double-byte character outside JIS X 0208 (an IBM extension, the user area) has the JIS
// code 0000.
CRefString CharCodeText(unsigned code);
