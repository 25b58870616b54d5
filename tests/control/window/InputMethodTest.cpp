// The control with an input method of the test's own, keys pressed as the desktop delivers them:
// while a composition is pending every key is the input method's, a focus that leaves commits the
// composition once, and a commit is one edit.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/CTextBuffer.h"
#include "control/EditMessages.h"
#include "control/window/PreeditView.h"
#include "control/window/WrilaEdit.h"
#include "control/window/WrilaEditWindow.h"
#include "platform/desktop/InputMethodFirst.h"
#include "tests/common/TestSupport.h"
#include "tests/common/ToolkitKeys.h"

namespace {

// What the input method composes and commits is UTF-8; the document's text is code page 932.
const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The input method: composes what the test sets, takes every key while it composes, and records
// the keys, resets and places it is given. Like one that answers over a connection (XIM), it hands
// over the changes it has queued whenever it is asked something.
struct TestInput {
  GtkIMContext parent;
};
struct TestInputClass {
  GtkIMContextClass parent;
};

std::string g_composing;
std::vector<guint> g_keys;
int g_resets = 0;
GdkRectangle g_place{};
std::deque<std::string> g_queued;

G_DEFINE_TYPE(TestInput, test_input, GTK_TYPE_IM_CONTEXT)

// A key that starts a composition though none is pending (GTK's own context: Ctrl+Shift+U).
guint g_startKey = 0;

gboolean TestInputFilter(GtkIMContext*, GdkEventKey* key) {
  if (key->type != GDK_KEY_PRESS || (g_composing.empty() && key->keyval != g_startKey)) return FALSE;
  g_keys.push_back(key->keyval);
  return TRUE;
}

void TestInputPreedit(GtkIMContext*, gchar** text, PangoAttrList** attributes, gint* cursor) {
  if (text) *text = g_strdup(g_composing.c_str());
  if (attributes) *attributes = pango_attr_list_new();
  if (cursor) *cursor = static_cast<gint>(g_utf8_strlen(g_composing.c_str(), -1));
}

// Told to let its composition go, the input method no longer composes.
void TestInputReset(GtkIMContext*) {
  ++g_resets;
  g_composing.clear();
}

void TestInputPlace(GtkIMContext* context, GdkRectangle* area) {
  g_place = *area;
  while (!g_queued.empty()) {
    g_composing = g_queued.front();
    g_queued.pop_front();
    g_signal_emit_by_name(context, "preedit-changed");
  }
}

void test_input_class_init(TestInputClass* inputClass) {
  GtkIMContextClass* context = GTK_IM_CONTEXT_CLASS(inputClass);
  context->filter_keypress = TestInputFilter;
  context->get_preedit_string = TestInputPreedit;
  context->reset = TestInputReset;
  context->set_cursor_location = TestInputPlace;
}

void test_input_init(TestInput*) {}

class InputMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    g_composing.clear();
    g_keys.clear();
    g_startKey = 0;
    g_resets = 0;
    g_place = GdkRectangle{};
    g_queued.clear();
    frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(900, 500));
    other = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 420), wxSize(200, 30));
    edit = std::make_unique<WrilaEdit>();
    edit->CreateControl(frame, wxPoint(0, 0), wxSize(800, 400));
    frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      ++frameHooks;
      event.Skip();
    });
    frame->Show();
    wxYield();
    input = GTK_IM_CONTEXT(g_object_new(test_input_get_type(), nullptr));
    window()->UseInputContext(input);
  }
  void TearDown() override {
    edit.reset();
    if (frame) frame->Destroy();
  }
  WrilaEditWindow* window() { return dynamic_cast<WrilaEditWindow*>(edit->GetWindow()); }
  PreeditView* view() {
    for (wxWindow* child : window()->GetChildren()) {
      if (auto* shown = dynamic_cast<PreeditView*>(child)) return shown;
    }
    return nullptr;
  }
  // The caret stands after the first character.
  void Load(const char* text) {
    edit->GetBuffer().SetText(text);
    edit->WindowProc(WM_SETFOCUS, 0, 0);
    edit->JumpTo(1, 0);
  }
  std::string Text() {
    const CRefString text = edit->GetBuffer().GetWholeText();
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
  }
  void Compose(const char* text) {
    const bool starting = g_composing.empty();
    g_composing = text;
    if (starting) g_signal_emit_by_name(input, "preedit-start");
    g_signal_emit_by_name(input, "preedit-changed");
  }
  void Commit(const char* text) {
    g_composing.clear();
    g_signal_emit_by_name(input, "preedit-changed");
    g_signal_emit_by_name(input, "preedit-end");
    g_signal_emit_by_name(input, "commit", text);
  }

  wxFrame* frame = nullptr;
  wxTextCtrl* other = nullptr;
  std::unique_ptr<WrilaEdit> edit;
  GtkIMContext* input = nullptr;
  int frameHooks = 0;
};

}  // namespace

