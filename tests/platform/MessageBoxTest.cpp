#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/UnkeptCharacters.h"
#include "tests/common/TestSupport.h"

TEST(MessageBox, HookAnswersAndRecordsEveryBox) {
  ScopedMessageBoxHook outer;  // default buttons
  {
    ScopedMessageBoxHook inner([](const MessageBoxCall& call) { return call.text == "保存しますか？" ? IDNO : IDOK; });
    EXPECT_EQ(MessageBox(nullptr, "保存しますか？", "kesta32", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("見つかりません"), IDOK);
    ASSERT_EQ(inner.Calls().size(), 2u);
    EXPECT_EQ(inner.Calls()[0].caption, "kesta32");
    EXPECT_EQ(inner.Calls()[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(inner.Calls()[1].text, "見つかりません");
    EXPECT_EQ(inner.Calls()[1].flags, MB_OK);
  }
  EXPECT_EQ(MessageBox(nullptr, "x", nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  ASSERT_EQ(outer.Calls().size(), 1u);
  EXPECT_EQ(outer.Calls()[0].caption, "エラー");
  ScopedMessageBoxHook fixed(IDYES);
  EXPECT_EQ(MessageBox(nullptr, "y", "c", MB_YESNO), IDYES);
}

TEST(MessageBox, DefaultButtonsAndWxMapping) {
  struct Case {
    UINT flags;
    int defaultResult;
    long style;
  };
  const Case cases[] = {
      {MB_OK, IDOK, wxOK | wxICON_NONE},
      {MB_OK | MB_ICONHAND, IDOK, wxOK | wxICON_ERROR},
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK, wxOK | wxCANCEL | wxOK_DEFAULT | wxICON_QUESTION},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_NONE},
      {MB_YESNO | MB_ICONEXCLAMATION, IDYES, wxYES_NO | wxYES_DEFAULT | wxICON_WARNING},
      {MB_YESNO | MB_DEFBUTTON2, IDNO, wxYES_NO | wxNO_DEFAULT | wxICON_NONE},
      {MB_YESNOCANCEL | MB_ICONINFORMATION, IDYES, wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_INFORMATION},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultMessageBoxResult(c.flags), c.defaultResult) << std::hex << c.flags;
    EXPECT_EQ(MessageBoxWxStyle(c.flags), c.style | wxCENTRE) << std::hex << c.flags;
  }
  EXPECT_EQ(MessageBoxResultFromWx(wxID_YES, MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_NO, MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_OK, MB_OKCANCEL), IDOK);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_CANCEL, MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxResultFromWx(wxID_CANCEL, MB_YESNO), IDNO);  // closed without an answer
  EXPECT_EQ(MessageBoxResultFromWx(wxID_CANCEL, MB_OK), IDOK);
}

// The characters that could not be kept are named, each with its code point, in one box whose text
// code page 932 could not hold; an empty list asks nothing.
TEST(MessageBox, UnkeptCharactersAreNamedInOneBox) {
  ScopedMessageBoxHook boxes;
  TellUnkeptCharacters(nullptr, "", "kesta32");
  EXPECT_TRUE(boxes.Calls().empty());
  TellUnkeptCharacters(nullptr, "\xF0\xA0\xAE\xB7\xF0\x9F\x98\x80", "kesta32");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  const MessageBoxCall& call = boxes.Calls()[0];
  EXPECT_EQ(call.caption, "kesta32");
  EXPECT_EQ(call.flags, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_NE(call.textUTF8.find("\xF0\xA0\xAE\xB7 (U+20BB7)" + CP932ToUTF8("、") + "\xF0\x9F\x98\x80 (U+1F600)"),
            std::string::npos)
      << call.textUTF8;
  EXPECT_EQ(call.text.Find("次の文字はシフトJISで表せないため"), 0);

  // A long list names the first twenty and counts the rest.
  std::string many;
  for (int i = 0; i < 25; ++i) many += "\xF0\x9F\x98" + std::string(1, static_cast<char>(0x80 + i));
  TellUnkeptCharacters(nullptr, many, nullptr);
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_NE(boxes.Calls()[1].textUTF8.find("(U+1F613)"), std::string::npos);
  EXPECT_EQ(boxes.Calls()[1].textUTF8.find("(U+1F614)"), std::string::npos);
  EXPECT_NE(boxes.Calls()[1].text.Find("ほか 5 文字"), -1);
}

namespace {

// Where the box stands on the screen while it is up; it is then answered with OK.
GdkRectangle ShownBox(wxWindow* parent) {
  GdkRectangle box{};
  int looks = 0;
  std::function<void()> look = [&] {
    GList* windows = gtk_window_list_toplevels();
    for (GList* l = windows; l; l = l->next) {
      if (!GTK_IS_MESSAGE_DIALOG(l->data) || !gtk_widget_get_mapped(GTK_WIDGET(l->data))) continue;
      GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(l->data));
      gdk_window_get_origin(window, &box.x, &box.y);
      box.width = gdk_window_get_width(window);
      box.height = gdk_window_get_height(window);
      gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_OK);
    }
    g_list_free(windows);
    if (box.width == 0 && ++looks < 100) wxTheApp->CallAfter(look);
  };
  wxTheApp->CallAfter(look);
  const CString text("真ん中に出ます");
  EXPECT_EQ(ShowMessageBoxOnScreen({text, "kesta32", MB_OK, parent, CP932ToUTF8(text.str())}), IDOK);
  return box;
}

}  // namespace

