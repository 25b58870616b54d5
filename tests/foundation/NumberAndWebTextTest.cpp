#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "foundation/NumberText.h"
#include "foundation/PagePieces.h"
#include "foundation/PasswordScramble.h"
#include "foundation/ReplaceBytes.h"
#include "foundation/WebText.h"

namespace {

TEST(NumberText, ParseNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1,234.5kg", 1234.5}, {"-12", -12}, {"+7", 7}, {".5", 0.5}, {",1,0", 10},
      {"abc", 0},            {"", 0},      {"1.2.3", 1.2}, {"12-3", 12}, {"-", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(NumberText, FormatNumberGroupsTheIntegerPart) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1234567.5, "1,234,567.5"}, {-1234, "-1,234"}, {123, "123"},   {-123456, "-123,456"},
      {0.25, "0.25"},             {1e15, "1e+015"},  {-2.5e-20, "-2.5e-020"}, {1234567890, "1,234,567,890"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), CString(c.text)) << c.text;
}

// The escape in one pass against the five replacements made byte by byte: none of the five can be
// a trail byte, so neither a lead byte before it, nor a lead byte at the end, nor kana whose trail
// byte is a backslash changes what becomes of it.
TEST(WebText, EscapeAgreesWithFiveReplacements) {
  auto replaced = [](const std::string& text) {
    CString out(text.c_str());
    for (const auto& [from, to] :
         {std::pair{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}})
      out = ReplaceBytes(out.str(), from, to);
    return out.str();
  };
  const char* pieces[] = {"a", "&", "<", ">", "\"", "'", "表", "\x81", "\x83\x5C", "ｱ", "&amp;", "\r\n", "\xFD"};
  unsigned seed = 2718;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Long enough that the search runs many bytes a step before it meets a special one.
    for (int i = 0; i < round % 24; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    std::string escaped;
    AppendEscapedHtml(escaped, text);
    ASSERT_EQ(escaped, replaced(text)) << round;
  }
}

// A browser reading Shift JIS takes a lead byte before one of the five as a character of its own
// and the next byte as itself: odd and even runs of lead bytes of both ranges leave none raw.
TEST(WebText, EveryOneOfTheFiveIsEscapedAfterAnyRunOfLeadBytes) {
  const std::pair<char, const char*> five[] = {
      {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};
  for (const char lead : {'\x81', '\x9F', '\xE0', '\xFC'}) {
    for (const size_t run : {1u, 2u, 3u, 4u}) {
      for (const auto& [ch, entity] : five) {
        const std::string leads(run, lead);
        std::string escaped;
        AppendEscapedHtml(escaped, "x" + leads + ch + "y");
        EXPECT_EQ(escaped, "x" + leads + entity + "y") << std::hex << (lead & 0xFF) << " x" << run << " " << ch;
      }
    }
  }
}

TEST(WebText, EscapingAndColours) {
  EXPECT_EQ(UrlEncode("a b-_.!~*'()/漢"), CString("a%20b-_.!~*'()%2F%8A%BF"));
  EXPECT_EQ(EscapeText("<a href=\"x\">&lt;'</a>").Bytes(), "&lt;a href=&quot;x&quot;&gt;&amp;lt;&apos;&lt;/a&gt;");
  // What is escaped reads back as typed; what is no reference stays as it stands.
  for (const char* typed : {"C<script>alert(1)</script>", "a & b \"q\" 'x'", "&lt;typed&gt; &amp;", "表&#", "&"})
    EXPECT_EQ(UnescapeHtml(EscapeText(typed).Bytes().c_str()), CString(typed)) << typed;
  EXPECT_EQ(UnescapeHtml("&#39;&#x3C;&#X3e;&#0;&#128;&#12;x&nbsp;&amp&#x;&;"),
            CString("'<>&#0;&#128;\x0cx&nbsp;&amp&#x;&;"));
  EXPECT_EQ(ParseHtmlColor("#FF0000"), RGB(255, 0, 0));
  EXPECT_EQ(ParseHtmlColor("0080ff"), RGB(0, 0x80, 0xFF));
  EXPECT_EQ(ParseHtmlColor("#F00"), 0u);
  EXPECT_EQ(ParseHtmlColor(""), 0u);
  EXPECT_EQ(ParseHtmlColor("#GG0000"), 0u);
}

// Only a name in which a browser reads a scheme before its first ':' gets "./" in front.
TEST(WebText, RelativeHrefKeepsAnyNameFromReadingAsAScheme) {
  const struct {
    const char* name;
    const char* href;
  } cases[] = {
      {"a:b.png", "./a:b.png"},       {"memo:x.html", "./memo:x.html"},   {"C:\\pic.png", "./C:\\pic.png"},
      {"a+b-c.9:d", "./a+b-c.9:d"},   {"1a:b.png", "1a:b.png"},           {"a_b:c.png", "a_b:c.png"},
      {"dir/a:b.png", "dir/a:b.png"}, {"/pics/a:b.png", "/pics/a:b.png"}, {"./a:b.png", "./a:b.png"},
      {"日本:x.png", "日本:x.png"},   {"plain.png", "plain.png"},         {"", ""},
      // A browser drops blanks and controls in front, and tabs and line ends anywhere, first.
      {" a:b.png", "./ a:b.png"},     {"\x0c\ra:b", "./\x0c\ra:b"},       {"a\tb\n:c", "./a\tb\n:c"},
      {"a b:c.png", "a b:c.png"},     {" plain.png", " plain.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(RelativeHref(c.name), c.href) << c.name;
}

TEST(PasswordScramble, RoundTripsAndHidesThePassword) {
  const int key[] = {17, 200, 3, 99, 41};
  for (const char* password : {"", "a", "secret-パス", "\x7f\xff"}) {
    for (int keyLength : {1, 5}) {
      const CString scrambled = ScramblePassword(password, key, keyLength);
      EXPECT_EQ(scrambled.GetLength(), static_cast<int>(std::strlen(password)) * 4);
      if (*password) {
        EXPECT_EQ(scrambled.Find(password), -1);
      }
      EXPECT_EQ(UnscramblePassword(scrambled, key, keyLength), CString(password));
    }
  }
  EXPECT_NE(ScramblePassword("aaaa", key, 5), ScramblePassword("aaaa", key, 4));
  EXPECT_EQ(UnscramblePassword("12345", key, 5), CString());
  EXPECT_EQ(UnscramblePassword("zzzz", key, 5), CString());
}

}  // namespace
