#include <gtest/gtest.h>
#include <wx/string.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"
#include "platform/base/Utf8Append.h"

namespace {

// The units iconv itself gives (the Windows-shaped call goes through it, not the table).
std::u16string IconvUnits(const std::string& text) {
  std::u16string units(text.size() + 1, u'\0');
  const int n = MultiByteToWideChar(CP_SJIS, 0, text.data(), static_cast<int>(text.size()), units.data(),
                                    static_cast<int>(units.size()));
  units.resize(static_cast<size_t>(n));
  return units;
}

}  // namespace

TEST(CodePage, RoundTripThroughUtf16IsByteExactWithNecSpecialCharacters) {
  // NEC special characters of row 13 (circled numbers, Roman numerals, ㍉), kanji with 0x5C trails,
  // half-width katakana and ASCII.
  const std::string text = "①②⑳ⅠⅩ㍉㈱≒∵ 表ソ能 ｶﾀｶﾅ abc\\~\r\n";
  const std::u16string wide = CP932ToUTF16(text);
  EXPECT_EQ(wide[0], u'\u2460');
  EXPECT_EQ(UTF16ToCP932(wide).str(), text);
  EXPECT_EQ(UTF8ToCP932(CP932ToUTF8(text)).str(), text);
  EXPECT_EQ(WxToCP932(CP932ToWx(text)).str(), text);
  EXPECT_EQ(CP932ToUTF8("漢字"), std::string(u8"漢字", u8"漢字" + 6) );
}

TEST(CodePage, UnconvertibleCharactersBecomeQuestionMarks) {
  EXPECT_EQ(UTF16ToCP932(u"a\u00E9b\U0001F600c").str(), "a?b?c");
  EXPECT_EQ(UTF8ToCP932("x\xFFy").str(), "x?y");
  int usedDefault = 0;
  char out[16] = {};
  const char16_t src[] = u"\u00E9";
  EXPECT_EQ(WideCharToMultiByte(CP_SJIS, 0, src, 1, out, sizeof out, nullptr, &usedDefault), 1);
  EXPECT_EQ(usedDefault, 1);
}

// Characters without a Shift JIS form are listed once each, in order, across several texts, so
// the user can be told which ones were lost; bytes that are no character are not listed.
TEST(CodePage, ConversionsListTheCharactersTheyCouldNotKeep) {
  const std::string yoshi = "\xF0\xA0\xAE\xB7", smile = "\xF0\x9F\x98\x80", acute = "\xC3\xA9";
  std::string lost;
  EXPECT_EQ(WxToCP932(wxString(L"a\U00020BB7b\U0001F600\U00020BB7\u6F22"), &lost).str(), "a?b??漢");
  EXPECT_EQ(lost, yoshi + smile);
  EXPECT_EQ(UTF8ToCP932(smile + acute + "x\xFFy", &lost).str(), "??x?y");
  EXPECT_EQ(lost, yoshi + smile + acute);
  std::string none;
  EXPECT_EQ(UTF8ToCP932(CP932ToUTF8("全角ｶﾅ①"), &none).str(), "全角ｶﾅ①");
  EXPECT_EQ(none, "");
}

// What is skipped is read by the program's one UTF-8 rule: a character the target lacks is one
// '?' and listed, whatever stray bytes follow it; bytes that begin a character soundly but are cut
// short are one '?' together, and every other byte one of its own.
TEST(CodePage, SkipsOneUtf8CharacterAtATime) {
  const std::string copyright = "\xC2\xA9";
  const struct {
    std::string utf8;
    const char* cp932;
    std::string lost;
  } cases[] = {
      {copyright + "\x80", "??", copyright},
      {copyright + "\x80\x80" "a", "???a", copyright},
      {"\xE3\x81" "a", "?a", ""},             // cut short
      {"\xE3\x81\xC2\xA9", "??", copyright},  // cut short by a character
      {"\xC0\xAF" "a", "??a", ""},            // overlong: neither byte begins a character
      {"\xED\xA0\x80", "???", ""},             // a surrogate
      {"\xF4\x90\x80\x80", "????", ""},       // past U+10FFFF
      {"a\xC2", "a?", ""},                     // cut by the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp932);
    std::string lost;
    EXPECT_EQ(UTF8ToCP932(c.utf8, &lost).str(), c.cp932);
    EXPECT_EQ(lost, c.lost);
  }
}

