// The RTF options dialog: it shows the stored options, OK and the preview button write its three
// keys and nothing else, Cancel writes nothing, the file name comes from the chooser or from the
// document's path.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "convert/CRtfOutDlg.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/InputMethodFirst.h"
#include "platform/desktop/MessageBox.h"
#include "tests/common/TestSupport.h"
#include "tests/common/ToolkitKeys.h"
#include "tests/convert/DialogDriving.h"
#include "tests/model/ModelTestSupport.h"

namespace {

class TestDialog : public CRtfOutDlg {
 public:
  TestDialog() : CRtfOutDlg(nullptr) {}

 protected:
  BOOL ChooseFile(CString& path) override {
    path = "/chosen/出力.rtf";
    return TRUE;
  }
};

// An input method that takes every key it is handed, as one does while it composes.
struct TakingInput {
  GtkIMContext parent;
};
struct TakingInputClass {
  GtkIMContextClass parent;
};
std::vector<unsigned> g_taken;
G_DEFINE_TYPE(TakingInput, taking_input, GTK_TYPE_IM_CONTEXT)
gboolean TakeKey(GtkIMContext*, GdkEventKey* key) {
  if (key->type == GDK_KEY_PRESS) g_taken.push_back(key->keyval);
  return TRUE;
}
void taking_input_class_init(TakingInputClass* inputClass) { GTK_IM_CONTEXT_CLASS(inputClass)->filter_keypress = TakeKey; }
void taking_input_init(TakingInput*) {}

CString FileNameShown(wxDialog* d) { return WxToCP932(DlgEdit(d, CRtfOutDlg::IDC_FILE_NAME)->GetValue()); }

class CRtfOutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    m_conf = kesta_test::MakeTempDir("rtfdlg") + "/kesta32.ini";
    m_settings = std::make_unique<kesta_test::ScopedSettingsFile>(m_conf);
  }
  std::string m_conf;
  std::unique_ptr<kesta_test::ScopedSettingsFile> m_settings;
};

