/*
 * Builds the character-code box text for one character code: a name and hex code for CR LF, CR, LF
 * or TAB, and otherwise the glyph with its hex code, which for a double-byte code is given in both
 * Shift JIS and JIS.
 */
#include "control/CharCodeText.h"

#include <cstdio>

#include "control/KanjiCodes.h"

CRefString CharCodeText(unsigned code) {
  char text[64];
  if (code == 0x0D0A) {
    std::snprintf(text, sizeof(text), "%s\n%04X", "CR+LF", code);
  } else if (code == '\r' || code == '\n' || code == '\t') {
    std::snprintf(text, sizeof(text), "%s\n%02X", code == '\r' ? "CR" : code == '\n' ? "LF" : "Tab", code);
  } else if (code > 0xFF) {
    // The high byte is the lead byte, so the two bytes print the character in Shift JIS order.
    const char character[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), '\0'};
    std::snprintf(text, sizeof(text), "%s\nShiftJIS: %04X\nJIS: %04X", character, code,
                  SjisToJisCode(static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xFF)));
  } else {
    const char character[2] = {static_cast<char>(code), '\0'};
    std::snprintf(text, sizeof(text), "%s\n%02X", character, code);
  }
  return CRefString(text);
}
