// Window handles, sent and posted messages, registered ids, message maps,
// PreTranslateMessage and the refusal of foreign private messages.

#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Sends and posts messages to logging windows and compares the order and results with what the
// message maps should give. A sent message runs its handler before the call returns; a posted one
// waits in the queue, passes PreTranslateMessage and is dispatched while PumpUntil runs. Tests
// therefore check the log once before pumping and again after it when order matters. Others cover
// handle lifetime, messages from outside and from another thread, and a quit with no loop running.
constexpr UINT WM_TEST_A = WM_APP + 1;
constexpr UINT WM_TEST_B = WM_APP + 2;
constexpr UINT WM_TEST_C = WM_APP + 3;
// The id is handed out at run time, so it sits in a variable that the ON_REGISTERED_MESSAGE entry
// refers to, not in a constant.
UINT g_registeredPing = RegisterWindowMessage(u"HvacTestPing");

// A window that writes down every message its map handles, in order.
class CLogWnd : public CWnd {
public:
    std::vector<std::string> log;
    int sizeCalls = 0;
    CSize lastSize;
    bool consumeB = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // TRUE means the message is finished, so OnB never sees it and the log gets "pre:B" in
        // place of "B1".
        if (pMsg->message == WM_TEST_B && consumeB) {
            log.push_back("pre:B");
            return TRUE;
        }
        return FALSE;
    }

protected:
    LRESULT OnA(WPARAM w, LPARAM)
    {
        log.push_back("A" + std::to_string(w));
        // The offset tells a handled message from the default answer 0: sending 3 gives 13, and 8
        // gives 18.
        return 10 + static_cast<LRESULT>(w);
    }
    LRESULT OnB(WPARAM w, LPARAM)
    {
        log.push_back("B" + std::to_string(w));
        return 0;
    }
    LRESULT OnC(WPARAM, LPARAM)
    {
        log.push_back("C");
        // Posting from inside a sent message queues behind what is already waiting.
        PostMessage(WM_TEST_B, 99);
        return 0;
    }
    LRESULT OnPing(WPARAM w, LPARAM l)
    {
        log.push_back("ping");
        return static_cast<LRESULT>(w) + l;
    }
    void OnSize(UINT, int cx, int cy)
    {
        ++sizeCalls;
        lastSize = CSize(cx, cy);
    }
    void OnCmdSave() { log.push_back("save"); }
    void OnCmdRange(UINT id) { log.push_back("range" + std::to_string(id)); }
    void OnUpdateLocked(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnCmdLocked() { log.push_back("locked"); }
    // What is written to *result becomes the return value of SendMessage(WM_NOTIFY), which is how
    // the test sees 7.
    void OnNotifyClick(NMHDR* hdr, LRESULT* result)
    {
        log.push_back("notify" + std::to_string(hdr->idFrom));
        *result = 7;
    }
    DECLARE_MESSAGE_MAP()
};

// The command range includes both ends, 2000 and 2009. Id 3000 has a command handler and an update
// handler that disables it, so the command itself must not run.
BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
    ON_MESSAGE(WM_TEST_A, OnA)
    ON_MESSAGE(WM_TEST_B, OnB)
    ON_MESSAGE(WM_TEST_C, OnC)
    ON_REGISTERED_MESSAGE(g_registeredPing, OnPing)
    ON_WM_SIZE()
    ON_COMMAND(1001, OnCmdSave)
    ON_COMMAND_RANGE(2000, 2009, OnCmdRange)
    ON_UPDATE_COMMAND_UI(3000, OnUpdateLocked)
    ON_COMMAND(3000, OnCmdLocked)
    ON_NOTIFY(NM_CLICK, 44, OnNotifyClick)
END_MESSAGE_MAP()

// A derived class handles WM_TEST_A itself and leaves the rest to its base's map.
class CDerivedLogWnd : public CLogWnd {
protected:
    LRESULT OnAOwn(WPARAM, LPARAM)
    {
        log.push_back("derivedA");
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

// Naming CLogWnd as the base links the two maps. WM_TEST_A stops here, while WM_TEST_B falls
// through to OnB.
BEGIN_MESSAGE_MAP(CDerivedLogWnd, CLogWnd)
    ON_MESSAGE(WM_TEST_A, OnAOwn)
END_MESSAGE_MAP()

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    }
    CLogWnd wnd;
};