TEST_F(CRtfOutDlgTest, OkWritesItsThreeKeysAndCancelNothing) {
  AfxWriteProfileInt("RtfOut", "PageFeed", 3);
  const std::string before = kesta_test::ReadBytes(m_conf);
  int feedShown = -1;
  bool selectShown = false;
  {
    TestDialog dialog;
    WhenShown run([&](wxDialog* d) {
      feedShown = DlgChoice(d, CRtfOutDlg::IDC_PAGE_FEED)->GetSelection();
      selectShown = DlgCheck(d, CRtfOutDlg::IDC_SELECT_TREE)->GetValue();
      DlgChoice(d, CRtfOutDlg::IDC_PAGE_FEED)->SetSelection(6);
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(feedShown, 3);
  EXPECT_TRUE(selectShown);
  EXPECT_EQ(kesta_test::ReadBytes(m_conf), before);

  TestDialog dialog;
  WhenShown run([&](wxDialog* d) {
    DlgChoice(d, CRtfOutDlg::IDC_PAGE_FEED)->SetSelection(6);
    DlgCheck(d, CRtfOutDlg::IDC_SELECT_TREE)->SetValue(false);
    DlgCheck(d, CRtfOutDlg::IDC_FONT_LEVEL_REL)->SetValue(true);
    Click(d, CRtfOutDlg::IDC_BROWSE);
    Click(d, CRtfOutDlg::IDC_PREVIEW);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.m_bPreview);
  EXPECT_EQ(dialog.m_strFileName, "/chosen/出力.rtf");
  EXPECT_EQ(AfxGetProfileInt("RtfOut", "PageFeed", 0), 6);
  EXPECT_EQ(AfxGetProfileInt("RtfOut", "SelectTree", 1), 0);
  EXPECT_EQ(AfxGetProfileInt("RtfOut", "FontLevelRel", 0), 1);
  const std::string after = kesta_test::ReadBytes(m_conf);
  EXPECT_EQ(after, "[RtfOut]\r\nPageFeed=6\r\nSelectTree=0\r\nFontLevelRel=1\r\n");
}

TEST_F(CRtfOutDlgTest, TheFileNameFollowsTheDocumentOnceItWasSaved) {
  const struct {
    const char* docPath;
    const char* shown;
  } cases[] = {{"/home/u/企画.v2.kvn", "/home/u/企画.v2.rtf"},
               // A name without an extension keeps it whole, though its folder holds a dot.
               {"/home/u/memo", "/home/u/memo.rtf"},
               {"/home/u/my.notes/todo", "/home/u/my.notes/todo.rtf"},
               {"", "old.rtf"}};
  for (const auto& c : cases) {
    model_test::MessageRecorder messages;
    CString shown;
    TestDialog dialog;
    dialog.m_strDocPath = c.docPath;
    dialog.m_strFileName = "old.rtf";
    WhenShown run([&](wxDialog* d) {
      Click(d, CRtfOutDlg::IDC_NAME_FROM_DOC);
      shown = FileNameShown(d);
      Click(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(shown, c.shown) << c.docPath;
    const bool unsaved = *c.docPath == '\0';
    EXPECT_EQ(messages.texts.size(), unsaved ? 1u : 0u) << c.docPath;
    if (unsaved && !messages.texts.empty()) {
      EXPECT_EQ(messages.texts[0], "この機能は一度ファイルを保存することで有効になります");
    }
  }
}

TEST_F(CRtfOutDlgTest, F1ShowsItsHelpTopic) {
  HelpRecorder app;
  TestDialog dialog;
  WhenShown run([&](wxDialog* d) {
    PressF1(d);
    Click(d, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(app.topics, std::vector<DWORD>{174});
}

// Enter in the file name or on a check box ends the dialog as 出力 does, at once, where the toolkit
// would show the button pressed a while first; on another button it is that button's.
TEST_F(CRtfOutDlgTest, EnterExportsAtOnceButNotFromAnotherButton) {
  const struct {
    int focus;
    bool ends;
  } cases[] = {{CRtfOutDlg::IDC_FILE_NAME, true}, {CRtfOutDlg::IDC_SELECT_TREE, true}, {CRtfOutDlg::IDC_BROWSE, false}};
  for (const auto& c : cases) {
    AfxWriteProfileInt("RtfOut", "PageFeed", 0);
    TestDialog dialog;
    dialog.m_strFileName = "/out/v.rtf";
    bool open = false;
    WhenShown run([&](wxDialog* d) {
      DlgChoice(d, CRtfOutDlg::IDC_PAGE_FEED)->SetSelection(4);
      kesta_test::PressKey(d->FindWindow(c.focus), GDK_KEY_Return);
      open = d->IsModal();
      if (open) Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), c.ends ? IDOK : IDCANCEL) << c.focus;
    EXPECT_EQ(open, !c.ends) << c.focus;
    EXPECT_EQ(AfxGetProfileInt("RtfOut", "PageFeed", 0), c.ends ? 4 : 0) << c.focus;
    EXPECT_EQ(dialog.m_strFileName, c.ends ? "/out/v.rtf" : "/chosen/出力.rtf") << c.focus;
  }
}

// While a composition is pending, Return and Escape are the input method's: Return exports nothing
// and Escape leaves the dialog open; once it is over, Return exports.
TEST_F(CRtfOutDlgTest, KeysWhileAWordComposesAreTheInputMethods) {
  GtkIMContext* input = GTK_IM_CONTEXT(g_object_new(taking_input_get_type(), nullptr));
  TestDialog dialog;
  dialog.m_strFileName = "/out/v";
  bool openAfterKeys = false;
  WhenShown run([&](wxDialog* d) {
    wxWindow* name = d->FindWindow(CRtfOutDlg::IDC_FILE_NAME);
    NoteComposition(input, true);
    kesta_test::PressKey(name, GDK_KEY_Return);
    kesta_test::PressKey(name, GDK_KEY_Escape);
    openAfterKeys = d->IsModal();
    NoteComposition(input, false);
    kesta_test::PressKey(name, GDK_KEY_Return);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(g_taken, (std::vector<unsigned>{GDK_KEY_Return, GDK_KEY_Escape}));
  g_object_unref(input);
}

// No file can be made without a name: 出力 says so and the dialog stays.
TEST_F(CRtfOutDlgTest, AnEmptyNameIsRefusedInTheDialog) {
  ScopedMessageBoxHook boxes(IDOK);
  TestDialog dialog;
  bool open = false;
  WhenShown run([&](wxDialog* d) {
    Click(d, IDOK);
    open = d->IsModal();
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(open);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CString("出力ファイルが作れません"));
}

}  // namespace