TEST(CodePage, WindowsShapedConversionsReportSizes) {
  const char* text = "a漢";
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, text, -1, nullptr, 0), 3);  // with the NUL
  char16_t wide[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, text, 3, wide, 8), 2);
  EXPECT_EQ(wide[1], u'\u6F22');
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, text, 3, wide, 1), 0);  // too small
  char back[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, 2, back, 8, nullptr, nullptr), 4);
}

// A lead byte before a byte that cannot be a trail byte converts alone and that byte as itself,
// through every conversion out of code page 932, so no markup after a value with a stray lead byte
// at its end loses its first byte.
TEST(CodePage, AStrayLeadByteNeverTakesTheByteAfterIt) {
  const std::string after = std::string("\t\n\r \"&'<=>0123456789\x7F") + '\0';
  for (int b = 0x81; b <= 0xFC; ++b) {
    if (!IsLeadByte(static_cast<unsigned char>(b))) continue;
    const char lead = static_cast<char>(b);
    for (const char next : after) {
      const std::string text = std::string(1, lead) + next + "z";
      const std::string rest = std::string(1, next) + "z";
      const std::string replaced = "\xEF\xBF\xBD" + rest;
      SCOPED_TRACE(testing::Message() << std::hex << b << " " << static_cast<int>(next));
      ASSERT_EQ(CP932ToUTF16(text), u"\uFFFD" + std::u16string(1, static_cast<char16_t>(next)) + u"z");
      ASSERT_EQ(IconvUnits(text), CP932ToUTF16(text));
      ASSERT_EQ(CP932ToUTF8(text), replaced);
      std::string appended;
      AppendCP932ToUTF8(text, appended);
      ASSERT_EQ(appended, replaced);
      std::string written;
      ASSERT_EQ(written.substr(0, WriteCP932AsUTF8(text, written)), replaced);
      ASSERT_EQ(CP932ToWx(text), wxString::FromUTF8(replaced.data(), replaced.size()));
    }
    // At the very end of a text it stands alone too.
    ASSERT_EQ(CP932ToUTF16(std::string("a") + lead), u"a\uFFFD");
    ASSERT_EQ(CP932ToUTF8(std::string("a") + lead), "a\xEF\xBF\xBD");
  }
  // A lead byte with a trail byte stays one character, known or not.
  EXPECT_EQ(CP932ToUTF16("\x81\x40\x85\x40"), u"\u3000\uFFFD");
}

// A window's text is made from the table in stretches: a long text gives what iconv gives through
// UTF-8, wherever a two-byte character or a stray lead byte meets a stretch's end.
TEST(CodePage, LongTextsConvertForWindowsAsIconvDoes) {
  const std::string pieces[] = {"a", "漢", "ｶ", "①", "\x81", "\x81\n", "\x85\x40", "\x80", "\xFD", "abcdefghijklmnopq"};
  unsigned seed = 12345;
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 3 * 4096 + static_cast<size_t>(round)) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    const std::string utf8 = CP932ToUTF8(text);
    ASSERT_EQ(CP932ToWx(text), wxString::FromUTF8(utf8.data(), utf8.size())) << round;
  }
}

