/*
 * Tests the settings property sheet: the defaults from empty settings, controls filled from the
 * fields, OK copying the controls back, refusal of a recent-file count outside 0 to 10, check
 * boxes enabling their dependent controls, and the folder and colour dialogs. The fixture loads
 * three preset keys, and Show builds a CPropertySheet that holds the six pages in a fixed order,
 * which makes the file page index 3. The helpers fetch controls by id, and Click flips a box and
 * then sends its event. ModalAnswers answers each modal dialog in place of the user.
 */
#include "app/CSettingsSheet.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>

#include "platform/framework/CPropertySheet.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "tests/app/TestSettingsFile.h"
#include "tests/common/TestSupport.h"
#include "tests/treeview/ModalAnswers.h"

namespace {

using kesta_test::TestSettingsFile;

// dynamic_cast gives nullptr if the id names another kind of control.
wxCheckBox* CheckBox(const CPropertyPage& page, int id) { return dynamic_cast<wxCheckBox*>(page.GetDlgItem(id)); }
wxTextCtrl* Edit(const CPropertyPage& page, int id) { return dynamic_cast<wxTextCtrl*>(page.GetDlgItem(id)); }
wxChoice* Combo(const CPropertyPage& page, int id) { return dynamic_cast<wxChoice*>(page.GetDlgItem(id)); }

// A user who clicks a check box: the box changes and the page hears the click.
void Click(const CPropertyPage& page, int id) {
  wxCheckBox* box = CheckBox(page, id);
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, id);
  event.SetEventObject(box);
  event.SetInt(box->GetValue() ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(event);
}

// The sheet of the settings command with the pages' windows built, as the user first sees it.
class SettingsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    // The keys are loaded before any window exists; the pages get their windows only from Show.
    pages.LoadKeys(settings.Get());
  }
  CPropertySheet* Show() {
    sheet = new CPropertySheet(nullptr, "設定");
    for (CSettingsPage* page : {static_cast<CSettingsPage*>(&pages.m_viewPage), static_cast<CSettingsPage*>(&pages.m_setPage),
                                static_cast<CSettingsPage*>(&pages.m_editPage), static_cast<CSettingsPage*>(&pages.m_filePage),
                                static_cast<CSettingsPage*>(&pages.m_linkPage), static_cast<CSettingsPage*>(&pages.m_colorPage)})
      sheet->AddPage(page);
    sheet->CreatePages();
    return sheet;
  }
  void TearDown() override {
    delete sheet;  // at once, before the pages it refers to
  }

  // Three keys differ from the defaults: MRU is 4, tab style is 1 and the link extension is *.txt.
  TestSettingsFile settings{{"System", "MRU", "4"}, {"View", "TabStyle", "1"}, {"System", "LinkExt", "*.txt"}};
  CSettingsSheet pages;
  CPropertySheet* sheet = nullptr;
};

TEST(CSettingsSheet, EmptySettingsGiveTheDefaults) {
  TestSettingsFile empty{};
  CSettingsSheet pages;
  pages.LoadKeys(empty.Get());
  EXPECT_EQ(pages.m_viewPage.m_bBold, 1);
  EXPECT_EQ(pages.m_viewPage.m_bTurn, 0);
  EXPECT_EQ(pages.m_viewPage.m_nLevelWidth, 14u);
  EXPECT_EQ(pages.m_viewPage.m_nTabStyle, 2);
  EXPECT_EQ(pages.m_setPage.m_nMouseWheel, 3u);
  EXPECT_EQ(pages.m_setPage.m_strLocaleTz, "JST-9");
  EXPECT_EQ(pages.m_setPage.m_nSingleInstance, 1);
  EXPECT_EQ(pages.m_editPage.m_nDragDropMode, 1);
  EXPECT_EQ(pages.m_filePage.m_nMRU, 10u);
  EXPECT_EQ(pages.m_filePage.m_nSaveTime, 5u);
  EXPECT_EQ(pages.m_filePage.m_bIniFile, 1);
  EXPECT_EQ(pages.m_linkPage.m_strLinkExt, "*.kvn");
  EXPECT_EQ(pages.m_linkPage.m_bLinkNewAbsolute, 1);
  EXPECT_EQ(pages.m_colorPage.m_clrBack, RGB(255, 255, 255));
  EXPECT_EQ(pages.m_colorPage.m_clrBack2, RGB(0, 0, 128));
  EXPECT_EQ(pages.m_colorPage.m_clrLink2, RGB(255, 255, 0));
}

