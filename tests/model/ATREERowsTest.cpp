#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/ATREE.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;
using model_test::MessageRecorder;

namespace {

std::vector<std::string> Titles(const ATREE& model) {
  std::vector<std::string> titles;
  const OutlineRows& rows = model.GetRows();
  for (int r = 0; r <= rows.GetTreeDataCount(); ++r) titles.push_back(rows.GetTreeData(r)->GetTitle().str());
  return titles;
}

}  // namespace

TEST(Rows, NewModelAndRootOnly) {
  ATREE empty;
  EXPECT_EQ(empty.GetRows().GetTreeDataCount(), -1);
  auto model = MakeModel({{"Root", ""}});
  ASSERT_EQ(model->GetRows().GetTreeDataCount(), 1);
  EXPECT_EQ(model->GetRows().GetTreeData(0)->m_nFold, 0);
  EXPECT_EQ(model->GetRows().GetTreeData(1)->m_nItem, 1);  // the sentinel
  EXPECT_EQ(model->GetRows().GetTreeData(1)->GetTitle(), "");
}

TEST(Rows, LineArtIsShiftJisCells) {
  auto model = MakeModel({{"R", ""}, {"R/X", "t"}, {"R/X/x1", ""}, {"R/Y", ""}, {"R/Z", ""}, {"R/Z/z1", ""},
                          {"R/Z/z1/deep", ""}, {"R/Z/z2", ""}});
  const std::string pass = "\x84\xAB\x20\x20", branch = "\x84\xB0\x84\xAA", last = "\x84\xAF\x84\xAA",
                    blank = "    ";
  EXPECT_EQ(Titles(*model), (std::vector<std::string>{
                                "R", branch + "X", pass + last + "x1", branch + "Y", last + "Z",
                                blank + branch + "z1", blank + pass + last + "deep", blank + last + "z2", ""}));
  const CTreeData* x = model->GetRows().GetTreeData(1);
  EXPECT_EQ(x->m_nFold, 2);
  EXPECT_EQ(x->m_nFlags & 3, 2);  // text not empty, no bookmark
  EXPECT_EQ(model->GetRows().GetTreeData(0)->m_nFold, 2);
}

// A row keeps of its item's link only that there is one, and the item's colours whole: the tree
// colour only when the item carries one, the colour mark's always.
TEST(Rows, RowsShowTheLinkAndTheColoursOfTheirItems) {
  auto model = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}});
  CDirData* a = model->EditDirData(1);
  a->m_strLink = "L";
  a->m_nIdDigit = 1;
  a->m_nIdHigh = 0xFEDCBA;
  a->m_nIdLow = 0x0180FF;
  model->EditDirData(2)->m_nIdHigh = 0x123456;  // a colour the item does not carry
  model->MakeTreeData();
  const CTreeData& rowA = *model->GetRows().GetTreeData(1);
  const CTreeData& rowB = *model->GetRows().GetTreeData(2);
  EXPECT_TRUE(rowA.HasLink());
  EXPECT_FALSE(rowB.HasLink());
  EXPECT_TRUE(rowA.HasTreeColor());
  EXPECT_EQ(rowA.GetTreeColor(), 0xFEDCBAu);
  EXPECT_EQ(rowA.GetMarkColor(), 0x0180FFu);
  EXPECT_FALSE(rowB.HasTreeColor());
  EXPECT_EQ(rowA.m_nFlags & 3, 0);  // neither a bookmark nor a text
}

TEST(Rows, SiblingsWithTheSameTitleShowTheTitleAgain) {
  auto model = MakeModel({{"R", ""}, {"R/Same", ""}, {"R/Same", ""}});
  const std::vector<std::string> titles = Titles(*model);
  EXPECT_EQ(titles[1], "\x84\xB0\x84\xAA" "Same");
  EXPECT_EQ(titles[2], "\x84\xAF\x84\xAA" "Same");
}

TEST(Rows, AnItemWithoutATitleShowsItsLineArtAloneNotTheTitleBeforeIt) {
  // As the text import makes them: an empty title under a chapter, and one with a child.
  auto model = MakeModel({{"R", ""}, {"R/A", ""}, {"R/A/", ""}, {"R/A/x", ""}, {"R/", ""}, {"R//c", ""}});
  const std::string pass = "\x84\xAB\x20\x20", branch = "\x84\xB0\x84\xAA", last = "\x84\xAF\x84\xAA", blank = "    ";
  EXPECT_EQ(Titles(*model), (std::vector<std::string>{"R", branch + "A", pass + branch, pass + last + "x", last,
                                                      blank + last + "c", ""}));
}