// The exact form gives back every byte sequence as it was, and plain UTF-16 reads as it always did.
TEST(CodePage, ExactFormKeepsEveryByte) {
  std::vector<std::string> texts;
  for (int a = 0; a < 256; ++a) {
    texts.push_back(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) texts.push_back({static_cast<char>(a), static_cast<char>(b)});
  }
  unsigned seed = 777;
  for (int round = 0; round < 500; ++round) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += static_cast<char>(seed >> 16);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) ASSERT_EQ(UTF16ToCP932Exact(CP932ToUTF16Exact(text)).str(), text);
  // Characters go as their units; what plain UTF-16 would not give back goes as escapes: a stray
  // lead byte, a byte that is no character, and a second form of a character (0xED40 is 0xFA5C's
  // character, which comes back as 0xFA5C).
  EXPECT_EQ(CP932ToUTF16Exact("漢a\r\nｱ①"), CP932ToUTF16("漢a\r\nｱ①"));
  EXPECT_EQ(CP932ToUTF16Exact("a\x81\tb\x80"), u"a\xDC81\tb\xDC80");
  EXPECT_EQ(CP932ToUTF16Exact("\xED\x40\xFA\x5C"), u"\xDCED\xDC40" + CP932ToUTF16("\xFA\x5C"));
  EXPECT_EQ(UTF16ToCP932Exact(u"a\u00E9漢\U0001F400\xDC41").str(), "a?漢?A");  // U+1F400 ends in DC00
  EXPECT_EQ(UTF16ToCP932Exact(u"\xD800\xD800\xDC41").str(), "??");
}

// One rule for UTF-8: well-formed characters only; a head of a file may end inside one.
TEST(CodePage, Utf8Rule) {
  const struct {
    const char* bytes;
    size_t length;
  } characters[] = {
      {"a", 1},          {"\xC2\x80", 2},         {"\xDF\xBF", 2},         {"\xC0\x80", 0},
      {"\xC1\xBF", 0},   {"\x80", 0},             {"\xE0\xA0\x80", 3},     {"\xE0\x9F\xBF", 0},
      {"\xED\x9F\xBF", 3}, {"\xED\xA0\x80", 0},     {"\xEF\xBF\xBD", 3},     {"\xF0\x90\x80\x80", 4},
      {"\xF0\x8F\xBF\xBF", 0}, {"\xF4\x8F\xBF\xBF", 4}, {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0},
      {"\xE3\x81", 0},   {"\xE3\x41\x81", 0},     {"\x82\xA0", 0},
  };
  for (const auto& c : characters) {
    EXPECT_EQ(Utf8CharLength(c.bytes, 0), c.length) << c.bytes;
    EXPECT_EQ(IsUtf8Text(c.bytes), c.length == std::string_view(c.bytes).size()) << c.bytes;
  }
  EXPECT_TRUE(IsUtf8Text(""));
  EXPECT_FALSE(IsUtf8Text("ab\xE3\x81"));
  EXPECT_TRUE(IsUtf8Text("ab\xE3\x81", true));
  EXPECT_FALSE(IsUtf8Text("ab\xE0\x80", true));  // already unsound
  EXPECT_FALSE(IsUtf8Text("\xE3\x81x", true));  // cut short inside, not at the end
  // Half-width katakana in Shift JIS: ﾁｬ is C1 AC, never UTF-8.
  EXPECT_FALSE(IsUtf8Text("\xC1\xAC"));
}

TEST(CodePage, CharIndexMapSkipsTrailBytes) {
  const CharIndexMap map("a漢b字");
  EXPECT_EQ(map.CharCount(), 4);
  EXPECT_EQ(map.ByteToChar(1), 1);
  EXPECT_EQ(map.ByteToChar(2), 1);  // inside 漢
  EXPECT_EQ(map.ByteToChar(3), 2);
  EXPECT_EQ(map.CharToByte(3), 4);
  EXPECT_EQ(map.CharToByte(9), 6);
  // Counted as the conversion reads them: a stray lead byte and the line end after it are two.
  const std::string stray = "a\x81\nb";
  EXPECT_EQ(CharIndexMap(stray).CharCount(), static_cast<int>(CP932ToUTF16(stray).size()));
}

