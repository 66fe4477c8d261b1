// The project overview: its whole area is the embedded start page, it is
// the process-wide overview while it lives, and the browser commands reach
// the start page through it.

#include "workbench/CMainView.h"
#include "workbench/CStartView.h"
#include "workbench/tests/ViewTestSupport.h"

#include "platform/mfc/win/Screenshot.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class MainViewTest : public ::testing::Test, public ViewFixture {
protected:
    // Made as the module area makes its views: an empty rectangle, sized later.
    CMainView* makeView()
    {
        auto* view = new CMainView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), &host, 4037)) return nullptr;
        view->SendMessage(WM_INITIALUPDATE);
        return view;
    }
    static CRect childRect(CWnd* parent, CWnd* child)
    {
        CRect r;
        child->GetWindowRect(&r);
        parent->ScreenToClient(&r);
        return r;
    }
};

TEST_F(MainViewTest, TheStartPageAlwaysFillsTheOverview)
{
    writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    CMainView* view = makeView();
    ASSERT_NE(view, nullptr);
    CStartView* start = view->GetStartView();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(view->GetDlgItem(CMainView::StartPageId), start);
    EXPECT_GE(start->GetPageText().Find(CString("Willkommen")), 0);
    for (const CSize size : {CSize(640, 480), CSize(1280, 300), CSize(200, 900)}) {
        view->MoveWindow(0, 0, size.cx, size.cy);
        CRect client;
        view->GetClientRect(&client);
        EXPECT_EQ(childRect(view, start), client) << size.cx << "x" << size.cy;
        EXPECT_EQ(client.Width(), size.cx);
    }
    view->DestroyWindow();
}

TEST_F(MainViewTest, OnlyWhatTheStartPageLeavesFreeIsPaintedLightGrey)
{
    writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    CMainView* view = makeView();
    ASSERT_NE(view, nullptr);
    view->MoveWindow(0, 0, 400, 300);
    // The start page moved aside: the overview's own paint shows beside it.
    view->GetStartView()->MoveWindow(0, 0, 200, 300);
    const QImage picture = AfxGrabWindow(view);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(300, 150), QColor(238, 238, 238));
    EXPECT_NE(picture.pixelColor(100, 150), QColor(238, 238, 238)); // the page, not the overview
    view->DestroyWindow();
}

TEST_F(MainViewTest, ThereIsOneOverviewPointerWhileTheOverviewLives)
{
    EXPECT_EQ(CMainView::GetProjectOverview(), nullptr);
    CMainView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CMainView::GetProjectOverview(), view);
    view->DestroyWindow(); // the view deletes itself with its window
    EXPECT_EQ(CMainView::GetProjectOverview(), nullptr);
}

TEST_F(MainViewTest, BrowserCommandsReachTheStartPageAndItsHistoryStaysWhileHidden)
{
    writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    const QString second = writePage(supportFolder(), "Projekte.htm", "Projekte");
    CMainView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(enabled(*view, CStartView::ID_BROWSER_BACK));
    EXPECT_TRUE(enabled(*view, CStartView::ID_BROWSER_REFRESH));
    view->GetStartView()->Navigate2(CString(second).GetString());
    EXPECT_TRUE(enabled(*view, CStartView::ID_BROWSER_BACK));

    // Another view takes the area and the overview comes back: the same start page, the same history.
    view->ShowWindow(SW_HIDE);
    view->ShowWindow(SW_SHOW);
    ASSERT_EQ(view->GetStartView()->GetHistoryCount(), 2);
    view->SendMessage(WM_COMMAND, CStartView::ID_BROWSER_BACK);
    EXPECT_GE(view->GetStartView()->GetPageText().Find(CString("Willkommen")), 0);
    EXPECT_EQ(view->GetStartView()->GetHistoryCount(), 2);

    // A mouse message without a triggering message is eaten.
    EXPECT_EQ(view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host.GetSafeHwnd()), MAKELPARAM(HTCLIENT, 0)),
              MA_NOACTIVATEANDEAT);
    view->DestroyWindow();
}

} // namespace
