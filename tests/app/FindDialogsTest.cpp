// The find and replace dialogs as the keyboard meets them: Tab from a field that has a history
// goes on to the next field, and a time field marks nothing while another control has the focus.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CFindListDlg.h"
#include "app/CRepDlg.h"
#include "app/CSearchDlg.h"
#include "app/CWordListBox.h"
#include "model/ATREE.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateProfile.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"

namespace {

class FindDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
    m_settings = std::make_unique<kesta_test::ScopedSettingsFile>(m_path);
  }
  // A word in each history: the combo boxes' lists have an entry.
  void FillHistories() {
    for (const char* section : {"Search", "Rep"})
      WritePrivateProfileString(section, "str00", "earlier", m_path.c_str());
  }

  std::string m_path = kesta_test::MakeTempDir("finddialogs") + "/kesta32.conf";
  std::unique_ptr<kesta_test::ScopedSettingsFile> m_settings;
};

// The widget that has the focus inside the window after Tab from the combo box's field.
GtkWidget* FocusAfterTab(wxWindow* top, wxComboBox* from) {
  GtkWidget* window = static_cast<GtkWidget*>(top->GetHandle());
  gtk_widget_grab_focus(gtk_bin_get_child(GTK_BIN(from->GetHandle())));
  g_signal_emit_by_name(window, "move-focus", GTK_DIR_TAB_FORWARD);
  return gtk_window_get_focus(GTK_WINDOW(window));
}

GtkWidget* FieldOf(wxComboBox* combo) { return gtk_bin_get_child(GTK_BIN(combo->GetHandle())); }

void RunUntilIdle() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

}  // namespace

TEST_F(FindDialogsTest, TabFromAFieldWithAHistoryGoesToTheNextField) {
  FillHistories();
  CRepDlg replace(nullptr, FALSE);
  replace.TransferDataToWindow();
  replace.Show();
  auto* find = static_cast<wxComboBox*>(replace.FindWindow(CRepDlg::IDC_FIND));
  auto* with = static_cast<wxComboBox*>(replace.FindWindow(CRepDlg::IDC_REPLACE));
  ASSERT_GT(find->GetCount(), 0u);
  EXPECT_EQ(FocusAfterTab(&replace, find), FieldOf(with));

  CSearchDlg search(nullptr, CSearchDlg::kTreeMode, nullptr);
  search.TransferDataToWindow();
  search.Show();
  auto* word = static_cast<wxComboBox*>(search.FindWindow(CSearchDlg::IDC_WORD));
  ASSERT_GT(word->GetCount(), 0u);
  EXPECT_EQ(FocusAfterTab(&search, word), search.FindWindow(CSearchDlg::IDC_CASE)->GetHandle());
}

// With an empty word nothing else takes the selection away from the last time field set.
TEST_F(FindDialogsTest, TheTimeFieldsMarkNothingWhileTheEmptyWordHasTheFocus) {
  CSearchDlg search(nullptr, CSearchDlg::kTreeMode, nullptr);
  search.TransferDataToWindow();
  search.Show();
  search.FindWindow(CSearchDlg::IDC_WORD)->SetFocus();
  RunUntilIdle();
  std::vector<wxTextCtrl*> fields;
  for (wxWindow* child : search.GetChildren())
    if (auto* time = dynamic_cast<wxTimePickerCtrl*>(child))
      for (wxWindow* part : time->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(part)) fields.push_back(field);
  ASSERT_EQ(fields.size(), 2u);
  for (wxTextCtrl* field : fields) {
    long from = 0;
    long to = 0;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << WxToCP932(field->GetValue()).str();
  }
}

// The updated-time limits read year/month/day, as the program writes dates everywhere; a limit
// the user empties is no limit.
TEST_F(FindDialogsTest, TheTimeLimitsReadYearMonthDayAndAnEmptiedDateIsNoLimit) {
  CSearchDlg search(nullptr, CSearchDlg::kTreeMode, nullptr);
  search.m_timeFrom = COleDateTime(2026, 12, 13, 9, 5, 7);
  search.TransferDataToWindow();
  const std::vector<wxTextCtrl*> from = kesta_test::TextFieldsIn(search.FindWindow(CSearchDlg::IDC_DATE_FROM));
  const std::vector<wxTextCtrl*> to = kesta_test::TextFieldsIn(search.FindWindow(CSearchDlg::IDC_DATE_TO));
  ASSERT_EQ(from.size(), 1u);
  ASSERT_EQ(to.size(), 1u);
  EXPECT_EQ(WxToCP932(from[0]->GetValue()).str(), "2026/12/13");
  EXPECT_EQ(WxToCP932(to[0]->GetValue()).str(), "");

  ASSERT_TRUE(search.TransferDataFromWindow());
  EXPECT_TRUE(search.m_timeFrom == COleDateTime(2026, 12, 13, 9, 5, 7));
  EXPECT_EQ(search.m_timeTo.GetStatus(), COleDateTime::null);

  from[0]->ChangeValue("");
  to[0]->ChangeValue("2027/1/2");
  ASSERT_TRUE(search.TransferDataFromWindow());
  EXPECT_EQ(search.m_timeFrom.GetStatus(), COleDateTime::null);
  ASSERT_EQ(search.m_timeTo.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(std::string(search.m_timeTo.Format("%Y/%m/%d")), "2027/01/02");
}

// Enter on a hit of the search list jumps to it, as a double click does; other keys leave the
// list to itself.
TEST_F(FindDialogsTest, EnterOnAHitOfTheSearchListJumpsToIt) {
  const std::unique_ptr<ATREE> tree =
      model_test::MakeModel({{"top", ""}, {"top/one", "apple"}, {"top/two", "apple pie"}});
  tree->GetSearch().SetSearchText("apple");
  CFindListDlg list(nullptr, tree.get(), &tree->GetSearch(), {tree->GetDirData(1), tree->GetDirData(2)});
  const auto press = [](wxWindow* window, int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
  };
  model_test::DialogDriver driver(
      {model_test::Steps({[&](wxDialog* d) {
                            auto* hits = static_cast<CWordListBox*>(d->FindWindow(CFindListDlg::IDC_LIST));
                            hits->SetFocus();
                            hits->SetSelection(1);
                            press(hits, 'A');
                            EXPECT_TRUE(d->IsModal());
                          },
                          [&](wxDialog* d) { press(d->FindWindow(CFindListDlg::IDC_LIST), WXK_RETURN); }})});
  EXPECT_EQ(list.ShowModal(), wxID_OK);
  EXPECT_EQ(list.m_nResult, 2);
}
