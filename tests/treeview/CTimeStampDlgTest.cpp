// The time-stamp dialog as the user reads it: each time as the program writes dates everywhere
// (year/month/day) with its hours, minutes and seconds, no time field marked while the focus is
// elsewhere, and the times given back as they were shown.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"
#include "treeview/CTimeStampDlg.h"

namespace {

TEST(CTimeStampDlgTest, TimesReadYearMonthDayOnlyTheFocusedFieldIsMarkedAndTheyComeBackWhole) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  CTimeStampDlg dialog(nullptr);
  const COleDateTime created(2023, 7, 2, 8, 30, 5);
  const COleDateTime updated(2026, 12, 13, 21, 4, 0);
  dialog.m_timeCreate = created;
  dialog.m_timeUpdate = updated;
  dialog.TransferDataToWindow();
  dialog.Show();
  dialog.FindWindow(wxID_OK)->SetFocus();
  while (wxTheApp->Pending()) wxTheApp->Dispatch();

  std::vector<std::string> shown;
  for (wxTextCtrl* field : kesta_test::TextFieldsIn(&dialog)) {
    shown.push_back(WxToCP932(field->GetValue()).str());
    long from = 0;
    long to = 0;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << shown.back() << " is marked while the focus is on OK";
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2023/07/02", "08:30:05", "2026/12/13", "21:04:00"}));

  dialog.m_timeCreate = dialog.m_timeUpdate = COleDateTime();
  ASSERT_TRUE(dialog.TransferDataFromWindow());
  EXPECT_TRUE(dialog.m_timeCreate == created);
  EXPECT_TRUE(dialog.m_timeUpdate == updated);
}

}  // namespace
