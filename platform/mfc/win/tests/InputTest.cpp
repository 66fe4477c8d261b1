// Keyboard and mouse input as window messages: PreTranslateMessage sees keys
// first, mouse messages carry client coordinates and key flags, an unused
// wheel goes to the parent; the application's loop runs idle work and ends
// on PostQuitMessage.

#include "platform/mfc/win/CDialog.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <vector>

namespace {

// Sends Qt key, mouse and wheel events to windows and checks the window messages that arrive
// there. A key press passes the dialog's PreTranslateMessage, which either consumes it or lets it
// go on to the focused edit. Mouse events reach the message map handlers, which record message,
// point and flags for the test to compare. The last test runs a whole application loop whose idle
// handler posts the quit message, while a timer keeps the loop awake.
class CKeyDialog : public CDialog {
public:
    using CDialog::CDialog;
    std::vector<UINT> preKeys;
    HWND preTarget = nullptr;
    int deletes = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Only key presses are recorded, so one press gives one entry, and the other messages go
        // straight to the base class.
        if (pMsg->message == WM_KEYDOWN) {
            preKeys.push_back(static_cast<UINT>(pMsg->wParam));
            preTarget = pMsg->hwnd;
            if (pMsg->wParam == VK_DELETE) {
                ++deletes;
                return TRUE; // consumed: the edit never sees it
            }
        }
        // Keys that are not consumed still need the dialog's own handling, so they are passed to
        // the base class.
        return CDialog::PreTranslateMessage(pMsg);
    }
};

class CMouseWnd : public CWnd {
public:
    std::vector<UINT> messages;
    CPoint point;
    UINT flags = 0;
    // While false, the wheel counts as unused and is handed on.
    bool takeWheel = false;
    int wheels = 0;

protected:
    void OnLButtonDown(UINT f, CPoint p)
    {
        messages.push_back(WM_LBUTTONDOWN);
        point = p;
        // Stored on the press alone, so the release that follows cannot overwrite the flags under
        // test.
        flags = f;
    }
    void OnLButtonUp(UINT, CPoint) { messages.push_back(WM_LBUTTONUP); }
    void OnRButtonDown(UINT, CPoint) { messages.push_back(WM_RBUTTONDOWN); }
    BOOL OnMouseWheel(UINT, short, CPoint)
    {
        ++wheels;
        // Default() runs the standard handling, which offers the wheel to the parent window.
        // Returning TRUE instead ends it here.
        if (!takeWheel) return static_cast<BOOL>(Default());
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

TEST(InputTest, KeysPassPreTranslateMessageOfTheDialogFirst)
{
    AfxEnsureQtApplication();
    CDialogTemplate t("Tasten", CRect(0, 0, 100, 40));
    t.Add(CtlKind::Edit, 2531, CRect(5, 5, 90, 17));
    CKeyDialog dlg(t);
    ASSERT_TRUE(dlg.Create(0, nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    // Activation may need turns of the message loop, so the test waits for it before it sets the
    // focus.
    ASSERT_TRUE(PumpUntil([&] { return CWnd::GetActiveWindow() == &dlg; }));
    CWnd* edit = dlg.GetDlgItem(2531);
    edit->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), edit);
    edit->SetWindowText(u"abc");
    // 0 to -1 selects the whole text. Delete would empty the field if it got through, and a typed
    // character replaces all of "abc".
    edit->SendMessage(EM_SETSEL, 0, -1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit->GetQWidget(), &del);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CString("abc")); // consumed before the edit
    // The event carries the text "x" for the edit to insert, while the message holds the virtual
    // key 'X'.
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(edit->GetQWidget(), &x);
    edit->GetWindowText(text);
    EXPECT_EQ(text, CString("x")); // passed on: typed over the selection
    EXPECT_EQ(dlg.preKeys, (std::vector<UINT>{VK_DELETE, 'X'}));
    EXPECT_EQ(dlg.preTarget, edit->m_hWnd);
    EXPECT_EQ(dlg.deletes, 1);
}

TEST(InputTest, MouseMessagesCarryClientPointsAndFlags)
{
    AfxEnsureQtApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Eltern", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 250), nullptr, 0));
    CMouseWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 90), &parent, 7));
    QWidget* w = wnd.GetQWidget();
    // A point in the child's own coordinates. The handler must get it unchanged, without the
    // child's offset of 20, 30 or the place of the parent on the screen.
    const QPoint local(15, 25);
    const QPointF global = QPointF(w->mapToGlobal(local));
    // The button held and the control key have to arrive together as MK_LBUTTON | MK_CONTROL.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    EXPECT_EQ(wnd.messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(wnd.point, CPoint(15, 25));
    EXPECT_EQ(wnd.flags, MK_LBUTTON | MK_CONTROL);

    // An unused wheel goes on to the parent; a used one does not.
    CMouseWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, u"Aussen", WS_POPUP | WS_VISIBLE, CRect(400, 50, 700, 250), nullptr, 0));
    CMouseWnd inner;
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), &outer, 8));
    QWidget* iw = inner.GetQWidget();
    // An angle delta of 120 is one notch of the wheel.
    QWheelEvent wheel(QPointF(5, 5), QPointF(iw->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(iw, &wheel);
    EXPECT_EQ(inner.wheels, 1);
    // The outer window does not take the wheel either, but it has counted it once.
    EXPECT_EQ(outer.wheels, 1);
    inner.takeWheel = true;
    QWheelEvent again(QPointF(5, 5), QPointF(iw->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(iw, &again);
    EXPECT_EQ(inner.wheels, 2);
    // Still 1 from the first event: the inner window kept the second one.
    EXPECT_EQ(outer.wheels, 1);
}

class CLoopApp : public CWinApp {
public:
    int idleCalls = 0;
    int exitCalls = 0;
    BOOL OnIdle(LONG lCount) override
    {
        ++idleCalls;
        // The third round ends the loop. Its code 5 has to come back from Run.
        if (idleCalls == 3) PostQuitMessage(5);
        // Round 0 asks for another and round 1 does not, so the loop sleeps after two rounds. The
        // third needs a new message first.
        return lCount < 1; // one more round, then wait
    }
    int ExitInstance() override
    {
        ++exitCalls;
        return CWinApp::ExitInstance();
    }
};

TEST(InputTest, RunLoopCallsIdleAndEndsWithTheQuitCode)
{
    AfxEnsureQtApplication();
    CLoopApp app;
    // Wake the loop now and then so that idle rounds follow.
    QTimer tick;
    tick.setInterval(5);
    // The slot does nothing; the timer event alone wakes the loop.
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start();
    EXPECT_EQ(app.Run(), 5);
    // A lower bound, since the test does not fix how many idle rounds the loop makes in all.
    EXPECT_GE(app.idleCalls, 3);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_TRUE(app.IsQuitRequested());
}

} // namespace
