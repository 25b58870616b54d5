#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "model/ATREE.h"
#include "model/CLinkPath.h"
#include "model/DocumentTreeLink.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;

namespace {

SYSTEMTIME At(int minute) {
  SYSTEMTIME t = {};
  t.wYear = 2024;
  t.wMonth = 1;
  t.wDay = 1;
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

}  // namespace

TEST(TreeHistory, BackAndForward) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}, {"R/c", ""}});
  m->EditDirData(1)->SetDisplayTime(At(1));
  EXPECT_EQ(m->GoBack(1), -1);  // only one tree was shown
  EXPECT_EQ(m->GoForward(), -1);
  m->EditDirData(2)->SetDisplayTime(At(2));
  m->EditDirData(3)->SetDisplayTime(At(3));
  EXPECT_EQ(m->GoBack(3), 2);
  m->EditDirData(2)->SetDisplayTime(At(4));  // the view shows it
  EXPECT_EQ(m->GoBack(2), 1);
  EXPECT_EQ(m->FindInForwardList(m->GetDirData(2)), 1);
  EXPECT_EQ(m->GoForward(), 2);
  EXPECT_EQ(m->GoForward(), 3);
  EXPECT_EQ(m->GoForward(), -1);
}

TEST(TreeHistory, BackGoesOnlyToAnItemShownBeforeTheCurrentOne) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}, {"R/c", ""}});
  for (int i = 1; i <= 3; ++i) m->EditDirData(i)->SetDisplayTime(At(i));
  EXPECT_EQ(m->GoBack(1), -1) << "a was shown first";
  EXPECT_FALSE(m->HasForward());
  EXPECT_EQ(m->GoBack(2), 1) << "not c, shown after b";
}

TEST(TreeHistory, ATreeEditedWhileAnUndoCopySharesItStaysInTheHistory) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}, {"R/c", ""}});
  for (int i = 1; i <= 3; ++i) m->EditDirData(i)->SetDisplayTime(At(i));
  EXPECT_EQ(m->GoBack(3), 2);
  const ATREE snapshot(*m, ATREE::ItemsOnly());
  m->EditDirData(3)->m_nStatus = 1;  // c becomes a copy of its own
  m->EditDirData(2)->SetDisplayTime(At(4));
  EXPECT_EQ(m->GoBack(2), 1);  // c is still left behind, so back does not return to it
  EXPECT_EQ(m->GoForward(), 2);
  EXPECT_EQ(m->GoForward(), 3);
}

TEST(TreeHistory, RecentListsAndStatus) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}, {"R/c", ""}});
  m->EditDirData(1)->SetUpdateTime(COleDateTime(2020, 1, 1, 0, 0, 0));
  m->EditDirData(3)->SetUpdateTime(COleDateTime(2022, 1, 1, 0, 0, 0));
  std::vector<const CDirData*> list;
  EXPECT_EQ(m->ListRecentUpdated(0, list, 0), 0);
  EXPECT_EQ(m->ListRecentUpdated(0, list, 5), 2);
  EXPECT_EQ(list[0], m->GetDirData(3));
  EXPECT_EQ(list[1], m->GetDirData(1));
  list.clear();
  m->EditDirData(2)->SetDisplayTime(At(9));
  EXPECT_EQ(m->ListRecentDisplayed(0, list, 5), 1);

  m->SetFlags(1, 3);
  m->SetFlags(1, 1);
  EXPECT_EQ(m->GetDirData(1)->m_nStatus & 0x1C, 4);
  m->EditDirData(2)->m_nStatus = 1 | (5 << 16);
  m->SetSubtreeCategory(0, 0, -1);
  EXPECT_EQ(m->GetDirData(2)->m_nStatus, 5 << 16);
  m->RenumberCategory(4, 1);
  EXPECT_EQ(m->GetDirData(2)->GetCategory(), 2);
  m->SetTreeColor(3, 0x123456);
  EXPECT_EQ(m->GetRows().GetTreeData(m->GetRows().GetRowIndex(3))->GetTreeColor(), 0x123456u);
  m->ResetLevelCounters(2);
  EXPECT_EQ(m->GetRows().GetLevelCounters()[0], -2);
  EXPECT_EQ(m->GetRows().GetLevelCounters()[1], 0);
}