// Backspace, Left, Return, Escape and a key the control binds, pressed while a word composes, go to
// the input method alone: the document, its caret and the frame's hook hear nothing of them. The
// same keys with nothing composing reach the document as before.
TEST_F(InputMethodTest, KeysWhileComposingAreTheInputMethodsAlone) {
  const guint keys[] = {GDK_KEY_BackSpace, GDK_KEY_Left, GDK_KEY_Return, GDK_KEY_Escape, GDK_KEY_Delete};
  for (const guint key : keys) {
    Load("ab\ncd");
    g_keys.clear();
    frameHooks = 0;
    Compose(Utf8(u8"にほんご"));
    EXPECT_TRUE(IsComposing());
    kesta_test::PressKey(window(), key);
    EXPECT_EQ(Text(), "ab\ncd") << key;
    EXPECT_EQ(edit->m_caretLogical.x, 1) << key;
    EXPECT_EQ(g_keys, std::vector<guint>{key}) << key;
    EXPECT_EQ(frameHooks, 0) << key;
    Commit(Utf8(u8"日本語"));
    EXPECT_FALSE(IsComposing());
  }
  Load("abc");
  edit->JumpTo(2, 0);
  kesta_test::PressKey(window(), GDK_KEY_BackSpace);
  EXPECT_EQ(Text(), "ac");
  EXPECT_EQ(frameHooks, 1);
  kesta_test::PressKey(window(), GDK_KEY_Left);
  EXPECT_EQ(edit->m_caretLogical.x, 0);
}

// A focus that leaves mid-word takes the word into the text once, before anything hears of the
// focus: the input method is told to let it go, and its own later commit of the word adds nothing.
TEST_F(InputMethodTest, FocusLeavingCommitsTheCompositionOnce) {
  Load("ab");
  window()->SetFocus();
  Compose(Utf8(u8"にほんご"));
  window()->GTKHandleFocusOut();
  EXPECT_EQ(Text(), "aにほんごb");
  EXPECT_FALSE(IsComposing());
  EXPECT_EQ(g_resets, 1);
  g_signal_emit_by_name(input, "commit", Utf8(u8"にほんご"));
  EXPECT_EQ(Text(), "aにほんごb");
  // Nothing composing: nothing goes in; a later word is typed as ever.
  window()->GTKHandleFocusOut();
  EXPECT_EQ(Text(), "aにほんごb");
  Compose(Utf8(u8"き"));
  Commit(Utf8(u8"木"));
  EXPECT_EQ(Text(), "aにほんご木b");
}

// What the focus took from the input method may come back from it even after the focus has
// returned (an X input method answers only then): it goes in once. After a key the input method
// left to the window, its next commit of the same text (a letter typed in direct mode) goes in as
// typed.
TEST_F(InputMethodTest, TheEchoOfAFocusOutCommitIsDroppedUntilAKeyComes) {
  const struct {
    const char* name;
    std::function<void()> between;
    const char* typed;
  } cases[] = {
      {"key", [this] { kesta_test::PressKey(window(), GDK_KEY_Right); }, "aにbに"},
      {"focus back",
       [this] {
         wxFocusEvent focus(wxEVT_SET_FOCUS, window()->GetId());
         focus.SetEventObject(window());
         window()->HandleWindowEvent(focus);
       },
       "aにb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load("ab");
    window()->SetFocus();
    Compose(Utf8(u8"に"));
    window()->GTKHandleFocusOut();
    EXPECT_EQ(Text(), "aにb");
    c.between();
    g_signal_emit_by_name(input, "commit", Utf8(u8"に"));
    EXPECT_EQ(Text(), c.typed);
  }
}

// Before anything reads the control's text or puts another text in, the word composing in it goes
// in once, by the rule of the focus leaving; asked for another window, nothing of it goes in.
TEST_F(InputMethodTest, AHostAboutToReadTheTextCommitsTheCompositionFirst) {
  Load("ab");
  Compose(Utf8(u8"なら"));
  CommitCompositionIn(other);
  EXPECT_EQ(Text(), "ab");
  EXPECT_TRUE(IsComposing());
  CommitCompositionIn(frame);
  EXPECT_EQ(Text(), "aならb");
  EXPECT_FALSE(IsComposing());
  EXPECT_EQ(g_resets, 1);
  g_signal_emit_by_name(input, "commit", Utf8(u8"なら"));
  CommitCompositionIn(frame);
  EXPECT_EQ(Text(), "aならb");
}

// A menu that opens takes the word into the text; while a menu or a pop-up holds the keyboard its
// keys are not the input method's, whatever composes behind it.
TEST_F(InputMethodTest, AMenuOpeningCommitsTheCompositionAndKeepsItsKeys) {
  Load("ab");
  window()->SetFocus();
  Compose(Utf8(u8"とうきょう"));
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("item"));
  gtk_widget_show_all(menu);
  gtk_widget_show(menu);
  gtk_widget_map(menu);  // as it pops up
  EXPECT_EQ(Text(), "aとうきょうb");
  EXPECT_FALSE(IsComposing());
  gtk_widget_destroy(menu);

  Compose(Utf8(u8"き"));
  auto* grab = static_cast<GtkWidget*>(other->GetHandle());
  gtk_grab_add(grab);
  g_keys.clear();
  kesta_test::PressKey(window(), GDK_KEY_Escape);
  gtk_grab_remove(grab);
  EXPECT_TRUE(g_keys.empty());
  EXPECT_TRUE(IsComposing());
  kesta_test::PressKey(window(), GDK_KEY_Escape);
  EXPECT_EQ(g_keys, std::vector<guint>{GDK_KEY_Escape});
}

