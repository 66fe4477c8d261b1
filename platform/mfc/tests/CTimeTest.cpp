/*
 * Exercises CTime and CTimeSpan: calendar parts to seconds and back, arithmetic, formatting, day
 * of week, range checks and the current time. The CTime tests run in a fixture that sets the TZ
 * variable to a central European rule and afterwards restores it, so their local times do not
 * depend on the machine. TZ belongs to the whole process, so these tests must not run in parallel
 * threads with other code that uses local time. CTimeSpan needs no time zone and is tested without
 * the fixture.
 */
#include "platform/mfc/CTime.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/CTimeSpan.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// Local time is central European time with its summer-time rule, written as
// a POSIX rule so the test needs no time-zone database.
class CTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied because the setenv call below may invalidate the pointer from
        // getenv.
        if (const char* tz = std::getenv("TZ")) m_savedTz = QByteArray(tz);
        // In POSIX notation -1 means one hour east of UTC. Summer time runs from the last Sunday
        // of March, at 02:00 by default, to the last Sunday of October at 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library read TZ again; the same call is needed after restoring it.
        tzset();
    }
    void TearDown() override
    {
        if (m_savedTz) setenv("TZ", m_savedTz->constData(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from being set to an empty text: TearDown
    // then removes the variable instead of assigning it.
    std::optional<QByteArray> m_savedTz;
};

TEST_F(CTimeTest, LocalCalendarTimesAroundTheSummerTimeChanges)
{
    const struct {
        // -1 leaves the choice between winter and summer time to the zone rule, 0 asks for winter
        // time and 1 for summer time. It decides the result for 02:30 on 27 October, which occurs
        // twice, 3600 seconds apart.
        int y, mo, d, h, mi, s, dst;
        time_t expected; // seconds since 1970 UTC, worked out by hand
    } cases[] = {
        {1970, 1, 1, 1, 0, 0, -1, 0},
        {1970, 1, 1, 0, 59, 59, -1, -1}, // one second before 1970 UTC is a valid time
        {2024, 3, 31, 1, 59, 59, -1, 1711846799},  // last second of winter time
        {2024, 3, 31, 0, 0, 0, -1, 1711839600},
        {2024, 4, 1, 0, 0, 0, -1, 1711922400},
        {2024, 10, 27, 0, 0, 0, -1, 1729980000},
        {2024, 10, 28, 0, 0, 0, -1, 1730070000},
        {2024, 10, 27, 2, 30, 0, 0, 1729992600},   // the repeated hour, winter time
        {2024, 10, 27, 2, 30, 0, 1, 1729989000},   // the repeated hour, summer time
    };
    for (const auto& c : cases) {
        const CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.dst);
        EXPECT_EQ(t.GetTime(), c.expected) << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi;
        // Reading the parts back proves the reverse conversion too. For the repeated hour both
        // instants must show the same 02:30.
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
    }
}

TEST_F(CTimeTest, ArithmeticAcrossTheChangesCountsRealSeconds)
{
    const CTime beforeSpring(2024, 3, 31, 1, 59, 59);
    // One second after 01:59:59 the clock shows 03:00:00, because the hour from 02:00 does not
    // exist on that day.
    const CTime afterSpring = beforeSpring + CTimeSpan(1);
    EXPECT_EQ(afterSpring.GetHour(), 3);
    EXPECT_EQ(afterSpring.GetMinute(), 0);

    // A calendar day is 23 hours in spring and 25 in autumn.
    EXPECT_EQ((CTime(2024, 4, 1, 0, 0, 0) - CTime(2024, 3, 31, 0, 0, 0)).GetTotalHours(), 23);
    EXPECT_EQ((CTime(2024, 10, 28, 0, 0, 0) - CTime(2024, 10, 27, 0, 0, 0)).GetTotalHours(), 25);

    CTime t(2024, 2, 28, 12, 0, 0);
    t += CTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(t.GetDay(), 29); // leap year
    t += CTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 1);
    // From 1 March 12:00, 36 hours back is 29 February 00:00. No clock change lies between, so
    // each day here has 24 hours.
    t -= CTimeSpan(0, 36, 0, 0);
    EXPECT_EQ(t.Format("%d.%m.%Y %H:%M").ToUtf8(), "29.02.2024 00:00");
    EXPECT_EQ(t - CTimeSpan(10), CTime(t.GetTime() - 10));

    EXPECT_LT(beforeSpring, afterSpring);
    EXPECT_NE(beforeSpring, afterSpring);
    EXPECT_EQ(afterSpring - beforeSpring, CTimeSpan(1));
    EXPECT_EQ(beforeSpring - afterSpring, CTimeSpan(-1));
}

TEST_F(CTimeTest, FormatInLocalTimeAndFormatGmtInUtc)
{
    const struct {
        // The same instant is formatted twice: local is one hour ahead of gmt in winter and two in
        // summer, so 1729980000 even falls on different dates.
        time_t t;
        const char* format;
        const char* local;
        const char* gmt;
    } cases[] = {
        {0, "%d.%m.%Y %H:%M", "01.01.1970 01:00", "01.01.1970 00:00"},
        {1711846800, "%d.%m.%Y %H:%M", "31.03.2024 03:00", "31.03.2024 01:00"},
        {1711846800, "%d.%m.%Y", "31.03.2024", "31.03.2024"},
        {1729980000, "%Y-%m-%d %H:%M:%S", "2024-10-27 00:00:00", "2024-10-26 22:00:00"},
        {1709208000, "%A, %d. %B %Y", "Thursday, 29. February 2024", "Thursday, 29. February 2024"},
        {1709208000, "Stand: %H.%M Uhr, Größe 5 m²", "Stand: 13.00 Uhr, Größe 5 m²", "Stand: 12.00 Uhr, Größe 5 m²"},
        {1709208000, "%%", "%", "%"},
        {1709208000, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTime(c.t).Format(c.format).ToUtf8(), c.local) << c.format;
        EXPECT_EQ(CTime(c.t).FormatGmt(c.format).ToUtf8(), c.gmt) << c.format;
    }
    // A result longer than the first buffer is not cut.
    CString longFormat;
    for (int i = 0; i < 100; ++i) longFormat += "%Y-%m-%d ";
    // Each repetition yields "1970-01-01 ", which is 11 units, so the whole result has 1100.
    EXPECT_EQ(CTime(0).FormatGmt(longFormat).GetLength(), 100 * 11);
}

