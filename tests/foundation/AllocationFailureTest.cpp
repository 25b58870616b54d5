// The tests' failing allocation itself: each run meets its one failure at the allocation chosen, on
// any thread, and a run that reaches no failure ends the walk; an allocation the toolkit asks for
// hands the failure on to the next one.
#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <memory>
#include <new>
#include <string>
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

// The toolkit's own allocation (the array growing inside the wx library) passes, and the failure
// comes at the program's next one; the program's allocation made through the C++ runtime (the
// string's room, made in libstdc++ or inline) fails where it is asked for.
TEST(AllocationFailureTest, OnlyTheProgramsOwnAllocationsFail) {
  const wxString item("item");
  wxArrayString strings;
  AllocationFailure::Arm(1);
  strings.Add(item);
  EXPECT_THROW(std::make_unique<int>(1), std::bad_alloc);
  EXPECT_TRUE(AllocationFailure::Disarm());
  ASSERT_EQ(1u, strings.size());
  EXPECT_EQ(item, strings[0]);

  AllocationFailure::Arm(1);
  EXPECT_THROW(std::string(100, 'x'), std::bad_alloc);
  EXPECT_TRUE(AllocationFailure::Disarm());
}
