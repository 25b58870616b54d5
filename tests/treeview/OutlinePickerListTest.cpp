// The outline in a picker's tree list: the rows that unfolded trees show, the pictures, the folding
// taken from the outline, folding and unfolding by button and key, ticks, and the mapping between
// trees and rows.
#include "treeview/OutlinePickerList.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ATREE.h"
#include "tests/common/TestSupport.h"

using kesta_test::HasGui;

namespace {

// An outline of the paths given with '/' for the level separator; rows built.
std::unique_ptr<ATREE> Outline(const std::vector<std::string>& paths) {
  auto tree = std::make_unique<ATREE>();
  for (std::string path : paths) {
    for (char& c : path)
      if (c == '/') c = '\x01';
    tree->AppendTree(path.c_str());
  }
  return tree;
}

class OutlinePickerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasGui()) GTEST_SKIP() << "needs a display";
    m_frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(400, 400));
    m_list = new OutlinePickerList(m_frame, 220, true);
    m_list->SetSize(400, 400);
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
  }
  void Key(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(m_list);
    m_list->GetEventHandler()->ProcessEvent(event);
  }
  void ClickAt(int item, int x) {
    const int row = m_list->RowOf(item);
    ASSERT_GE(row, 0);
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.m_x = x;
    event.m_y = m_list->GetItemRect(static_cast<size_t>(row)).y + 2;
    event.SetEventObject(m_list);
    m_list->GetEventHandler()->ProcessEvent(event);
  }

  wxFrame* m_frame = nullptr;
  OutlinePickerList* m_list = nullptr;
};

using Rows = std::vector<int>;

TEST_F(OutlinePickerListTest, RowsFollowTheOutlinesFoldingWithPicturesOfTheMarks) {
  auto model = Outline({"top", "top/A", "top/A/A1", "top/B", "top/B/B1", "top/B/B1/B1a", "top/C", "top/C/C1",
                        "top/C/C1/C1a", "other top"});
  model->EditDirData(1)->m_nStatus = 1;            // checked
  model->EditDirData(1)->m_strLink = "http://x/";  // with a link and a child: 7
  model->EditDirData(6)->m_nStatus = 2;            // struck, with a child: 9
  model->EditDirData(2)->m_nView = 0;              // A is folded
  model->EditDirData(7)->m_nView = 0;              // C is folded, yet C1a is marked shown
  m_list->Fill(*model);
  const int images[] = {1, 7, 0, 1, 1, 0, 9, 1, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(OutlinePickerList::GetItemImage(*model, i), images[i]) << i;
  // A shown tree forces its folded parents open; only the top item's outline is listed.
  EXPECT_EQ(m_list->GetShownItems(), (Rows{0, 1, 3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(m_list->IsExpanded(1));
  EXPECT_TRUE(m_list->IsExpanded(6));
  EXPECT_EQ(m_list->RowOf(2), -1);
  EXPECT_EQ(m_list->RowOf(9), -1);

  // Selecting a tree inside a folded one unfolds it.
  m_list->SelectIndex(2);
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);
  EXPECT_TRUE(m_list->IsExpanded(1));
  m_list->SelectIndex(9);  // not in the list: nothing changes
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);

  // Left goes to the parent, then folds it (the selection stays on it); right unfolds, then goes in.
  Key(WXK_LEFT);
  EXPECT_EQ(m_list->GetSelectedIndex(), 1);
  Key(WXK_LEFT);
  EXPECT_FALSE(m_list->IsExpanded(1));
  EXPECT_EQ(m_list->GetSelectedIndex(), 1);
  Key(WXK_RIGHT);
  EXPECT_TRUE(m_list->IsExpanded(1));
  Key(WXK_RIGHT);
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);

  // Folding a tree that holds the selection moves it to the tree.
  m_list->SetExpanded(0, false);
  EXPECT_EQ(m_list->GetShownItems(), (Rows{0}));
  EXPECT_EQ(m_list->GetSelectedIndex(), 0);
}

TEST_F(OutlinePickerListTest, TheButtonFoldsAndTheBoxTicks) {
  auto model = Outline({"top", "top/A", "top/A/A1", "top/B"});
  m_list->Fill(*model);
  ClickAt(1, m_list->ButtonCentre(1));
  EXPECT_EQ(m_list->GetShownItems(), (Rows{0, 1, 3}));
  ClickAt(1, m_list->ButtonCentre(1));
  EXPECT_EQ(m_list->GetShownItems(), (Rows{0, 1, 2, 3}));
  ClickAt(3, m_list->TickLeft(3) + 2);
  EXPECT_TRUE(m_list->GetCheck(3));
  EXPECT_EQ(m_list->GetSelectedIndex(), 3);
  Key(WXK_SPACE);
  EXPECT_FALSE(m_list->GetCheck(3));
  // Filling again starts afresh.
  m_list->SetCheck(2, true);
  m_list->Fill(*model);
  EXPECT_FALSE(m_list->GetCheck(2));
  EXPECT_EQ(m_list->GetShownItems().size(), 4u);
}

}  // namespace