// A box comes up in the middle of the window it stands over, or of the screen when there is none
// (before the program's frame is there), not at the screen's top-left corner.
TEST(MessageBox, ABoxComesUpInTheMiddleOfItsWindowOrOfTheScreen) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  ASSERT_EQ(wxTheApp->GetTopWindow(), nullptr);
  GdkRectangle screen{};
  gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), 0), &screen);
  const GdkRectangle alone = ShownBox(nullptr);
  ASSERT_GT(alone.width, 0);
  EXPECT_NEAR(alone.x + alone.width / 2, screen.x + screen.width / 2, 2);
  EXPECT_NEAR(alone.y + alone.height / 2, screen.y + screen.height / 2, 2);

  auto* frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(40, 30), wxSize(500, 400));
  frame->Show();
  gdk_display_sync(gdk_display_get_default());
  GdkRectangle over{};
  gdk_window_get_frame_extents(gtk_widget_get_window(static_cast<GtkWidget*>(frame->GetHandle())), &over);
  const GdkRectangle box = ShownBox(frame);
  frame->Destroy();
  ASSERT_GT(box.width, 0);
  EXPECT_NEAR(box.x + box.width / 2, over.x + over.width / 2, 2);
  EXPECT_NEAR(box.y + box.height / 2, over.y + over.height / 2, 2);
}

namespace {

// What a box of these flags answers to a key pressed on it; a box the key leaves open is closed.
int AnswerToKey(guint keyval, guint state, UINT flags) {
  int looks = 0;
  std::function<void()> look = [&] {
    GtkWidget* box = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* l = windows; l; l = l->next)
      if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) box = GTK_WIDGET(l->data);
    g_list_free(windows);
    if (!box) {
      if (++looks < 100) wxTheApp->CallAfter(look);
      return;
    }
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(box)));
    event->key.keyval = keyval;
    event->key.state = state;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    bool answered = false;
    const gulong id = g_signal_connect_swapped(
        box, "response", G_CALLBACK(+[](gpointer flag) { *static_cast<bool*>(flag) = true; }), &answered);
    gtk_widget_event(box, event);
    gdk_event_free(event);
    g_signal_handler_disconnect(box, id);
    if (!answered) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
  };
  wxTheApp->CallAfter(look);
  const CString text("保存しますか？");
  return ShowMessageBoxOnScreen({text, "kesta32", flags, nullptr, CP932ToUTF8(text.str())});
}

}  // namespace

// A button's letter answers the box at once, with or without Shift, as with Alt; with Ctrl it is
// some other key and leaves the box to be closed.
TEST(MessageBox, AButtonsLetterAnswersWithoutAlt) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  const UINT flags = MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION;
  struct Case {
    guint keyval;
    guint state;
    int answer;
  } cases[] = {
      {GDK_KEY_y, 0, IDYES},
      {GDK_KEY_n, 0, IDNO},
      {GDK_KEY_Y, GDK_SHIFT_MASK, IDYES},
      {GDK_KEY_n, GDK_CONTROL_MASK, IDCANCEL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnswerToKey(c.keyval, c.state, flags), c.answer) << gdk_keyval_name(c.keyval) << " state " << c.state;
}