TEST(TreeHistory, LinksAndPaths) {
  CLinkPath link("file:///D:\\docs\\a.KVN/Top/Child");
  EXPECT_EQ(link.GetPath(), "D:\\docs\\a.KVN");
  ASSERT_EQ(link.GetTitleCount(), 2);
  EXPECT_EQ(link.GetTitle(1), "Child");
  EXPECT_EQ(link.GetTitle(2), "");
  EXPECT_EQ(link.MakeTreeLink(TRUE), "file:///D:\\docs\\a.KVN/Top/Child");
  EXPECT_FALSE(link.IsSameFile("D:\\other.kvn"));

  CLinkPath same("file:///.//Top");
  EXPECT_EQ(same.GetPath(), ".");
  ASSERT_EQ(same.GetTitleCount(), 2);
  EXPECT_EQ(same.GetTitle(0), "");
  EXPECT_TRUE(same.IsSameFile("anything"));
  EXPECT_TRUE(CLinkPath::IsTreeLink("file:///.//Top"));
  EXPECT_TRUE(CLinkPath::IsTreeLink("file:///./a.kvn/T"));
  EXPECT_FALSE(CLinkPath::IsTreeLink("file:////nowhere/a.kvn/T"));
  EXPECT_FALSE(CLinkPath::IsTreeLink("file:///nowhere/a.kvn/T", "/d/doc.kvn"));
  // A file part that names no file from here (no document folder) is not tested: taken as written,
  // opening it says why it leads nowhere.
  EXPECT_TRUE(CLinkPath::IsTreeLink("file:///a:b.kvn/T"));
  EXPECT_FALSE(CLinkPath::IsTreeLink("http://x/a.kvn/T"));
}

// Links are written with the top item as the empty first title ("file:///.//Top/Child"), so this
// outline's prefix comes first, before any ".kvn" in a title. The form written for a while, with
// the top item's own title first ("file:///./R/Top/Child"), still leads to the same item.
TEST(TreeHistory, TreeLinksAreWrittenWithAnEmptyTopTitleAndReadInEitherForm) {
  auto m = MakeModel({{"R", ""}, {"R/Top", ""}, {"R/Top/Child", ""}, {"R/Other", ""}, {"R/x.kvn", ""}, {"R/x.kvn/y", ""}});
  struct Written {
    int item;
    const char* path;
    const char* link;
  };
  const Written written[] = {
      {2, ".", "file:///.//Top/Child"},
      {5, ".", "file:///.//x.kvn/y"},
      {0, ".", "file:///.//"},
      {2, "/d/o.kvn", "file:////d/o.kvn//Top/Child"},
      {0, "/d/o.kvn", "file:////d/o.kvn//"},
  };
  for (const Written& w : written) {
    CLinkPath out;
    m->GetTreeLinkText(w.item, out);
    out.SetPath(w.path);
    EXPECT_EQ(out.MakeTreeLink(TRUE), w.link);
    const CLinkPath back(w.link);
    EXPECT_EQ(back.GetPath(), w.path) << w.link;
    EXPECT_EQ(m->FindTreeByLink(back), w.item) << w.link;
  }

  struct Read {
    const char* link;
    const char* path;
    int item;
  };
  const Read read[] = {
      {"file:///./R/Top/Child", ".", 2},
      {"file:///.//Top/Child", ".", 2},
      {"file:///./R/Other", ".", 3},
      {"file:///./R", ".", 0},
      {"file:///./R/Top/Nope", ".", 1},
      {"file:///.//Nope/Child", ".", 0},
      {"file:///o.kvn/R/Top/Child", "o.kvn", 2},
      {"file:///o.kvn//Top/Child", "o.kvn", 2},
      {"file:///./sub/o.kvn/R/Top", "./sub/o.kvn", 1},
  };
  for (const Read& r : read) {
    const CLinkPath link(r.link);
    EXPECT_EQ(link.GetPath(), r.path) << r.link;
    EXPECT_EQ(m->FindTreeByLink(link), r.item) << r.link;
  }

  // Only the written form is a tree link wherever it is read; a document also reads
  // "file:///./Top/..." as an item of its own, unless a file of that name stands beside it, but
  // "file:///./name" of another first title as a file, saved or not.
  EXPECT_TRUE(CLinkPath::IsTreeLink("file:///.//Top"));
  EXPECT_FALSE(CLinkPath::IsTreeLink("file:///./R/Top"));
  const std::string dir = kesta_test::MakeTempDir("treelinks");
  std::ofstream(dir + "/note.txt") << "x";
  const std::string doc = dir + "/doc.kvn";
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///./R/Top", doc.c_str(), "R"));
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///./R/Top", "", "R"));
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///./R", "", "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///./Rx/Top", "", "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///./note.txt", doc.c_str(), "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///./gone.txt", doc.c_str(), "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///./gone.txt", "", "R"));
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///.//Top", doc.c_str(), "R"));

  // In the older form a ".kvn" in a title is the file's end only when that file is there.
  const Read older[] = {
      {"file:///./R/x.kvn/y", ".", 5},
      {"file:///./R", ".", 0},
      {"file:///./sub/o.kvn/R/Top", "./sub/o.kvn", 1},
      {"file:///.//x.kvn/y", ".", 5},
  };
  for (const Read& r : older) {
    const CLinkPath link = ReadDocumentTreeLink(r.link, doc.c_str(), "R");
    EXPECT_EQ(link.GetPath(), r.path) << r.link;
    EXPECT_EQ(m->FindTreeByLink(link), r.item) << r.link;
  }
  std::filesystem::create_directory(dir + "/R");
  std::ofstream(dir + "/R/x.kvn") << "";
  EXPECT_EQ(ReadDocumentTreeLink("file:///./R/x.kvn/y", doc.c_str(), "R").GetPath(), "./R/x.kvn");

  // A link copied for the same folder names the outline file without its folder: it lies beside
  // the document, whatever folder the program works in.
  std::ofstream(dir + "/one.kvn") << "";
  ASSERT_NE(std::filesystem::current_path(), std::filesystem::path(dir));
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///one.kvn//A/Target", doc.c_str(), "R"));
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///R/x.kvn//y", doc.c_str(), "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///two.kvn//A/Target", doc.c_str(), "R"));
  std::ofstream(dir + "/a:b.kvn") << "";
  EXPECT_TRUE(IsTreeLinkOfDocument("file:///a:b.kvn//A/Target", doc.c_str(), "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///c:d.kvn//A/Target", doc.c_str(), "R"));
  EXPECT_FALSE(IsTreeLinkOfDocument("file:///note.txt", doc.c_str(), "R"));
}

