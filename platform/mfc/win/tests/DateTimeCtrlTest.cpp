// The date picker keeps every date of the program's range, before 1970 as
// after: what the program sets is what it reads back, and a date the user
// picks arrives as that local day.

#include "platform/mfc/win/CDateTimeCtrl.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTimeEdit>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// Local time as a POSIX rule (central European summer time in every year)
// and as the zone database gives it (German summer time of the 1940s, none
// from 1950 to 1979).
class DateTimeCtrlTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) m_savedTz = QByteArray(tz);
        setenv("TZ", GetParam(), 1);
        tzset();
        AfxEnsureQtApplication();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0));
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 150, 30), &host, 1070));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        if (m_savedTz) setenv("TZ", m_savedTz->constData(), 1);
        else unsetenv("TZ");
        tzset();
    }
    CWnd host;
    CDateTimeCtrl picker;

private:
    std::optional<QByteArray> m_savedTz;
};

TEST_P(DateTimeCtrlTest, LocalMidnightsBeforeAndAfter1970ComeBackUnchanged)
{
    const struct {
        int y, mo, d;
    } days[] = {{1900, 1, 1}, {1949, 7, 1}, {1965, 3, 5}, {1969, 12, 31}, {1970, 1, 1}, {2000, 2, 29}, {2021, 3, 5}};
    for (const auto& day : days) {
        SCOPED_TRACE(testing::Message() << day.y << "-" << day.mo << "-" << day.d);
        const CTime midnight(day.y, day.mo, day.d, 0, 0, 0);
        EXPECT_EQ(midnight.Format("%d.%m.%Y"), CString::Formatted(CString("%02d.%02d.%d"), day.d, day.mo, day.y));
        ASSERT_TRUE(picker.SetTime(midnight));
        CTime back;
        ASSERT_EQ(picker.GetTime(back), static_cast<DWORD>(GDT_VALID));
        EXPECT_EQ(back.GetTime(), midnight.GetTime());
        SYSTEMTIME parts{};
        ASSERT_EQ(picker.GetTime(&parts), static_cast<DWORD>(GDT_VALID));
        EXPECT_EQ(parts.wYear, day.y);
        EXPECT_EQ(parts.wMonth, day.mo);
        EXPECT_EQ(parts.wDay, day.d);
        EXPECT_EQ(parts.wHour, 0);
        // The picker shows the day it holds.
        auto* edit = qobject_cast<QDateTimeEdit*>(picker.GetQWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(CString(edit->text()), midnight.Format("%d.%m.%Y"));
    }
}

TEST_P(DateTimeCtrlTest, SystemTimeBefore1970IsTakenAsLocalTime)
{
    SYSTEMTIME in{};
    in.wYear = 1965;
    in.wMonth = 3;
    in.wDay = 5;
    ASSERT_TRUE(picker.SetTime(&in));
    CTime back;
    ASSERT_EQ(picker.GetTime(back), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(back.GetTime(), CTime(1965, 3, 5, 0, 0, 0).GetTime());
    EXPECT_EQ(back.Format("%d.%m.%Y %H:%M"), CString("05.03.1965 00:00"));
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTimeCtrlTest, ::testing::Values("CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Berlin"));

} // namespace