TEST_F(MessageTest, HandlesStayValidWhileTheWindowLivesAndAreNotReused)
{
    // Copied before the window is destroyed, since DestroyWindow clears m_hWnd.
    const HWND first = wnd.m_hWnd;
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(CWnd::FromHandle(first), &wnd);
    wnd.DestroyWindow();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(CWnd::FromHandle(first), nullptr);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The same object may be created again, but it gets a new handle, so an old one cannot reach
    // the new window by mistake.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Again", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_NE(wnd.m_hWnd, first);
    EXPECT_FALSE(IsWindow(first));
    // Messages to the stale handle go nowhere.
    EXPECT_EQ(SendMessage(first, WM_TEST_A, 5, 0), 0);
    EXPECT_FALSE(PostMessage(first, WM_TEST_A, 5, 0));
}

TEST_F(MessageTest, RegisteredIdsAreUniquePerNameAndCaseBlind)
{
    const UINT a = RegisterWindowMessage(u"HvacAlpha");
    const UINT b = RegisterWindowMessage(u"HvacBeta");
    EXPECT_GE(a, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage(u"hvacalpha"), a);
    EXPECT_EQ(RegisterWindowMessage("HvacAlpha"), a);
    EXPECT_EQ(RegisterWindowMessage(u""), 0u);
    // OnPing adds its two parameters, 3 + 4, which shows that both arrive.
    EXPECT_EQ(wnd.SendMessage(g_registeredPing, 3, 4), 7);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"ping"});
}

TEST_F(MessageTest, SendRunsAtOncePostWaitsForTheLoopInOrder)
{
    wnd.PostMessage(WM_TEST_A, 1);
    wnd.PostMessage(WM_TEST_B, 2);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_A, 3), 13);
    wnd.SendMessage(WM_TEST_C);
    // The two posted messages are older but still waiting; only the sent ones have run.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"A3", "C"}));
    // Five entries: two sent, two posted beforehand, and B99, which OnC posted and which therefore
    // comes last.
    ASSERT_TRUE(PumpUntil([&] { return wnd.log.size() == 5; }));
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"A3", "C", "A1", "B2", "B99"}));
}

TEST_F(MessageTest, PostedMessagesPassPreTranslateMessage)
{
    wnd.consumeB = true;
    wnd.PostMessage(WM_TEST_B, 1);
    wnd.PostMessage(WM_TEST_A, 2);
    ASSERT_TRUE(PumpUntil([&] { return AfxPendingPostedMessages() == 0 && wnd.log.size() == 2; }));
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"pre:B", "A2"}));
}

