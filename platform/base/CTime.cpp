/*
 * Builds a CTime from local parts with mktime, and reads and formats it through localtime_r.
 */
#include "platform/base/CTime.h"

#include "platform/base/TimeFormat.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // -1 lets mktime decide whether daylight saving applies.
  parts.tm_isdst = -1;
  m_time = std::mktime(&parts);
}

std::tm CTime::Local() const {
  std::tm parts{};
  localtime_r(&m_time, &parts);
  return parts;
}

CString CTime::Format(const char* format) const { return FormatTimeText(Local(), format); }
