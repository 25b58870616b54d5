// The heading mark at the start of a line of plain text: its length with the end character, and
// the kind that tells one style of mark from another.
#include <gtest/gtest.h>

#include "model/HeadingMark.h"
#include "tests/common/TestSupport.h"

TEST(HeadingMark, LengthsAndKinds) {
  kesta_test::ScopedSettingsFile settings(kesta_test::MakeTempDir("mark") + "/kesta32.ini");
  struct Case {
    const char* line;
    int length;
    unsigned kind;
  } cases[] = {
      // Digits and separators: the kind counts the separators of the run.
      {"1. Title", 3, 2}, {"1.1 Detail", 4, 2}, {"1-2-3 Title", 6, 3}, {"- x", 2, 2},
      {"1 Title", 2, 1}, {"12 x", 3, 1}, {"123 x", 4, 1}, {"1.Title", 2, 1},
      // An end character needs something after it.
      {"1.", 0, 0}, {"1 ", 0, 0}, {"", 0, 0}, {"plain text", 0, 0},
      // A lone letter takes only a period; bracketed marks.
      {"A. Apple", 2, 2}, {"A Apple", 0, 0}, {"(1) x", 4, 3}, {"(12) x", 5, 3}, {"(a) x", 4, 13},
      {"ｱ x", 2, 14}, {"ア x", 3, 16}, {"あ x", 3, 17}, {"(ア) x", 5, 18},
      // Numerals of their own.
      {"Ⅱ．more", 4, 4}, {"ⅠⅡ x", 5, 4}, {"①．x", 4, 5}, {"① x", 3, 5}, {"１．x", 4, 12}, {"１０．x", 0, 0},
      {"一．abc", 4, 6}, {"二 x", 3, 6}, {"十 x", 3, 6}, {"ー．abc", 0, 0},
      // Bullets with their space, nothing needed after it.
      {"■ item", 3, 8}, {"■ ", 3, 8}, {"■item", 0, 0}, {"● x", 3, 20},
      {"第1章 概要", 6, 21}, {"第一章　概要", 8, 21}, {"第二節 x", 7, 22},
      // The unit counts where it first starts a character: not on the trail byte of 撫 (958F),
      // nor after a first 章 straight after 第.
      {"第撫ﾍ x", 0, 0}, {"第ﾍ撫ﾍ x", 0, 0}, {"第章章 x", 0, 0}, {"第ab目 x", 7, 24},
  };
  for (const Case& c : cases) {
    unsigned kind = 99;
    EXPECT_EQ(GetHeadingMark(c.line, kind), c.length) << c.line;
    EXPECT_EQ(kind, c.kind) << c.line;
  }
}
