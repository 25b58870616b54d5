// The rows an operation updates in place must be exactly the rows a full rebuild gives, after long
// random sequences of tree operations on outlines with repeated titles, folds and struck items; a
// reader that takes in only the rows the model says changed, and the list of marked items that reads
// only the items that changed, must come out as if they had read everything again.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/ATREE.h"
#include "model/MarkedItems.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MessageRecorder;

namespace {

std::unique_ptr<ATREE> RandomOutline(std::mt19937& random, int count) {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("R"));
  std::vector<std::string> chain = {"R"};  // the path of the last item at each level
  for (int i = 1; i < count; ++i) {
    const int level = 1 + static_cast<int>(random() % chain.size());
    chain.resize(static_cast<size_t>(level));
    chain.push_back(chain.back() + "\x01" + std::string(1, static_cast<char>('a' + random() % 3)));
    auto item = std::make_unique<CDirData>(chain.back().c_str());
    item->m_nView = random() % 5 == 0 ? 0 : 1;
    item->m_nStatus = (random() % 6 == 0 ? 2 : 0) | (random() % 9 == 0 ? 4 : 0);
    if (random() % 4 == 0) item->SetText("x");
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

void ExpectRowsAsRebuilt(const ATREE& model, const std::string& step) {
  ATREE rebuilt(model);
  rebuilt.MakeTreeData();
  ASSERT_EQ(model.GetRows().GetTreeDataCount(), rebuilt.GetRows().GetTreeDataCount()) << step;
  for (int r = 0; r <= model.GetRows().GetTreeDataCount(); ++r) {
    const CTreeData& a = *model.GetRows().GetTreeData(r);
    const CTreeData& b = *rebuilt.GetRows().GetTreeData(r);
    ASSERT_EQ(a.GetTitle(), b.GetTitle()) << step << " row " << r;
    ASSERT_EQ(a.GetNumber(model.GetShoStr()), b.GetNumber(rebuilt.GetShoStr())) << step << " row " << r;
    ASSERT_EQ(a.GetTreeColor(), b.GetTreeColor()) << step << " row " << r;
    ASSERT_EQ(a.GetMarkColor(), b.GetMarkColor()) << step << " row " << r;
    ASSERT_EQ(a.m_nItem, b.m_nItem) << step << " row " << r;
    ASSERT_EQ(a.m_nLevel, b.m_nLevel) << step << " row " << r;
    ASSERT_EQ(a.m_nFold, b.m_nFold) << step << " row " << r;
    ASSERT_EQ(a.m_nStatus, b.m_nStatus) << step << " row " << r;
    ASSERT_EQ(a.m_nFlags, b.m_nFlags) << step << " row " << r;
  }
  for (int i = 0; i < model.GetDirDataCount(); ++i)
    ASSERT_EQ(model.GetRows().GetRowIndex(i), rebuilt.GetRows().GetRowIndex(i)) << step;
}

// What the tree pane's list keeps of every row: it reads only the rows the model says changed, and
// its marks list reads only the items that changed; both must equal what reading all gives.
class FollowingReader {
 public:
  void Follow(ATREE& model, const std::string& step) {
    const OutlineRows::Changed changed = model.GetRows().TakeChanged(static_cast<int>(m_rows.size()));
    ASSERT_LE(changed.first, changed.oldEnd) << step;
    ASSERT_LE(changed.first, changed.end) << step;
    ASSERT_LE(changed.oldEnd, static_cast<int>(m_rows.size())) << step;
    std::vector<std::string> rows(m_rows.begin(), m_rows.begin() + changed.first);
    for (int r = changed.first; r < changed.end; ++r) rows.push_back(Shown(model, r));
    rows.insert(rows.end(), m_rows.begin() + changed.oldEnd, m_rows.end());
    m_rows = std::move(rows);
    // Numbers said to have changed are read again, wherever they are.
    for (int r = 0; changed.numbers && r < static_cast<int>(m_rows.size()); ++r) {
      std::string& shown = m_rows[static_cast<size_t>(r)];
      shown = shown.substr(0, shown.find('|') + 1) +
              model.GetRows().GetTreeData(r)->GetNumber(model.GetShoStr()).str() +
              shown.substr(shown.find('|', shown.find('|') + 1));
    }
    std::vector<std::string> all;
    for (int r = 0; r < model.GetRows().GetTreeDataCount(); ++r) all.push_back(Shown(model, r));
    ASSERT_EQ(m_rows, all) << step << " changed " << changed.first << ".." << changed.oldEnd << " -> " << changed.end;

    m_marks.Follow(model);
    std::vector<int> marked;
    for (int i = 0; i < model.GetDirDataCount(); ++i) {
      if (model.GetBookmark(i) == 1) marked.push_back(i);
    }
    ASSERT_EQ(m_marks.Get(), marked) << step;
  }

 private:
  // All a row shows but its item's index, which moves with the items before it.
  static std::string Shown(const ATREE& model, int r) {
    const CTreeData& row = *model.GetRows().GetTreeData(r);
    return row.GetTitle().str() + "|" + row.GetNumber(model.GetShoStr()).str() + "|" +
           std::to_string(row.GetMarkColor()) + "|" + std::to_string(row.m_nLevel) + "|" + std::to_string(row.m_nFold) +
           "|" + std::to_string(row.m_nStatus) + "|" + std::to_string(row.m_nFlags) + "|" +
           std::to_string(row.GetTreeColor());
  }

  std::vector<std::string> m_rows;
  MarkedItems m_marks;
};

// Some items marked, as the random operations find them.
void MarkEveryFifth(ATREE& model) {
  for (int i = 1; i < model.GetDirDataCount(); i += 5) model.SetBookmark(i, 1);
}

// A random sibling of the item, or -1 when it has none.
int SiblingOf(const ATREE& model, int item, std::mt19937& random) {
  std::vector<int> siblings;
  const int parent = model.GetParent(item);
  for (int j = model.GetNextSibling(parent, TRUE) - 1; j > parent; --j) {
    if (j != item && model.GetParent(j) == parent && model.GetLevel(j) == model.GetLevel(item)) siblings.push_back(j);
  }
  return siblings.empty() ? -1 : siblings[random() % siblings.size()];
}

}  // namespace

TEST(RowsFollowTree, EveryOperationLeavesTheRowsOfAFullRebuild) {
  MessageRecorder answers(IDYES);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    auto model = RandomOutline(random, 60);
    if (seed % 3 == 0) {
      model->EditShoStr().SetNo(2, 11);  // numbers that show every level's counter
      model->MakeTreeData();
    }
    MarkEveryFifth(*model);
    FollowingReader reader;
    reader.Follow(*model, "opened");
    for (int step = 0; step < 250; ++step) {
      const int n = model->GetDirDataCount();
      if (n < 12) {
        CString title("a"), text;
        model->InsertTree(static_cast<int>(random() % static_cast<unsigned>(n)), title, "", text, 0, 0, 1, nullptr,
                          random() % 2);
        model->MakeTreeData();
        continue;
      }
      const int item = 1 + static_cast<int>(random() % static_cast<unsigned>(n - 1));
      const int op = static_cast<int>(random() % 17);
      switch (op) {
        case 0: model->DeleteTree(item); break;
        case 1: model->DeleteChildren(item); break;
        case 2: {
          const int other = SiblingOf(*model, item, random);
          if (other >= 0) model->MoveTree(std::min(item, other), std::max(item, other));
          break;
        }
        case 3: model->PromoteTree(item); break;
        case 4: model->DemoteTree(item, random() % 2); break;
        // Folds also at the top item, whose change takes every row.
        case 5: model->ExpandAll(random() % 4 == 0 ? 0 : item); break;
        case 6: model->CollapseAll(random() % 4 == 0 ? 0 : item); break;
        case 7: model->ExpandLevels(random() % 4 == 0 ? 0 : item, 1 + static_cast<int>(random() % 2)); break;
        case 8: model->ToggleStrike(item); break;
        case 9: model->RenameTree(item, random() % 2 ? "b" : "new", "link"); break;
        case 10: model->SetText(item, model->GetText(item).IsEmpty() ? "text" : ""); break;
        case 11: {
          // Scattered, repeated, neighbouring and nested tops in any order.
          std::vector<int> tops = {item};
          for (int k = static_cast<int>(random() % 5); k > 0; --k) {
            const int other = 1 + static_cast<int>(random() % static_cast<unsigned>(n - 1));
            tops.push_back(other);
            if (random() % 3 == 0 && other + 1 < n) tops.push_back(other + 1);
          }
          model->DeleteTrees(tops);
          break;
        }
        // An item added as the add and insert commands add one: inserted, then shown.
        case 13: {
          CString title(random() % 2 ? "a" : ""), text;
          const int added = random() % 2 ? model->InsertTree(item, title, "", text, 0, 0, 0, nullptr, random() % 2)
                                         : model->InsertSibling(item, title, "", text, 0, 0, nullptr, random() % 2);
          model->ShowTree(added);
          break;
        }
        // Trees pasted below an item, folded or unfolded one level, or beside it.
        case 14: {
          CString records = model->GetSubtreeRecords(SiblingOf(*model, item, random) < 0 ? item : 1, FALSE);
          if (random() % 2) {
            const BOOL fold = random() % 2;
            model->PasteTreeRecords(item, records, fold);
            if (!fold) model->ExpandLevels(item, 1);
          } else {
            model->InsertTreeRecords(item, records, random() % 2);
          }
          model->UpdateRows();
          break;
        }
        case 15: model->SetBookmark(item, 1 - model->GetBookmark(item)); break;
        // Fields no row shows.
        case 16: {
          model->SetCaret(item, static_cast<int>(random() % 9));
          model->SetUpdateTime(item, COleDateTime(2024, 1, 1 + static_cast<int>(random() % 9), 0, 0, 0));
          SYSTEMTIME now{};
          now.wYear = 2025;
          now.wDay = static_cast<WORD>(1 + random() % 9);
          model->SetDisplayTime(item, now);
          break;
        }
        default: model->ToggleCheck(item); break;
      }
      const std::string where =
          "seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " + std::to_string(op) + " item " +
          std::to_string(item);
      ExpectRowsAsRebuilt(*model, where);
      reader.Follow(*model, where);
      if (HasFatalFailure()) return;
    }
  }
}

