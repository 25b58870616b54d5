/*
 * Checks the date and helper types against worked values: COleDateTime as days counted from
 * 1899-12-30 with the time of day as the fraction, its valid, invalid and null states and how they
 * carry through arithmetic, parsing of locale date forms, strftime-style formatting of Shift JIS
 * patterns, the local SYSTEMTIME record, MulDiv rounding, and COLORREF packing. Most tests build
 * values from parts or numbers and check that the parts read back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/base/COleDateTime.h"
#include "platform/base/CTime.h"
#include "platform/base/ColorRef.h"
#include "platform/base/MulDiv.h"
#include "platform/base/SystemTime.h"

namespace {

// Checks the status before the parts, because an invalid date reports -1 for each part.
void ExpectParts(const COleDateTime& t, int y, int mo, int d, int h, int mi, int s) {
  EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(t.GetYear(), y);
  EXPECT_EQ(t.GetMonth(), mo);
  EXPECT_EQ(t.GetDay(), d);
  EXPECT_EQ(t.GetHour(), h);
  EXPECT_EQ(t.GetMinute(), mi);
  EXPECT_EQ(t.GetSecond(), s);
}

}  // namespace

TEST(COleDateTime, ConvertsBetweenDateNumbersAndParts) {
  const COleDateTime zero;
  EXPECT_EQ(zero.m_dt, 0.0);
  ExpectParts(zero, 1899, 12, 30, 0, 0, 0);  // the "zero value" of a date

  // Day 0 is 1899-12-30, so day 2.0 is 1900-01-01, and the .5 of 45352.5 is noon.
  ExpectParts(COleDateTime(45352.5), 2024, 3, 1, 12, 0, 0);
  ExpectParts(COleDateTime(2.0), 1900, 1, 1, 0, 0, 0);
  // Before day 0 the fraction still counts forward from the (negative) day.
  ExpectParts(COleDateTime(-1.25), 1899, 12, 29, 6, 0, 0);
  // Building from parts gives the inverse: day -1 plus 6 hours (0.25) is stored as -1 - 0.25 =
  // -1.25, not -0.75.
  EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);

  const COleDateTime leap(2024, 2, 29, 10, 20, 30);
  ExpectParts(leap, 2024, 2, 29, 10, 20, 30);
  // COleDateTime counts Sunday as 1, while the SYSTEMTIME filled below counts it as 0, so the same
  // Thursday is 5 here and 4 there.
  EXPECT_EQ(leap.GetDayOfWeek(), 5);  // a Thursday; Sunday is 1
  SYSTEMTIME st{};
  ASSERT_TRUE(leap.GetAsSystemTime(st));
  EXPECT_EQ(st.wDayOfWeek, 4);  // the record counts Sunday 0
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wSecond, 30);
  // Milliseconds are dropped when a SYSTEMTIME becomes a date, so 999 of them still compare equal
  // to the whole second.
  st.wMilliseconds = 999;
  EXPECT_TRUE(COleDateTime(st) == leap);

  // A date made from parts of the current local time reads back the same.
  const CTime now = CTime::GetCurrentTime();
  // CTime gives local parts, so this also checks that a time_t is turned into local, not
  // universal, time and back through GetAsTimeT.
  ExpectParts(COleDateTime(now.GetTime()), now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
              now.GetMinute(), now.GetSecond());
  EXPECT_EQ(COleDateTime(now.GetTime()).GetAsTimeT(), now.GetTime());
}

TEST(COleDateTime, InvalidAndNullStates) {
  struct Parts {
    int y, mo, d, h, mi, s;
  };
  // Each row breaks one rule: 29 February in a year that is not a leap year, month 13, a year
  // below 100 or above 9999, hour 24, minute 60, day 0, and all zeros.
  const Parts bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {99, 1, 1, 0, 0, 0},
                       {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                       {2024, 1, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0}};
  for (const Parts& p : bad) {
    COleDateTime t;
    // SetDateTime returns 1 on failure; the SetDate call further down returns 0 on success.
    EXPECT_EQ(t.SetDateTime(p.y, p.mo, p.d, p.h, p.mi, p.s), 1) << p.y << "-" << p.mo << "-" << p.d;
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_EQ(t.GetDayOfWeek(), -1);
    EXPECT_EQ(t.Format("%Y"), CString());
    SYSTEMTIME st;
    EXPECT_FALSE(t.GetAsSystemTime(st));
  }
  // Too many days for year 9999, a NaN, and a zeroed record with year, month and day 0 all give
  // invalid.
  EXPECT_EQ(COleDateTime(3000000.0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(NAN).GetStatus(), COleDateTime::invalid);
  SYSTEMTIME cleared{};
  EXPECT_EQ(COleDateTime(cleared).GetStatus(), COleDateTime::invalid);

  COleDateTime unset(2024, 1, 1, 0, 0, 0);
  unset.SetStatus(COleDateTime::null);
  EXPECT_EQ(unset.Format("%Y"), CString());
  // A null date stays null through addition, and an invalid one stays invalid; a difference taking
  // an invalid operand is an invalid span.
  EXPECT_EQ((unset + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
  COleDateTime broken;
  broken.SetStatus(COleDateTime::invalid);
  EXPECT_EQ((broken + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((unset - broken).GetStatus(), COleDateTimeSpan::invalid);
  // Setting a new date clears the null status back to valid.
  EXPECT_EQ(unset.SetDate(2024, 5, 6), 0);
  EXPECT_EQ(unset.GetStatus(), COleDateTime::valid);
}

TEST(COleDateTime, ArithmeticAndComparisonFollowTheTimeLine) {
  // Numerically -1.75 is below -1.25, yet 18:00 is later than 06:00 on the same day, so comparison
  // must follow the time line rather than the raw number.
  const COleDateTime evening(1899, 12, 29, 18, 0, 0);  // -1.75
  const COleDateTime morning(1899, 12, 29, 6, 0, 0);   // -1.25
  EXPECT_TRUE(morning < evening);
  EXPECT_FALSE(evening < morning);
  ExpectParts(evening + COleDateTimeSpan(0, 12, 0, 0), 1899, 12, 30, 6, 0, 0);
  ExpectParts(COleDateTime(0.25) - COleDateTimeSpan(0, 18, 0, 0), 1899, 12, 29, 12, 0, 0);
  // The raw values 0.25 and -1.25 differ by 1.5, but the times, 1899-12-30 06:00 and 1899-12-29
  // 06:00, are one day apart: 24 hours.
  EXPECT_DOUBLE_EQ((COleDateTime(0.25) - morning).GetTotalHours(), 24.0);

  const COleDateTime a(2024, 3, 1, 0, 0, 0);
  const COleDateTime b(2024, 2, 28, 0, 0, 0);
  EXPECT_DOUBLE_EQ((a - b).GetTotalDays(), 2.0);
  // Minutes added many times land on whole seconds, not drift below them.
  COleDateTime t(2024, 1, 1, 0, 0, 0);
  // 1440 steps of one minute are exactly one day; any drift would leave 23:59:59 on the first day.
  for (int i = 0; i < 1440; ++i) t += COleDateTimeSpan(0, 0, 1, 0);
  ExpectParts(t, 2024, 1, 2, 0, 0, 0);
  const COleDateTimeSpan span = COleDateTime(2024, 1, 3, 4, 5, 6) - COleDateTime(2024, 1, 1, 0, 0, 0);
  EXPECT_EQ(span.GetDays(), 2);
  EXPECT_NEAR(span.GetTotalHours(), 52 + (5 * 60 + 6) / 3600.0, 1e-6);
  // One day past 9999-12-31 leaves the supported range and makes the result invalid.
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_TRUE(COleDateTime(2024, 1, 1, 0, 0, 1) > COleDateTime(2024, 1, 1, 0, 0, 0));
}

TEST(COleDateTime, ParsesTheUserLocaleForms) {
  struct Case {
    const char* text;
    int y, mo, d, h, mi, s;
  };
  // A date without a year takes the current year, read here rather than fixed.
  const int year = CTime::GetCurrentTime().GetYear();
  // Two-digit years are widened: 19 becomes 2019 and 45 becomes 1945; a time alone sits on day 0,
  // 1899-12-30, and "12:30 am" is 00:30.
  const Case good[] = {
      {"2019/07/05 09:03:07", 2019, 7, 5, 9, 3, 7},
      {" 2019/7/5 ", 2019, 7, 5, 0, 0, 0},
      {"2019-07-05T21:03", 2019, 7, 5, 21, 3, 0},
      {"2019.7.5 9:03:07 PM", 2019, 7, 5, 21, 3, 7},
      {"2019年7月5日 午後9時3分", 2019, 7, 5, 21, 3, 0},
      {"19/7/5", 2019, 7, 5, 0, 0, 0},
      {"45/7/5", 1945, 7, 5, 0, 0, 0},
      {"7/5", year, 7, 5, 0, 0, 0},
      {"12:30 am", 1899, 12, 30, 0, 30, 0},
      {"9:03", 1899, 12, 30, 9, 3, 0},
  };
  for (const Case& c : good) {
    COleDateTime t;
    EXPECT_TRUE(t.ParseDateTime(c.text)) << c.text;
    ExpectParts(t, c.y, c.mo, c.d, c.h, c.mi, c.s);
  }
  // A 12-hour marker after hour 13, a year and month without a day, and a null pointer are refused
  // along with the plainly wrong dates.
  const char* bad[] = {"", "   ", "yesterday", "2019/13/05", "2019/02/30", "2019/07/05 25:00", "2019/07/05 x",
                       "13:00 PM", "2019/07", nullptr};
  for (const char* text : bad) {
    COleDateTime t(2024, 1, 1, 0, 0, 0);
    EXPECT_FALSE(t.ParseDateTime(text)) << (text ? text : "(null)");
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    // A failed parse does not keep the old value: it clears the number to 0 besides marking the
    // date invalid.
    EXPECT_EQ(t.m_dt, 0.0);
  }
}

TEST(TimeFormat, FormatsStrftimeCodesInShiftJis) {
  const COleDateTime t(2024, 2, 9, 7, 5, 3);
  EXPECT_EQ(t.Format("%Y/%m/%d %H:%M"), CString("2024/02/09 07:05"));
  EXPECT_EQ(t.Format("%Y年%m月%d日"), CString("2024年02月09日"));
  // The # flag drops leading zeros, so month 02 and hour 07 print as 2 and 7.
  EXPECT_EQ(t.Format("%#m/%#d %#H時"), CString("2/9 7時"));
  EXPECT_EQ(t.Format("100%% %S"), CString("100% 03"));
  EXPECT_EQ(t.Format(""), CString());
  EXPECT_EQ(t.Format("表"), CString("表"));  // 0x95 0x5C: the trail byte is no escape
  const CTime c(2024, 2, 9, 7, 5, 3);
  EXPECT_EQ(c.Format("%Y/%m/%d %H:%M:%S"), CString("2024/02/09 07:05:03"));
  // CTime also counts Sunday as 1, so Friday is 6.
  EXPECT_EQ(c.GetDayOfWeek(), 6);  // a Friday
}

TEST(SystemTime, LocalTimeRecordIsConsistent) {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  const COleDateTime asDate(local);
  ASSERT_EQ(asDate.GetStatus(), COleDateTime::valid);
  // The live record's Sunday-0 day of week must be one less than the date's Sunday-1 count.
  EXPECT_EQ(asDate.GetDayOfWeek(), local.wDayOfWeek + 1);
  EXPECT_LT(local.wMilliseconds, 1000);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  // Halves round away from zero whatever the signs (5*3/2 = 7.5 gives 8 or -8), other fractions to
  // the nearest (7/3 gives 2, 8/3 gives 3); a zero denominator, a result above INT_MAX, and
  // INT_MIN give -1, while -INT_MAX is returned as is.
  const Case cases[] = {
      {5, 3, 2, 8},   {-5, 3, 2, -8}, {5, -3, 2, -8}, {5, 3, -2, -8},  {-5, -3, 2, 8},
      {7, 1, 3, 2},   {8, 1, 3, 3},   {-8, 1, 3, -3}, {1, 1, 0, -1},   {0, -5, 7, 0},
      {INT_MAX, 2, 1, -1}, {INT_MAX, 2, 2, INT_MAX}, {INT_MIN, 1, 1, -1}, {-INT_MAX, 1, 1, -INT_MAX},
      {-12, 720000, 96, -90000},  // a font height of -12 pixels at 96 dpi is 9 points (x 10000)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST(ColorRef, ConvertsToAndFromWx) {
  // RGB puts red in the low byte, so red 0x12, green 0x34 and blue 0x56 pack to 0x563412.
  const COLORREF color = RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(color, 0x563412u);
  const wxColour wx = ColorRefToWx(color);
  EXPECT_EQ(wx.Red(), 0x12);
  EXPECT_EQ(wx.Green(), 0x34);
  EXPECT_EQ(wx.Blue(), 0x56);
  EXPECT_EQ(WxToColorRef(wx), color);
}