// The table conversion must give exactly the units iconv gives (the Windows-shaped call still goes
// through iconv): every character alone, and texts with lead bytes before line ends, at the end,
// before bytes that are no trail, and invalid single bytes. A lead byte with a trail byte is one
// unit; before any other byte it is U+FFFD, and that byte is a unit of its own.
TEST(CodePage, TableConversionAgreesWithIconv) {
  for (int b = 0; b < 256; ++b) {
    std::vector<std::string> texts = {std::string(1, static_cast<char>(b))};
    if (IsLeadByte(static_cast<unsigned char>(b)))
      for (int t = 0; t < 256; ++t) texts.push_back({static_cast<char>(b), static_cast<char>(t)});
    for (const std::string& text : texts) {
      const std::u16string units = CP932ToUTF16(text);
      ASSERT_EQ(units, IconvUnits(text)) << std::hex << b << " " << static_cast<int>(text.back() & 0xFF);
      const bool pair = text.size() == 2 && IsTrailByte(text[1]);
      ASSERT_EQ(units.size(), text.size() == 1 || pair ? 1u : 2u);
      if (text.size() == 2 && !pair) {
        ASSERT_EQ(units[0], u'\uFFFD');
        ASSERT_EQ(units.substr(1), CP932ToUTF16(text.substr(1)));
      }
      ASSERT_FALSE(units[0] >= 0xD800 && units[0] <= 0xDFFF);  // never a surrogate
    }
  }
  const char* pieces[] = {"a",  "ア", "表", "\x83", "\x80", "\xA0",     "\xFD",
                          "\r\n", "\n", "\r", "ｱ",    "¬",    "\xEE\xF9", "abcdefghijklmnopqrstuvwxyz0123456789",
                          "<",  "\"", " ", "\t",   "7"};
  unsigned seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    std::u16string appended = u"x";
    AppendCP932ToUTF16(text, appended);
    ASSERT_EQ(appended, u"x" + IconvUnits(text)) << round;
  }
}

// The exports append UTF-8 through the table: byte for byte what iconv writes, for every character
// alone and for texts whose long ASCII runs, lead bytes at the end and invalid bytes fall anywhere.
TEST(CodePage, AppendedUtf8AgreesWithIconv) {
  for (int b = 0; b < 256; ++b) {
    std::vector<std::string> texts = {std::string(1, static_cast<char>(b))};
    if (IsLeadByte(static_cast<unsigned char>(b)))
      for (int t = 0; t < 256; ++t) texts.push_back({static_cast<char>(b), static_cast<char>(t)});
    for (const std::string& text : texts) {
      std::string appended;
      AppendCP932ToUTF8(text, appended);
      ASSERT_EQ(appended, CP932ToUTF8(text)) << std::hex << b << " " << static_cast<int>(text.back() & 0xFF);
    }
  }
  const char* pieces[] = {"a",       "ア",       "表",
                          "\x83",    "\x80",     "\xA0",
                          "\xFD",    "\r\n",     "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ",
                          "¬",       "\xEE\xF9", "abcdefghijklmnopqrstuvwxyz0123456789",
                          "\x83\x5C", "<",        "\"", "\n"};
  unsigned seed = 54321;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    std::string appended = "x";
    AppendCP932ToUTF8(text, appended);
    ASSERT_EQ(appended, "x" + CP932ToUTF8(text)) << round;
  }
}

// Texts of many kilobytes: double-byte characters starting at odd and at even offsets all through,
// one-byte kana that are three bytes each in UTF-8, and a lead byte left alone at the very end.
TEST(CodePage, AppendedUtf8OfLongTextsAgreesWithIconv) {
  std::string kanji;
  std::string kana;
  for (int i = 0; i < 6000; ++i) {
    kanji += "表";
    kana += "ｱ";
  }
  const std::string texts[] = {kanji, "a" + kanji, "a" + kanji + "\x83", kana, kana + kanji + "ab\r\n" + kana};
  // One buffer written over for every text, longer and shorter ones, as a file writer reuses it.
  std::string reused;
  for (const std::string& text : texts) {
    std::string appended = "x";
    AppendCP932ToUTF8(text, appended);
    ASSERT_EQ(appended, "x" + CP932ToUTF8(text)) << text.size();
    const size_t written = WriteCP932AsUTF8(text, reused);
    ASSERT_EQ(reused.substr(0, written), CP932ToUTF8(text)) << text.size();
  }
  ASSERT_EQ(reused.substr(0, WriteCP932AsUTF8("aｱ表", reused)), CP932ToUTF8("aｱ表"));
}