TEST_F(SettingsSheetTest, ControlsShowTheFieldsAndOkTakesTheUsersValues) {
  Show();
  EXPECT_EQ(WxToCP932(sheet->GetTitle()), "設定");
  ASSERT_EQ(sheet->GetPageCount(), 6);
  // Values loaded in SetUp appear in the controls once the pages are built.
  EXPECT_EQ(Edit(pages.m_filePage, CSetFilePage::IDC_MRU)->GetValue(), "4");
  EXPECT_EQ(Combo(pages.m_viewPage, CSetViewPage::IDC_TABSTYLE)->GetSelection(), 1);
  EXPECT_EQ(Combo(pages.m_viewPage, CSetViewPage::IDC_TABPOSITION)->GetCount(), 2u);
  EXPECT_EQ(Edit(pages.m_linkPage, CSetLinkPage::IDC_LINKEXT)->GetValue(), "*.txt");

  Click(pages.m_viewPage, CSetViewPage::IDC_BOLD);
  Combo(pages.m_editPage, CSetEditPage::IDC_SPELLCHECK)->SetSelection(2);
  Edit(pages.m_linkPage, CSetLinkPage::IDC_LINKEXT)->ChangeValue(CP932ToWx("*.メモ"));
  // The spaces around 10 are accepted, as the field checked below shows.
  Edit(pages.m_filePage, CSetFilePage::IDC_MRU)->ChangeValue(" 10 ");
  ASSERT_TRUE(sheet->TakePages());
  EXPECT_EQ(pages.m_viewPage.m_bBold, 0);
  EXPECT_EQ(pages.m_editPage.m_nSpellCheck, 2);
  EXPECT_EQ(pages.m_linkPage.m_strLinkExt, "*.メモ");
  EXPECT_EQ(pages.m_filePage.m_nMRU, 10u);
}

TEST_F(SettingsSheetTest, RecentCountOutsideZeroToTenIsRefusedAndItsPageComesToTheFront) {
  Show();
  // Starting on page 0 shows that the refusal brings the file page, index 3, to the front.
  sheet->SetActivePage(0);
  // A value that is too large, negative, not a number or empty is each refused with one message
  // and leaves m_nMRU at the loaded 4.
  for (const char* typed : {"11", "-1", "abc", ""}) {
    Edit(pages.m_filePage, CSetFilePage::IDC_MRU)->ChangeValue(typed);
    ScopedMessageBoxHook answer(IDOK);
    EXPECT_FALSE(sheet->TakePages()) << typed;
    ASSERT_EQ(answer.Calls().size(), 1u) << typed;
    EXPECT_EQ(answer.Calls()[0].text, "0 から 10 までの整数を入力してください。");
    EXPECT_EQ(sheet->GetActiveIndex(), 3);
    EXPECT_EQ(pages.m_filePage.m_nMRU, 4u);
  }
}

TEST_F(SettingsSheetTest, ChecksEnableTheirDependentControls) {
  Show();
  const CSetFilePage& file = pages.m_filePage;
  // Defaults: remember the last file on, auto-save off.
  EXPECT_TRUE(file.GetDlgItem(CSetFilePage::IDC_RECENTNOINIT)->IsEnabled());
  EXPECT_FALSE(file.GetDlgItem(CSetFilePage::IDC_SAVETIME)->IsEnabled());
  EXPECT_FALSE(file.GetDlgItem(CSetFilePage::IDC_AUTOSAVEMODE)->IsEnabled());

  // IDC_BINIFILE starts ticked (default 1), so the click turns it off, which disables
  // IDC_RECENTNOINIT; the box ticked here without an event keeps its value through TakePages.
  CheckBox(file, CSetFilePage::IDC_RECENTNOINIT)->SetValue(true);
  Click(file, CSetFilePage::IDC_BINIFILE);
  EXPECT_FALSE(file.GetDlgItem(CSetFilePage::IDC_RECENTNOINIT)->IsEnabled());
  Click(file, CSetFilePage::IDC_AUTOSAVE);
  EXPECT_TRUE(file.GetDlgItem(CSetFilePage::IDC_SAVETIME)->IsEnabled());
  EXPECT_TRUE(file.GetDlgItem(CSetFilePage::IDC_AUTOSAVEMODE)->IsEnabled());

  const CSetPage& behaviour = pages.m_setPage;
  Click(behaviour, CSetPage::IDC_AUTOFIRST);
  Click(behaviour, CSetPage::IDC_BMOUSEWHEEL);
  EXPECT_FALSE(behaviour.GetDlgItem(CSetPage::IDC_FIRSTCURSOR)->IsEnabled());
  EXPECT_FALSE(behaviour.GetDlgItem(CSetPage::IDC_MOUSEWHEEL)->IsEnabled());
  EXPECT_FALSE(behaviour.GetDlgItem(CSetPage::IDC_PROFILEFOLDER)->IsEnabled());  // never beside the program

  // A disabled box keeps its value all the same.
  ASSERT_TRUE(sheet->TakePages());
  EXPECT_EQ(pages.m_filePage.m_bIniFile, 0);
  EXPECT_EQ(pages.m_filePage.m_bRecentNoInit, 1);
}

