// A page's pieces: markup only the escapers and the program's literals make, the passes that read
// text pieces alone, and the text escaped once, for its place, when the page is written.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "foundation/PagePieces.h"
#include "platform/base/CString.h"

namespace {

// A string of the document never becomes markup by itself, and is never appended to markup.
static_assert(!std::is_constructible_v<Markup, std::string>);
static_assert(!std::is_constructible_v<Markup, CString>);
template <typename T>
concept AppendsToMarkup = requires(Markup markup, T text) { markup += text; };
template <typename T>
concept JoinsMarkup = requires(Markup markup, T text) { markup + text; };
static_assert(!AppendsToMarkup<std::string> && !AppendsToMarkup<CString>);
static_assert(!JoinsMarkup<std::string> && !JoinsMarkup<CString>);
static_assert(AppendsToMarkup<Markup> && JoinsMarkup<Markup>);

std::string Linked(const char* text, bool authored, bool newWindow = false) {
  PagePieces pieces;
  if (authored) {
    pieces.AddAuthored(text);
  } else {
    pieces.AddText(text);
  }
  LinkAddresses(pieces, newWindow);
  return pieces.Write().Bytes();
}

TEST(PagePieces, AddressesInTheTextBecomeLinks) {
  const struct {
    const char* text;
    bool authored;
    bool newWindow;
    const char* html;
  } cases[] = {
      {"see http://a.jp/x?y=1&z=2 now", false, false,
       "see <a href=\"http://a.jp/x?y=1&amp;z=2\">http://a.jp/x?y=1&amp;z=2</a> now"},
      {"mail mailto:me@a.jp.", false, true, "mail <a href=\"mailto:me@a.jp.\" target=\"_blank\">me@a.jp.</a>"},
      {"https://s.jp/ 漢", false, false, "<a href=\"https://s.jp/\">https://s.jp/</a> 漢"},
      // An address inside another one's link text is not linked a second time.
      {"http://a.jp/?u=ftp://b.jp", false, false,
       "<a href=\"http://a.jp/?u=ftp://b.jp\">http://a.jp/?u=ftp://b.jp</a>"},
      // In text an address runs as far as in the written page, where a quote is an entity.
      {"\"http://a.jp/\"", false, false, "&quot;<a href=\"http://a.jp/&quot;\">http://a.jp/&quot;</a>"},
      // HTML the user wrote: its tags and its own links are left alone; its text is linked.
      {"<img src=\"http://a.jp/p.png\">", true, false, "<img src=\"http://a.jp/p.png\">"},
      {"<a href=\"http://a.jp/\">http://a.jp/</a> http://b.jp/", true, false,
       "<a href=\"http://a.jp/\">http://a.jp/</a> <a href=\"http://b.jp/\">http://b.jp/</a>"},
      {"\"http://a.jp/\"", true, false, "\"<a href=\"http://a.jp/\">http://a.jp/</a>\""},
      // A stray lead byte takes no tag's '<' for its trail byte.
      {"\x81<b title=\"http://a.jp/\">", true, false, "\x81<b title=\"http://a.jp/\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(Linked(c.text, c.authored, c.newWindow), c.html) << c.text;
}

TEST(PagePieces, LineEndsAreMadeInTheTextAloneAndValuesKeepTheirs) {
  PagePieces pieces;
  pieces.AddText("a\r\n<b>");
  pieces.AddMarkup(Markup("<span title=\"") + EscapeAttribute("x\r\ny\"") + "\">");
  pieces.AddText("c\r\n");
  pieces.AddMarkup(Markup("</span>"));
  pieces.BreakLines(Markup("<br>\n"));
  EXPECT_EQ(pieces.Write().Bytes(), "a<br>\n&lt;b&gt;<span title=\"x&#13;&#10;y&quot;\">c<br>\n</span>");
  EXPECT_EQ(pieces.ShownText(), "a<b>c");

  PagePieces titled;
  titled.AddText("title\r\nbody\r\n\r\n");
  titled.DropFirstLine();
  titled.TrimLineEnds();
  EXPECT_EQ(titled.Write().Bytes(), "body");
}

TEST(PagePieces, TheEscapersWriteEachTextForItsPlace) {
  EXPECT_EQ(EscapeAttribute("<a & 'b'>\"\r\n2").Bytes(), "&lt;a &amp; &apos;b&apos;&gt;&quot;&#13;&#10;2");
  EXPECT_EQ(EscapeAngles("<b>&amp;\"").Bytes(), "&lt;b&gt;&amp;\"");
  EXPECT_EQ(Decimal(42).Bytes(), "42");
  EXPECT_EQ(EscapeText("<a & 'b'>\"\r\n").Bytes(), "&lt;a &amp; &apos;b&apos;&gt;&quot;\r\n");
  EXPECT_EQ(EscapeStyleText("a{content:\"</style><b>\"}").Bytes(), "a{content:\"\\3c /style>\\3c b>\"}");
  PagePieces authored;
  authored.AddAuthored("x &amp; <i>y</i> <unclosed");
  EXPECT_EQ(authored.Write().Bytes(), "x &amp; <i>y</i> <unclosed");
  EXPECT_EQ(authored.ShownText(), "x & y ");
}

// A value is never read for placeholders, its own or those after it; a marker that is a prefix of
// no other is filled wherever it stands.
TEST(PagePieces, PlaceholdersAreFilledInOnePass) {
  const Placeholder values[] = {{"%%A%%", EscapeText("%%B%%<")}, {"%%B%%", Markup("b")}};
  EXPECT_EQ(FillPlaceholders(Markup("[%%A%%|%%B%%|%%A%%%]"), values).Bytes(), "[%%B%%&lt;|b|%%B%%&lt;%]");
  Markup sheet("a { color: $c; } b { color: $c; }");
  sheet.Replace("$c", Markup("#fff"));
  EXPECT_EQ(sheet.Bytes(), "a { color: #fff; } b { color: #fff; }");
}

}  // namespace
