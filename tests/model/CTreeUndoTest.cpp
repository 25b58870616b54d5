#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/CUndoStack.h"
#include "model/CTreeUndo.h"
#include "model/KvnFile.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;

TEST(CTreeUndo, RestoreCopiesAndRebuildsTheRows) {
  auto model = MakeModel({{"R", "r"}, {"R/A", "a"}, {"R/B", "b"}});
  const CTreeUndo unit(*model, 2);
  model->SetText(1, "changed");
  model->EditDirData(2)->m_nView = 0;
  model->MakeTreeData();
  for (int pass = 0; pass < 2; ++pass) {
    int index = -1;
    unit.Restore(*model, index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(model->GetText(1), "a");
    EXPECT_EQ(model->GetRows().GetTreeDataCount(), 3);
    EXPECT_EQ(model->GetRows().GetTreeData(2)->GetTitle(), "\x84\xAF\x84\xAA" "B");
    model->SetText(1, "changed again");
  }
}

TEST(CTreeUndo, SnapshotsShareTheItemsNeitherSideChanged) {
  auto model = MakeModel({{"R", "r"}, {"R/A", "a"}, {"R/B", "b"}});
  const ATREE copy(*model);
  EXPECT_EQ(copy.GetDirData(1), model->GetDirData(1));
  model->SetText(1, "new");
  EXPECT_NE(copy.GetDirData(1), model->GetDirData(1));
  EXPECT_EQ(copy.GetDirData(2), model->GetDirData(2));
  EXPECT_EQ(copy.GetText(1), "a");
  ATREE assigned;
  assigned = *model;
  assigned = assigned;
  EXPECT_EQ(assigned.GetText(1), "new");
  EXPECT_EQ(assigned.GetRows().GetTreeDataCount(), 3);
}

// A command that changes the check of an item with a long text, while a snapshot holds the item,
// leaves the text's bytes where they were: the snapshot and the outline hold them once.
TEST(CTreeUndo, ChangingAnotherFieldOfAnItemWithALongTextCopiesNoText) {
  auto model = MakeModel({{"R", ""}, {"R/A", ""}});
  model->SetText(1, CString(std::string(1 << 20, 'x')));
  const ATREE snapshot(*model);
  model->EditDirData(1)->m_nStatus |= 1;
  EXPECT_NE(snapshot.GetDirData(1), model->GetDirData(1));
  EXPECT_EQ(snapshot.GetText(1).GetString(), model->GetText(1).GetString());
  EXPECT_EQ(snapshot.GetDirData(1)->m_nStatus & 1, 0);
  model->SetText(1, "short");
  EXPECT_EQ(snapshot.GetText(1).GetLength(), 1 << 20);
}

// The history holds the items and what of the record the commands with an undo step change
// (categories, passwords, author data); what changes without a step is not taken back by a
// restore.
TEST(CTreeUndo, RestoreTakesBackTheHistoryAndKeepsWhatChangedBesideIt) {
  auto model = MakeModel({{"R", ""}, {"R/A", "1"}});
  const CTreeUndo unit(*model, 1);
  model->SetText(1, "2");
  CDocProperties& record = model->EditProperties();
  record.GetCategories().Add({"分類", "", -1});
  record.m_strWritePassword = "hash";
  record.m_strAuthor = "作成者";
  record.m_strHeader = "ヘッダ";
  record.m_strRtfFileName = "/d/out.rtf";
  record.m_nOption12 = 1;
  record.m_templates.push_back({"/d/t.txt", "ひな形"});
  record.m_nTreeView = 1;
  model->EditShoStr().SetMae(0, "第");
  model->SetNumberStruck(0);
  model->MakeTreeData();

  int index = -1;
  unit.Restore(*model, index);
  EXPECT_EQ(model->GetText(1), "1");
  EXPECT_EQ(record.GetCategories().GetCount(), 0);
  EXPECT_EQ(record.m_strWritePassword, "");
  EXPECT_EQ(record.m_strAuthor, "");
  EXPECT_EQ(record.m_strHeader, "ヘッダ");
  EXPECT_EQ(record.m_strRtfFileName, "/d/out.rtf");
  EXPECT_EQ(record.m_nOption12, 1);
  ASSERT_EQ(record.m_templates.size(), 1u);
  EXPECT_EQ(record.m_templates[0].m_strPath, "/d/t.txt");
  EXPECT_EQ(record.m_nTreeView, 1);
  EXPECT_EQ(model->GetShoStr().GetMae(0), "第");
  EXPECT_EQ(model->GetNumberStruck(), 0);
}

// An undo past a "save as" leaves the lock with the file the document now has: closing removes
// that file's lock, never the one another user has taken of the old file since.
TEST(CTreeUndo, RestoreLeavesTheLockWithTheFileTheDocumentNowHas) {
  const std::string dir = kesta_test::MakeTempDir("undolock");
  kesta_test::WriteBytes(dir + "/kesta32.conf", "[System]\r\nSharedFile=1\r\n");
  const kesta_test::ScopedSettingsFile settings(dir + "/kesta32.conf");
  const std::string a = dir + "/a.kvn";
  const std::string b = dir + "/b.kvn";
  {
    auto written = MakeModel({{"R", ""}, {"R/A", ""}});
    ASSERT_TRUE(KvnFile::Save(*written, a.c_str()));
    written->GetLock().RemoveLockFile();
  }
  ATREE tree;
  ASSERT_TRUE(KvnFile::Open(tree, a.c_str(), 0, true));
  const CTreeUndo unit(tree, 0);
  tree.GetLock().RemoveLockFile();
  ASSERT_TRUE(KvnFile::Save(tree, b.c_str()));
  kesta_test::WriteBytes(a + ".lock", "someone else's");

  int index = -1;
  unit.Restore(tree, index);
  tree.GetLock().RemoveLockFile();
  ASSERT_TRUE(std::filesystem::exists(a + ".lock")) << "another user's lock went";
  EXPECT_EQ(kesta_test::ReadBytes(a + ".lock"), "someone else's");
  EXPECT_FALSE(std::filesystem::exists(b + ".lock"));
}

TEST(CTreeUndo, UndoThenRedoReturnsToTheLaterState) {
  auto model = MakeModel({{"R", ""}, {"R/A", "1"}});
  CUndoStack stack;
  int current = 1;
  stack.Push(std::make_unique<CTreeUndo>(*model, current));
  model->SetText(1, "2");
  current = 0;
  CPelkoUndoUnit* back = stack.Undo(std::make_unique<CTreeUndo>(*model, current));
  static_cast<CTreeUndo*>(back)->Restore(*model, current);
  EXPECT_EQ(model->GetText(1), "1");
  EXPECT_EQ(current, 1);
  static_cast<CTreeUndo*>(stack.Redo())->Restore(*model, current);
  EXPECT_EQ(model->GetText(1), "2");
  EXPECT_EQ(current, 0);
}

namespace {

// Every item's path, text and link, in order.
std::vector<std::string> Contents(const ATREE& model) {
  std::vector<std::string> all;
  for (int i = 0; i < model.GetDirDataCount(); ++i) {
    const CDirData* d = model.GetDirData(i);
    all.push_back(d->m_strPath.Get().str() + "|" + d->GetText().str() + "|" + d->m_strLink.Get().str());
  }
  return all;
}

}  // namespace

// Snapshots share items, paths and links with the model; no edit of the model, before or after an
// undo, may reach into what a snapshot holds.
TEST(CTreeUndo, EditsNeverReachASnapshot) {
  auto model = MakeModel({{"R", "r"}, {"R/A", "a"}, {"R/A/C", "c"}, {"R/B", "b"}});
  model->SetLink(1, "/home/a.txt");
  model->SetLink(3, "/home/b.txt");
  const std::vector<std::string> original = Contents(*model);
  const ATREE copy(*model);
  CUndoStack stack;
  int current = 1;
  stack.Push(std::make_unique<CTreeUndo>(*model, current));

  model->SetText(1, "a2");
  model->SetLink(3, "/home/other.txt");
  model->RenameTree(1, "Z", "/home/z.txt");  // rewrites the paths of Z and its child
  EXPECT_GT(model->GetSearch().ReplaceInTrees(*model, 0, "b", "q", TRUE, FALSE), 0);
  model->PromoteTree(2);
  model->DemoteTree(3, TRUE);
  const std::vector<std::string> edited = Contents(*model);
  ASSERT_NE(edited, original);
  EXPECT_EQ(Contents(copy), original);

  current = 2;
  static_cast<CTreeUndo*>(stack.Undo(std::make_unique<CTreeUndo>(*model, current)))->Restore(*model, current);
  EXPECT_EQ(Contents(*model), original);
  EXPECT_EQ(current, 1);
  // The restored model shares its items with the unit it came from.
  model->SetText(1, "after undo");
  model->RenameTree(1, "Y", "");
  model->DeleteTree(3);

  static_cast<CTreeUndo*>(stack.Redo())->Restore(*model, current);
  EXPECT_EQ(Contents(*model), edited);
  model->SetText(0, "after redo");
  static_cast<CTreeUndo*>(stack.Undo(std::make_unique<CTreeUndo>(*model, current)))->Restore(*model, current);
  EXPECT_EQ(Contents(*model), original);
  EXPECT_EQ(Contents(copy), original);
}

// A sort moves the holders of the items in blocks that a snapshot may still share.
TEST(CTreeUndo, ASortNeverReachesASnapshot) {
  auto model = MakeModel({{"R", ""}, {"R/C", "c"}, {"R/A", "a"}, {"R/A/D", "d"}, {"R/B", "b"}});
  const std::vector<std::string> original = Contents(*model);
  const ATREE copy(*model);
  model->SortTrees(0, 0, FALSE, FALSE);
  EXPECT_EQ(Contents(*model), (std::vector<std::string>{"R||", "R\x01" "A|a|", "R\x01" "A\x01" "D|d|", "R\x01" "B|b|", "R\x01" "C|c|"}));
  EXPECT_EQ(Contents(copy), original);
}
