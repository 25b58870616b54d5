#pragma once
// A time as an item holds it: the value and its status in nine bytes, where the framework's time
// takes sixteen (its status pads out to the value's width). Every item holds two of them, and a
// large outline holds many items. It reads and assigns as the framework's time.
#include <cstring>

#include "platform/base/COleDateTime.h"
#include "platform/base/SystemTime.h"
#include "platform/base/WinTypes.h"

class CItemTime {
 public:
  // Null, as an item's time is until it is known.
  CItemTime() { Set(COleDateTime(), COleDateTime::null); }
  CItemTime(const COleDateTime& time) { *this = time; }  // NOLINT: implicit as the framework's time

  CItemTime& operator=(const COleDateTime& time) {
    Set(time, time.GetStatus());
    return *this;
  }
  operator COleDateTime() const { return Get(); }  // NOLINT: reads as the framework's time

  COleDateTime Get() const {
    COleDateTime time;
    std::memcpy(&time.m_dt, m_value, sizeof m_value);
    time.SetStatus(static_cast<COleDateTime::DateTimeStatus>(m_status));
    return time;
  }
  COleDateTime::DateTimeStatus GetStatus() const { return static_cast<COleDateTime::DateTimeStatus>(m_status); }
  void SetStatus(COleDateTime::DateTimeStatus status) { m_status = static_cast<signed char>(status); }

  friend bool operator==(const CItemTime& a, const CItemTime& b) { return a.Get() == b.Get(); }
  friend bool operator==(const CItemTime& a, const COleDateTime& b) { return a.Get() == b; }

 private:
  void Set(const COleDateTime& time, COleDateTime::DateTimeStatus status) {
    std::memcpy(m_value, &time.m_dt, sizeof m_value);
    m_status = static_cast<signed char>(status);
  }

  unsigned char m_value[sizeof(DATE)];
  signed char m_status;
};
static_assert(sizeof(CItemTime) == sizeof(DATE) + 1);

// The time an item was last shown, as the text area stamps it, to the millisecond, in eight bytes
// where the system's record takes sixteen: the day of the week, which nothing asks of this time,
// is not kept.
class CItemShownTime {
 public:
  CItemShownTime() = default;
  explicit CItemShownTime(const SYSTEMTIME& time)
      : m_year(time.wYear),
        m_month(static_cast<unsigned char>(time.wMonth)),
        m_day(static_cast<unsigned char>(time.wDay)),
        m_hour(static_cast<unsigned char>(time.wHour)),
        m_minute(static_cast<unsigned char>(time.wMinute)),
        m_millis(static_cast<WORD>(time.wSecond * 1000 + time.wMilliseconds)) {}

  SYSTEMTIME Get() const {
    SYSTEMTIME time{};
    time.wYear = m_year;
    time.wMonth = m_month;
    time.wDay = m_day;
    time.wHour = m_hour;
    time.wMinute = m_minute;
    time.wSecond = static_cast<WORD>(m_millis / 1000);
    time.wMilliseconds = static_cast<WORD>(m_millis % 1000);
    return time;
  }
  bool IsSet() const { return m_year > 0; }

  friend bool operator==(const CItemShownTime& a, const CItemShownTime& b) {
    return a.m_year == b.m_year && a.m_month == b.m_month && a.m_day == b.m_day && a.m_hour == b.m_hour &&
           a.m_minute == b.m_minute && a.m_millis == b.m_millis;
  }

 private:
  WORD m_year = 0;
  unsigned char m_month = 0;
  unsigned char m_day = 0;
  unsigned char m_hour = 0;
  unsigned char m_minute = 0;
  WORD m_millis = 0;  // seconds and milliseconds of the minute: under 60,000
};
static_assert(sizeof(CItemShownTime) == 8);
