// The program hands freed memory back once per change in the number of open documents (a close
// frees the document, an open the tables it was read through), never while the number stays.
#include <gtest/gtest.h>

#include <vector>

#include "shell/FreedMemoryReturn.h"

namespace {

int g_returns = 0;
void CountReturn() { ++g_returns; }

TEST(FreedMemoryReturn, MemoryGoesBackWhenDocumentsOpenOrClose) {
  struct Step {
    int open;
    int returns;  // counted so far
  };
  const std::vector<Step> steps = {{0, 0}, {1, 1}, {2, 2}, {2, 2}, {1, 3}, {1, 3}, {3, 4}, {0, 5}, {0, 5}};
  g_returns = 0;
  FreedMemoryReturn follower(CountReturn);
  for (size_t k = 0; k < steps.size(); ++k) {
    follower.Follow(steps[k].open);
    EXPECT_EQ(g_returns, steps[k].returns) << "step " << k;
  }
}

}  // namespace
