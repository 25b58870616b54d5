// The tests' failing allocation itself: each run meets its one failure at the allocation chosen, on
// any thread, and a run that reaches no failure ends the walk.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "tests/common/AllocationFailure.h"

using kesta_test::AllocationFailure;

TEST(AllocationFailureTest, WalksEveryAllocationOfARunOnce) {
  std::vector<AllocationFailure::Failure> seen;
  int made = 0;
  const long completed = AllocationFailure::ForEach(
      [&] {
        made = 0;
        auto first = std::make_unique<int>(1);
        ++made;
        std::unique_ptr<int> second;
        try {
          second = std::make_unique<int>(2);  // handled where it failed: the run goes on
        } catch (const std::bad_alloc&) {
        }
        ++made;
        std::thread([] {
          try {
            auto third = std::make_unique<int>(3);
          } catch (const std::bad_alloc&) {
          }
        }).join();
        ++made;
      },
      [&](const AllocationFailure::Failure& failure) { seen.push_back(failure); });
  EXPECT_EQ(3, made);
  ASSERT_GE(seen.size(), 3u);  // the thread's own start allocates too
  EXPECT_EQ(1, seen[0].nth);
  EXPECT_TRUE(seen[0].escaped);
  EXPECT_FALSE(seen[1].escaped);
  EXPECT_EQ(static_cast<long>(seen.size()) + 1, completed);
  EXPECT_NE(nullptr, std::make_unique<int>(4)) << "nothing stays armed after the walk";
}
