// The tab control: one row of tabs at their full width, scrolled by the arrows at the row's right
// end when they do not fit.
#include <string>
#include <vector>

#include "platform/framework/CTabCtrl.h"
#include "tests/platform/FrameworkFixture.h"

namespace framework_test {
namespace {

class TabRow : public CTabCtrl {
 public:
  int m_changes = 0;

 protected:
  void OnSelChange() override { ++m_changes; }
};

class CTabCtrlTest : public FrameworkTest {
 protected:
  // A row of the given width with count tabs named like files.
  TabRow* MakeRow(int width, int count) {
    auto* row = new TabRow;  // a window of the frame
    if (!row->Create(TCS_BOTTOM, m_frame, 42)) return nullptr;
    row->SetSize(0, 0, width, 30);
    for (int i = 0; i < count; ++i) row->InsertItem(i, ("document-number-" + std::to_string(i + 1) + ".kvn").c_str());
    return row;
  }
  static wxRect Rect(const TabRow* row, int index) {
    RECT r{};
    row->GetItemRect(index, &r);
    return wxRect(wxPoint(r.left, r.top), wxPoint(r.right - 1, r.bottom - 1));
  }
  static wxPoint Centre(const wxRect& rect) { return rect.GetPosition() + rect.GetSize() / 2; }
  static void Click(TabRow* row, const wxPoint& at) {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(at);
    press.SetEventObject(row);
    row->GetEventHandler()->ProcessEvent(press);
  }
  // The tabs wholly in view, from the first shown to the arrows.
  static std::vector<int> WhollyInView(const TabRow* row) {
    std::vector<int> shown;
    const int right =
        row->GetScrollArrowRect(false).IsEmpty() ? row->GetClientSize().x : row->GetScrollArrowRect(false).x;
    for (int i = 0; i < row->GetItemCount(); ++i)
      if (Rect(row, i).x >= 0 && Rect(row, i).GetRight() < right && row->HitTest(Centre(Rect(row, i))) == i)
        shown.push_back(i);
    return shown;
  }
};

TEST_F(CTabCtrlTest, TabsThatFitShowWithoutArrows) {
  TabRow* row = MakeRow(2000, 3);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetScrollArrowRect(false).IsEmpty());
  EXPECT_TRUE(row->GetScrollArrowRect(true).IsEmpty());
  EXPECT_EQ(WhollyInView(row), (std::vector<int>{0, 1, 2}));
}

TEST_F(CTabCtrlTest, TabsBeyondTheWidthKeepTheirWidthAndScrollByTheArrows) {
  TabRow* wide = MakeRow(4000, 10);
  TabRow* row = MakeRow(300, 10);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(wide, nullptr);
  const wxRect back = row->GetScrollArrowRect(false), forward = row->GetScrollArrowRect(true);
  ASSERT_FALSE(back.IsEmpty());
  ASSERT_FALSE(forward.IsEmpty());
  // The arrows stand at the right end, back before forward.
  EXPECT_LT(back.GetRight(), forward.x);
  EXPECT_LE(forward.GetRight(), 299);
  EXPECT_GE(forward.GetRight(), 290);
  // No tab shrinks: each is as wide as in a row where all fit.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Rect(row, i).width, Rect(wide, i).width) << i;
  const std::vector<int> atStart = WhollyInView(row);
  ASSERT_FALSE(atStart.empty());
  EXPECT_EQ(atStart.front(), 0);
  EXPECT_LT(atStart.back(), 9);
  // The arrows scroll without selecting; forward until the last tab is in view, and no further.
  Click(row, Centre(back));
  EXPECT_EQ(row->GetFirstVisible(), 0);
  int clicks = 0;
  for (int before = -1; before != row->GetFirstVisible() && clicks < 20; ++clicks) {
    before = row->GetFirstVisible();
    Click(row, Centre(forward));
  }
  EXPECT_EQ(WhollyInView(row).back(), 9);
  EXPECT_GT(row->GetFirstVisible(), 0);
  EXPECT_EQ(row->HitTest(Centre(Rect(row, 0))), -1);
  EXPECT_EQ(row->GetCurSel(), -1);
  EXPECT_EQ(row->m_changes, 0);
  // A click on a tab in view selects it.
  Click(row, Centre(Rect(row, 9)));
  EXPECT_EQ(row->GetCurSel(), 9);
  EXPECT_EQ(row->m_changes, 1);
  for (int i = 0; i < clicks; ++i) Click(row, Centre(back));
  EXPECT_EQ(row->GetFirstVisible(), 0);
  EXPECT_EQ(WhollyInView(row), atStart);
}

TEST_F(CTabCtrlTest, SelectingATabScrollsItIntoViewAndRoomShowsAllTabs) {
  TabRow* row = MakeRow(300, 10);
  ASSERT_NE(row, nullptr);
  row->SetCurSel(9);
  EXPECT_EQ(WhollyInView(row).back(), 9);
  row->SetCurSel(4);
  const std::vector<int> shown = WhollyInView(row);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 4), shown.end());
  row->SetCurSel(0);
  EXPECT_EQ(row->GetFirstVisible(), 0);
  row->SetCurSel(9);
  // Widened until everything fits, the row shows every tab from the first and drops its arrows.
  row->SetSize(0, 0, 4000, 30);
  EXPECT_EQ(row->GetFirstVisible(), 0);
  EXPECT_TRUE(row->GetScrollArrowRect(true).IsEmpty());
  EXPECT_EQ(WhollyInView(row).size(), 10u);
}

}  // namespace
}  // namespace framework_test
