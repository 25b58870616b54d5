#include <gtest/gtest.h>

#include <cstring>

#include "foundation/JapaneseText.h"

namespace {

// A byte that starts a character and is a lead byte of the code page is one, whatever follows it.
TEST(JapaneseText, ALeadByteIsOneWhereverItStands) {
  struct Case {
    const char* text;
    int offset;
    int lead;
  } cases[] = {
      {"a表b", 0, 0},  {"a表b", 1, 1},        {"a表b", 2, 0},  // 表 is 0x95 0x5C: its trail byte is no lead
      {"a表b", 4, -1}, {"a表b", -1, -1},      {"ab\x83", 2, 1},  // a lead byte that ends the text
      {"ab\x83", 3, -1}, {"ab\x83" "c", 2, 1}, {"\x83\x83\x83", 1, 0}, {"\x83\x83\x83", 2, 1},
      {"ｱ\x83", 0, 0}, {"ｱ\x83", 1, 1},  // half-width kana are single bytes
  };
  for (const Case& c : cases) EXPECT_EQ(IsLeadByteAt(c.text, c.offset), c.lead) << c.text << " @" << c.offset;
}

TEST(JapaneseText, CharacterPositionsStepOverDoubleByteCharacters) {
  const char* text = "a表b";  // 表 is 0x95 0x5C
  EXPECT_EQ(CharInSetAt(text, 1, "x表"), 2);
  EXPECT_EQ(CharInSetAt(text, 2, "\\"), 0);
  EXPECT_EQ(CharInSetBefore(text, 3, "表"), 2);
  EXPECT_EQ(CharInSetBefore(text, 4, "b"), 1);
  EXPECT_EQ(CharInSetBefore(text, 3, "\\"), 0);
  EXPECT_EQ(GetLastChar("ab表"), CString("表"));
  EXPECT_EQ(GetLastChar("表a"), CString("a"));
  EXPECT_EQ(GetLastChar(""), CString());
}

TEST(JapaneseText, CountLettersBeforeStopsAtOtherCharacters) {
  EXPECT_EQ(CountLettersBefore("the word", 6), 2);
  EXPECT_EQ(CountLettersBefore("the word", 4), 0);
  EXPECT_EQ(CountLettersBefore("the word", 2), 2);
  EXPECT_EQ(CountLettersBefore("漢abc", 4), 2);
  EXPECT_EQ(CountLettersBefore("\x82\x61" "b", 2), 0);  // a trail byte 'a' is no letter
  EXPECT_EQ(CountLettersBefore("ab1", 2), 0);             // a digit at the offset
}

TEST(JapaneseText, WidthConversionsBothWays) {
  struct Case {
    const char* in;
    const char* full;
    int fullCount;
  } cases[] = {
      {"abc 123", "ａｂｃ　１２３", 7},
      {"ｶﾞｷﾞﾊﾟｱ", "ガギパア", 4},
      {"ｳﾞｨ", "ヴィ", 2},
      {"漢字ﾞ", "漢字゛", 1},
      {"-~\\", "－～＼", 3},
  };
  for (const Case& c : cases) {
    CString out;
    EXPECT_EQ(ToFullWidth(c.in, out), c.fullCount) << c.in;
    EXPECT_EQ(out, CString(c.full)) << c.in;
  }

  CString half;
  EXPECT_EQ(ToHalfWidthKana("ガぎパＡ１‐×÷漢", half), 5);  // the voiced pairs are not counted
  EXPECT_EQ(half, CString("ｶﾞｷﾞﾊﾟA1-*/漢"));
  EXPECT_EQ(HalfWidthText("ヴァイオリン　ソナタ"), CString("ｳﾞｧｲｵﾘﾝ ｿﾅﾀ"));
}

TEST(JapaneseText, KatakanaToHiraganaLeavesVuAndSmallKaKe) {
  CString out;
  EXPECT_EQ(KatakanaToHiragana("アイウァンヴヵヶ漢", out), 5);
  EXPECT_EQ(out, CString("あいうぁんヴヵヶ漢"));
}

TEST(JapaneseText, AnsiToUtf8) {
  EXPECT_EQ(AnsiToUtf8("漢a").str(), std::string(u8"漢a", u8"漢a" + 4));
}

TEST(JapaneseText, CharacterClassRuns) {
  struct Case {
    const char* text;
    const char* run;
  } cases[] = {
      {"abc123", "abc"},   {"123abc", "123"},       {"...abc", "..."},   {"ｱｲｳ｡abc", "ｱｲｳ｡"},
      {"コーヒー漢", "コーヒー"}, {"ひらがなカナ", "ひらがな"}, {"「」漢", "「」"}, {"ＡＢＣ１", "ＡＢＣ"},
      {"１２３ａ", "１２３"},  {"漢字 かな", "漢字 "},    {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFirstCharClassRun(c.text), CString(c.run)) << c.text;
  EXPECT_EQ(ReplaceWholeRuns("第1章の1ページ", "1", "一"), CString("第一章の一ページ"));
  EXPECT_EQ(ReplaceWholeRuns("a10 b1", "1", "x"), CString("a10 bx"));
}

}  // namespace