// A row keeps most titles as their line-art pieces, two bits each, and its item's title, and the
// others as their bytes: every shape reads back the same bytes, at the most pieces a row keeps so
// (254), with a long title, and with a title amid the line art (an item shown under a hidden parent).
TEST(Rows, TitlesOfEveryShapeReadBackByteForByte) {
  const std::string branch = "\x84\xB0\x84\xAA", last = "\x84\xAF\x84\xAA", blank = "    ";
  std::vector<std::pair<std::string, std::string>> items = {{"R", ""}};
  std::string path = "R";
  for (int level = 1; level <= 256; ++level) items.push_back({path += "/c" + std::to_string(level), ""});
  auto chain = MakeModel(items);
  for (const int level : {1, 2, 4, 5, 253, 254, 255, 256}) {
    std::string expected;
    for (int k = 1; k < level; ++k) expected += blank;
    expected += last + "c" + std::to_string(level);
    EXPECT_EQ(chain->GetRows().GetTreeData(level)->GetTitle().str(), expected) << level;
  }

  const std::string longer(70000, 'b');
  auto titles = MakeModel({{"R", ""}, {"R/a", ""}, {"R/" + longer, ""}});
  EXPECT_EQ(Titles(*titles), (std::vector<std::string>{"R", branch + "a", last + longer, ""}));
  EXPECT_EQ(titles->FindRow((last + longer).c_str()), 2);

  auto hidden = MakeModel({{"R", ""}, {"R/A", ""}, {"R/A/B", ""}});
  hidden->EditDirData(1)->m_nView = 0;
  hidden->MakeTreeData();
  EXPECT_EQ(Titles(*hidden), (std::vector<std::string>{"R", last + "AB", ""}));
}

TEST(Rows, HiddenItemsHaveNoRowAndFoldStateFollowsTheFirstChild) {
  auto model = MakeModel({{"R", ""}, {"R/A", ""}, {"R/A/B", ""}, {"R/A/B/C", ""}, {"R/D", ""}});
  model->EditDirData(2)->m_nView = 0;
  model->EditDirData(3)->m_nView = 0;
  model->MakeTreeData();
  EXPECT_EQ(model->GetRows().GetTreeDataCount(), 3);
  EXPECT_EQ(model->GetRows().GetRowIndex(2), -1);
  EXPECT_EQ(model->GetRows().GetRowIndex(3), -1);
  EXPECT_EQ(model->GetRows().GetRowIndex(4), 2);
  EXPECT_EQ(model->GetRows().GetTreeData(1)->m_nFold, 1);
  // An item without a row has no number; the model tells its caller and shows nothing itself.
  MessageRecorder messages;
  CString number = "stale";
  EXPECT_FALSE(model->GetRows().GetNumberText(model->GetShoStr(), 2, number));
  EXPECT_EQ(number, "");
  EXPECT_TRUE(messages.texts.empty());
}

TEST(Rows, CheckTreeFilters) {
  auto model = MakeModel({{"R", ""}, {"R/A", ""}, {"R/A/B", ""}, {"R/C", ""}});
  model->SetCheckFilter(1);
  model->MakeTreeData();
  EXPECT_EQ(model->GetRows().GetTreeDataCount(), 1);  // nothing checked: the root row and the sentinel
  model->EditDirData(2)->m_nStatus = 1;
  model->MakeTreeData();
  EXPECT_EQ(model->GetRows().GetTreeDataCount(), 3);  // R, A (holds a checked tree), B
  model->SetCheckFilter(2);
  model->MakeTreeData();
  EXPECT_EQ(model->GetRows().GetTreeDataCount(), 3);  // R, A, C
  EXPECT_EQ(model->GetRows().GetRowIndex(3), 2);
  model->EditDirData(0)->m_nStatus = 1;
  model->MakeTreeData();
  EXPECT_EQ(model->GetRows().GetTreeDataCount(), 1);
}

TEST(Rows, NumberingCountersAndTheirLimits) {
  auto model = MakeModel({{"R", ""}, {"R/A", ""}, {"R/S", ""}, {"R/S/a", ""}, {"R/F", ""}, {"R/B", ""}});
  CShoStrArray& styles = model->EditShoStr();
  styles.Add("", 0, ".", "");
  styles.Add("(", 0, ")", "");
  model->EditDirData(2)->m_nStatus = 2;  // struck through
  model->EditDirData(4)->m_nStatus = 4;  // flagged: no number
  model->MakeTreeData();
  std::vector<std::string> numbers;
  const OutlineRows& rows = model->GetRows();
  for (int r = 1; r < rows.GetTreeDataCount(); ++r)
    numbers.push_back(rows.GetTreeData(r)->GetNumber(model->GetShoStr()).str());
  const std::vector<std::string> numbered = {styles.FormatNumber(0, std::vector<int>{1}.data()).str(),
                                             styles.FormatNumber(0, std::vector<int>{2}.data()).str(),
                                             styles.FormatNumber(1, std::vector<int>{2, 1}.data()).str(), "",
                                             styles.FormatNumber(0, std::vector<int>{3}.data()).str()};
  EXPECT_EQ(numbers, numbered);
  CString number;
  ASSERT_TRUE(model->GetRows().GetNumberText(model->GetShoStr(), 5, number));
  EXPECT_EQ(number, numbered[4]);
  // The style that shows every level's counter: the counters above the row's own count too.
  model->EditShoStr().SetNo(1, CShoStrArray::kEveryLevelKind);
  model->MakeTreeData();
  ASSERT_TRUE(model->GetRows().GetNumberText(model->GetShoStr(), 3, number));
  EXPECT_EQ(number, model->GetShoStr().FormatNumber(1, std::vector<int>{2, 1}.data()));
  EXPECT_NE(number, model->GetShoStr().FormatNumber(1, std::vector<int>{0, 1}.data()));

  // Outlines deeper than the counters are shown without numbers.
  std::string path = "R";
  std::vector<std::pair<std::string, std::string>> deep = {{path, ""}};
  for (int level = 1; level <= 205; ++level) deep.emplace_back(path += "/n", "");
  auto tall = MakeModel(deep);
  EXPECT_EQ(tall->GetRows().GetTreeDataCount(), 206);
}
