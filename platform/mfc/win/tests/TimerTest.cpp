// Timers fire on the event loop, by id, until they are killed.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class CTimerWnd : public CWnd {
public:
    std::map<UINT_PTR, int> ticks;
    bool killInHandler = false;

protected:
    void OnTimer(UINT_PTR id)
    {
        // Counted before the kill, so the tick that ends a one-shot timer is still seen.
        ++ticks[id];
        if (killInHandler) KillTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0)); }
    CTimerWnd wnd;
};

TEST_F(TimerTest, FiresOnlyWhenTheLoopRunsAndStopsWhenKilled)
{
    EXPECT_EQ(wnd.SetTimer(7, 5), 7u);
    EXPECT_TRUE(wnd.ticks.empty()); // nothing before the loop runs
    // Indexing the map creates the entry with 0, which is why the check for an empty map stands
    // before this line.
    ASSERT_TRUE(PumpUntil([&] { return wnd.ticks[7] >= 3; }));
    EXPECT_TRUE(wnd.KillTimer(7));
    const int seen = wnd.ticks[7];
    // Long enough for about twelve more periods of 5 ms, had the timer survived.
    PumpFor(60);
    EXPECT_EQ(wnd.ticks[7], seen);
    EXPECT_FALSE(wnd.KillTimer(7)); // already gone
}

TEST_F(TimerTest, OneShotByKillingInTheHandler)
{
    wnd.killInHandler = true;
    wnd.SetTimer(1361, 10);
    ASSERT_TRUE(PumpUntil([&] { return wnd.ticks[1361] == 1; }));
    PumpFor(80);
    EXPECT_EQ(wnd.ticks[1361], 1);
}

TEST_F(TimerTest, SeveralIdsAndReplacement)
{
    wnd.SetTimer(1, 5);
    wnd.SetTimer(2, 5);
    wnd.SetTimer(2, 100000); // the same id replaces the earlier timer
    ASSERT_TRUE(PumpUntil([&] { return wnd.ticks[1] >= 2; }));
    // Timer 1 proves that the loop ran long enough; a surviving 5 ms timer 2 would have ticked as
    // well.
    EXPECT_EQ(wnd.ticks[2], 0);
}

TEST_F(TimerTest, DestroyingTheWindowStopsItsTimers)
{
    wnd.SetTimer(3, 5);
    ASSERT_TRUE(PumpUntil([&] { return wnd.ticks[3] >= 1; }));
    // Only the window goes; the C++ object and its tick counts stay readable.
    wnd.DestroyWindow();
    const int seen = wnd.ticks[3];
    PumpFor(60);
    EXPECT_EQ(wnd.ticks[3], seen);
    EXPECT_EQ(wnd.SetTimer(3, 5), 0u); // no window, no timer
}

TEST_F(TimerTest, TimerProcedureGetsTheTicksInsteadOfTheWindow)
{
    // Static, because the procedure is a plain function pointer and its lambda can capture
    // nothing. The separate reset matters when the test is run repeatedly in one process.
    static int procTicks = 0;
    procTicks = 0;
    wnd.SetTimer(9, 5, [](HWND, UINT msg, UINT_PTR id, DWORD) {
        if (msg == WM_TIMER && id == 9) ++procTicks;
    });
    ASSERT_TRUE(PumpUntil([] { return procTicks >= 2; }));
    EXPECT_EQ(wnd.ticks[9], 0);
    wnd.KillTimer(9);
}

} // namespace
