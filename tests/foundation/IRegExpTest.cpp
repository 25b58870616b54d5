#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/IMatch.h"
#include "foundation/IMatchCollection.h"
#include "foundation/IRegExp.h"
#include "platform/com/COleDispatchException.h"

namespace {

class IRegExpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_re.CreateDispatch("VBScript.RegExp")); }

  // Byte index and byte length of every match, as a search turns them into selections.
  std::vector<std::pair<LONG, LONG>> ByteSpans(const char* text) {
    IMatchCollection matches(m_re.Execute(text));
    std::vector<std::pair<LONG, LONG>> spans;
    for (LONG i = 0; i < matches.GetCount(); ++i) {
      IMatch match(matches.GetItem(i));
      spans.emplace_back(match.GetByteIndex(), match.GetValueByteLength());
    }
    return spans;
  }

  IRegExp m_re;
};

using Spans = std::vector<std::pair<LONG, LONG>>;

}  // namespace

TEST_F(IRegExpTest, ByteIndexCountsTwoForEachDoubleByteCharacter) {
  m_re.SetPattern("表");
  m_re.SetGlobal(TRUE);
  // "表" has the trail byte 0x5C ('\'): a byte search would go wrong, the character search does not.
  EXPECT_EQ(ByteSpans("a漢字表b表"), (Spans{{5, 2}, {8, 2}}));
  m_re.SetPattern("b");
  EXPECT_EQ(ByteSpans("ｱ漢b"), (Spans{{3, 1}}));  // a half-width katakana is one byte
}

