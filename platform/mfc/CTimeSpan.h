/*
 * Keeps one signed count of seconds and derives the parts from it by division and remainder, so
 * they cannot disagree with the total. GetDays and the GetTotal methods count the whole span in
 * their unit, whereas GetHours, GetMinutes and GetSeconds give what the next larger unit leaves
 * over.
 */
#pragma once
// CTimeSpan: a signed length of time in whole seconds, the difference of two
// CTime values. The parts (GetHours, GetMinutes, GetSeconds) carry the sign of
// the whole span, as integer division does.

#include "platform/mfc/Types.h"

#include <compare>
#include <ctime>

class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr CTimeSpan(time_t seconds) : m_span(seconds) {}
    // Parts are simply summed and may exceed their usual range: 1 hour and 90 minutes make 9000
    // seconds. Days are widened first, since 24856 days already pass the 32-bit limit in seconds.
    constexpr CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((static_cast<LONGLONG>(days) * 24 + hours) * 60 + minutes) * 60 + seconds)
    {
    }

    // Rounds toward zero: -90000 seconds are -1 day, not -2.
    constexpr LONGLONG GetDays() const { return m_span / (24 * 3600); }
    constexpr LONGLONG GetTotalHours() const { return m_span / 3600; }
    // 90061 seconds are 25 whole hours, which leaves 1 after the full day.
    constexpr LONG GetHours() const { return static_cast<LONG>(GetTotalHours() % 24); }
    constexpr LONGLONG GetTotalMinutes() const { return m_span / 60; }
    constexpr LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() % 60); }
    constexpr LONGLONG GetTotalSeconds() const { return m_span; }
    constexpr LONG GetSeconds() const { return static_cast<LONG>(m_span % 60); }
    constexpr time_t GetTimeSpan() const { return m_span; }

    constexpr CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_span + other.m_span); }
    constexpr CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_span - other.m_span); }
    constexpr CTimeSpan operator-() const { return CTimeSpan(-m_span); }
    constexpr CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
    constexpr CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
    friend constexpr bool operator==(const CTimeSpan&, const CTimeSpan&) = default;
    friend constexpr auto operator<=>(const CTimeSpan&, const CTimeSpan&) = default;

private:
    time_t m_span = 0;
};
