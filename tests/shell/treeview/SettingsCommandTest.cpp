/*
 * Tests the settings command of the tree pane. PresetSettings fills a CSettingsSheet from the
 * running view, and ApplySettings pushes the sheet back into the list box and writes every key
 * through a CPelkoSettings, whose write order RecordingSettings captures. A cancelled dialog
 * leaves the configuration file byte for byte as it was. Turning the first-line title off asks
 * whether to strip matching first lines, and the auto-save switch reaches every open document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CSettingsSheet.h"
#include "foundation/CPelkoInifile.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "tests/common/TestSupport.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "tests/app/DocTreeSupport.h"

namespace {

using treepane_test::TreePaneTest;

// Records the keys written, in order.
class RecordingSettings : public CPelkoSettings {
 public:
  // Every read returns the caller's default, so ApplySettings never sees a stored value.
  CString GetProfileString(const char*, const char*, const char* def) override { return def; }
  int GetProfileInt(const char*, const char*, int def) override { return def; }
  // Writes record only "section/key" and drop the value; push order is call order, which the test
  // compares in full.
  BOOL WriteProfileString(const char* section, const char* key, const char*) override {
    keys.push_back(std::string(section) + "/" + key);
    return TRUE;
  }
  BOOL WriteProfileInt(const char* section, const char* key, int) override {
    keys.push_back(std::string(section) + "/" + key);
    return TRUE;
  }
  std::vector<std::string> keys;
};

using SettingsCommandTest = TreePaneTest;

TEST_F(SettingsCommandTest, CancelWritesNothing) {
  OpenOutline({"Top", "Top/A"});
  const std::string before = kesta_test::ReadBytes(m_conf);
  ModalAnswers cancel([](wxDialog*) { return wxID_CANCEL; });
  Command(ID_SETTINGS_SETTINGS);
  // One recorded dialog title means the sheet was shown exactly once before being cancelled.
  ASSERT_EQ(cancel.titles.size(), 1u);
  EXPECT_EQ(kesta_test::ReadBytes(m_conf), before);
}

TEST_F(SettingsCommandTest, OkAppliesTheValuesAndWritesTheKeysInTheirOrder) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A"});
  CSettingsSheet sheet;
  // Presetting first makes the pages left untouched below carry the view's current values into
  // ApplySettings.
  ViewOf(doc)->PresetSettings(sheet);
  EXPECT_EQ(sheet.m_colorPage.m_clrBack, ListOf(doc)->m_crBack) << "the running list box presets the page";
  // The three changed values each come from a different page, and two of them are read back from
  // the list box.
  sheet.m_colorPage.m_clrStr = 0x123456;
  sheet.m_viewPage.m_nLevelWidth = 20;
  sheet.m_filePage.m_bAutoSave = 1;
  RecordingSettings settings;
  ViewOf(doc)->ApplySettings(sheet, settings);
  EXPECT_EQ(ListOf(doc)->m_crText, 0x123456u);
  EXPECT_EQ(ListOf(doc)->m_nLevelWidth, 20);

  // The full key list in write order: adding, dropping or reordering a write in ApplySettings
  // fails the test.
  const std::vector<std::string> expected = {
      "System/AfterText", "System/bTextFile", "System/AutoFirst", "System/FirstCursor", "View/MouseWheel",
      "System/bMouseWheel", "System/LocaleTz", "System/UrlOpenMode", "System/TreeUpMode", "System/DelCheck",
      "System/ProfileFolder", "System/TextCurInit", "System/PasteDlg", "System/PasteTextDlg", "System/SplitDlg",
      "View/TreeEditPos", "View/TreeInputFont", "View/StatusBarFull", "View/TabStyle", "View/TabPosition",
      "System/PasteOpen", "System/PasteMove", "System/LevelDownOpen", "System/bAddIni", "System/InitTitleOut",
      "View/BackColor", "View/BackColor2", "View/StrColor", "View/StrColor2", "View/LinkColor", "View/LinkColor2",
      "Edit/TextColor", "Edit/BackColor", "View/AddMove", "System/bIniFile", "System/bAddNoTitle",
      "System/SaveTime", "System/AutoSave", "System/DblClk", "System/NoToNewFile", "System/SingleInstance",
      "System/Backup", "System/IniFolder", "View/Ime", "Edit/Kajogaki", "System/DragDropMode", "View/SpellCheck",
      "View/Check", "View/Turn", "View/Icon", "View/TreeButton", "View/Child", "View/Bold", "View/TreeHeight",
      "View/LevelWidth", "System/TitleBarFullPath", "System/LinkExt", "System/LinkCheck", "System/LinkIniDir",
      "System/MRU", "System/AbsolutePath", "System/LinkNewAbsolute", "System/SharedFile", "System/RecentNoInit",
      "System/NoSaveAlert", "System/AutoSaveMode", "System/AllFileInit"};
  EXPECT_EQ(settings.keys, expected);
}

TEST_F(SettingsCommandTest, SwitchingTheFirstLineTitleOffAsksAndCancelKeepsTheTexts) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A"});
  app_test::TreeOf(*doc).SetText(1, "A\r\nbody");
  app_test::TreeOf(*doc).EditProperties().m_bAutoTitle = 1;
  // The cancel pass runs first; it must restore the property afterwards so the OK pass presets the
  // same state.
  for (int answer : {IDCANCEL, IDOK}) {
    CSettingsSheet sheet;
    ViewOf(doc)->PresetSettings(sheet);
    EXPECT_EQ(sheet.m_setPage.m_bFirstLineTitle, 1);
    sheet.m_setPage.m_bFirstLineTitle = 0;
    ScopedMessageBoxHook boxes(answer);
    RecordingSettings settings;
    ViewOf(doc)->ApplySettings(sheet, settings);
    if (answer == IDCANCEL) {
      ASSERT_EQ(boxes.Calls().size(), 1u);
      EXPECT_EQ(boxes.Calls()[0].text, "ツリータイトルと一致するテキストエリアの一行目を削除しますか？");
      // Cancel keeps the first line "A", even though the option is stored as off.
      EXPECT_EQ(doc->GetTree().GetText(1).str(), "A\r\nbody");
      EXPECT_EQ(doc->GetTree().GetProperties().m_bAutoTitle, 0) << "stored as off all the same";
      EXPECT_TRUE(doc->IsModified()) << "the document's file keeps the option";
      EXPECT_FALSE(doc->CanUndo());
      // Turns auto-title back on so that the next PresetSettings again reads 1.
      app_test::TreeOf(*doc).EditProperties().m_bAutoTitle = 1;
    } else {
      // OK removes the first line, which matches the title "A", and leaves only the body.
      EXPECT_EQ(doc->GetTree().GetText(1).str(), "body");
    }
  }
}

// The auto-save of the settings page reaches every open outline, whichever pane ran the command:
// each saves on its own timer while it is on, and none once it is off.
TEST_F(SettingsCommandTest, AutoSaveSwitchedOnOrOffReachesEveryOpenDocument) {
  struct Case {
    const char* name;
    const char* atOpen;  // System/AutoSave when the documents open
    int switchedTo;      // on the settings page later, -1 for no change
    bool saves;
  } cases[] = {
      {"on before open", "1", -1, true},
      {"switched on while open", "0", 1, true},
      {"switched off while open", "1", 0, false},
  };
  for (const Case& c : cases) {
    // Set before the documents open, because the atOpen value is the one read when they open.
    Setting("System", "AutoSave", c.atOpen);
    // AutoSave is later passed the current time plus COleDateTimeSpan(0, 0, 2, 0), which is two
    // minutes.
    Setting("System", "SaveTime", "1");
    CKestavonDoc* first = Open(WriteOutline("first.kvn", {"Top", "Top/A"}));
    CKestavonDoc* other = Open(WriteOutline("other.kvn", {"Top", "Top/B"}));
    // Only the first document's view applies the sheet; the other one must follow it without its
    // own command.
    if (c.switchedTo >= 0) {
      CSettingsSheet sheet;
      ViewOf(first)->PresetSettings(sheet);
      sheet.m_filePage.m_bAutoSave = c.switchedTo;
      RecordingSettings settings;
      ViewOf(first)->ApplySettings(sheet, settings);
    }
    for (CKestavonDoc* doc : {first, other}) {
      EXPECT_EQ(ViewOf(doc)->IsAutoSaveRunning(), c.saves) << c.name;
      // Both a text change and the modified flag are set, so a save shows up as the flag being
      // cleared.
      app_test::TreeOf(*doc).SetText(1, "typed");
      doc->SetModifiedFlag(TRUE);
      ViewOf(doc)->AutoSave(COleDateTime::GetCurrentTime() + COleDateTimeSpan(0, 0, 2, 0));
      EXPECT_EQ(doc->IsModified(), !c.saves) << c.name;
    }
    // Closes both documents so the next case opens fresh ones under its own starting setting.
    m_app->CloseAllDocuments();
  }
}

}  // namespace
