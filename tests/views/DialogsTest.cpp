// The calculator, calendar and date-tree dialogs, driven inside their modal loops.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "views/CCalcDlg.h"
#include "views/CCalenderDlg.h"
#include "views/CDateTreeDlg.h"
#include "widgets/CDatePicker.h"
#include "widgets/CPelkoCalenderCtrl.h"

using kesta_test::HasGui;
using kesta_test::MakeTempDir;
using kesta_test::ScopedSettingsFile;
using model_test::DialogDriver;
using model_test::MessageRecorder;
using model_test::PressButton;
using model_test::Steps;

TEST(CDateTreeDlg, FormatDateNamesWeekdaysAndMonthsItself) {
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%Y/%m/%d(%e)", "2024/01/07(日)"},
      {"%A, %B %d", "Sunday, January 07"},
      {"%E %a %b", "日曜日 Sun Jan"},
      {"%m月%d日", "01月07日"},
  };
  // 2024-01-07 is a Sunday: %e and %E give the Japanese short and long weekday, %a and %A the
  // English ones, and %b and %B the month.
  for (const Case& c : cases) EXPECT_EQ(std::string(CDateTreeDlg::FormatDate(2024, 1, 7, c.format)), c.expected) << c.format;
  // 2023-12-30 is a Saturday, so %e gives 土, with the English month right after it.
  EXPECT_EQ(std::string(CDateTreeDlg::FormatDate(2023, 12, 30, "%e%B")), "土December");
}

TEST(CCalcDlg, CalculateFormatsOrReportsAMalformedExpression) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  // One dialog serves every case; each case sets both inputs before Calculate, so no result
  // depends on the case before it.
  CCalcDlg dialog(nullptr);
  struct Case {
    const char* expression;
    BOOL comma;
    const char* result;
  } cases[] = {
      {"", FALSE, ""},           {"1+", FALSE, "式が不正です"}, {"1/0", FALSE, "式が不正です"},
      {"1234567*2", FALSE, "2469134"}, {"1234567*2", TRUE, "2,469,134"}, {"１＋２", FALSE, "3"},
      {"10/4", FALSE, "2.5"},
  };
  // An empty expression gives an empty result. A trailing operator and division by zero give the
  // same message. Full-width digits and signs are accepted, m_bComma groups thousands (2469134
  // becomes 2,469,134), and 10/4 keeps its fraction.
  for (const Case& c : cases) {
    dialog.m_strExpression = c.expression;
    dialog.m_bComma = c.comma;
    dialog.Calculate();
    EXPECT_EQ(std::string(dialog.m_strResult), c.result) << c.expression;
  }
}

