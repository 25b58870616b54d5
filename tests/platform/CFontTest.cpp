/*
 * Checks that CFont keeps the LOGFONT it is given byte for byte and builds a wxFont from it. A
 * negative height is read as pixels and turned into points through the screen's resolution, and a
 * positive point size is turned back into a negative pixel height. Heights are clamped, Japanese
 * Windows faces are mapped to Noto CJK faces, and the resolution is 96 when only a console
 * application runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <wx/app.h>

#include "platform/desktop/CFont.h"

// The field offsets put lfFaceName at offset 28, so the face field holds 32 bytes.
TEST(LOGFONT, HasTheWindowsLayout) {
  EXPECT_EQ(sizeof(LOGFONT), 60u);
  EXPECT_EQ(offsetof(LOGFONT, lfWeight), 16u);
  EXPECT_EQ(offsetof(LOGFONT, lfItalic), 20u);
  EXPECT_EQ(offsetof(LOGFONT, lfPitchAndFamily), 27u);
}

TEST(CFont, GivesBackTheLogFontItWasMadeFrom) {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
  CFont font;
  EXPECT_FALSE(font.HasFont());
  LOGFONT out{};
  // With no font made, GetLogFont reports 0 bytes copied. After a font is made it reports the full
  // 60.
  EXPECT_EQ(font.GetLogFont(&out), 0);
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  ASSERT_EQ(font.GetLogFont(&out), 60);
  EXPECT_EQ(std::memcmp(&out, &lf, sizeof lf), 0);
  unsigned char bytes[60];
  EXPECT_EQ(font.GetObject(sizeof bytes, bytes), 60);
  EXPECT_EQ(std::memcmp(bytes, &lf, sizeof lf), 0);

  const wxFont& wx = font;
  EXPECT_EQ(wx.GetFaceName(), "Noto Sans Mono CJK JP");
  // A height of -16 means 16 pixels. At 96 PPI that is 16 * 72 / 96 = 12 points.
  EXPECT_NEAR(wx.GetFractionalPointSize(), 16 * 72.0 / CFont::GetScreenPPI(), 0.01);
  EXPECT_EQ(wx.GetNumericWeight(), FW_BOLD);
  EXPECT_EQ(wx.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(wx.GetUnderlined());
  EXPECT_FALSE(wx.GetStrikethrough());

  EXPECT_TRUE(font.DeleteObject());
  EXPECT_FALSE(font.HasFont());
  // A second delete finds no font and fails, and a null LOGFONT makes nothing.
  EXPECT_FALSE(font.DeleteObject());
  EXPECT_FALSE(font.CreateFontIndirect(nullptr));
}

TEST(CFont, HeightsFarOutOfRangeAreClamped) {
  const struct {
    int height;
    // Heights are clamped to the range -16384 to 16384. INT_MIN, INT_MAX and -16385 fall outside
    // it, so they become a bound, and -12 is kept as it is.
    int kept;
  } cases[] = {{INT_MIN, -16384}, {INT_MAX, 16384}, {-16385, -16384}, {16384, 16384}, {-12, -12}};
  for (const auto& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS Gothic"))
        << c.height;
    LOGFONT back{};
    ASSERT_TRUE(font.GetLogFont(&back));
    EXPECT_EQ(back.lfHeight, c.kept) << c.height;
  }
}

TEST(CFont, MapsJapaneseWindowsFacesToNotoCjk) {
  const struct {
    const char* face;
    BYTE pitch;
    const char* expected;
  } cases[] = {
      {"ＭＳ ゴシック", 0, "Noto Sans Mono CJK JP"}, {"ms gothic", 0, "Noto Sans Mono CJK JP"},
      {"ＭＳ 明朝", 0, "Noto Serif CJK JP"},         {"ＭＳ Ｐ明朝", 0, "Noto Serif CJK JP"},
      {"MS UI Gothic", 0, "Noto Sans CJK JP"},       {"メイリオ", 0, "Noto Sans CJK JP"},
      {"Meiryo", 0, "Noto Sans CJK JP"},             {"ＭＳ Ｐゴシック", 0, "Noto Sans CJK JP"},
      {"", FIXED_PITCH, "Noto Sans Mono CJK JP"},    {"", FF_ROMAN, "Noto Serif CJK JP"},
      {"", 0, "Noto Sans CJK JP"},                   {"DejaVu Sans", 0, "DejaVu Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(CFont::WxFaceName(c.face, c.pitch), c.expected) << c.expected;
}

TEST(CFont, PointFontAndCreateFontFillTheLogFont) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "メイリオ"));
  LOGFONT lf{};
  font.GetLogFont(&lf);
  // The points are turned into a negative pixel height, rounded to nearest by adding half of 72.
  // At 96 PPI: (1152 + 36) / 72 = 16, so the height is -16.
  EXPECT_EQ(lf.lfHeight, -(12 * CFont::GetScreenPPI() + 36) / 72);
  EXPECT_STREQ(lf.lfFaceName, "メイリオ");
  EXPECT_NEAR(font.GetWxFont().GetFractionalPointSize(), 12.0, 0.2);

  // A face too long for the field is cut at a character boundary, never inside a pair.
  CFont longFace;
  ASSERT_TRUE(longFace.CreateFont(16, 0, 0, 0, 0, 0, 0, 1, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                                  "あいうえおかきくけこさしすせそたちつてと"));
  longFace.GetLogFont(&lf);
  // The 20 two-byte characters make 40 bytes. The 32-byte field leaves 31 bytes before its
  // terminator, and 31 would split a pair, so 30 bytes (15 characters) are kept.
  EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_EQ(lf.lfWeight, 0);
  // A weight of 0 stays 0 in the LOGFONT, but the wxFont takes it as normal weight. The eighth
  // argument, 1, is the strikeout flag.
  EXPECT_EQ(longFace.GetWxFont().GetNumericWeight(), FW_NORMAL);
  EXPECT_TRUE(longFace.GetWxFont().GetStrikethrough());

  CFont fromWx;
  ASSERT_TRUE(fromWx.CreateFromWxFont(font.GetWxFont()));
  fromWx.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -(12 * CFont::GetScreenPPI() + 36) / 72);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
}

// A program without a display runs a console application object: the screen's resolution is then
// the usual one, asked of no window system.
TEST(CFont, WithAConsoleApplicationTheScreenHasTheUsualResolution) {
  // The running instance is saved here so that it can be put back once the temporary console
  // object is gone.
  wxAppConsole* const running = wxAppConsole::GetInstance();
  {
    wxAppConsole console;
    wxAppConsole::SetInstance(&console);
    EXPECT_EQ(CFont::GetScreenPPI(), 96);
  }
  // The console object's end forgets the instance, whichever it is.
  wxAppConsole::SetInstance(running);
}
