#include "app/CommandLineJump.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/CKestaCommandLineInfo.h"
#include "model/ATREE.h"

namespace {

// Items 0 .. 4: Top, A, A1, B, A (a second item of the same title).
ATREE Outline() {
  ATREE tree;
  for (const char* path : {"Top", "Top/A", "Top/A/A1", "Top/B", "Top/B/A"}) {
    CString item(path);
    item.Replace("/", "\x01");
    tree.AppendTree(item);
  }
  return tree;
}

void Request(CommandLineJump& jump, const char* line) {
  CKestaCommandLineInfo info;
  info.ParseCommandString(line);
  jump.Request(info);
}

TEST(CommandLineJumpTest, TheTargetIsTakenOnceFoundOrNot) {
  const ATREE tree = Outline();
  struct Case {
    const char* line;
    std::optional<int> target;
  } cases[] = {
      {"-J1", 0},  // counted from one
      {"-J4", 3},
      {"-J5", 4},  // the last item
      {"-J6", std::nullopt},
      {"-J0", std::nullopt},
      {"-J-2", std::nullopt},
      {"-NA", 1},  // the first item of the title
      {"-NB", 3},
      {"-Nnone", std::nullopt},
      {"a.kvn", std::nullopt},  // no switch, no request
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CommandLineJump jump;
    Request(jump, c.line);
    EXPECT_EQ(jump.TakeTarget(tree), c.target);
    EXPECT_EQ(jump.TakeTarget(tree), std::nullopt) << "used up";
    EXPECT_EQ(jump.GetNumber(), 0);
    EXPECT_TRUE(jump.GetTitle().IsEmpty());
  }
}

TEST(CommandLineJumpTest, ANumberGoesBeforeATitleAndBothAreUsedUp) {
  const ATREE tree = Outline();
  CommandLineJump jump;
  Request(jump, "-NB");
  Request(jump, "-J2");  // a later line with a number keeps the title
  EXPECT_EQ(jump.TakeTarget(tree), 1);
  EXPECT_EQ(jump.TakeTarget(tree), std::nullopt);

  Request(jump, "-NB");
  Request(jump, "-J9");  // a number that names no item leaves the choice to the title
  EXPECT_EQ(jump.TakeTarget(tree), 3);
  EXPECT_EQ(jump.TakeTarget(tree), std::nullopt);
}

}  // namespace