TEST(CCalcDlg, ClosesOnlyThroughItsButtonsAndRemembersTheLastOne) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  ScopedSettingsFile settings(MakeTempDir("calc") + "/kesta32.conf");
  {
    CCalcDlg dialog(nullptr);
    dialog.m_strExpression = "2*3";
    DialogDriver driver({Steps({
        [](wxDialog* d) {
          // OK alone does not close the dialog.
          wxCommandEvent ok(wxEVT_BUTTON, IDOK);
          // The OK event is processed directly, and the dialog stays modal after it.
          d->ProcessWindowEvent(ok);
          EXPECT_TRUE(d->IsModal());
          auto* expression = static_cast<wxTextCtrl*>(d->FindWindow(CCalcDlg::IDC_EXPRESSION));
          // ChangeValue sends no text event, so the result field keeps its old value until the
          // recalculate button is pressed.
          expression->ChangeValue("7*6");
        },
        PressButton(CCalcDlg::IDC_RECALC),
        [](wxDialog* d) {
          // After recalculation the result field shows 7*6 as 42.
          EXPECT_EQ(static_cast<wxTextCtrl*>(d->FindWindow(CCalcDlg::IDC_RESULT))->GetValue(), "42");
        },
        PressButton(CCalcDlg::IDC_INSERT_AFTER),
    })});
    // The insert-after button closes the dialog with IDOK and leaves kInsertAfter as the close
    // mode.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nCloseMode, CCalcDlg::kInsertAfter);
    EXPECT_EQ(std::string(dialog.m_strResult), "42");
  }
  // Closing through insert-after stores CalcDlg/Focus as 1, which the next dialog's Return
  // follows.
  EXPECT_EQ(AfxGetProfileInt("CalcDlg", "Focus", -1), 1);
  {
    // Return closes through the remembered button with the result of the expression as it
    // stands, not the one calculated when the dialog opened.
    CCalcDlg dialog(nullptr);
    dialog.m_strExpression = "6*6";
    DialogDriver driver({[](wxDialog* d) {
      auto* expression = static_cast<wxTextCtrl*>(d->FindWindow(CCalcDlg::IDC_EXPRESSION));
      expression->ChangeValue("7*6");
      wxCommandEvent enter(wxEVT_TEXT_ENTER, CCalcDlg::IDC_EXPRESSION);
      // The event names the expression field as its source, as a real Return in that field would.
      enter.SetEventObject(expression);
      expression->ProcessWindowEvent(enter);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nCloseMode, CCalcDlg::kInsertAfter);
    // 42 comes from the edited 7*6, not 36 from the 6*6 the dialog opened with.
    EXPECT_EQ(std::string(dialog.m_strResult), "42");
  }
  {
    // With no expression Return recalculates and the dialog stays until cancelled.
    CCalcDlg dialog(nullptr);
    DialogDriver driver({Steps({[](wxDialog* d) {
                                  auto* expression = static_cast<wxTextCtrl*>(d->FindWindow(CCalcDlg::IDC_EXPRESSION));
                                  expression->ChangeValue("3*3");
                                  wxCommandEvent enter(wxEVT_TEXT_ENTER, CCalcDlg::IDC_EXPRESSION);
                                  enter.SetEventObject(expression);
                                  expression->ProcessWindowEvent(enter);
                                  // The dialog is still open after Return, and only the result
                                  // field shows 3*3 as 9.
                                  EXPECT_TRUE(d->IsModal());
                                  EXPECT_EQ(static_cast<wxTextCtrl*>(d->FindWindow(CCalcDlg::IDC_RESULT))->GetValue(),
                                            "9");
                                },
                                PressButton(IDCANCEL)})});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  // A cancel leaves the stored Focus value at 1.
  EXPECT_EQ(AfxGetProfileInt("CalcDlg", "Focus", -1), 1);
}

TEST(CCalenderDlg, MovesByMonthAndReturnsThePickedDate) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  CCalenderDlg dialog(nullptr);
  dialog.m_nStartYear = 2024;
  dialog.m_nStartMonth = 1;
  dialog.m_nStartDay = 31;
  // Jan 31 moves to February, on to March, then back to February; 2024 is a leap year, so the day
  // ends as 29.
  DialogDriver driver({Steps({PressButton(CCalenderDlg::IDC_NEXT), PressButton(CCalenderDlg::IDC_NEXT),
                              PressButton(CCalenderDlg::IDC_PREV), PressButton(IDOK)})});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The dialog's calendar shows holidays.
  EXPECT_TRUE(dialog.GetCalender()->m_bShowHoliday);
  EXPECT_EQ(dialog.m_nYear, 2024);
  EXPECT_EQ(dialog.m_nMonth, 2);
  EXPECT_EQ(dialog.m_nDay, 29);
}

TEST(CDateTreeDlg, RefusesABadRangeOrNoWeekdayAndSavesOnlyOnCreate) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  const std::string conf = MakeTempDir("datetree") + "/kesta32.conf";
  ScopedSettingsFile settings(conf);
  MessageRecorder messages;
  CDateTreeDlg dialog(nullptr);
  EXPECT_EQ(std::string(dialog.m_strFormat), "%m月%d日");
  dialog.m_timeStart = COleDateTime(2024, 3, 2, 0, 0, 0);
  // The end is a day before the start, so the first OK is refused with the range message.
  dialog.m_timeEnd = COleDateTime(2024, 3, 1, 0, 0, 0);
  DialogDriver driver({Steps({
      PressButton(IDOK),
      [](wxDialog* d) {
        static_cast<CDatePicker*>(d->FindWindow(CDateTreeDlg::IDC_END))->SetDate(COleDateTime(2024, 3, 9, 0, 0, 0));
        // Clearing all seven weekday boxes makes the second OK fail with the weekday message, even
        // with a valid range.
        for (int i = 0; i < 7; ++i)
          static_cast<wxCheckBox*>(d->FindWindow(CDateTreeDlg::IDC_WEEK_FIRST + i))->SetValue(false);
      },
      PressButton(IDOK),
      [](wxDialog* d) {
        // After two refusals the dialog is still open; checking box 1 lets the third OK through.
        EXPECT_TRUE(d->IsModal());
        static_cast<wxCheckBox*>(d->FindWindow(CDateTreeDlg::IDC_WEEK_FIRST + 1))->SetValue(true);
        static_cast<wxTextCtrl*>(d->FindWindow(CDateTreeDlg::IDC_FORMAT))->ChangeValue("%d(%e)");
      },
      PressButton(IDOK),
  })});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Exactly two messages: one per refused OK, in the order they were pressed.
  ASSERT_EQ(messages.texts.size(), 2u);
  EXPECT_EQ(messages.texts[0], "終了日には開始日以降を設定してください");
  EXPECT_EQ(messages.texts[1], "曜日が一つもチェックされていません");
  EXPECT_EQ(dialog.m_timeEnd.GetDay(), 9);
  EXPECT_FALSE(dialog.m_bWeek[0]);
  EXPECT_TRUE(dialog.m_bWeek[1]);
  // The format and weekday flags are written to the settings only by the accepted OK.
  EXPECT_EQ(std::string(AfxGetProfileString("DateTree", "Format", "")), "%d(%e)");
  EXPECT_EQ(AfxGetProfileInt("DateTree", "Week0", -1), 0);
  EXPECT_EQ(AfxGetProfileInt("DateTree", "Week1", -1), 1);
}