TEST_F(MessageTest, PostedMessagesForAWindowThatWentAwayAreDropped)
{
    wnd.PostMessage(WM_TEST_A, 1);
    wnd.DestroyWindow();
    // A dropped message also leaves the pending count, so this wait ends even though no handler
    // runs.
    ASSERT_TRUE(PumpUntil([] { return AfxPendingPostedMessages() == 0; }));
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(MessageTest, DerivedMapsComeFirstAndFallBackToTheBase)
{
    CDerivedLogWnd derived;
    ASSERT_TRUE(derived.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(derived.SendMessage(WM_TEST_A, 1), 1);
    derived.SendMessage(WM_TEST_B, 2);
    EXPECT_EQ(derived.log, (std::vector<std::string>{"derivedA", "B2"}));
    // An unhandled private message reaches the default procedure and answers 0.
    EXPECT_EQ(derived.SendMessage(WM_APP + 50, 1, 1), 0);
}

TEST_F(MessageTest, CommandsRangesUpdatesAndNotificationsDispatchThroughTheMap)
{
    // WM_COMMAND answers 1 when a handler was found and 0 when none was, as for id 4000 below.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 1001, 0), 1);
    wnd.SendMessage(WM_COMMAND, 2005, 0);
    // A menu command whose update handler disables it is not carried out.
    wnd.SendMessage(WM_COMMAND, 3000, 0);
    // An unknown command is not handled.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 4000, 0), 0);
    NMHDR hdr;
    hdr.idFrom = 44;
    hdr.code = NM_CLICK;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 44, reinterpret_cast<LPARAM>(&hdr)), 7);
    hdr.code = NM_DBLCLK; // not in the map
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 44, reinterpret_cast<LPARAM>(&hdr)), 0);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"save", "range2005", "notify44"}));

    CTestCmdUI state;
    state.m_nID = 3000;
    EXPECT_TRUE(wnd.OnCmdMsg(3000, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr));
    EXPECT_FALSE(state.m_bEnabled);
    AFX_CMDHANDLERINFO info;
    // In MFC a non-null handler info asks who would handle the command without running it. 2009 is
    // the last id of the range and 2010 the first beyond it.
    EXPECT_TRUE(wnd.OnCmdMsg(2009, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_FALSE(wnd.OnCmdMsg(2010, CN_COMMAND, nullptr, &info));
}

TEST_F(MessageTest, SizeChangesAreReportedOnceEach)
{
    // Creating the window may already have reported a size, so counting starts afresh.
    wnd.sizeCalls = 0;
    wnd.MoveWindow(0, 0, 300, 120);
    EXPECT_EQ(wnd.sizeCalls, 1);
    EXPECT_EQ(wnd.lastSize, CSize(300, 120));
    wnd.MoveWindow(10, 10, 300, 120); // only moved
    EXPECT_EQ(wnd.sizeCalls, 1);
    CRect client;
    wnd.GetClientRect(&client);
    // The client area equals the full size passed to MoveWindow, although the style includes a
    // frame.
    EXPECT_EQ(client, CRect(0, 0, 300, 120));
}

TEST_F(MessageTest, ForeignMessagesThatMayCarryPointersAreRefused)
{
    // Private and registered messages are refused even with an lParam of 0, because what they
    // carry is unknown. WM_COMMAND passes only without an lParam, as the last two calls show.
    EXPECT_FALSE(AfxDeliverForeignMessage(wnd.m_hWnd, WM_TEST_A, 1, 0));
    EXPECT_FALSE(AfxDeliverForeignMessage(wnd.m_hWnd, g_registeredPing, 1, 0));
    EXPECT_FALSE(AfxDeliverForeignMessage(wnd.m_hWnd, WM_SETTEXT, 0, 0x1234));
    EXPECT_FALSE(AfxDeliverForeignMessage(wnd.m_hWnd, WM_COMMAND, 1001, 0x1234));
    EXPECT_TRUE(AfxDeliverForeignMessage(wnd.m_hWnd, WM_COMMAND, 1001, 0));
    ASSERT_TRUE(PumpUntil([&] { return !wnd.log.empty(); }));
    EXPECT_EQ(wnd.log, std::vector<std::string>{"save"});
}

TEST_F(MessageTest, SendFromAnotherThreadRunsOnTheWindowThreadAndWaits)
{
    LRESULT result = 0;
    // The worker stays blocked in SendMessage until the window's thread handles the message. This
    // thread must pump first; calling wait() straight away would deadlock.
    QThread* worker = QThread::create([&] { result = ::SendMessage(wnd.m_hWnd, WM_TEST_A, 8, 0); });
    worker->start();
    ASSERT_TRUE(PumpUntil([&] { return worker->isFinished(); }));
    worker->wait();
    delete worker;
    // Read after the worker has ended, so the two threads do not touch it at once. OnA gives 10 +
    // 8.
    EXPECT_EQ(result, 18);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"A8"});
}

} // namespace

namespace {

// A quit delivered while no loop runs (a program closed before its loop
// started, or a test's) must not end the next modal loop at once.
TEST(MessageQuitTest, AQuitOutsideEveryLoopLeavesTheNextLoopRunning)
{
    AfxEnsureQtApplication();
    PostQuitMessage(3);
    // Delivers the quit while no loop is running, so it is used up before the next loop starts.
    AfxDeliverPostedMessages();
    QEventLoop loop;
    // The loop ends with 7 only if it survives until the timer fires. A leftover quit would end it
    // early with another result.
    QTimer::singleShot(20, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}

} // namespace
