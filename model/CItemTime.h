#pragma once
// A time as an item holds it: the value and its status in nine bytes, where the framework's time
// takes sixteen (its status pads out to the value's width). Every item holds two of them, and a
// large outline holds many items. It reads and assigns as the framework's time.
#include <cstring>

#include "platform/base/COleDateTime.h"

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
