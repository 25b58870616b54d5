/*
 * Converts between a font's LOGFONT record and the rich-text character format. Heights go from
 * logical pixels to twips and back through the screen's pixels per inch. For example, a height of
 * -16 at 96 PPI gives 72 * 16 / 96 = 12 points, stored as 240 twips, and MakeFont turns 240 back
 * into -16. Because the division comes before the multiplication by 20, a height of 13 gives 9
 * points (180 twips).
 */
#include "convert/CCharFormat.h"

#include <cstdlib>
#include <cstring>

// Zeroes every field, so the mask and the effects start empty.
CCharFormat::CCharFormat() : CHARFORMAT{} { cbSize = sizeof(CHARFORMAT); }

void CCharFormat::SetFromFont(const CFont& font) {
  LOGFONT lf{};
  font.GetLogFont(&lf);
  // The effect bits are cleared before they are set, so no effect from an earlier call lingers.
  dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_CHARSET | CFM_FACE;
  dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT);
  // Only weights above FW_MEDIUM count as bold; FW_SEMIBOLD (600) does, and FW_MEDIUM (500) does
  // not.
  if (lf.lfWeight > FW_MEDIUM) dwEffects |= CFE_BOLD;
  if (lf.lfItalic) dwEffects |= CFE_ITALIC;
  if (lf.lfUnderline) dwEffects |= CFE_UNDERLINE;
  if (lf.lfStrikeOut) dwEffects |= CFE_STRIKEOUT;
  // A height of either sign gives the same size: negative is the character height, positive the
  // cell height, which the fonts here take as the character height as well (as CFont does).
  yHeight = (72 * std::abs(static_cast<int>(lf.lfHeight)) / CFont::GetScreenPPI()) * 20;
  bCharSet = lf.lfCharSet;
  bPitchAndFamily = lf.lfPitchAndFamily;
  // The whole face array is copied, then its last byte is forced to zero so the name is always
  // terminated.
  std::memcpy(szFaceName, lf.lfFaceName, sizeof(szFaceName));
  szFaceName[LF_FACESIZE - 1] = '\0';
}

BOOL CCharFormat::MakeFont(CFont& font) const {
  LOGFONT lf{};
  lf.lfHeight = (yHeight * -CFont::GetScreenPPI() / 72) / 20;
  // A format without bold gives FW_DONTCARE, not FW_NORMAL.
  lf.lfWeight = (dwEffects & CFE_BOLD) ? FW_BOLD : FW_DONTCARE;
  lf.lfItalic = (dwEffects & CFE_ITALIC) ? 1 : 0;
  lf.lfUnderline = (dwEffects & CFE_UNDERLINE) ? 1 : 0;
  lf.lfStrikeOut = (dwEffects & CFE_STRIKEOUT) ? 1 : 0;
  lf.lfCharSet = bCharSet;
  lf.lfPitchAndFamily = bPitchAndFamily;
  std::memcpy(lf.lfFaceName, szFaceName, sizeof(lf.lfFaceName));
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  // Dropping the held object first lets CreateFontIndirect attach the new font.
  font.DeleteObject();
  return font.CreateFontIndirect(&lf);
}

void CCharFormat::SetColor(COLORREF color) {
  dwMask |= CFM_COLOR;
  crTextColor = color;
}

void CCharFormat::SetBold(bool on) {
  dwMask |= CFM_BOLD;
  if (on) {
    dwEffects |= CFE_BOLD;
  } else {
    dwEffects &= ~CFE_BOLD;
  }
}

// CFM_BOLD equals CFE_BOLD and CFM_UNDERLINE equals CFE_UNDERLINE, so one bit both marks the
// attribute in the mask and flips its effect.
void CCharFormat::Toggle(DWORD bit) {
  dwMask |= bit;
  dwEffects ^= bit;
}