namespace {

// The text field of a date picker: the picker itself or the field inside it.
wxTextEntry* DateField(wxWindow* window) {
  // Depth first: the window itself if it is a text entry, otherwise the first one among its
  // descendants, or null if there is none.
  if (auto* entry = dynamic_cast<wxTextEntry*>(window)) return entry;
  for (wxWindow* child : window->GetChildren())
    if (wxTextEntry* entry = DateField(child)) return entry;
  return nullptr;
}

}  // namespace

TEST(CDateTreeDlg, DatePickersShowAndTakeYearMonthDay) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  ScopedSettingsFile settings(MakeTempDir("datetree") + "/kesta32.conf");
  CDateTreeDlg dialog(nullptr);
  dialog.m_timeStart = COleDateTime(2026, 12, 11, 0, 0, 0);
  dialog.m_timeEnd = COleDateTime(2027, 1, 5, 0, 0, 0);
  // TransferDataToWindow fills the pickers without the dialog being shown.
  dialog.TransferDataToWindow();
  wxTextEntry* start = DateField(dialog.FindWindow(CDateTreeDlg::IDC_START));
  wxTextEntry* end = DateField(dialog.FindWindow(CDateTreeDlg::IDC_END));
  ASSERT_TRUE(start && end);
  // Dates are shown as year/month/day, with month and day padded to two digits.
  EXPECT_EQ(std::string(WxToCP932(start->GetValue())), "2026/12/11");
  EXPECT_EQ(std::string(WxToCP932(end->GetValue())), "2027/01/05");
  // Typed in the same order; a text that is no date keeps the date it had.
  end->SetValue("2027/2/3");
  // Month 13 is no date, so the start keeps 2026/12/11 while the end takes the new value.
  start->SetValue("2026/13/45");
  dialog.TransferDataFromWindow();
  EXPECT_EQ(dialog.m_timeEnd.GetYear(), 2027);
  EXPECT_EQ(dialog.m_timeEnd.GetMonth(), 2);
  EXPECT_EQ(dialog.m_timeEnd.GetDay(), 3);
  EXPECT_EQ(dialog.m_timeStart.GetMonth(), 12);
  EXPECT_EQ(dialog.m_timeStart.GetDay(), 11);
}

TEST(CDateTreeDlg, ABadRangeWritesNoSetting) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  ScopedSettingsFile settings(MakeTempDir("datetree") + "/kesta32.conf");
  MessageRecorder messages;
  CDateTreeDlg dialog(nullptr);
  dialog.m_timeStart = COleDateTime(2024, 3, 2, 0, 0, 0);
  dialog.m_timeEnd = COleDateTime(2024, 3, 1, 0, 0, 0);
  DialogDriver driver({Steps({PressButton(IDOK), PressButton(IDCANCEL)})});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(messages.texts.size(), 1u);
  // The defaults -1 and "none" come back, so the refused OK and the cancel wrote neither key.
  EXPECT_EQ(AfxGetProfileInt("DateTree", "Week0", -1), -1);
  EXPECT_EQ(std::string(AfxGetProfileString("DateTree", "Format", "none")), "none");
}
