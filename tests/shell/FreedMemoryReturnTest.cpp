// The program hands freed memory back once per change in the number of open documents (a close
// frees the document, an open the tables it was read through), never while the number stays, and
// only once the windows closed meanwhile are gone: it asks for idle turns until they are.
#include <gtest/gtest.h>

#include <vector>

#include "shell/FreedMemoryReturn.h"

namespace {

int g_returns = 0;
void CountReturn() { ++g_returns; }

TEST(FreedMemoryReturn, MemoryGoesBackWhenDocumentsOpenOrCloseAndTheirWindowsAreGone) {
  struct Step {
    int open;
    bool windowsPending;
    int returns;  // counted so far
    bool waits;   // asks for another idle turn
  };
  const std::vector<Step> steps = {
      {0, false, 0, false}, {1, false, 1, false}, {2, false, 2, false}, {2, false, 2, false},
      {1, true, 2, true},   {1, true, 2, true},   {1, false, 3, false}, {1, false, 3, false},
      {3, false, 4, false}, {0, true, 4, true},   {2, true, 4, true},   {2, false, 5, false},
      {2, true, 5, false},  {0, false, 6, false}, {0, false, 6, false},
  };
  g_returns = 0;
  FreedMemoryReturn follower(CountReturn);
  for (size_t k = 0; k < steps.size(); ++k) {
    EXPECT_EQ(follower.Follow(steps[k].open, steps[k].windowsPending), steps[k].waits) << "step " << k;
    EXPECT_EQ(g_returns, steps[k].returns) << "step " << k;
  }
}

}  // namespace
