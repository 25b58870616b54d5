// The tree pane's insert and split commands as the outline window's frame runs them on the model.
#include <filesystem>
#include <string>
#include <vector>

#include "shell/TreeInsertCommands.h"
#include "model/KvnFile.h"
#include "model/ATREE.h"
#include "platform/base/CString.h"
#include "platform/desktop/MessageBox.h"
#include "tests/shell/AppFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/app/DocTreeSupport.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using kesta_test::WriteBytes;

// Each test starts the application with a fresh copy of trip.kvn and works on that document's tree
// model directly.
class TreeInsertTest : public AppTest {
 protected:
  // Returns the tree of the document opened last, or nullptr when the start fails, so callers
  // assert on it first.
  ATREE* OpenSample() {
    if (!Start({SampleCopy("trip.kvn")})) return nullptr;
    return &app_test::TreeOf(*Documents().back());
  }
  // The own titles of the children of an item, in order.
  static std::vector<std::string> Children(const ATREE& tree, int parent) {
    std::vector<std::string> names;
    // The loop stops at the index GetNextSibling(parent, TRUE) returns, and the parent check drops
    // deeper descendants, so only direct children are listed.
    for (int i = parent + 1; i < tree.GetNextSibling(parent, TRUE); ++i)
      if (tree.GetParent(i) == parent) names.push_back(tree.GetName(i).str());
    return names;
  }
};

TEST_F(TreeInsertTest, TextFilesBecomeTreesInReverseOrderWithoutControlBytes) {
  ATREE* tree = OpenSample();
  ASSERT_NE(tree, nullptr);
  // Four paths: one with control bytes 0x01 and 0x05, a plain one, one that does not exist and one
  // without extension; only the three existing files count, and titles lose their extension.
  const std::vector<CString> paths = {MakeFile("a.txt", "A\x01x\x05y\r\n").c_str(),
                                      MakeFile("b.txt", "B").c_str(), (m_dir + "/missing.txt").c_str(),
                                      MakeFile("README", "C").c_str()};
  // Under a tree that is not the top tree: siblings after its subtree.
  const int current = 1;
  const int parent = tree->GetParent(current);
  std::vector<std::string> expected = Children(*tree, parent);
  // The new items are expected right after the current item among its siblings, last path first.
  const size_t at = std::find(expected.begin(), expected.end(), tree->GetName(current).str()) - expected.begin();
  expected.insert(expected.begin() + static_cast<long>(at) + 1, {"README", "b", "a"});
  // The item the document selects first says nothing about the texts.
  tree->EditProperties().m_nFirstLine = 2;
  // Three, since the missing file is skipped without stopping the others.
  EXPECT_EQ(InsertFileTrees(*tree, current, paths, false), 3);
  tree->MakeTreeData();
  EXPECT_EQ(Children(*tree, parent), expected);
  const int a = tree->FindName("a");
  ASSERT_GE(a, 0);
  // The bytes 0x01 and 0x05 are dropped while the CR LF line end stays.
  EXPECT_EQ(tree->GetText(a).str(), "Axy\r\n");

  // Under the top tree: its last children, also reversed, with the title as first line once.
  tree->EditProperties().m_bAutoTitle = 1;
  EXPECT_EQ(InsertFileTrees(*tree, 0, {paths[0], paths[1]}, false), 2);
  tree->MakeTreeData();
  std::vector<std::string> top = Children(*tree, 0);
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[top.size() - 2], "b");
  EXPECT_EQ(top.back(), "a");
  // Appending under the top tree puts "a", inserted last of the reversed pair, at the final index.
  EXPECT_EQ(tree->GetText(tree->GetDirDataCount() - 1).str(), "a\r\nAxy\r\n");
}

