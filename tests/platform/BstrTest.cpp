#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/base/CodePage.h"
#include "platform/com/Bstr.h"

TEST(Bstr, ShiftJisRoundTripIsByteExact) {
  const CString text = "漢字テキスト";
  BstrPtr bstr(BstrFromCP932(text.str()));
  ASSERT_TRUE(bstr);
  EXPECT_EQ(SysStringLen(bstr.get()), 6u);
  EXPECT_EQ(SysStringByteLen(bstr.get()), 12u);
  EXPECT_EQ(bstr.get()[6], 0);
  EXPECT_EQ(BstrView(bstr.get()), u"漢字テキスト");
  EXPECT_EQ(CP932FromBstr(bstr.get()).str(), text.str());
}

// A text long enough that its string's block is kept for the next one converts as a short text
// does, whether it takes its whole block or less, and whether its block was used before: the
// length is the new text's, the terminator right after it.
TEST(Bstr, LongTextsConvertAsShortOnesDo) {
  const std::size_t kLong = std::size_t{17} << 20;
  const std::string pieces[] = {"plain ascii ", "漢字かな ", "ｶﾅ\x85\x40x\x81\""};
  for (const std::string& piece : pieces) {
    std::string text;
    while (text.size() < kLong) text += piece;
    text += "\x81";  // a lead byte at the end stands alone
    for (const std::size_t size : {text.size(), text.size() - 5 * piece.size()}) {
      const std::string_view part(text.data(), size);
      BstrPtr bstr(BstrFromCP932(part));
      ASSERT_TRUE(bstr);
      const std::u16string expected = CP932ToUTF16(part);
      ASSERT_EQ(SysStringLen(bstr.get()), expected.size()) << piece;
      EXPECT_TRUE(BstrView(bstr.get()) == expected) << piece;
      EXPECT_EQ(bstr.get()[expected.size()], 0) << piece;
    }
  }
}

TEST(Bstr, LengthComesFromThePrefixNotTheTerminator) {
  const char16_t withNul[] = {u'a', 0, u'b'};
  BstrPtr bstr(SysAllocStringLen(withNul, 3));
  EXPECT_EQ(SysStringLen(bstr.get()), 3u);
  EXPECT_EQ(BstrView(bstr.get()), std::u16string_view(withNul, 3));

  BstrPtr zeroed(SysAllocStringLen(nullptr, 4));
  EXPECT_EQ(BstrView(zeroed.get()), std::u16string(4, u'\0'));
}

TEST(Bstr, NullIsTheEmptyString) {
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(CP932FromBstr(nullptr), "");
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}
