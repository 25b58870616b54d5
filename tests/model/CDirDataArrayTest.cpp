// The item array's own changes under memory running out: an item put in at a block's end (a new
// block) or into a full block (which splits) is either in, with every index after it moved, or the
// array is as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/CDirDataArray.h"
#include "tests/common/AllocationFailure.h"

using kesta_test::AllocationFailure;

namespace {

constexpr int kBlock = 512;  // the array's block size: the cases stand at its edges

std::vector<std::string> Paths(const CDirDataArray& items) {
  std::vector<std::string> paths;
  for (int i = 0; i < items.GetSize(); ++i) paths.emplace_back(items.GetAt(i)->m_strPath.str());
  return paths;
}

CDirDataArray Filled(int count) {
  CDirDataArray items;
  for (int i = 0; i < count; ++i) items.Add(std::make_unique<CDirData>(("T\x01" + std::to_string(i)).c_str()));
  return items;
}

}  // namespace

TEST(CDirDataArray, AnItemPutInEitherIsInOrLeavesTheArrayAsItWas) {
  struct Case {
    const char* what;
    int count;
    int index;  // where the new item goes; count and over adds
  };
  const Case cases[] = {
      {"a new block at the end", kBlock, kBlock},
      {"into a block that splits", 2 * kBlock, 5},
      {"into a block that splits, after its half", 2 * kBlock, kBlock + 3},
      {"into a block with room", 10, 3},
  };
  for (const Case& c : cases) {
    CDirDataArray items = Filled(c.count);
    const CDirDataArray shared = items;  // a snapshot holds the blocks, as undo does
    const std::vector<std::string> before = Paths(items);
    std::vector<std::string> after = before;
    after.insert(after.begin() + c.index, "new");
    const long completed = AllocationFailure::ForEach(
        [&] {
          auto item = std::make_unique<CDirData>("new");
          items.InsertAt(c.index, std::move(item));
        },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_TRUE(failure.escaped) << c.what << " " << failure.nth;
          ASSERT_EQ(Paths(items), before) << c.what << " " << failure.nth;
        });
    EXPECT_GT(completed, 1) << c.what;
    EXPECT_EQ(Paths(items), after) << c.what;
    EXPECT_EQ(Paths(shared), before) << c.what;
    items.InsertAt(c.index + 1, std::make_unique<CDirData>("next"));  // the blocks' starts hold
    after.insert(after.begin() + c.index + 1, "next");
    EXPECT_EQ(Paths(items), after) << c.what;
  }
}