TEST_F(TreeInsertTest, LinkFilesLinkToTheFileOrTheShortcutsAddress) {
  ATREE* tree = OpenSample();
  ASSERT_NE(tree, nullptr);
  const std::string plain = MakeFile("plan.pdf", "%PDF");
  const std::string shortcut = MakeFile("site.URL", "[InternetShortcut]\r\nURL=https://example.com/\r\n");
  const int before = tree->GetDirDataCount();
  EXPECT_EQ(InsertFileTrees(*tree, 0, {plain.c_str(), shortcut.c_str()}, true), 2);
  tree->MakeTreeData();
  ASSERT_EQ(tree->GetDirDataCount(), before + 2);
  // Reversed again: the shortcut comes first, titled without .URL and linked to its URL= address,
  // while the PDF links to its own path and gets no text.
  EXPECT_EQ(tree->GetName(before).str(), "site");
  EXPECT_EQ(tree->GetLink(before).str(), "https://example.com/");
  EXPECT_EQ(tree->GetName(before + 1).str(), "plan");
  EXPECT_EQ(tree->GetLink(before + 1).str(), plain);
  EXPECT_EQ(tree->GetText(before + 1).str(), "");
}

TEST_F(TreeInsertTest, InsertedOutlineIsReadWithoutLeavingALock) {
  // With the SharedFile setting on, reading another outline must still leave no other.kvn.lock
  // behind.
  Setting("System", "SharedFile", "1");
  ATREE* tree = OpenSample();
  ASSERT_NE(tree, nullptr);
  const std::string other = SampleCopy("other.kvn");
  CString records;
  ASSERT_TRUE(ReadInsertRecords(other.c_str(), 0, false, records));
  EXPECT_FALSE(records.IsEmpty());
  for (const auto& entry : fs::directory_iterator(m_dir))
    EXPECT_EQ(entry.path().string().find("other.kvn.lock"), std::string::npos) << entry.path();
  CString children;
  ASSERT_TRUE(ReadInsertRecords(other.c_str(), 0, true, children));
  // With the flag true, the same item 0 yields a shorter record text than with false.
  EXPECT_LT(children.GetLength(), records.GetLength());
  EXPECT_FALSE(ReadInsertRecords((m_dir + "/none.kvn").c_str(), 0, false, records));
}

TEST_F(TreeInsertTest, SplitMovesTheChildrenIntoTheNewFileAndLinksIt) {
  ATREE* tree = OpenSample();
  ASSERT_NE(tree, nullptr);
  const int current = 1;
  ASSERT_TRUE(tree->HasChildren(current));
  const int count = tree->GetDirDataCount();
  // Item count of the current item's subtree, the item itself included.
  const int size = tree->GetNextSibling(current, TRUE) - current;
  const CString title = tree->GetName(current);

  // A file that cannot be written keeps the children.
  {
    // The hook answers the failure message with IDOK so no dialog holds the test.
    ScopedMessageBoxHook quiet(IDOK);
    EXPECT_FALSE(SplitTreeToFile(*tree, current, (m_dir + "/no/such/part.kvn").c_str()));
  }
  EXPECT_EQ(tree->GetDirDataCount(), count);
  EXPECT_EQ(tree->GetLink(current).str(), "");

  const std::string path = m_dir + "/part.kvn";
  ASSERT_TRUE(SplitTreeToFile(*tree, current, path.c_str()));
  // The subtree leaves the outline except the current item, which stays and links to the new file;
  // a 4-item subtree in 20 items leaves 17.
  EXPECT_EQ(tree->GetDirDataCount(), count - size + 1);
  EXPECT_EQ(tree->GetLink(current).str(), path);
  ATREE part;
  ASSERT_TRUE(KvnFile::Open(part, path.c_str(), 0, 0));
  // The new file holds the whole subtree, with the split item first and keeping its title.
  EXPECT_EQ(part.GetDirDataCount(), size);
  EXPECT_EQ(part.GetName(0).str(), title.str());

  // A leaf gives a one-tree file.
  const int leaf = tree->GetDirDataCount() - 1;
  ASSERT_FALSE(tree->HasChildren(leaf));
  const std::string leafPath = m_dir + "/leaf.kvn";
  ASSERT_TRUE(SplitTreeToFile(*tree, leaf, leafPath.c_str()));
  ATREE one;
  ASSERT_TRUE(KvnFile::Open(one, leafPath.c_str(), 0, 0));
  EXPECT_EQ(one.GetDirDataCount(), 1);
  EXPECT_EQ(tree->GetLink(leaf).str(), leafPath);
}

}  // namespace
}  // namespace app_test
