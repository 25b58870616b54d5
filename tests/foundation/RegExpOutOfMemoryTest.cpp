// The regular-expression object driven as the program drives it, with each allocation of a call
// failing in turn: a call either gives its whole answer or ends in std::bad_alloc, never the answer
// for an empty string (a pattern, text or result that could not be made read as "").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/IMatch.h"
#include "foundation/IMatchCollection.h"
#include "foundation/IRegExp.h"
#include "tests/common/AllocationFailure.h"

using kesta_test::AllocationFailure;

TEST(RegExpOutOfMemoryTest, EachCallGivesItsAnswerOrRunsOut) {
  IRegExp re;
  ASSERT_TRUE(re.CreateDispatch("VBScript.RegExp"));
  re.SetGlobal(TRUE);
  const char* const kPattern = "(x)(\\d)";
  const char* const kText = "ax1 漢x2b";
  const struct {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
  } cases[] = {
      {"SetPattern", [&] { re.SetPattern(kPattern); return std::string(re.GetPattern()); }, kPattern},
      {"GetPattern", [&] { return std::string(re.GetPattern()); }, kPattern},
      {"Test", [&] { return std::string(re.Test(kText) ? "TRUE" : "FALSE"); }, "TRUE"},
      {"TestLines", [&] { return std::string(re.TestLines("a\r\nb x9") ? "TRUE" : "FALSE"); }, "TRUE"},
      {"Replace", [&] { return std::string(re.Replace(kText, "[$2$1]")); }, "a[1x] 漢[2x]b"},
      {"Execute", [&] {
         IMatchCollection matches(re.Execute(kText));
         std::string found;
         for (LONG i = 0; i < matches.GetCount(); ++i) {
           IMatch match(matches.GetItem(i));
           found += std::string(match.GetValue()) + "@" + std::to_string(match.GetByteIndex()) + " ";
         }
         return found;
       }, "x1@1 x2@6 "},
  };
  re.SetPattern(kPattern);
  for (const auto& c : cases) {
    const long completed = AllocationFailure::ForEach(
        [&] { EXPECT_EQ(c.run(), c.expected) << c.name; },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_TRUE(failure.escaped) << c.name << ": allocation " << failure.nth << " failed unsaid";
          re.SetPattern(kPattern);  // a put that ran out may have left the old pattern
        });
    EXPECT_GT(completed, 1) << c.name;
  }
}
