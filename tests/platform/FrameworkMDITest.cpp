// The client area of the main frame: maximised children, activation, Cascade and Tile.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/framework/CMDIClientWnd.h"
#include "tests/platform/FrameworkFixture.h"

namespace framework_test {
namespace {

// The colour at a point of the client area as GTK paints the area now, its children included.
wxColour PaintedAt(CMDIClientWnd* client, const wxPoint& at) {
  auto* widget = static_cast<GtkWidget*>(client->GetHandle());
  // The places given since the last layout take effect first.
  gtk_container_check_resize(GTK_CONTAINER(gtk_widget_get_toplevel(widget)));
  const wxSize size = client->GetClientSize();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + at.y * cairo_image_surface_get_stride(surface);
  const auto pixel = *reinterpret_cast<const uint32_t*>(row + at.x * 4);
  cairo_surface_destroy(surface);
  return wxColour((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The window made native, as an input method makes the windows it serves (GTK's XIM module, the
// default under a Japanese locale): the X server then stacks it and keeps its pixels itself.
void MakeNative(wxWindow* window) {
  if (GdkWindow* gdk = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle())))
    gdk_window_ensure_native(gdk);
}

class FrameworkMDITest : public FrameworkTest {
 protected:
  void OpenThree() {
    for (const char* name : {"a.tst", "b.tst", "c.tst"}) m_docs.push_back(Open(MakeFile(name, name)));
    ASSERT_EQ(m_frame->GetMDIChildren().size(), 3u);
    m_area = m_frame->GetMDIClient()->GetClientSize();
    ASSERT_GT(m_area.x, 100);
    ASSERT_GT(m_area.y, 100);
  }
  std::vector<TestDoc*> m_docs;
  wxSize m_area;
};

TEST_F(FrameworkMDITest, ChildrenStartMaximisedAndOnlyTheActiveOneShows) {
  OpenThree();
  CMDIChildWnd* active = m_frame->MDIGetActive();
  EXPECT_EQ(active, FrameOf(m_docs[2]));
  EXPECT_TRUE(active->IsZoomed());
  EXPECT_EQ(active->GetRect(), wxRect(wxPoint(0, 0), m_area));
  EXPECT_EQ(active->GetCaptionHeight(), 0);
  EXPECT_EQ(ViewOf(m_docs[2])->GetRect(), wxRect(wxPoint(0, 0), m_area));
  EXPECT_FALSE(FrameOf(m_docs[0])->IsShown());
  EXPECT_FALSE(FrameOf(m_docs[1])->IsShown());

  m_frame->MDIActivate(FrameOf(m_docs[0]));
  EXPECT_EQ(m_frame->GetMDIChildren().front(), FrameOf(m_docs[0]));
  EXPECT_TRUE(FrameOf(m_docs[0])->IsShown());
  EXPECT_FALSE(FrameOf(m_docs[2])->IsShown());
}

TEST_F(FrameworkMDITest, CascadeOverlapsWithCaptionsAndKeepsTheActiveOnTop) {
  OpenThree();
  m_frame->SendCommand(ID_WINDOW_CASCADE);
  const int step = m_frame->GetMDIClient()->GetCaptionHeight();
  ASSERT_GT(step, 0);
  // The bottom window at the corner, each later one a caption lower and further right.
  const std::vector<CMDIChildWnd*> z = m_frame->GetMDIChildren();
  const wxSize size(m_area.x - 2 * step, m_area.y - 2 * step);
  EXPECT_EQ(z[2]->GetNormalRect(), wxRect(wxPoint(0, 0), size));
  EXPECT_EQ(z[1]->GetNormalRect(), wxRect(wxPoint(step, step), size));
  EXPECT_EQ(z[0]->GetNormalRect(), wxRect(wxPoint(2 * step, 2 * step), size));
  EXPECT_EQ(z[0]->GetRect(), z[0]->GetNormalRect());
  EXPECT_EQ(z[0], FrameOf(m_docs[2]));
  for (CMDIChildWnd* child : z) {
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_EQ(child->GetCaptionHeight(), step);
  }
  // The view sits below the caption strip, inside the frame line.
  EXPECT_EQ(ViewOf(m_docs[2])->GetRect(), wxRect(1, step, size.x - 2, size.y - step - 1));

  // Every window is on screen with its own content; where they overlap the one higher in the Z
  // order is painted over the ones below it.
  const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE};
  for (size_t i = 0; i < 3; ++i) ViewOf(m_docs[i])->SetBackgroundColour(colours[i]);
  CMDIClientWnd* client = m_frame->GetMDIClient();
  for (CMDIChildWnd* child : z) EXPECT_TRUE(child->IsShown());
  // Points below the captions: in all three windows, and in the two lower ones only.
  const wxPoint allThree(2 * step + 10, 3 * step + 10);
  EXPECT_EQ(PaintedAt(client, allThree), *wxBLUE);
  EXPECT_EQ(PaintedAt(client, wxPoint(step + 10, 2 * step + 10)), *wxGREEN);
  EXPECT_EQ(PaintedAt(client, wxPoint(10, size.y - 10)), *wxRED);

  // Activating a window behind brings it up and leaves the places as they are.
  m_frame->MDIActivate(z[2]);
  EXPECT_EQ(m_frame->GetMDIChildren().front(), z[2]);
  EXPECT_EQ(z[2]->GetRect(), wxRect(wxPoint(0, 0), size));
  EXPECT_EQ(m_frame->GetActiveDocument(), m_docs[0]);
  EXPECT_EQ(PaintedAt(client, allThree), *wxRED);
  m_frame->MDIActivate(z[1]);
  EXPECT_EQ(PaintedAt(client, allThree), *wxGREEN);
  EXPECT_EQ(PaintedAt(client, wxPoint(size.x + step + 5, size.y + step + 5)), *wxBLUE);
}

// Whichever way a window behind comes forward, the screen shows its panes where it lies over the
// others, native panes as well: none of the window that was in front shows through.
TEST_F(FrameworkMDITest, AWindowBroughtForwardShowsItsOwnPanesOnScreen) {
  struct Path {
    const char* name;
    // Brings a window behind forward: the given one, at the bottom, where the path names one.
    std::function<void(CMDIChildWnd*)> bringForward;
  };
  auto key = [this](bool shift) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = WXK_F6;
    event.SetControlDown(true);
    event.SetRawControlDown(true);
    event.SetShiftDown(shift);
    m_frame->GetEventHandler()->ProcessEvent(event);
  };
  const Path paths[] = {
      {"window list",
       [this](CMDIChildWnd* child) {
         const std::vector<CMDIChildWnd*>& opened = m_frame->GetMDIClient()->GetChildrenInOpenOrder();
         const auto index = std::find(opened.begin(), opened.end(), child) - opened.begin();
         m_frame->SendCommand(AFX_IDM_FIRST_MDICHILD + static_cast<int>(index));
       }},
      {"caption",
       [](CMDIChildWnd* child) {
         wxMouseEvent press(wxEVT_LEFT_DOWN);
         press.SetPosition(wxPoint(4, 4));
         press.SetEventObject(child);
         child->GetEventHandler()->ProcessEvent(press);
         if (child->HasCapture()) child->ReleaseMouse();
       }},
      {"Ctrl+Shift+F6 (the bottom one)", [key](CMDIChildWnd*) { key(true); }},
      {"Ctrl+F6 (the one behind)", [key](CMDIChildWnd*) { key(false); }},
      {"save question at the end, cancelled",
       [this](CMDIChildWnd* child) {
         CDocument* doc = child->GetActiveDocument();
         doc->SetModifiedFlag(TRUE);
         ScopedMessageBoxHook cancel(IDCANCEL);
         EXPECT_FALSE(m_app->SaveAllModified());
         doc->SetModifiedFlag(FALSE);
       }},
  };
  const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE};
  for (size_t count : {2u, 3u}) {
    for (size_t i = 0; i < count; ++i) {
      m_docs.push_back(Open(MakeFile("w" + std::to_string(count) + std::to_string(i) + ".tst", "x")));
      ViewOf(m_docs.back())->SetBackgroundColour(colours[i]);
    }
    m_frame->SendCommand(ID_WINDOW_CASCADE);
    // Native once shown, as an input method makes them; then the area shrinks a little (as when
    // the tab strip comes up) and the windows are laid out again.
    for (TestDoc* doc : m_docs) MakeNative(ViewOf(doc));
    const wxSize frameSize = m_frame->GetClientSize();
    m_frame->SetClientSize(frameSize - wxSize(0, 30));
    Settle(m_frame);
    m_frame->SetClientSize(frameSize);
    Settle(m_frame);
    CMDIClientWnd* client = m_frame->GetMDIClient();
    for (const Path& path : paths) {
      // The window at the bottom, which every other one overlaps, comes forward.
      const std::vector<CMDIChildWnd*> before = m_frame->GetMDIChildren();
      path.bringForward(before.back());
      CMDIChildWnd* front = m_frame->MDIGetActive();
      ASSERT_NE(front, before.front()) << path.name;
      EXPECT_EQ(m_frame->GetMDIChildren().front(), front) << path.name;
      TestView* view = ViewOf(front->GetActiveDocument());
      const wxColour own = view->GetBackgroundColour();
      // Points of its view that the other windows overlap: its middle and its lower right.
      const wxRect shown(front->GetPosition() + view->GetPosition(), view->GetSize());
      for (const wxPoint& at : {shown.GetPosition() + shown.GetSize() / 2, shown.GetBottomRight() - wxPoint(10, 10)})
        EXPECT_EQ(ShownAt(client, at).GetAsString(wxC2S_HTML_SYNTAX), own.GetAsString(wxC2S_HTML_SYNTAX))
            << count << " windows, " << path.name << " at " << at.x << "," << at.y;
    }
    for (TestDoc* doc : m_docs) FrameOf(doc)->Close();
    wxTheApp->ProcessIdle();
    m_docs.clear();
  }
}

TEST_F(FrameworkMDITest, TileLaysTheChildrenStackedOrSideBySide) {
  OpenThree();
  m_frame->SendCommand(ID_WINDOW_TILE_HORZ);
  const std::vector<CMDIChildWnd*> z = m_frame->GetMDIChildren();
  for (int i = 0; i < 3; ++i) {
    const int top = m_area.y * i / 3;
    EXPECT_EQ(z[static_cast<size_t>(i)]->GetRect(), wxRect(0, top, m_area.x, m_area.y * (i + 1) / 3 - top));
  }
  m_frame->SendCommand(ID_WINDOW_TILE_VERT);
  for (int i = 0; i < 3; ++i) {
    const int left = m_area.x * i / 3;
    EXPECT_EQ(z[static_cast<size_t>(i)]->GetRect(), wxRect(left, 0, m_area.x * (i + 1) / 3 - left, m_area.y));
  }
  // Maximising one brings back the maximised state for all.
  z[1]->MDIMaximize();
  EXPECT_EQ(m_frame->MDIGetActive(), z[1]);
  EXPECT_EQ(z[1]->GetRect(), wxRect(wxPoint(0, 0), m_area));
  EXPECT_FALSE(z[0]->IsShown());
}

TEST_F(FrameworkMDITest, NextWindowCyclesAndClosingTheActiveActivatesTheNext) {
  OpenThree();
  CMDIChildWnd* a = FrameOf(m_docs[0]);
  CMDIChildWnd* b = FrameOf(m_docs[1]);
  CMDIChildWnd* c = FrameOf(m_docs[2]);
  EXPECT_EQ(m_frame->GetMDIChildren(), (std::vector<CMDIChildWnd*>{c, b, a}));
  m_frame->MDINext();
  EXPECT_EQ(m_frame->GetMDIChildren(), (std::vector<CMDIChildWnd*>{b, a, c}));
  m_frame->MDINext(TRUE);
  EXPECT_EQ(m_frame->GetMDIChildren(), (std::vector<CMDIChildWnd*>{c, b, a}));
  c->Close();
  EXPECT_EQ(m_frame->MDIGetActive(), b);
  EXPECT_TRUE(b->IsShown());
  EXPECT_EQ(m_frame->GetActiveDocument(), m_docs[1]);
}

// At the end of the program each modified document is asked about with its window in front.
TEST_F(FrameworkMDITest, TheSaveQuestionAtTheEndHasItsDocumentInFront) {
  OpenThree();
  m_docs[0]->SetModifiedFlag(TRUE);
  m_docs[1]->SetModifiedFlag(TRUE);
  std::vector<std::pair<std::string, CMDIChildWnd*>> asked;
  ScopedMessageBoxHook hook([&](const MessageBoxCall& call) {
    asked.emplace_back(call.text.str(), m_frame->MDIGetActive());
    return IDNO;
  });
  EXPECT_TRUE(m_app->SaveAllModified());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, "a.tst への変更を保存しますか?");
  EXPECT_EQ(asked[0].second, FrameOf(m_docs[0]));
  EXPECT_EQ(asked[1].first, "b.tst への変更を保存しますか?");
  EXPECT_EQ(asked[1].second, FrameOf(m_docs[1]));
}