// Undo steps taken before random operations, restored in any order, give the rows of a rebuild.
TEST(RowsFollowTree, RestoringAnUndoStepLeavesTheRowsOfAFullRebuild) {
  MessageRecorder answers(IDYES);
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    auto model = RandomOutline(random, 50);
    MarkEveryFifth(*model);
    FollowingReader reader;
    reader.Follow(*model, "opened");
    std::vector<std::unique_ptr<ATREE>> steps;
    for (int step = 0; step < 120; ++step) {
      const int n = model->GetDirDataCount();
      if (!steps.empty() && random() % 3 == 0) {
        model->Restore(*steps[random() % steps.size()]);
      } else {
        steps.push_back(std::make_unique<ATREE>(*model, ATREE::ItemsOnly()));
        const int item = 1 + static_cast<int>(random() % static_cast<unsigned>(std::max(n - 1, 1)));
        switch (random() % 5) {
          case 0:
            if (n > 8) model->DeleteTree(item);
            break;
          case 1: model->ToggleStrike(item); break;
          case 2: model->DemoteTree(item, TRUE); break;
          case 3: {
            CString records = model->GetSubtreeRecords(item, FALSE);
            model->InsertTreeRecords(item, records, TRUE);
            model->UpdateRows();
            break;
          }
          default: model->CollapseAll(item); break;
        }
      }
      ExpectRowsAsRebuilt(*model, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      reader.Follow(*model, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (HasFatalFailure()) return;
    }
  }
}

// A mark in a row that only a rebuild of every row writes over.
constexpr int kUntouched = 0x123456;

TEST(RowsFollowTree, FieldsNoRowShowsLeaveTheRowsAsTheyAre) {
  std::mt19937 random(3);
  auto model = RandomOutline(random, 40);
  model->ExpandAll(0);
  model->GetRows().GetTreeData(1)->SetMarkColor(kUntouched);
  const int last = model->GetDirDataCount() - 1;
  model->SetCaret(last, 5);
  model->SetUpdateTime(last, COleDateTime(2024, 5, 6, 7, 8, 9));
  SYSTEMTIME shown{};
  shown.wYear = 2025;
  shown.wMonth = 1;
  shown.wDay = 2;
  model->SetDisplayTime(last, shown);
  model->SetText(last, "a text");
  model->SetBookmark(last, 1);
  model->UpdateRows();
  EXPECT_EQ(model->GetRows().GetTreeData(1)->GetMarkColor(), static_cast<COLORREF>(kUntouched));
  EXPECT_EQ(model->GetDirData(last)->m_nCaret, 5);
  EXPECT_EQ(model->GetRows().GetTreeData(model->GetRows().GetRowIndex(last))->m_nFlags & 3, 3);
  // The same value again writes nothing: an undo step keeps sharing the item.
  ATREE snapshot(*model, ATREE::ItemsOnly());
  model->SetCaret(last, 5);
  model->SetDisplayTime(last, shown);
  EXPECT_EQ(model->GetDirData(last), snapshot.GetDirData(last));
}

TEST(RowsFollowTree, ChangesMadeWithoutARebuildAreNotLeftInOtherRows) {
  std::mt19937 random(7);
  auto model = RandomOutline(random, 40);
  model->ExpandAll(0);
  // An item changed directly leaves the row's mark stale until the next rebuild, which an operation
  // elsewhere must still do in full.
  model->EditDirData(1)->SetText(model->GetText(1).IsEmpty() ? "now" : "");
  model->CollapseAll(model->GetDirDataCount() - 1);
  ExpectRowsAsRebuilt(*model, "after a direct edit");
}

// Titles shared among threads, in a full rebuild and in an update that takes every row, are those
// one thread writes.
TEST(RowsFollowTree, TitlesWrittenByManyThreadsAreThoseOfOne) {
  auto titles = [](const ATREE& model) {
    std::vector<std::string> all;
    const OutlineRows& rows = model.GetRows();
    for (int r = 0; r <= rows.GetTreeDataCount(); ++r) all.push_back(rows.GetTreeData(r)->GetTitle().str());
    return all;
  };
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    auto model = RandomOutline(random, 400);
    model->GetRows().SetTitlesPerThread(1 << 30);
    model->MakeTreeData();
    const std::vector<std::string> rebuilt = titles(*model);
    model->ExpandAll(0);
    const std::vector<std::string> updated = titles(*model);
    auto again = RandomOutline(random = std::mt19937(seed), 400);
    again->GetRows().SetTitlesPerThread(3);
    again->MakeTreeData();
    EXPECT_EQ(titles(*again), rebuilt) << seed;
    again->ExpandAll(0);
    EXPECT_EQ(titles(*again), updated) << seed;
  }
}

