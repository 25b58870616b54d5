/*
 * Shared support for the framework tests. Event tables bind the test command ids to handlers at
 * the view, document, child, main frame and application levels, and each handler logs to
 * Handled(). PromptAnswers scripts message-box answers through a ScopedMessageBoxHook. Settle,
 * ShownImage and ShownAt let GTK and the X server finish their pending work and then read the
 * pixels actually on screen. SetUp builds the application, its 800 x 600 main frame and the test
 * template for each test, and TearDown takes them down without prompts.
 */
#include "tests/platform/FrameworkFixture.h"

#include <gtk/gtk.h>

namespace framework_test {

// kEverywhereCommand is bound in both the view and the main frame. kCheckedCommand has both a
// command handler and an update handler in the view.
wxBEGIN_EVENT_TABLE(TestDoc, CDocument)
  EVT_MENU(kDocCommand, TestDoc::OnDocCommand)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(TestView, CView)
  EVT_MENU(kViewCommand, TestView::OnViewCommand)
  EVT_MENU(kEverywhereCommand, TestView::OnViewCommand)
  EVT_UPDATE_UI(kDisabledCommand, TestView::OnUpdateDisabled)
  EVT_MENU(kCheckedCommand, TestView::OnViewCommand)
  EVT_UPDATE_UI(kCheckedCommand, TestView::OnUpdateChecked)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(TestChild, CMDIChildWnd)
  EVT_MENU(kChildCommand, TestChild::OnChildCommand)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(TestMainFrame, CMDIFrameWnd)
  EVT_MENU(kMainCommand, TestMainFrame::OnMainCommand)
  EVT_MENU(kEverywhereCommand, TestMainFrame::OnMainCommand)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(TestApp, CWinApp)
  EVT_MENU(kAppCommand, TestApp::OnAppCommand)
wxEND_EVENT_TABLE()

PromptAnswers::PromptAnswers(std::vector<int> answers)
    : m_answers(std::move(answers)), m_hook([this](const MessageBoxCall&) {
        // Answers are taken from the front, and once they run out every prompt gets IDCANCEL. For
        // example, {IDCANCEL, IDNO} answers Cancel, then No, then Cancel for every prompt after
        // that.
        if (m_answers.empty()) return IDCANCEL;
        const int answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
      }) {}

std::vector<std::string> PromptAnswers::Asked() const {
  std::vector<std::string> texts;
  // Texts are returned in the order the boxes were shown.
  for (const MessageBoxCall& call : m_hook.Calls()) texts.emplace_back(call.text);
  return texts;
}

void Settle(wxWindow* window) {
  GdkDisplay* display = gdk_display_get_default();
  // Each of the two rounds drains up to 1000 pending GTK events. The sync before each check makes
  // the X server's replies to earlier requests show up as pending, and the cap keeps an endless
  // event stream from hanging the test.
  for (int round = 0; round < 2; ++round) {
    for (int events = 0; events < 1000;) {
      gdk_display_sync(display);
      if (!gtk_events_pending()) break;
      while (gtk_events_pending() && events < 1000) {
        gtk_main_iteration_do(FALSE);
        ++events;
      }
    }
    // A size or place set on a window reaches its X window only at the frame clock's layout
    // tick, which no pending event announces: on a loaded machine the reading could come first.
    wxWindow* top = wxGetTopLevelParent(window);
    gtk_container_check_resize(GTK_CONTAINER(top->GetHandle()));
    top->Update();
  }
  // A last sync so the X server has finished drawing before the caller reads pixels.
  gdk_display_sync(display);
}

wxImage ShownImage(wxWindow* window, const wxRect& rect) {
  Settle(window);
  const wxPoint screen = window->ClientToScreen(rect.GetPosition());
  // Reading from the root window at screen coordinates captures what is actually shown,
  // overlapping windows included. A null result gives an invalid image.
  GdkPixbuf* pixels =
      gdk_pixbuf_get_from_window(gdk_get_default_root_window(), screen.x, screen.y, rect.width, rect.height);
  if (!pixels) return wxImage();
  wxImage image(rect.width, rect.height);
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  const guchar* data = gdk_pixbuf_read_pixels(pixels);
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) {
      // Rows are addressed by rowstride because they may be padded. Only the first three channels
      // are copied, so any alpha channel is dropped.
      const guchar* p = data + y * stride + x * channels;
      image.SetRGB(x, y, p[0], p[1], p[2]);
    }
  g_object_unref(pixels);
  return image;
}

wxColour ShownAt(wxWindow* window, const wxPoint& at) {
  const wxImage pixel = ShownImage(window, wxRect(at, wxSize(1, 1)));
  // If the one-pixel read failed, the result is wxNullColour.
  return pixel.IsOk() ? wxColour(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0)) : wxNullColour;
}

void FrameworkTest::SetUp() {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  // Handled() is a static log shared by all tests, so it is emptied here.
  Handled().clear();
  m_dir = kesta_test::MakeTempDir("framework");
  m_app = std::make_unique<TestApp>();
  m_frame = new TestMainFrame;  // owned by wx once created
  ASSERT_TRUE(m_frame->LoadFrame(2));
  m_app->m_pMainWnd = m_frame;
  m_frame->SetClientSize(800, 600);
  m_frame->Layout();
  m_frame->Show();
  m_template = m_app->AddDocTemplate(std::make_unique<CMultiDocTemplate>(
      3, "\nTest\nTest document\nTest files (*.tst)\n.tst\nTestType\nTest type", RuntimeClass<TestDoc>(),
      RuntimeClass<TestChild>(), RuntimeClass<TestView>()));
}

void FrameworkTest::TearDown() {
  // A skipped SetUp returns before m_app is set, so there is nothing to undo.
  if (!m_app) return;
  // No prompts on the way out: nothing is modified any more.
  for (CDocument* doc : m_template->GetDocuments()) doc->SetModifiedFlag(FALSE);
  if (m_app->m_pMainWnd) m_frame->Destroy();
  wxTheApp->ProcessIdle();  // deletes the frame
  // The application goes only after idle processing has deleted the frame.
  m_app.reset();
}

std::string FrameworkTest::MakeFile(const std::string& name, const std::string& text) {
  // The full path is returned so it can be passed straight to Open.
  const std::string path = m_dir + "/" + name;
  kesta_test::WriteBytes(path, text);
  return path;
}

}  // namespace framework_test