TEST(TreePrune, StruckAndFilteredTrees) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/s", ""}, {"R/s/1", ""}, {"R/s/2", ""}, {"R/b", ""}});
  m->EditDirData(2)->m_nStatus = 2;
  int current = 5;
  EXPECT_TRUE(m->PruneForPrint(&current));
  EXPECT_EQ(current, 2);
  EXPECT_EQ(m->GetDirDataCount(), 3);

  m = MakeModel({{"R", ""}, {"R/s", ""}, {"R/s/1", ""}});
  m->EditDirData(1)->m_nStatus = 2;
  current = 2;
  EXPECT_FALSE(m->PruneForPrint(&current));

  m = MakeModel({{"R", ""}, {"R/a", ""}});
  m->SetCheckFilter(1);
  current = 0;
  EXPECT_FALSE(m->PruneForPrint(&current));
}

// A full list: the newest items in order, ties in outline order, whatever the order they come in.
TEST(TreeHistory, RecentListKeepsTheNewestInAStableOrder) {
  std::vector<std::pair<std::string, std::string>> items = {{"R", ""}};
  for (int i = 0; i < 400; ++i) items.push_back({"R/t" + std::to_string(i), ""});
  auto m = MakeModel(items);
  std::vector<std::pair<int, int>> expected;  // (minute, item)
  unsigned seed = 7;
  for (int i = 1; i <= 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int minute = static_cast<int>(seed >> 16) % 50;  // many equal times
    if (minute == 0) continue;  // left unset: never listed
    m->EditDirData(i)->SetUpdateTime(COleDateTime(2020, 1, 1, 0, minute, 0));
    expected.push_back({minute, i});
  }
  std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first > b.first; });
  for (const int maximum : {1, 100, 1000}) {
    std::vector<const CDirData*> list;
    const size_t count = std::min(expected.size(), static_cast<size_t>(maximum));
    ASSERT_EQ(m->ListRecentUpdated(0, list, maximum), static_cast<int>(count));
    for (size_t k = 0; k < count; ++k) EXPECT_EQ(list[k], m->GetDirData(expected[k].second)) << maximum << " " << k;
  }
}
