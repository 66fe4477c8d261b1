// The workbench tab control: where the buttons, the strip and the overflow
// icons go, dragging the strip, and clicks while the view refuses its data.

#include "workbench/tests/FakeWorkbenchFrame.h"
#include "workbench/tests/WorkbenchFixture.h"

#include "workbench/TabStripLayout.h"
#include "workbench/CWorkBenchPaneST.h"

#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(TabStripLayout, ButtonsStackAboveTheToolbarAndTheRestOverflowInTabOrder)
{
    struct Case {
        const char* what;
        int height;
        int fullButtons;
        std::vector<bool> visible;
        int shown;
        int max;
        std::vector<int> overflow;
    };
    // Tab height 30, toolbar 24 + 12 = 36: a 500-pixel control fits (500 - 30 - 36) / 60 = 7 buttons.
    const Case cases[] = {
        {"all fit", 500, -1, {true, true, true}, 3, 3, {}},
        {"hidden tabs take no place", 500, -1, {true, false, true}, 2, 2, {}},
        {"the user asked for one", 500, 1, {true, true, true}, 1, 3, {1, 2}},
        {"none: all in the toolbar", 500, 0, {true, true, true}, 0, 3, {0, 1, 2}},
        {"more than visible counts as all", 500, 9, {true, true}, 2, 2, {}},
        {"a small control", 200, -1, {true, true, true, true}, 2, 2, {2, 3}},
        {"too small for any", 90, -1, {true, true}, 0, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TabStripInput in;
        in.client = CRect(0, 0, 200, c.height);
        in.tabHeight = 30;
        in.imageHeight = 24;
        in.fullButtons = c.fullButtons;
        in.visible = c.visible;
        const TabStripResult out = LayoutTabStrip(in);
        EXPECT_EQ(out.shownButtons, c.shown);
        EXPECT_EQ(out.maxButtons, c.max);
        EXPECT_EQ(out.overflow, c.overflow);
        EXPECT_EQ(out.toolbar, CRect(0, c.height - 36, 200, c.height));
        EXPECT_EQ(out.windowArea.bottom, c.height - 1 - c.shown * 30 - 36);
        EXPECT_EQ(out.strip.top, out.windowArea.bottom);
        int full = 0;
        for (size_t i = 0; i < out.tabs.size(); ++i)
            if (!out.tabs[i].IsRectEmpty()) {
                EXPECT_EQ(out.tabs[i].top, out.windowArea.bottom + full * 30);
                EXPECT_EQ(out.tabs[i].Width(), 201);
                ++full;
            }
        EXPECT_EQ(full, c.shown);
    }
}

TEST(TabStripLayout, OverflowButtonsShareTheWidthButKeepTwentyPixels)
{
    const std::vector<CRect> wide = LayoutOverflowButtons(3, 24, 24, 200);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0], CRect(0, -1, 34, 38));
    EXPECT_EQ(wide[1].left, 32); // each starts 2 pixels before the previous one ends
    const std::vector<CRect> narrow = LayoutOverflowButtons(10, 24, 24, 100);
    EXPECT_EQ(narrow[0].Width(), 20);
    EXPECT_TRUE(LayoutOverflowButtons(0, 24, 24, 100).empty());
}

// The frame side the control asks before a click: a view that may refuse.
using FakeFrame = FakeWorkbenchFrame;

class TabControlTest : public WorkbenchFixture {
protected:
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        for (int id : {0, 4, 8, 16384}) bar.ChangeTabUsers(id, true);
        CWorkbenchFrame::Set(&frame);
        tabs = bar.GetTabCtrl();
    }
    void TearDown() override
    {
        CWorkbenchFrame::Set(nullptr);
        WorkbenchFixture::TearDown();
    }
    void click(CPoint p)
    {
        tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    CPoint centre(const CRect& r) const { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    FakeFrame frame;
    CWorkBenchBarTabCtrl* tabs = nullptr;
};

TEST_F(TabControlTest, AClickActivatesATabUnlessTheViewRefusesItsData)
{
    const int building = bar.FindTab(4);
    ASSERT_FALSE(tabs->GetTabRect(building).IsRectEmpty());
    frame.accept = false;
    click(centre(tabs->GetTabRect(building)));
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    frame.accept = true;
    click(centre(tabs->GetTabRect(building)));
    EXPECT_EQ(tabs->GetActiveTab(), building);
    EXPECT_EQ(frame.commits, 2);
    // The active tab's window fills the window area; its title is the bar's caption.
    CWnd* wnd = tabs->GetActiveWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->IsWindowVisible());
    CString caption;
    bar.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Gebäudestruktur"));
    // The already active tab answers true without change.
    EXPECT_TRUE(tabs->SetActiveTab(building));
    EXPECT_FALSE(tabs->SetActiveTab(99));
    // Tabs are never detached; a drag names the tab under the pointer.
    EXPECT_FALSE(tabs->IsTabDetachable(building));
    EXPECT_EQ(tabs->GetTabNumberToDetach(2), 2);
    const CPoint over = centre(tabs->GetTabRect(0));
    tabs->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(tabs->GetTabNumberToDetach(-1), 0);
    // The tab area in screen coordinates holds the buttons and nothing above them.
    CPoint screen = over;
    tabs->ClientToScreen(&screen);
    EXPECT_TRUE(tabs->IsPtInTabArea(screen));
    CPoint above = centre(tabs->GetWindowArea());
    tabs->ClientToScreen(&above);
    EXPECT_FALSE(tabs->IsPtInTabArea(above));
}

