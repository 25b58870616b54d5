/*
 * Checks three small widgets: the link, which changes colour only when opening succeeds; the
 * folder dialog when it is cancelled; and the date picker's parsing and formatting. The window
 * tests need a display and share a frame and panel that are destroyed after each test. The folder
 * test answers the dialog through a modal hook, so no user is needed.
 */
#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/ColorRef.h"
#include "platform/desktop/MessageBox.h"
#include "tests/common/TestSupport.h"
#include "widgets/CDatePicker.h"
#include "widgets/CFolderDialog.h"
#include "widgets/CStaticLink.h"

namespace {

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "no display";
    m_frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxDefaultPosition, wxSize(400, 300));
    m_panel = new wxPanel(m_frame);
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
  }
  static void Click(wxWindow* window, wxEventType type, const wxPoint& point = wxPoint(2, 2)) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }
  wxFrame* m_frame = nullptr;
  wxPanel* m_panel = nullptr;
};

TEST_F(WidgetTest, LinkTurnsVisitedOnlyWhenTheOpenSucceeds) {
  const std::string dir = kesta_test::MakeTempDir("link");
  const std::string program = dir + "/opened.sh";
  // A script that exits 0, once made executable, gives an open that succeeds.
  kesta_test::WriteBytes(program, "#!/bin/sh\nexit 0\n");
  chmod(program.c_str(), 0755);

  auto* link = new CStaticLink;
  ASSERT_TRUE(link->Create(m_panel, 1200, "text"));
  EXPECT_TRUE(link->GetFont().GetUnderlined());
  EXPECT_EQ(link->GetForegroundColour(), wxColour(0, 0, 255));

  // A missing file fails to open, so the link stays in the unvisited colour.
  link->SetLink((dir + "/missing.txt").c_str());
  Click(link, wxEVT_LEFT_DOWN);
  EXPECT_EQ(link->m_color, CStaticLink::g_colorUnvisited);

  link->SetLink(program.c_str());
  Click(link, wxEVT_LEFT_DOWN);
  EXPECT_EQ(link->m_color, CStaticLink::g_colorVisited);
  EXPECT_EQ(link->GetForegroundColour(), wxColour(128, 0, 128));

  // Without a link the window text is opened; with neither nothing happens.
  auto* bare = new CStaticLink;
  // The link's text is the script path, so opening succeeds with no link set.
  ASSERT_TRUE(bare->Create(m_panel, 1201, wxString::FromUTF8(program)));
  Click(bare, wxEVT_LEFT_DOWN);
  EXPECT_EQ(bare->m_color, CStaticLink::g_colorVisited);
  auto* empty = new CStaticLink;
  ASSERT_TRUE(empty->Create(m_panel, 1202, ""));
  Click(empty, wxEVT_LEFT_DOWN);
  EXPECT_EQ(empty->m_color, CStaticLink::g_colorUnvisited);

  // An empty target opens nothing, and the call returns 0.
  EXPECT_EQ(ShellOpen(""), 0);
}

// Answers the folder chooser in place of the user.
class CancelFolderChooser : public wxModalDialogHook {
 public:
  CancelFolderChooser() { Register(); }
  ~CancelFolderChooser() override { Unregister(); }
  std::vector<wxString> m_titles;

 protected:
  // Any dialog but the folder chooser gets wxID_NONE and is shown normally. For the chooser, the
  // message is recorded and wxID_CANCEL is returned in place of showing it.
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<wxDirDialog*>(dialog)) return wxID_NONE;
    m_titles.push_back(static_cast<wxDirDialog*>(dialog)->GetMessage());
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

TEST_F(WidgetTest, CancelledFolderBrowseKeepsThePath) {
  CancelFolderChooser chooser;
  CFolderDialog folder;
  folder.m_strPath = "/usr";
  // A cancel returns IDCANCEL and leaves the path as it was set.
  EXPECT_EQ(folder.BrowseForFolder(), IDCANCEL);
  EXPECT_EQ(folder.GetPathName(), CString("/usr"));
  folder.m_strTitle = "出力先";
  EXPECT_EQ(folder.BrowseForFolder(), IDCANCEL);
  ASSERT_EQ(chooser.m_titles.size(), 2u);
  // The first call, with no title set, shows the default message; both titles are compared after
  // conversion to CP932.
  EXPECT_EQ(WxToCP932(chooser.m_titles[0]), CString("フォルダ選択"));
  EXPECT_EQ(WxToCP932(chooser.m_titles[1]), CString("出力先"));
}

TEST(DatePicker, ReadsAndWritesYearMonthDay) {
  struct Case {
    const char* text;
    const char* date;  // as shown; nullptr: no day
  } cases[] = {
      {"2026/12/11", "2026/12/11"},
      {"2027/2/3", "2027/02/03"},
      {"2024-02-29", "2024/02/29"},
      {"2023/2/29", nullptr},
      {"2026/13/1", nullptr},
      {"2026/0/1", nullptr},
      {"12/11/2026", nullptr},
      {"2026/12", nullptr},
      {"2026/12/11x", nullptr},
      {"2026/ 1/5", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    COleDateTime date(2000, 1, 1, 0, 0, 0);
    // A failed parse returns false and leaves the date untouched, so it still formats as
    // 2000/01/01. The parser accepts '/' or '-' and one-digit months and days. It rejects an
    // impossible day such as 29 February 2023, month 0 or 13, day-first order, a missing day,
    // trailing text, a space and the empty string.
    EXPECT_EQ(CDatePicker::ParseDate(c.text, date), c.date != nullptr) << c.text;
    if (c.date)
      EXPECT_EQ(std::string(CDatePicker::FormatDate(date)), c.date) << c.text;
    else
      EXPECT_EQ(std::string(CDatePicker::FormatDate(date)), "2000/01/01") << c.text;
  }
}

}  // namespace