TEST_F(FrameworkMDITest, WindowMenuListsTheWindowsInOpenOrderWithTheActiveTicked) {
  OpenThree();
  auto bar = std::make_unique<wxMenuBar>();
  auto* other = new wxMenu;  // the bar's, as the next one
  other->Append(kMainCommand, "Main");
  other->AppendSeparator();
  other->Append(kAppCommand, "App");
  bar->Append(other, "Other");
  auto* window = new wxMenu;
  window->Append(ID_WINDOW_CASCADE, "Cascade");
  window->Append(ID_WINDOW_TILE_HORZ, "Tile");
  bar->Append(window, "Window");
  m_frame->SetMenuBarFor(2, std::move(bar));
  // The list as the menu shows it (GTK tells that it shows the menu before it sizes it): each
  // entry's text, " *" for a tick.
  auto listed = [&] {
    gtk_widget_show(window->m_menu);
    gtk_widget_hide(window->m_menu);
    std::vector<std::string> entries;
    for (wxMenuItem* item : window->GetMenuItems())
      if (item->GetId() >= AFX_IDM_FIRST_MDICHILD && item->GetId() < AFX_IDM_FIRST_MDICHILD + 16)
        entries.push_back(WxToCP932(item->GetItemLabel()).str() + (item->IsChecked() ? " *" : ""));
    return entries;
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(listed(), (List{"&1 a.tst", "&2 b.tst", "&3 c.tst *"}));
  EXPECT_EQ(window->GetMenuItemCount(), 6u);  // its own two, a separator, the list
  EXPECT_TRUE(window->FindItemByPosition(2)->IsSeparator());
  // Other menus get no list.
  gtk_widget_show(other->m_menu);
  gtk_widget_hide(other->m_menu);
  EXPECT_EQ(other->GetMenuItemCount(), 3u);

  // An entry activates its window; the list stays in open order and is not repeated.
  m_frame->SendCommand(AFX_IDM_FIRST_MDICHILD);
  EXPECT_EQ(m_frame->MDIGetActive(), FrameOf(m_docs[0]));
  EXPECT_EQ(listed(), (List{"&1 a.tst *", "&2 b.tst", "&3 c.tst"}));
  EXPECT_EQ(window->GetMenuItemCount(), 6u);

  // A closed window leaves the list; nine windows at most are listed.
  FrameOf(m_docs[1])->Close();
  EXPECT_EQ(listed(), (List{"&1 a.tst *", "&2 c.tst"}));
  for (int i = 0; i < 8; ++i) Open(MakeFile("more" + std::to_string(i) + ".tst", "x"));
  const List nine = listed();
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine.back(), "&9 more6.tst");
  EXPECT_EQ(window->GetMenuItemCount(), 12u);
}

}  // namespace
}  // namespace framework_test
