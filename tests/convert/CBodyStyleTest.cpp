// The body style record: BODY tags read and written, style rules, and emptiness.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "convert/CBodyStyle.h"

namespace {

CBodyStyle Full() {
  CBodyStyle s;
  s.m_strBackground = "img/back.gif";
  s.m_strBgColor = "ffffee";
  s.m_strText = "000000";
  s.m_strLink = "0000ff";
  s.m_strVLink = "800080";
  s.m_strALink = "ff0000";
  s.m_bFixed = 1;
  s.m_strTopMargin = "10";
  s.m_strLeftMargin = "20";
  return s;
}

TEST(CBodyStyle, ATagWrittenAndReadAgainGivesTheSameRecord) {
  const CBodyStyle style = Full();
  EXPECT_EQ(style.MakeBodyTag(0),
            "<BODY BACKGROUND=\"img/back.gif\" BGPROPERTIES=\"FIXED\" BGCOLOR=\"#ffffee\" TEXT=\"#000000\" "
            "LINK=\"#0000ff\" VLINK=\"#800080\" ALINK=\"#ff0000\" TOPMARGIN=\"10\" MARGINHEIGHT=\"10\" "
            "LEFTMARGIN=\"20\" MARGINWIDTH=\"20\">");
  for (const int asElement : {0, 1}) {
    CBodyStyle read;
    read.ParseBodyTag(style.MakeBodyTag(asElement));
    EXPECT_EQ(read, style) << asElement;
  }
  EXPECT_EQ(style.MakeBodyTag(1).Left(30), "<body background=\"img/back.gif");
}

// Whatever a name or a value holds, the tag keeps it inside its own attribute and gives it back as
// it was: quotes, entities, a tag, another attribute, a stray lead byte before the closing quote.
TEST(CBodyStyle, AnyNameOrValueIsWrittenEscapedAndReadBackAsItWas) {
  const char* const names[] = {
      "a\"b.gif",   "x\" TEXT=\"#ff0000", "a&b.gif", "&amp;&#65;.gif", "<x>.gif", "'q'.gif",
      "back.gif\x81", "\x81\".gif",       "\x9F",    "日本 語.gif",    "a>b\tc.gif",
  };
  for (const char* name : names) {
    CBodyStyle style = Full();
    style.m_strBackground = name;
    style.m_strTopMargin = name;
    style.m_strALink = "\"&<'>\x81";  // a colour keeps six characters
    for (const int asElement : {0, 1}) {
      const CString tag = style.MakeBodyTag(asElement);
      CBodyStyle read;
      read.ParseBodyTag(tag);
      EXPECT_EQ(read, style) << name << " " << asElement << ": " << tag;
    }
  }
  // A name is never read out of another attribute's value.
  CBodyStyle s;
  s.ParseBodyTag("<BODY BACKGROUND=\"a TEXT=#123456 b.gif\" LINK='#abcdef'>");
  EXPECT_EQ(s.m_strBackground, "a TEXT=#123456 b.gif");
  EXPECT_EQ(s.m_strText, "");
  s.ParseBodyTag("<BODY BACKGROUND='a b.gif' TEXT=\"#123456\">");
  EXPECT_EQ(s.m_strBackground, "a b.gif");
  EXPECT_EQ(s.m_strText, "123456");
  EXPECT_EQ(CBodyStyle::GetAttribute("<BODY BACKGROUND=\"a&amp;b &quot;c&quot;.gif\">", "background"),
            "a&b \"c\".gif");
}

// Records of random values, drawn from the bytes that end or escape values and from double-byte
// characters, a backslash at the end and a line end among them, round-trip through the tag.
TEST(CBodyStyle, RandomRecordsRoundTripThroughTheirTag) {
  const char* const pieces[] = {"\\", "\"", "'", "&", "<", ">", " ", "\t", "=", "#", "a", ";", "\x81",
                                "\x9F", "\x81\\", "日", "\r\n", "/", "&#92;", "%"};
  std::mt19937 random(100);
  const auto value = [&](size_t length) {
    std::string text;
    while (text.size() < length) text += pieces[random() % std::size(pieces)];
    return CString(text);
  };
  const auto colour = [&] { return random() % 4 == 0 ? CString() : value(6).Left(6); };
  for (int round = 0; round < 2000; ++round) {
    CBodyStyle style;
    style.m_strBackground = value(random() % 8);
    style.m_strBgColor = colour();
    style.m_strText = colour();
    style.m_strLink = colour();
    style.m_strVLink = colour();
    style.m_strALink = colour();
    style.m_bFixed = static_cast<int>(random() % 2);
    style.m_strTopMargin = value(random() % 4);
    style.m_strLeftMargin = value(random() % 4);
    const int asElement = static_cast<int>(random() % 2);
    const CString tag = style.MakeBodyTag(asElement);
    CBodyStyle read;
    read.ParseBodyTag(tag);
    ASSERT_EQ(read, style) << round << ": " << tag;
  }
}

TEST(CBodyStyle, AttributesAreFoundInAnyCase) {
  CBodyStyle s;
  s.ParseBodyTag("<body bgcolor=#ff0000 text=\"#00ff00\" marginwidth=5 MarginHeight=\"7\" textcolor=1>");
  EXPECT_EQ(s.m_strBgColor, "ff0000");
  EXPECT_EQ(s.m_strText, "00ff00");
  EXPECT_EQ(s.m_strLeftMargin, "5");
  EXPECT_EQ(s.m_strTopMargin, "7");
  EXPECT_EQ(s.m_strLink, "");
  EXPECT_EQ(CBodyStyle::GetAttribute("<body vlink=\"#123456\">", "LINK"), "");
}

TEST(CBodyStyle, OnlyAFixedFlagIsNotEmpty) {
  CBodyStyle s;
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.MakeBodyTag(0), "<BODY>");
  s.m_bFixed = 1;
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_EQ(s.MakeBodyTag(0), "<BODY BGPROPERTIES=\"FIXED\">");
  s.ParseBodyTag("<BODY>");
  EXPECT_EQ(s.m_bFixed, 1);
}

