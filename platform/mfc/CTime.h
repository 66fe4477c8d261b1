#pragma once
// CTime: a point in time in whole seconds since 1970-01-01 00:00 UTC
// (time_t, 64 bits here, so it is also the program's __time64_t). The
// calendar parts and Format are in local time as the TZ environment gives it;
// FormatGmt is in UTC. Format takes the C library's strftime specs
// ("%d.%m.%Y %H:%M"), names of days and months in the "C" conventions.
// A calendar time outside 1900-3000, or a part out of range, throws
// CInvalidArgException, as does a time the C library cannot break down.

#include "platform/mfc/CString.h"
#include "platform/mfc/CTimeSpan.h"
#include "platform/mfc/Types.h"

#include <compare>
#include <ctime>

static_assert(sizeof(time_t) == 8, "CTime needs a 64-bit time_t");
// The 64-bit time type the program's code names; time_t is that type here.
using __time64_t = time_t;

class CTime {
public:
    constexpr CTime() = default;
    constexpr CTime(time_t t) : m_time(t) {}
    // Local calendar time; nDST < 0 lets the C library decide whether summer
    // time applies, 0 means standard time, > 0 summer time.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

    static CTime GetCurrentTime();

    constexpr time_t GetTime() const { return m_time; }
    int GetYear() const { return localParts().tm_year + 1900; }
    int GetMonth() const { return localParts().tm_mon + 1; }
    int GetDay() const { return localParts().tm_mday; }
    int GetHour() const { return localParts().tm_hour; }
    int GetMinute() const { return localParts().tm_min; }
    int GetSecond() const { return localParts().tm_sec; }
    // 1 = Sunday ... 7 = Saturday.
    int GetDayOfWeek() const { return localParts().tm_wday + 1; }

    CString Format(const CString& format) const;
    CString FormatGmt(const CString& format) const;

    constexpr CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
    constexpr CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    constexpr CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    constexpr CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    constexpr CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    friend constexpr bool operator==(const CTime&, const CTime&) = default;
    friend constexpr auto operator<=>(const CTime&, const CTime&) = default;

private:
    std::tm localParts() const;
    time_t m_time = 0;
};
