// Copies of the model: what they carry along, and what stays with the object they were made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "foundation/CFileLock.h"
#include "model/ATREE.h"
#include "model/CTreeUndo.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;

namespace {

// A regular expression whose first hit differs from the plain text's: "abc" matches only as a
// pattern, "a.c" both ways.
std::unique_ptr<ATREE> SearchedAsPattern() {
  auto model = MakeModel({{"R", ""}, {"R/a", "abc"}, {"R/b", "a.c"}});
  OutlineSearch& search = model->GetSearch();
  search.SetSearchText("a.c");
  search.SetSearchOptions(0, 0, 0);
  search.SetRegExpSearch(1);
  return model;
}

}  // namespace

TEST(ATREECopy, CopiesSearchTheWordAsTheKindOfSearchItWasGivenAs) {
  auto model = SearchedAsPattern();
  ASSERT_EQ(model->GetSearch().FindText(*model, 0, TRUE), 1);

  ATREE copy(*model);
  EXPECT_EQ(copy.GetSearch().GetRegExpSearch(), 1);
  EXPECT_EQ(copy.GetSearch().FindText(copy, 0, TRUE), 1);
  ATREE assigned;
  assigned = *model;
  EXPECT_EQ(assigned.GetSearch().GetRegExpSearch(), 1);

  // An undo brings back the word together with the kind of search it belongs to.
  const CTreeUndo unit(*model, 1);
  model->GetSearch().SetSearchText("x");
  model->GetSearch().SetRegExpSearch(0);
  int current = 0;
  unit.Restore(*model, current);
  EXPECT_EQ(model->GetSearch().GetSearchText(), "a.c");
  EXPECT_EQ(model->GetSearch().FindText(*model, 0, TRUE), 1);
}

TEST(ATREECopy, CopiesTakeTheOutlineButNotTheWorkOfTheObjectTheyCameFrom) {
  auto model = MakeModel({{"R", ""}, {"R/a", "text"}, {"R/b", ""}});
  model->SetReadOnly();
  model->SetLoaded();
  model->SetNumberStruck(0);
  model->EditShoStr().SetSaveInDocument(1);
  model->EditProperties().m_bAutoTitle = 1;
  OutlineSearch& search = model->GetSearch();
  search.SetSearchText("text");
  search.SetSearchOptions(1, 1, 2);
  search.SetSearchTargets(0, 1, 1);
  search.SetCategoryFilter(-1);
  ASSERT_EQ(search.FindText(*model, 0, TRUE), 1);
  ASSERT_EQ(search.GetFoundInText(), 1);
  model->SetCheckFilter(2);
  model->MakeTreeData();
  // The object's own work: a run of insertions, a step back.
  model->SetChainIndex(2);
  for (int i = 1; i <= 2; ++i) {
    SYSTEMTIME shown = {};
    shown.wYear = 2024;
    shown.wMonth = 1;
    shown.wDay = 1;
    shown.wMinute = static_cast<WORD>(i);
    model->EditDirData(i)->SetDisplayTime(shown);
  }
  ASSERT_EQ(model->GoBack(2), 1);

  auto sameOutline = [&model](const ATREE& copy) {
    EXPECT_EQ(copy.GetDirDataCount(), 3);
    EXPECT_EQ(copy.GetDirData(1), model->GetDirData(1));
    EXPECT_TRUE(copy.IsReadOnly());
    EXPECT_EQ(copy.IsLoaded(), 1);
    EXPECT_EQ(copy.GetNumberStruck(), 0);
    EXPECT_EQ(copy.GetShoStr().GetSaveInDocument(), 1);
    EXPECT_EQ(copy.GetProperties().m_bAutoTitle, 1);
    EXPECT_EQ(copy.GetCheckFilter(), 2);
    const OutlineSearch& s = copy.GetSearch();
    EXPECT_EQ(s.GetSearchText(), "text");
    EXPECT_EQ(s.GetMatchCase(), 1);
    EXPECT_EQ(s.GetMatchWidth(), 1);
    EXPECT_EQ(s.GetWordMode(), 2);
    EXPECT_EQ(s.GetFoundInText(), 1);
  };
  ATREE copy(*model);
  sameOutline(copy);
  EXPECT_EQ(copy.GetRows().GetTreeDataCount(), model->GetRows().GetTreeDataCount());
  EXPECT_EQ(copy.GetRows().GetTreeData(1)->GetTitle(), model->GetRows().GetTreeData(1)->GetTitle());
  EXPECT_EQ(copy.GetChainIndex(), -1);
  EXPECT_FALSE(copy.HasForward());

  ATREE snapshot(*model, ATREE::ItemsOnly());
  sameOutline(snapshot);
  EXPECT_EQ(snapshot.GetRows().GetTreeDataCount(), -1);
  EXPECT_EQ(snapshot.GetRows().GetRowIndex(1), -1);
  snapshot.MakeTreeData();
  EXPECT_EQ(snapshot.GetRows().GetTreeDataCount(), model->GetRows().GetTreeDataCount());

  // An assignment replaces the outline and keeps the target's own work.
  auto target = MakeModel({{"T", ""}});
  target->SetChainIndex(0);
  *target = *model;
  sameOutline(*target);
  EXPECT_EQ(target->GetRows().GetTreeDataCount(), model->GetRows().GetTreeDataCount());
  EXPECT_EQ(target->GetChainIndex(), 0);
  EXPECT_FALSE(target->HasForward());
}

// A move is the same outline in a new place: the lock of its file and its own work go along,
// where a copy holds no lock and starts its work afresh.
TEST(ATREECopy, AMovedOutlineKeepsItsLock) {
  const std::string doc = kesta_test::MakeTempDir("moved") + "/doc.kvn";
  kesta_test::WriteBytes(doc, "");
  auto model = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}});
  model->GetLock().SetPath(doc.c_str());
  ASSERT_TRUE(model->GetLock().CreateLockFile());
  model->SetChainIndex(2);

  const ATREE copy(*model);
  EXPECT_FALSE(copy.GetLock().HasWrittenLock());
  EXPECT_TRUE(copy.GetLock().GetPath().IsEmpty());

  auto holdsTheLock = [&doc](ATREE& outline) {
    EXPECT_EQ(outline.GetDirDataCount(), 3);
    EXPECT_EQ(outline.GetChainIndex(), 2);
    CFileLock& lock = outline.GetLock();
    EXPECT_TRUE(lock.HasWrittenLock());
    EXPECT_EQ(lock.GetPath(), CString(doc.c_str()));
    EXPECT_FALSE(lock.IsLockedByOther());
    EXPECT_TRUE(lock.CanWrite(doc.c_str()));
  };
  ATREE moved(std::move(*model));
  holdsTheLock(moved);
  ATREE assigned;
  assigned = std::move(moved);
  holdsTheLock(assigned);
  EXPECT_TRUE(assigned.GetLock().RemoveLockFile());
  EXPECT_FALSE(std::filesystem::exists(doc + ".lock"));
}