TEST(CBodyStyle, StyleRulesForTheBodyAndTheLinks) {
  const CString sheet = Full().MakeStyleSheet(0);
  EXPECT_EQ(sheet,
            "body {\r\nbackground-image: url(\"img/back.gif\");background-attachment: fixed;background-color: #ffffee;"
            "color: #000000;margin-top: 10px;margin-bottom: 10px;margin-left: 20px;margin-right: 20px;}\r\n"
            "a:link {\r\ncolor: #0000ff;}\r\na:visited {\r\ncolor: #800080;}\r\na:hover {\r\ncolor: #ff0000;}");
  CBodyStyle none;
  EXPECT_EQ(none.MakeStyleSheet(0).Left(4), "body");
}

// The image is a url() that names the file beside the page and that no name can leave; a margin
// is a length a browser takes, or left out.
TEST(CBodyStyle, TheImageIsAUrlAndTheMarginsAreLengths) {
  const struct {
    const char* image;
    const char* url;
  } images[] = {
      {"wall.gif", "url(\"wall.gif\")"},
      {"h:wall.gif", "url(\"./h:wall.gif\")"},  // not read as a scheme
      {"http://e.example/w.gif", "url(\"http://e.example/w.gif\")"},
      {"a\"); color: red; x(\"", "url(\"a\\22 ); color: red; x(\\22 \")"},
      {"</style><script>x</script>", "url(\"\\3c /style\\3e \\3c script\\3e x\\3c /script\\3e \")"},
      {"a\\b\r\n.gif", "url(\"a\\5c b\\d \\a .gif\")"},
      {"\x83\x5C.gif", "url(\"\x83\x5C.gif\")"},  // a double-byte character whose trail byte is a backslash
      {"\x81\".gif", "url(\"\\fffd \\22 .gif\")"},  // a stray lead byte takes no escape for its trail
  };
  for (const auto& c : images) {
    CBodyStyle s;
    s.m_strBackground = c.image;
    EXPECT_EQ(s.MakeStyleSheet(0), "body {\r\nbackground-image: " + CString(c.url) + ";}") << c.image;
  }
  const struct {
    const char* margin;
    const char* css;
  } margins[] = {{"10", "10px"}, {"-3", "-3px"}, {"1.5em", "1.5em"}, {"5%", "5%"}, {"ten", ""}, {"10;color:red", ""}};
  for (const auto& c : margins) {
    CBodyStyle s;
    s.m_strTopMargin = c.margin;
    const CString expected = *c.css ? "margin-top: " + CString(c.css) + ";margin-bottom: " + c.css + ";" : CString();
    EXPECT_EQ(s.MakeStyleSheet(0), "body {\r\n" + expected + "}") << c.margin;
  }
}

}  // namespace
