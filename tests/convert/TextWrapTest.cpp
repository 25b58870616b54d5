// Line shaping of the text export: spaces and tabs, continuation prefixes, line ends in the text,
// and the line-breaking rules at the cut.
#include <gtest/gtest.h>

#include <string>

#include "app/CKinsokuSettings.h"
#include "convert/TextWrap.h"
#include "foundation/TextRoom.h"

namespace {

class TextWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = GetKinsokuSettings();
    GetKinsokuSettings() = CKinsokuSettings();
  }
  void TearDown() override { GetKinsokuSettings() = m_saved; }
  CKinsokuSettings m_saved;
};

TEST_F(TextWrapTest, SpacesAndTabsIndentEveryLine) {
  struct Case {
    int mode, width, n;
    const char* prefix;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {0, 10, 1, "1. ", "abcdefghij", " 1. abcdef\n    ghij\n"},
      {0, 10, 0, "", "", "\n"},
      {0, 10, 0, "", "\n", "\n"},
      {0, 6, 0, "", "ab\ncd", "ab\ncd\n"},
      {0, 4, 0, "", "abcd\r\nef", "abcd\r\nef\n"},  // a cut before CR LF adds no second line end
      {0, 4, 0, "", "abcdef", "abcd\nef\n"},
      {0, 2, 1, "xyz", "abcd", " xyzab\n    cd\n"},  // no room left: two bytes a line
      {0, 8, 0, "\t-", "abcdefghijk", "\t-abcdef\n\t ghijk\n"},
      {1, 10, 1, "", "abcdefgh", "\tabcdef\n\tgh\n"},
      {1, 8, 1, "", "abcd\r\nef", "\tabcd\n\t\r\n\tef\n"},  // a full line before CR LF gets one more
      {2, 4, 3, "p", "long text", "plong text\n"},
      {5, 4, 3, "p", "long text", "plong text"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendIndentedText(out, c.mode, c.width, 4, c.n, c.prefix, c.text, "\n");
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST_F(TextWrapTest, TheCutKeepsCharactersWordsTagsAndTheRules) {
  CKinsokuSettings& rules = GetKinsokuSettings();
  struct Case {
    const char* text;
    int asked;
    int expected;
  };
  auto check = [](const Case& c, bool markup = false) {
    int pos = c.asked;
    const PageTags page;
    CutLinePiece(c.text, pos, markup ? &page : nullptr);
    EXPECT_EQ(pos, c.expected) << c.text << " at " << c.asked << (markup ? " in markup" : "");
  };
  for (const Case& c : {Case{"あいう", 3, 2}, Case{"aあ", 2, 1}, Case{"あい", 1, 2}, Case{"ab\r\ncd", 3, 4},
                        Case{"abc", 9, 3}, Case{"hello world", 8, 8}}) {
    check(c);
  }
  rules.m_nWordWrap = 1;
  for (const Case& c : {Case{"hello world", 8, 6}, Case{"helloworld", 4, 4}, Case{"アB", 2, 2}}) check(c);
  rules.m_nWordWrap = 0;
  rules.m_nTagKinsoku = 1;
  for (const Case& c : {Case{"a<span>b", 3, 7}, Case{"ab<x\ny>", 3, 4}}) check(c);
  rules.m_nTagKinsoku = 0;
  // A page's character reference is one character; in a text it is what it says.
  for (const Case& c : {Case{"ab&amp;c", 4, 2}, Case{"&amp;c", 3, 5}, Case{"a&#x4e00;b", 5, 1}, Case{"a&#12;b", 3, 1},
                        Case{"a&amp;b", 6, 6}, Case{"a&ampb", 3, 3}, Case{"a&;b", 2, 2}, Case{"a&#x;b", 3, 3}}) {
    check(c, true);
  }
  check({"ab&amp;c", 4, 4});
  rules.m_bKinFirst = 1;
  rules.m_strKinsokuFirst = "。";
  check({"あい。う", 4, 6});
  rules.m_bKinLast = 1;
  rules.m_strKinsokuLast = "（";
  check({"あ（いう", 4, 2});
  // A stray lead byte before a byte that cannot be a trail byte is a character of its own.
  for (const Case& c : {Case{"\x81<ab", 1, 1}, Case{"\x81&lt;", 1, 1}, Case{"\x81\x81<", 2, 2}, Case{"\x81" "ab", 1, 2}}) {
    check(c);
  }
}

// A page's line is cut in its text only: a cut that falls in a tag its writer made, whatever the
// tag rule, the word rule or a stray lead byte made of it, moves after the tag; the text between
// the tags is cut as a text is, its references whole.
TEST_F(TextWrapTest, APageIsCutBetweenTheTagsItsWriterMade) {
  CKinsokuSettings& rules = GetKinsokuSettings();
  struct Case {
    const char* text;
    Markup::Literal markup;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"ab", "</h2>\r\n<article class=\"kesta\">\r\n", 4, "ab</h2>\r\n<article class=\"kesta\">\r\n"},
      {"abcdef", "</h3>\r\n", 5, "abcde\r\nf</h3>\r\n"},
      {"\x81", "</h3>\r\n", 1, "\x81\r\n</h3>\r\n"},
      {"\x81", "</h3>\r\n", 3, "\x81</h3>\r\n"},
      {"\x81<x", "</h3>", 2, "\x81\r\n&lt;\r\nx</h3>\r\n"},
      {"a b", "<a href=\"x\" class=\"link\">", 4, "a b<a href=\"x\" class=\"link\">\r\n"},
  };
  for (const int tags : {0, 1}) {
    for (const int words : {0, 1}) {
      rules.m_nTagKinsoku = tags;
      rules.m_nWordWrap = words;
      for (const Case& c : cases) {
        PageLine page;
        page.AddText(c.text);
        page.Add(Markup(c.markup));
        std::string out;
        {
          CTextRoom room(out, 64);
          AppendIndentedPage(room, 0, c.width, 4, 0, "", page, "\r\n");
        }
        EXPECT_EQ(out, c.expected) << c.text << " width " << c.width << " tags " << tags << " words " << words;
      }
    }
  }
}

}  // namespace
