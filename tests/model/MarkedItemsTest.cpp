// The list of marked items reads only the items of the outline's blocks that changed since it last
// looked: in an outline of several blocks, changes far apart, one after the other or between two
// looks, must leave the list a full reading gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ATREE.h"
#include "model/MarkedItems.h"

namespace {

// Several blocks of items: chapters of nine items, every seventh item marked.
constexpr int kItems = 3000;

std::unique_ptr<ATREE> MarkedOutline() {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("R"));
  std::string chapter;
  for (int i = 1; i < kItems; ++i) {
    if (i % 10 == 1) chapter = "R\x01" "c" + std::to_string(i);
    auto item = std::make_unique<CDirData>(i % 10 == 1 ? chapter.c_str() : (chapter + "\x01" + std::to_string(i)).c_str());
    item->m_nBookmark = i % 7 == 0 ? 1 : 0;
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

std::vector<int> ReadAll(const ATREE& model) {
  std::vector<int> marked;
  for (int i = 0; i < model.GetDirDataCount(); ++i) {
    if (model.GetBookmark(i) == 1) marked.push_back(i);
  }
  return marked;
}

}  // namespace

TEST(MarkedItems, FollowChangesFarApartAsAFullReadingDoes) {
  const ATREE opened = *MarkedOutline();
  const std::vector<std::pair<const char*, std::function<void(ATREE&)>>> changes = {
      {"the top item changed and a tree pasted at the end", [](ATREE& m) {
         m.SetText(0, "text");
         CString records("p\x02\x04\x05" "0\x06" "1\x07" "1\x03\x08" "p\x01q\x02\x04\x05" "0\x06" "0\x07" "1\x03\x08");
         m.PasteTreeRecords(0, records, FALSE);
       }},
      {"marks set and cleared in the first and the last block", [](ATREE& m) {
         m.SetBookmark(3, 1);
         m.SetBookmark(kItems - 5, 1);
         m.SetBookmark(kItems - 6, 0);
       }},
      {"a block split by insertions in its middle, a mark after it", [](ATREE& m) {
         for (int k = 0; k < 600; ++k) {
           CString title("n"), text;
           m.InsertTree(1001, title, "", text, 0, k % 2, 1, nullptr, FALSE);
         }
         m.SetBookmark(m.GetDirDataCount() - 1, 1);
       }},
      {"trees deleted across a block's end", [](ATREE& m) {
         for (int k = 0; k < 60; ++k) m.DeleteTree(501);
       }},
      {"the outline put back as it was opened", [&opened](ATREE& m) { m.Restore(opened); }},
  };
  // Each change alone, and all of them one after the other with a look after each.
  for (const auto& [name, change] : changes) {
    ATREE m(opened);
    MarkedItems marks;
    marks.Follow(m);
    change(m);
    marks.Follow(m);
    EXPECT_EQ(marks.Get(), ReadAll(m)) << name;
  }
  ATREE m(opened);
  MarkedItems marks;
  marks.Follow(m);
  for (const auto& [name, change] : changes) {
    change(m);
    marks.Follow(m);
    ASSERT_EQ(marks.Get(), ReadAll(m)) << "in turn: " << name;
  }
  // Between two looks, every change but the last.
  ATREE between(opened);
  MarkedItems once;
  once.Follow(between);
  for (size_t k = 0; k + 1 < changes.size(); ++k) changes[k].second(between);
  once.Follow(between);
  EXPECT_EQ(once.Get(), ReadAll(between));
}