// Every key is the context's first, as in a GTK text view, not only while it composes: GTK's own
// context starts a composition from a key sequence (a character by its code).
TEST_F(InputMethodTest, EveryKeyIsOfferedToTheContextFirst) {
  Load("ab");
  g_startKey = GDK_KEY_U;
  kesta_test::PressKey(window(), GDK_KEY_U, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  EXPECT_EQ(g_keys, std::vector<guint>{GDK_KEY_U});
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(frameHooks, 0);
  kesta_test::PressKey(window(), GDK_KEY_x);
  EXPECT_EQ(Text(), "axb");
}

// A reading wider than the room right of the caret moves left, and one wider than the window wraps
// into rows at its edge: the whole reading stays inside the window.
TEST_F(InputMethodTest, TheCompositionStaysInsideTheWindow) {
  Load("ab");
  const wxSize area = window()->TextAreaSize();
  window()->SetInputCursor(wxRect(area.GetWidth() - 10, 40, 8, 16));
  std::string reading;
  for (const int length : {3, 200}) {
    reading.clear();
    for (int i = 0; i < length; ++i) reading += Utf8(u8"あ");
    Compose(reading.c_str());
    ASSERT_TRUE(view() && view()->IsShown());
    const wxRect shown = view()->GetRect();
    EXPECT_TRUE(wxRect(area).Contains(shown)) << length;
    wxClientDC dc(view());
    dc.SetFont(view()->GetFont());
    const int rows = (shown.height + 1) / (dc.GetCharHeight() + 2);
    EXPECT_GE(shown.width * rows, dc.GetTextExtent(wxString::FromUTF8(reading)).x) << length;
  }
  Commit(reading.c_str());
}

// A committed word goes in at once, as one edit that one undo takes back whole, and ends the
// composition though the input method does not say so (Mozc through IBus does not).
TEST_F(InputMethodTest, ACommitIsOneEdit) {
  Load("");
  const int undo = edit->GetBuffer().GetUndoCount();
  Compose(Utf8(u8"きょうはよいてんきです"));
  g_signal_emit_by_name(input, "commit", Utf8(u8"今日は良い天気です"));
  EXPECT_FALSE(IsComposing());
  EXPECT_EQ(Text(), "今日は良い天気です");
  EXPECT_EQ(edit->GetBuffer().GetUndoCount(), undo + 1);
  edit->WindowProc(WM_UNDO, 0, 0);
  EXPECT_EQ(Text(), "");
}

// The input method is told where the caret is when a composition starts, though the caret has not
// moved since: one that started again would otherwise open its candidates at the screen's corner.
TEST_F(InputMethodTest, ACompositionStartTellsWhereTheCaretIs) {
  Load("ab");
  const GdkRectangle placed = g_place;
  ASSERT_GT(placed.height, 0);
  g_place = GdkRectangle{};
  Compose(Utf8(u8"に"));
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(g_place.x, placed.x);
  EXPECT_EQ(g_place.y, placed.y);
  EXPECT_GT(g_place.height, 0);
  Commit(Utf8(u8"に"));
}

// Changes in a row, the input method asked something midway: the window shows the latest reading,
// and a focus that leaves takes the latest into the text once, not one the window saw earlier.
TEST_F(InputMethodTest, ChangesInARowLeaveTheLatestReading) {
  Load("ab");
  window()->SetFocus();
  Compose(Utf8(u8"ｎ"));
  for (const char8_t* reading : {u8"にｈ", u8"にほ", u8"にほｎ", u8"にほんｇ", u8"にほんご"}) {
    g_queued.emplace_back(Utf8(reading));
  }
  Compose(Utf8(u8"に"));
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(g_queued.empty());
  ASSERT_TRUE(view() && view()->IsShown());
  wxClientDC dc(view());
  dc.SetFont(view()->GetFont());
  EXPECT_EQ(view()->GetSize().x, dc.GetTextExtent(wxString::FromUTF8(Utf8(u8"にほんご"))).x + 2);
  window()->GTKHandleFocusOut();
  EXPECT_EQ(Text(), "aにほんごb");
  EXPECT_FALSE(view()->IsShown());
  g_signal_emit_by_name(input, "commit", Utf8(u8"にほんご"));
  EXPECT_EQ(Text(), "aにほんごb");
}