TEST_F(TabControlTest, DraggingTheStripChangesTheNumberOfFullButtons)
{
    const int visible = tabs->GetVisibleTabsNum();
    ASSERT_EQ(visible, 5); // overview, building, risers, master tables, project data
    const int height = tabs->GetTabsHeight();
    const CPoint strip = centre(tabs->GetStripRect());
    auto drag = [&](int dy) {
        tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(strip.x, strip.y));
        const CPoint to(strip.x, strip.y + dy);
        tabs->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
    const int before = tabs->GetToolBar().GetCount();
    drag(height + 2);
    EXPECT_EQ(tabs->GetFullButtons(), visible - 1);
    ASSERT_EQ(tabs->GetToolBar().GetCount(), before + 1);
    // The overflow button of the last visible tab carries its label and command.
    const CWorkBenchBarToolBar::Button& b = tabs->GetToolBar().GetButton(tabs->GetToolBar().GetCount() - 1);
    EXPECT_EQ(b.command, CWorkBenchBarToolBar::FirstCommand + static_cast<UINT>(tabs->GetToolBar().GetCount() - 1));
    CString label;
    tabs->GetTabLabel(b.tab, label);
    EXPECT_EQ(b.text, label);
    // Up beyond the maximum: all visible tabs, no more.
    const CPoint strip2 = centre(tabs->GetStripRect());
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(strip2.x, strip2.y));
    tabs->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(strip2.x, strip2.y - 20 * height));
    tabs->SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(tabs->GetFullButtons(), visible);
    // A click on an overflow icon activates its tab, and the icon shows checked.
    tabs->SetFullButtons(0);
    const CWorkBenchBarToolBar::Button first = tabs->GetToolBar().GetButton(1);
    click(centre(first.rect));
    EXPECT_EQ(tabs->GetActiveTab(), first.tab);
    EXPECT_TRUE(tabs->GetToolBar().GetButton(1).checked);
    EXPECT_FALSE(tabs->GetToolBar().GetButton(0).checked);
}

} // namespace

namespace {

class WorkBenchBarPictureTest : public WorkbenchFixture {};

// The bar as a user sees it: the overview with the two modules, then the
// building tree with a room selected. The pictures go to the temporary
// folder for a look; the test checks what can be told from the pixels.
TEST_F(WorkBenchBarPictureTest, TheOverviewAndTheBuildingTreeDraw)
{
    QTemporaryDir pictures; // to look at while the test runs; gone after it
    addModules();
    bar.ChangeTabUsers(0, true);
    bar.ChangeTabUsers(16384, true);
    bar.RecalcTabs();
    heat.m_ModuleItem.setIsAktiv(TRUE);
    bar.ShowFirstTab();
    PumpFor(50);
    const QImage overview = AfxGrabWindow(&bar);
    ASSERT_FALSE(overview.isNull());
    overview.save(pictures.filePath("workbench-bar-overview.png"));
    // The tab icons stand 4 pixels in on the first button.
    CWorkBenchBarTabCtrl& tabs = *bar.GetTabCtrl();
    const CRect first = tabs.GetTabRect(0);
    ASSERT_FALSE(first.IsRectEmpty());
    bool iconPixels = false;
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left + 4; x < first.left + 28; ++x)
            if (qAlpha(overview.pixel(x, y)) == 255 && qRed(overview.pixel(x, y)) < 120) iconPixels = true;
    EXPECT_TRUE(iconPixels);

    bar.SetModuleActive(CoolModule, true);
    bar.SelectElement(rooms[3], HeatModule);
    PumpFor(50);
    const QImage building = AfxGrabWindow(&bar);
    building.save(pictures.filePath("workbench-bar-building.png"));
    EXPECT_NE(building, overview);
    EXPECT_EQ(bar.GetSelectedElement(), rooms[3]);
}

} // namespace

namespace {

// The panes a module may name as a tab's view class: made by class name,
// their tree refreshed and selected when they are shown.
TEST_F(WorkBenchBarPictureTest, TreePanesAreMadeByClassNameAndSelectTheirRootWhenShown)
{
    for (const char* name : {"CWorkBenchPaneST", "CWorkBenchPaneRestore"}) {
        SCOPED_TRACE(name);
        const CRuntimeClass* rc = AfxFindRuntimeClass(name);
        ASSERT_NE(rc, nullptr);
        std::unique_ptr<CObject> made(AfxCreateObject(rc));
        auto* pane = dynamic_cast<CWorkBenchPaneST*>(made.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->Create(u"Projekte", &main, 120, WS_CHILD, 7));
        EXPECT_EQ(pane->GetValue(), 7u);
        pane->Tree().SetRootElement(prj->getGebaeudeRootItem());
        pane->ShowWindow(SW_SHOW);
        EXPECT_EQ(pane->Tree().GetSelectedElement(), prj->getGebaeudeRootItem());
        EXPECT_NE(pane->Tree().FindItem(rooms[5]), nullptr);
        pane->DestroyWindow();
    }
}

} // namespace
