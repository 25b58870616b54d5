// The date tree: one new item per chosen day of a range.
#include "app/CKestavonDoc.h"
#include "foundation/DateHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "treeview/CTrView.h"

namespace {

// A calendar day for stepping through a range; the comparison orders days by year, then month,
// then day.
struct Day {
  int year, month, day;
  bool operator<=(const Day& other) const {
    if (year != other.year) return year < other.year;
    if (month != other.month) return month < other.month;
    return day <= other.day;
  }
  // Rolls over at each month's length and after month 12. For example, day 31 of month 12 becomes
  // day 1 of month 1 of the next year.
  void Next() {
    if (++day <= GetDaysInMonth(year, month)) return;
    day = 1;
    if (++month <= 12) return;
    month = 1;
    ++year;
  }
};

}  // namespace

// Saves one undo step for the whole range, then walks the range day by day, with both ends
// included. Days that fail to convert, fall on unchecked weekdays, or are public holidays when
// holidays is off are skipped. Returns the number of items actually added, which is zero when
// first is after last.
int CTrView::AddDateTrees(const int first[3], const int last[3], const BOOL week[7], BOOL holidays, BOOL sameLevel,
                          const std::function<CString(int year, int month, int day)>& title) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return 0;
  doc->SaveUndo();
  int added = 0;
  const Day end{last[0], last[1], last[2]};
  for (Day at{first[0], first[1], first[2]}; at <= end; at.Next()) {
    const SYSTEMTIME date = MakeSystemTime(at.year, at.month, at.day, 0, 0, 0, 0);
    if (date.wYear == 0 || !week[date.wDayOfWeek % 7]) continue;
    if (!holidays && IsPublicHoliday(at.year, at.month, at.day, false)) continue;
    if (AddTreeQuick(title(at.year, at.month, at.day), sameLevel, FALSE, sameLevel, "") >= 0) ++added;
  }
  if (ReadSetting(Settings::System::AfterText)) ActivateTextPane();
  return added;
}