TEST_F(SettingsSheetTest, CancelLeavesTheFieldsAsPresetAndOkTakesThem) {
  int answer = wxID_CANCEL;
  // The callback plays the user: it clicks IDC_TURN, then returns the wanted answer, and it
  // cancels any other dialog.
  ModalAnswers user([&](wxDialog* dialog) {
    auto* shown = dynamic_cast<CPropertySheet*>(dialog);
    if (shown == nullptr) return static_cast<int>(wxID_CANCEL);
    Click(pages.m_viewPage, CSetViewPage::IDC_TURN);
    // What the OK button does before the sheet closes.
    if (answer == wxID_OK && !shown->TakePages()) return static_cast<int>(wxID_CANCEL);
    return answer;
  });
  // Cancel leaves m_bTurn at 0 despite the click.
  EXPECT_EQ(pages.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(pages.m_viewPage.m_bTurn, 0);
  EXPECT_EQ(pages.m_viewPage.GetWindow(), nullptr);  // the page outlives its window

  answer = wxID_OK;
  // The same click under OK turns m_bTurn to 1.
  EXPECT_EQ(pages.DoModal(nullptr), IDOK);
  EXPECT_EQ(pages.m_viewPage.m_bTurn, 1);
}

TEST_F(SettingsSheetTest, FolderBrowserCancelledKeepsTheTypedFolder) {
  Show();
  Edit(pages.m_filePage, CSetFilePage::IDC_INIFOLDER)->ChangeValue("/typed");
  wxString asked;
  // The folder dialog's message is noted, and the dialog is cancelled.
  ModalAnswers cancel([&](wxDialog* dialog) {
    asked = dynamic_cast<wxDirDialog*>(dialog)->GetMessage();
    return static_cast<int>(wxID_CANCEL);
  });
  wxCommandEvent press(wxEVT_BUTTON, CSetFilePage::IDC_BROWSE);
  // The press goes to the button's own handler, as a real click would.
  pages.m_filePage.GetDlgItem(CSetFilePage::IDC_BROWSE)->GetEventHandler()->ProcessEvent(press);
  ASSERT_EQ(cancel.titles.size(), 1u);
  EXPECT_EQ(WxToCP932(asked), "初期フォルダを指定してください");
  EXPECT_EQ(Edit(pages.m_filePage, CSetFilePage::IDC_INIFOLDER)->GetValue(), "/typed");
}

TEST_F(SettingsSheetTest, ColourButtonOffersTheFieldsColour) {
  Show();
  // The colour is set after Show and still reaches the dialog, so the button takes it from the
  // field when pressed.
  pages.m_colorPage.m_clrLink = RGB(0x10, 0x20, 0x30);
  wxColour offered;
  ModalAnswers user([&](wxDialog* dialog) {
    offered = dynamic_cast<wxColourDialog*>(dialog)->GetColourData().GetColour();
    return static_cast<int>(wxID_CANCEL);
  });
  wxCommandEvent press(wxEVT_BUTTON, CSetColorPage::IDC_LINKCOLOR);
  pages.m_colorPage.GetDlgItem(CSetColorPage::IDC_LINKCOLOR)->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(offered, wxColour(0x10, 0x20, 0x30));
  // Cancelling the colour dialog leaves the field unchanged.
  EXPECT_EQ(pages.m_colorPage.m_clrLink, RGB(0x10, 0x20, 0x30));
}

}  // namespace