// Items appended one after another, mostly one level deeper, now and then back up, with repeated
// titles, a path that skips a level and edits between appends; deeper than the heading counters
// reach, where the operations on the deep items follow the rows too.
TEST(RowsFollowTree, AppendedItemsAndDeepChainsHaveTheRowsOfAFullRebuild) {
  MessageRecorder answers(IDYES);
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    ATREE model;
    if (seed % 2 == 0) model.EditShoStr().SetNo(2, 11);  // numbers that show every level's counter
    model.AppendTree("R");
    std::vector<std::string> chain = {"R"};  // the path of the last item at each level
    for (int step = 0; step < 320; ++step) {
      const unsigned kind = random() % 20;
      std::string path;
      if (step < 230 || kind < 14) {
        path = chain.back() + "\x01" + std::string(1, static_cast<char>('a' + random() % 2));
      } else if (kind < 18) {
        chain.resize(1 + random() % chain.size());
        path = chain.back() + "\x01" + "s";
      } else if (kind == 18) {
        path = chain.back() + "\x01x\x01y";  // skips a level
      } else {
        // An edit between appends, with its own rows.
        CString title("ins"), text;
        model.InsertTree(static_cast<int>(random() % static_cast<unsigned>(model.GetDirDataCount())), title, "", text,
                         0, 0, 1, nullptr, TRUE);
        model.MakeTreeData();
        path = std::string("R\x01") + "after";
      }
      model.AppendTree(path.c_str());
      chain.resize(static_cast<size_t>(ATREE::LevelOf(CString(path.c_str()))));
      chain.push_back(path);
      ExpectRowsAsRebuilt(model, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (HasFatalFailure()) return;
    }
    const int deep = 210;
    model.CollapseAll(deep);
    ExpectRowsAsRebuilt(model, "folded deep");
    model.ExpandAll(deep - 5);
    ExpectRowsAsRebuilt(model, "unfolded deep");
    model.RenameTree(deep + 1, "renamed", "");
    ExpectRowsAsRebuilt(model, "renamed deep");
    model.DeleteTree(deep + 3);
    ExpectRowsAsRebuilt(model, "deleted deep");
    if (HasFatalFailure()) return;
  }
}
