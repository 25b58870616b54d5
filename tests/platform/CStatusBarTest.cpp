// The frame's status bar: a Japanese text stands whole inside its pane, and a shorter text that
// follows a longer one leaves nothing of it.
#include "platform/base/CodePage.h"
#include "platform/framework/CStatusBar.h"
#include "tests/platform/FrameworkFixture.h"

namespace framework_test {
namespace {

constexpr char kLong[] = "ゼット１の文書 > 一番目の項目ＡＡＡ > 八番目の項目、長い題 (2026/12/13 01:23)";
constexpr char kShort[] = "ゼット２の文書";

class CStatusBarTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    if (!m_frame) return;
    m_bar = new CStatusBar;  // the frame's once made
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(m_bar->Create(m_frame));
    ASSERT_TRUE(m_bar->SetIndicators(ids, 3));
    m_bar->SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, m_bar->GetTextExtent("555/555"));
    m_frame->SendSizeEvent();
    Settle(m_frame);
  }
  wxSize TextSize(const char* text) const {
    wxCoord width = 0, height = 0;
    m_bar->wxStatusBar::GetTextExtent(CP932ToWx(text), &width, &height);
    return wxSize(width, height);
  }
  CStatusBar* m_bar = nullptr;
};

TEST_F(CStatusBarTest, AJapaneseTextStandsWholeInsideItsPane) {
  wxRect field;
  ASSERT_TRUE(m_bar->GetFieldRect(0, field));
  EXPECT_GE(field.height, TextSize(kLong).y);
  EXPECT_GE(m_bar->GetSize().y, field.GetBottom() + 1);
}

TEST_F(CStatusBarTest, AShorterTextLeavesNothingOfTheLongerOneBefore) {
  m_bar->SetPaneText(0, kLong);
  // Painted whole once, as when the window comes up or is uncovered.
  m_bar->Refresh();
  Settle(m_frame);
  m_bar->SetPaneText(0, kShort);
  wxRect field;
  ASSERT_TRUE(m_bar->GetFieldRect(0, field));
  const int from = field.x + TextSize(kShort).x + 10;
  const int to = std::min(field.x + TextSize(kLong).x + 4, field.GetRight() - 2);
  ASSERT_LT(from + 20, to);
  // Each row where the longer text stood looks as the same row where no text ever stood.
  const wxImage shown = ShownImage(m_bar, wxRect(0, 0, field.GetRight(), m_bar->GetClientSize().y));
  ASSERT_TRUE(shown.IsOk());
  int left = 0;
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = from; x < to; ++x)
      if (shown.GetRed(x, y) != shown.GetRed(field.GetRight() - 1, y) ||
          shown.GetGreen(x, y) != shown.GetGreen(field.GetRight() - 1, y) ||
          shown.GetBlue(x, y) != shown.GetBlue(field.GetRight() - 1, y))
        ++left;
  EXPECT_EQ(left, 0) << "pixels left of the longer text";
}

}  // namespace
}  // namespace framework_test