TEST_F(CTimeTest, DatesBefore1970AreOrdinaryNegativeTimes)
{
    const struct {
        int y, mo, d;
        // Local midnight is 23:00 UTC of the day before, so 31 December 1969 gives -86400 - 3600 =
        // -90000. The value for 1900 does not fit in 32 signed bits and needs a wider time_t.
        time_t expected; // local midnight, seconds since 1970 UTC
    } cases[] = {
        {1969, 12, 31, -90000},
        {1965, 3, 5, -152326800},
        {1900, 1, 1, -2208992400},
    };
    for (const auto& c : cases) {
        const CTime t(c.y, c.mo, c.d, 0, 0, 0);
        EXPECT_EQ(t.GetTime(), c.expected) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        // Checks the formatted date against one built from the parts, such as 05.03.1965, so zero
        // padding is covered as well.
        EXPECT_EQ(t.Format("%d.%m.%Y"), CString::Formatted(CString("%02d.%02d.%d"), c.d, c.mo, c.y));
    }
}

TEST_F(CTimeTest, DayOfWeekStartsWithSunday)
{
    const struct {
        // Sunday is 1 and Saturday is 7, one more than the C library's tm_wday, which starts at 0.
        int y, mo, d, expected;
    } cases[] = {{2024, 3, 31, 1}, {2024, 4, 1, 2}, {2024, 2, 29, 5}, {2024, 3, 30, 7}, {1970, 1, 1, 5}};
    for (const auto& c : cases) EXPECT_EQ(CTime(c.y, c.mo, c.d, 12, 0, 0).GetDayOfWeek(), c.expected) << c.y << "-" << c.mo << "-" << c.d;
}

TEST_F(CTimeTest, PartsOutOfRangeAreRefused)
{
    // Each row puts one part just outside its range. mktime would carry such values over, turning
    // month 13 into January of the next year, so the constructor has to refuse them itself. Second
    // 60 is refused too, which rules out leap seconds.
    const struct {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {1899, 12, 31, 0, 0, 0}, {3001, 1, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},   {2024, 1, 32, 0, 0, 0}, {2024, 1, 1, -1, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0},  {2024, 1, 1, 0, 0, 60},
    };
    for (const auto& c : cases)
        EXPECT_THROW(CTime(c.y, c.mo, c.d, c.h, c.mi, c.s), CInvalidArgException) << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
}

TEST_F(CTimeTest, CurrentTimeIsTheSystemClock)
{
    // The precise clock on both sides: time() may read a coarser clock that
    // lags a second behind at a second's turn.
    const auto seconds = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const time_t before = seconds();
    const CTime now = CTime::GetCurrentTime();
    const time_t after = seconds();
    // Reading the clock before and after brackets the result, so no tolerance is needed however
    // long the call takes.
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), after);
}

TEST(CTimeSpan, PartsAndTotalsCarryTheSign)
{
    const struct {
        CTimeSpan span;
        // Totals express the whole span in one unit, while hours, minutes and seconds are what
        // remains after the larger units. Division truncates towards zero: -79016 seconds are -21
        // hours and not -22, and the remainders -56 and -56 keep the sign.
        LONGLONG days, totalHours, totalMinutes, totalSeconds;
        LONG hours, minutes, seconds;
    } cases[] = {
        {CTimeSpan(1, 2, 3, 4), 1, 26, 1563, 93784, 2, 3, 4},
        {CTimeSpan(93784), 1, 26, 1563, 93784, 2, 3, 4},
        {CTimeSpan(-93784), -1, -26, -1563, -93784, -2, -3, -4},
        {CTimeSpan(0, 0, 0, 59), 0, 0, 0, 59, 0, 0, 59},
        {CTimeSpan(0, 47, 61, 0), 2, 48, 2881, 172860, 0, 1, 0}, // parts beyond their range carry over
        {CTimeSpan(1, 2, 3, 4) - CTimeSpan(2, 0, 0, 0), 0, -21, -1316, -79016, -21, -56, -56},
    };
    for (const auto& c : cases) {
        // Adds the span's total seconds to the message of any failure in this round, since the
        // checks below do not name the row.
        SCOPED_TRACE(c.totalSeconds);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetTotalHours(), c.totalHours);
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes);
        EXPECT_EQ(c.span.GetTotalSeconds(), c.totalSeconds);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
    }
    CTimeSpan s(0, 1, 0, 0);
    s += CTimeSpan(0, 0, 30, 0);
    s -= CTimeSpan(0, 0, 0, 1);
    // 3600 + 1800 - 1 = 5399.
    EXPECT_EQ(s.GetTotalSeconds(), 5399);
    EXPECT_EQ(-s, CTimeSpan(-5399));
    EXPECT_GT(CTimeSpan(1), CTimeSpan(-1));
}

} // namespace
