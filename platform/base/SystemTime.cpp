/*
 * Converts C broken-down time to the Windows record, and reads the current local time into it.
 */
#include "platform/base/SystemTime.h"

#include <ctime>

SYSTEMTIME SystemTimeFromTm(const std::tm& parts, WORD milliseconds) {
  SYSTEMTIME time;
  time.wYear = static_cast<WORD>(parts.tm_year + 1900);
  time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  time.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  time.wDay = static_cast<WORD>(parts.tm_mday);
  time.wHour = static_cast<WORD>(parts.tm_hour);
  time.wMinute = static_cast<WORD>(parts.tm_min);
  // A leap second, tm_sec 60, is stored as 59.
  time.wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
  time.wMilliseconds = milliseconds;
  return time;
}

void GetLocalTime(SYSTEMTIME* time) {
  if (time == nullptr) return;
  timespec now{};
  // Milliseconds come from this same reading's nanoseconds, so 999999999 ns gives 999; localtime_r
  // fills the parts without shared static state.
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  localtime_r(&now.tv_sec, &parts);
  *time = SystemTimeFromTm(parts, static_cast<WORD>(now.tv_nsec / 1000000));
}
