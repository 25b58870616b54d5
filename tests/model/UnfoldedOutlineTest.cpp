// The outline as the exports read it: every item unfolded on a copy with the rows a rebuild gives,
// the outline it was made from left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/UnfoldedOutline.h"
#include "model/ATREE.h"
#include "tests/model/ModelTestSupport.h"

namespace {

std::vector<int> Views(const ATREE& tree) {
  std::vector<int> views;
  for (int i = 0; i < tree.GetDirDataCount(); ++i) views.push_back(tree.GetView(i));
  return views;
}

TEST(UnfoldedCopy, ShowsEveryItemInItsRowAndLeavesTheOutlineAsItWas) {
  const struct {
    const char* name;
    void (*prepare)(ATREE&);
  } cases[] = {
      {"folded", [](ATREE& tree) { tree.CollapseAll(1); }},
      {"shown", [](ATREE&) {}},
      // Every item shown, but the rows not brought up to date since the last item came in.
      {"rows behind", [](ATREE& tree) { tree.AddDirData(std::make_unique<CDirData>(model_test::P("r/b/y"))); }},
  };
  for (const auto& c : cases) {
    auto tree = model_test::MakeModel({{"r", ""}, {"r/a", "1"}, {"r/a/x", "2"}, {"r/b", "3"}});
    c.prepare(*tree);
    const std::vector<int> views = Views(*tree);
    const int rows = tree->GetRows().GetTreeDataCount();

    const ATREE copy = UnfoldedCopy(*tree);
    const int count = copy.GetDirDataCount();
    ASSERT_EQ(count, tree->GetDirDataCount()) << c.name;
    EXPECT_EQ(copy.GetRows().GetTreeDataCount(), count) << c.name;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(copy.GetRows().GetRowIndex(i), i) << c.name << i;
      if (i > 0) {
        EXPECT_EQ(copy.GetView(i), 1) << c.name << i;
      }
    }
    EXPECT_EQ(Views(*tree), views) << c.name;
    EXPECT_EQ(tree->GetRows().GetTreeDataCount(), rows) << c.name;
    // What the unfolding leaves as it is stays shared with the outline.
    EXPECT_EQ(copy.GetDirData(1), tree->GetDirData(1)) << c.name;
  }
}

}  // namespace