TEST_F(IRegExpTest, ByteSpansCountEachCharacterAsTheTextHoldsIt) {
  struct Case {
    const char* pattern;
    const char* text;
    Spans expected;
  } cases[] = {
      {"Q.Q", "Q\x85\x40Q", {{0, 4}}},                // an unassigned pair is one character of two bytes
      {"x.", "ax\x81\xAD", {{1, 3}}},
      {"z", "\x85\x40\x81\xADz", {{4, 1}}},
      {"b.", "a\x81 b\x81\tc", {{3, 2}}},             // a lead byte without a trail byte stands alone
      {"..", "\xED\x40\x87\x90", {{0, 4}}},           // second forms
      {"\xB1.", "\x8A\xBF\xB1\xFDz", {{2, 2}}},       // half-width kana and 0xFD: one byte each
      {"[^a]", "\x80\xA0\xFD\xFE\xFF", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
  };
  m_re.SetGlobal(TRUE);
  for (const Case& c : cases) {
    m_re.SetPattern(c.pattern);
    EXPECT_EQ(ByteSpans(c.text), c.expected) << c.pattern;
  }
  // A new search over the same buffer with other bytes in it counts them afresh.
  std::string text = "\x85\x40" "a";
  m_re.SetPattern("a");
  EXPECT_EQ(ByteSpans(text.c_str()), (Spans{{2, 1}}));
  text = "ba" "\x81";
  EXPECT_EQ(ByteSpans(text.c_str()), (Spans{{1, 1}}));
}

TEST_F(IRegExpTest, MatchesReadInAnyOrderPlaceThemselvesInALongText) {
  // Long runs of single bytes (some of them longer than the places the walk keeps lie apart) between
  // double-byte characters and stray lead bytes, the matches read backward and then forward again:
  // each must find its own bytes wherever the last one left off.
  std::string text;
  std::vector<std::pair<LONG, LONG>> expected;
  for (int i = 0; i < 40; ++i) {
    text += std::string(static_cast<size_t>(i * 37 % 151), 'a') + (i % 3 == 0 ? "\x81 " : "漢");
    expected.emplace_back(static_cast<LONG>(text.size()), 4);
    text += "Q表Q";
  }
  m_re.SetGlobal(TRUE);
  m_re.SetPattern("Q.Q");
  IMatchCollection matches(m_re.Execute(text.c_str()));
  ASSERT_EQ(matches.GetCount(), static_cast<LONG>(expected.size()));
  for (LONG i = matches.GetCount() - 1; i >= 0; --i) {
    IMatch match(matches.GetItem(i));
    EXPECT_EQ(match.GetByteIndex(), expected[static_cast<size_t>(i)].first) << i;
  }
  for (LONG i = 0; i < matches.GetCount(); i += 3) {
    IMatch match(matches.GetItem(i));
    EXPECT_EQ(match.GetValueByteLength(), expected[static_cast<size_t>(i)].second) << i;
    EXPECT_EQ(match.GetByteIndex(), expected[static_cast<size_t>(i)].first) << i;
  }
}

TEST_F(IRegExpTest, ReplaceKeepsTheBytesAroundTheMatches) {
  m_re.SetGlobal(TRUE);
  m_re.SetPattern("(.)x");
  EXPECT_EQ(m_re.Replace("\x81\tax\xFD\xED\x40" "bx\x85\x40", "[$1]"), "\x81\t[a]\xFD\xED\x40[b]\x85\x40");
  m_re.SetPattern("\xED\x40");  // both forms match the character; each match keeps its own bytes
  EXPECT_EQ(m_re.Replace("\xFA\x5C\xED\x40\x80", "$&$&"), "\xFA\x5C\xFA\x5C\xED\x40\xED\x40\x80");
  EXPECT_EQ(m_re.Replace("none\xFF", "-"), "none\xFF");
  // A group's bytes are spliced as they stand too: a second form, a lead byte alone, an unassigned
  // pair, and a group that took no part. A lead byte alone that would pair with the byte spliced
  // after it becomes '?', and stays where the next byte cannot pair with it.
  m_re.SetPattern("(x.)");
  EXPECT_EQ(m_re.Replace("x\xED\x40 x\x81 x\x85\x40", "[$1]"), "[x\xED\x40] [x?] [x\x85\x40]");
  EXPECT_EQ(m_re.Replace("x\x81 ", "$1\t"), "x\x81\t ");
  EXPECT_EQ(m_re.Replace("x\x81 ", "$1$1"), "x?x\x81 ");
  m_re.SetPattern("(a)|(\xED\x40)");
  EXPECT_EQ(m_re.Replace("\xED\x40", "<$1|$2>"), "<|\xED\x40>");
}

TEST_F(IRegExpTest, EachMatchPlacesItselfInTheTextOfItsOwnSearch) {
  // Two searches live at once on one thread over texts of other bytes: each match counts in the text
  // of its own search, while the other is live and after both have ended.
  m_re.SetGlobal(TRUE);
  m_re.SetPattern("Q.Q");
  std::string first = "\x85\x40Q\x85\x40Q";  // the match: 4 bytes at byte 2
  const std::string second = "aaQaQ";
  std::unique_ptr<IMatch> early;
  {
    IMatchCollection firstMatches(m_re.Execute(first.c_str()));
    early.reset(new IMatch(firstMatches.GetItem(0)));
    IMatchCollection secondMatches(m_re.Execute(second.c_str()));
    IMatch other(secondMatches.GetItem(0));
    EXPECT_EQ(early->GetValueByteLength(), 4);
    EXPECT_EQ(other.GetByteIndex(), 2);
    EXPECT_EQ(other.GetValueByteLength(), 3);
  }
  first.assign(first.size(), 'z');  // the text as it was searched counts
  EXPECT_EQ(early->GetByteIndex(), 2);
  EXPECT_EQ(early->GetValueByteLength(), 4);
}

TEST_F(IRegExpTest, PropertiesRoundTrip) {
  m_re.SetPattern("日本(語)");
  m_re.SetIgnoreCase(TRUE);
  m_re.SetGlobal(FALSE);
  EXPECT_EQ(m_re.GetPattern(), "日本(語)");
  EXPECT_TRUE(m_re.GetIgnoreCase());
  EXPECT_FALSE(m_re.GetGlobal());
}

TEST_F(IRegExpTest, ReplaceSwapsGroups) {
  m_re.SetPattern("(\\S+) (\\S+)");
  EXPECT_EQ(m_re.Replace("漢字 かな", "$2 $1"), "かな 漢字");
  m_re.SetPattern("a*");
  m_re.SetGlobal(TRUE);
  EXPECT_EQ(m_re.Replace("字字", "-"), "-字-字-");  // zero-length matches never stall the loop
}

TEST_F(IRegExpTest, TestLinesMatchesPerLineWithoutLineEnds) {
  struct Case {
    const char* pattern;
    const char* text;
    BOOL expected;
  };
  const Case cases[] = {
      {"^b$", "a\r\nb\r\nc", TRUE},
      {"^b$", "a\nb", TRUE},         // the last line without a line end
      {"^b$", "a\rb", FALSE},        // a lone CR does not split the line
      {"a\rb", "x\na\rb\n", TRUE},
      {"^$", "", FALSE},             // an empty text has no line
      {"^$", "a\n\nb", TRUE},        // an empty line inside the text
      {"^$", "a\n", FALSE},          // no empty last line after a final line end
      {"\\r|\\n", "a\r\nb\n", FALSE},  // line ends are not part of a line
  };
  for (const Case& c : cases) {
    m_re.SetPattern(c.pattern);
    EXPECT_EQ(m_re.TestLines(c.text), c.expected) << c.pattern << " in " << c.text;
  }
}

TEST_F(IRegExpTest, BadPatternRaisesTheDispatchErrorWithItsText) {
  m_re.SetPattern("(abc");
  for (int call = 0; call < 3; ++call) {
    try {
      if (call == 0) m_re.Test("abc");
      if (call == 1) m_re.Execute("abc");
      if (call == 2) m_re.Replace("abc", "x");
      ADD_FAILURE() << "no error for call " << call;
    } catch (const COleDispatchException& e) {
      EXPECT_FALSE(e.m_strDescription.IsEmpty());
      EXPECT_EQ(e.m_strSource, "VBScript.RegExp");
      EXPECT_TRUE(FAILED(e.m_scError));
    }
  }
}

TEST(IRegExpEmpty, WithoutAnObjectEveryCallDoesNothing) {
  IRegExp re;
  re.SetPattern("a");
  EXPECT_FALSE(re.Test("a"));
  EXPECT_FALSE(re.TestLines("a\na"));
  EXPECT_THROW(re.Execute("a").GetCount(), COleDispatchException);
  EXPECT_EQ(re.Replace("a", "b"), "a");  // a replace that cannot run loses nothing
  EXPECT_EQ(re.GetPattern(), "");

}

TEST_F(IRegExpTest, ItemOutsideTheCollectionRaises) {
  m_re.SetPattern("a");
  IMatchCollection matches(m_re.Execute("a"));
  EXPECT_EQ(matches.GetCount(), 1);
  EXPECT_THROW(matches.GetItem(1), COleDispatchException);
  EXPECT_THROW(matches.GetItem(-1), COleDispatchException);
}
