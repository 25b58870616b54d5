#pragma once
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
