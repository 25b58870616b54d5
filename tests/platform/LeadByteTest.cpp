#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/base/LeadByte.h"

namespace {

struct StepCase {
  std::string text;
  size_t pos;
  size_t length;
};

// A rule's three readings of a text agree: as a view, as a pointer with a length and, where no NUL
// stands inside the text, as a text that a NUL ends.
template <class View, class Counted, class Ended>
void ExpectSteps(const std::vector<StepCase>& cases, View view, Counted counted, Ended ended) {
  for (const StepCase& c : cases) {
    const auto pos = static_cast<int>(c.pos);
    EXPECT_EQ(view(c.text, c.pos), c.length) << c.text << " at " << c.pos;
    EXPECT_EQ(counted(c.text.data(), pos, static_cast<int>(c.text.size())), static_cast<int>(c.length))
        << c.text << " at " << c.pos;
    if (c.text.find('\0') == std::string::npos) {
      EXPECT_EQ(ended(c.text.c_str() + c.pos), static_cast<int>(c.length)) << c.text << " at " << c.pos;
    }
  }
}

}  // namespace

TEST(LeadByte, LeadAndTrailBytesOfCodePage932) {
  struct Case {
    int byte;
    bool lead;
    bool trail;
  };
  for (const Case c : {Case{0x00, false, false}, Case{0x20, false, false}, Case{0x22, false, false},
                       Case{0x3F, false, false}, Case{0x40, false, true}, Case{0x5C, false, true},
                       Case{0x7E, false, true}, Case{0x7F, false, false}, Case{0x80, false, true},
                       Case{0x81, true, true}, Case{0x9F, true, true}, Case{0xA0, false, true},
                       Case{0xDF, false, true}, Case{0xE0, true, true}, Case{0xFC, true, true},
                       Case{0xFD, false, false}, Case{0xFF, false, false}}) {
    EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(c.byte)), c.lead) << std::hex << c.byte;
    EXPECT_EQ(IsLeadByte(static_cast<char>(c.byte)), c.lead) << std::hex << c.byte;
    EXPECT_EQ(IsTrailByte(static_cast<unsigned char>(c.byte)), c.trail) << std::hex << c.byte;
    EXPECT_EQ(IsTrailByte(static_cast<char>(c.byte)), c.trail) << std::hex << c.byte;
  }
}

// The program's rule: a lead byte takes the byte after it, whatever that is; at the text's end it
// stands alone.
TEST(LeadByte, ACharacterIsALeadByteWithTheByteAfterItOrOneByte) {
  const std::vector<StepCase> cases = {
      {"a", 0, 1},           {"\x82\xA0", 0, 2},     {"\xE0\x40", 0, 2},     {"\x82", 0, 1},
      {"a\x82", 1, 1},       {"\xB1\x82\xA0", 0, 1}, {"\xB1\x82\xA0", 1, 2}, {std::string("\x81\0", 2), 0, 2},
      {"\xFD\x40", 0, 1},    {"\x82\"", 0, 2},       {"\x82 ", 0, 2},        {"\x82\x7F", 0, 2},
  };
  ExpectSteps(
      cases, [](std::string_view t, size_t p) { return SjisCharLength(t, p); },
      [](const char* t, int p, int n) { return SjisCharLength(t, p, n); },
      [](const char* p) { return SjisCharLength(p); });
}

// The strict rule: a lead byte takes the byte after it only when that can be a trail byte, so a
// quote, a blank, DEL or the text's end after a stray lead byte stays a character of its own.
TEST(LeadByte, AStrictCharacterIsALeadByteWithATrailByteOrOneByte) {
  const std::vector<StepCase> cases = {
      {"a", 0, 1},          {"\x82\xA0", 0, 2},  {"\xE0\x40", 0, 2},     {"\x81\x5C", 0, 2},
      {"\xFC\xFC", 0, 2},   {"\x82", 0, 1},      {"a\x82", 1, 1},        {"\xB1\x82\xA0", 1, 2},
      {"\x82\"", 0, 1},     {"\x82 ", 0, 1},     {"\x82<", 0, 1},        {"\x82%", 0, 1},
      {"\x82\x3F", 0, 1},   {"\x82\x7F", 0, 1},  {"\xE0\xFD", 0, 1},     {std::string("\x81\0", 2), 0, 1},
      {"\xFD\x40", 0, 1},
  };
  ExpectSteps(
      cases, [](std::string_view t, size_t p) { return SjisStrictCharLength(t, p); },
      [](const char* t, int p, int n) { return SjisStrictCharLength(t, p, n); },
      [](const char* p) { return SjisStrictCharLength(p); });
}

// Whether a byte starts a character, read from a known start before it, is what a walk over the
// characters from that start finds: every text of up to eight bytes of a single byte, a lead byte
// and bytes that are trail bytes, one of them of a lead byte's value.
TEST(LeadByte, ACharacterStartIsWhatAWalkFinds) {
  constexpr char kBytes[] = {'a', '\x81', '\xE0', '\xA0'};
  constexpr size_t kLongest = 8;
  for (size_t size = 1; size <= kLongest; ++size) {
    size_t count = 1;
    for (size_t i = 0; i < size; ++i) count *= std::size(kBytes);
    for (size_t number = 0; number < count; ++number) {
      std::string text;
      for (size_t rest = number; text.size() < size; rest /= std::size(kBytes)) text += kBytes[rest % std::size(kBytes)];
      std::vector<bool> starts(size, false);
      std::vector<size_t> walked;
      for (size_t at = 0; at < size; at += SjisCharLength(text, at)) {
        starts[at] = true;
        walked.push_back(at);
      }
      for (const size_t from : {walked.front(), walked.back()}) {
        for (size_t at = from; at < size; ++at)
          ASSERT_EQ(StartsSjisChar(text, from, at), starts[at]) << number << " from " << from << " at " << at;
      }
    }
  }
}
