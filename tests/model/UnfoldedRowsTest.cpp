// The rows an outline would have unfolded, read from the outline as it stands: they must say what
// the rows of an unfolded copy say, item for item, whatever is folded, filtered or left unnumbered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ATREE.h"
#include "model/UnfoldedRows.h"
#include "tests/model/ModelTestSupport.h"

namespace {

std::unique_ptr<ATREE> MakeOutline() {
  // Chapters with sections, a skipped level, and marks: checked (1), struck (2), unnumbered (4, 8).
  auto tree = model_test::MakeModel({{"r", ""},        {"r/a", ""},     {"r/a/x", ""},   {"r/a/x/p", ""},
                                     {"r/a/x/q", ""},  {"r/a/y", ""},   {"r/b", ""},     {"r/b/z", ""},
                                     {"r/b/z/s/t", ""}, {"r/b/w", ""},  {"r/c", ""},     {"r/c/u", ""},
                                     {"r/c/v", ""},    {"r/d", ""}});
  const int status[][2] = {{3, 2}, {5, 4}, {7, 1}, {8, 1}, {11, 8}, {12, 2}};
  for (const auto& [item, bits] : status) tree->EditDirData(item)->m_nStatus = bits;
  return tree;
}

void SetViews(ATREE& tree, const std::vector<int>& hidden) {
  for (int i = 1; i < tree.GetDirDataCount(); ++i) tree.EditDirData(i)->m_nView = 1;
  for (int i : hidden) tree.EditDirData(i)->m_nView = 0;
}

TEST(UnfoldedRows, SayWhatTheRowsOfTheUnfoldedOutlineSay) {
  const struct {
    const char* name;
    std::vector<int> hidden;
  } folds[] = {
      {"unfolded", {}},
      {"folded below the chapters", {2, 3, 4, 5, 7, 8, 9, 11, 12}},
      {"everything folded", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"one chapter folded", {7, 8, 9}},
      // Runs of hidden items between the rows of open trees, one of them inside a folded chapter.
      {"folds inside folds", {3, 4, 8, 11, 12}},
      // Flags as a file may hold them: a sibling hidden among shown ones, a child shown under a
      // hidden parent.
      {"a hidden sibling", {6}},
      {"a shown child of a hidden tree", {2, 4, 5}},
  };
  for (const auto& fold : folds) {
    for (int filter = 0; filter <= 2; ++filter) {
      for (int struck = 0; struck <= 1; ++struck) {
        for (bool current : {true, false}) {
          auto tree = MakeOutline();
          SetViews(*tree, fold.hidden);
          tree->SetCheckFilter(filter);
          tree->SetNumberStruck(struck);
          tree->MakeTreeData();
          ATREE unfolded(*tree);
          unfolded.ExpandAll(0);
          unfolded.UpdateRows();
          // A change the rows were not told of leaves them stale: the numbers come from the items.
          if (!current) tree->EditDirData(13)->m_nBookmark = 1;
          const std::string name = std::string(fold.name) + " filter " + std::to_string(filter) + " struck " +
                                   std::to_string(struck) + (current ? "" : " stale");

          UnfoldedRows rows(*tree);
          for (int i = 0; i < tree->GetDirDataCount(); ++i) {
            const int row = unfolded.GetRows().GetRowIndex(i);
            EXPECT_EQ(rows.HasRow(i), row >= 0) << name << " item " << i;
            if (row >= 0) {
              EXPECT_EQ(rows.GetNumber(i), unfolded.GetRows().GetTreeData(row)->GetNumber(unfolded.GetShoStr()))
                  << name << " item " << i;
            }
          }
          // Asked out of order, each item's number is still its own.
          UnfoldedRows backwards(*tree);
          for (int i = tree->GetDirDataCount(); i-- > 0;) {
            const int row = unfolded.GetRows().GetRowIndex(i);
            if (row >= 0) {
              EXPECT_EQ(backwards.GetNumber(i), unfolded.GetRows().GetTreeData(row)->GetNumber(unfolded.GetShoStr()))
                  << name << " item " << i;
            }
          }
        }
      }
    }
  }
}

// What the rows were found to hide holds only while they stay as they are: folds changed by the
// outline's own operations or by an item's flag are seen by the next reading.
TEST(UnfoldedRows, SeeFoldsChangedSinceTheLastReading) {
  auto tree = MakeOutline();
  const std::vector<void (*)(ATREE&)> changes = {
      [](ATREE& t) { t.CollapseAll(1); },
      [](ATREE& t) {
        t.EditDirData(6)->m_nView = 0;
        t.UpdateRows();
      },
      [](ATREE& t) { t.ExpandAll(0); },
      [](ATREE& t) { t.ExpandLevels(0, 1); },
  };
  for (size_t k = 0; k < changes.size(); ++k) {
    changes[k](*tree);
    ATREE unfolded(*tree);
    unfolded.ExpandAll(0);
    unfolded.UpdateRows();
    UnfoldedRows rows(*tree);
    for (int i = 0; i < tree->GetDirDataCount(); ++i) {
      EXPECT_EQ(rows.GetNumber(i), unfolded.GetRows().GetTreeData(i)->GetNumber(unfolded.GetShoStr()))
          << "change " << k << " item " << i;
    }
  }
}

// Whether the rows hide only whole subtrees, on an outline long enough to be looked at in several
// stretches: a run of hidden items that a stretch's end cuts, and one at the very end that no row
// follows, count as they do read in one walk.
TEST(UnfoldedRows, WholeSubtreesAreFoundAcrossALongOutline) {
  constexpr int kChapters = 3000;  // each with nine sections: item 1 + 10k is chapter k
  std::vector<std::pair<std::string, std::string>> items = {{"r", ""}};
  for (int k = 0; k < kChapters; ++k) {
    items.push_back({"r/c" + std::to_string(k), ""});
    for (int j = 0; j < 9; ++j) items.push_back({"r/c" + std::to_string(k) + "/s" + std::to_string(j), ""});
  }
  const struct {
    const char* name;
    std::vector<int> hiddenChapters;
    std::vector<int> shownSections;
    bool whole;
  } cases[] = {
      {"sections folded", {}, {}, true},
      {"a chapter hidden across a stretch's end", {819}, {}, false},
      {"a chapter hidden across a later stretch's end", {1638}, {}, false},
      {"the last chapter hidden", {kChapters - 1}, {}, true},
      {"a section shown after one hidden in the stretch before", {}, {8193}, false},
      {"a chapter's first section shown", {}, {20002}, true},
  };
  for (const auto& c : cases) {
    auto tree = model_test::MakeModel(items);
    for (int i = 1; i < tree->GetDirDataCount(); ++i) tree->EditDirData(i)->m_nView = (i - 1) % 10 == 0 ? 1 : 0;
    for (int k : c.hiddenChapters) tree->EditDirData(1 + 10 * k)->m_nView = 0;
    for (int i : c.shownSections) tree->EditDirData(i)->m_nView = 1;
    tree->MakeTreeData();
    EXPECT_EQ(tree->GetRows().HideOnlyWholeSubtrees(*tree), c.whole) << c.name;
  }
}

}  // namespace
