// The module overview: groups by hundreds of the sort rank, its own scroll
// bar, and what a click on a module's image or title does.

#include "workbench/tests/WorkbenchFixture.h"

#include "platform/basekit/BetaCode.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "workbench/ModuleOverviewLayout.h"

namespace {

// Computes module lists with plain numbers first and then drives the real pane by mouse and timer
// messages. The layout tests build entries with ranks(), pass them to LayoutModuleOverview and
// compare the rectangles and the scroll state it returns. The pane tests take their pane from the
// bar's first tab in SetUp; a test that adds modules has to call LayoutModules() again before it
// reads rectangles or scroll values. Entry rectangles are kept unscrolled, so a point for a click
// is first turned into a place on the screen by DrawnRect().
std::vector<ModuleOverviewEntry> ranks(std::initializer_list<int> values)
{
    std::vector<ModuleOverviewEntry> entries;
    unsigned id = 1;
    for (int r : values) entries.push_back({id++, r});
    return entries;
}

TEST(ModuleOverviewLayout, GroupsOfAHundredStandEighteenPixelsApart)
{
    const int line = 10; // entries 23 pixels high
    struct Case {
        const char* what;
        bool oldSort;
        std::vector<int> tops;
    };
    // 120 and 199 share the hundred 1, so the second entry follows at 23. 205 belongs to the
    // hundred 2 and gets the gap: 46 + 18 = 64. With the old sort the gap is dropped and it stands
    // at 46.
    const Case cases[] = {
        {"120 and 199 together, 205 a new group", false, {0, 23, 64}},
        {"no gaps with the old sort", true, {0, 23, 46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleOverviewLayout out = LayoutModuleOverview(ranks({120, 199, 205}), CRect(0, 0, 200, 500), line, c.oldSort, 0);
        for (size_t i = 0; i < c.tops.size(); ++i) EXPECT_EQ(out.buttons[i].top, c.tops[i]) << i;
        EXPECT_EQ(out.links[0].left, 30);
        // The scrollable total ends with the last entry and has no trailing gap: 64 + 23 = 87, or
        // 46 + 23 = 69 with the old sort.
        EXPECT_EQ(out.scroll.total, c.tops.back() + 23);
    }
}

TEST(ModuleOverviewLayout, TheScrollColumnIsReservedExactlyWhenTheContentWithItsGapsDoesNotFit)
{
    // Two groups: 23 + 18 + 23 = 64 pixels of content.
    struct Case {
        int height;
        bool scrollable;
        int right;
    };
    // 64 fits exactly and needs no scrolling, 63 is one pixel short. 46 would hold both entries if
    // the gap were left out of the sum. When the content scrolls, the right edges give up 10
    // pixels to the column: 200 - 10 = 190.
    const Case cases[] = {{64, false, 200}, {63, true, 190}, {46, true, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const ModuleOverviewLayout out = LayoutModuleOverview(ranks({120, 205}), CRect(0, 0, 200, c.height), 10, false, 0);
        EXPECT_EQ(out.scroll.scrollable, c.scrollable);
        EXPECT_EQ(out.buttons[1].right, c.right);
        EXPECT_EQ(out.links[1].right, c.right);
    }
}

TEST(ModuleOverviewLayout, ModulesWithHighIdBitsAreNotListed)
{
    std::vector<ModuleOverviewEntry> entries = {{64, 140}, {0x100A0, 800}, {80, 210}};
    const ModuleOverviewLayout out = LayoutModuleOverview(entries, CRect(0, 0, 200, 500), 10, false, 0);
    EXPECT_TRUE(out.buttons[1].IsRectEmpty());
    EXPECT_TRUE(out.links[1].IsRectEmpty());
    // The unlisted entry keeps its index with empty rectangles, but takes no height and opens no
    // group of its own: from 140 to 210 there is one gap, not two.
    EXPECT_EQ(out.buttons[2].top, 23 + 18);
}

TEST(ModuleOverviewLayout, TheScrollPositionNeverLeavesItsRange)
{
    // 10 entries of one group: 230 pixels in a 100-pixel pane; step 28.
    const ModuleOverviewLayout out =
        LayoutModuleOverview(ranks({100, 100, 100, 100, 100, 100, 100, 100, 100, 100}), CRect(0, 0, 200, 100), 10, false, 999);
    ModuleScrollState s = out.scroll;
    EXPECT_EQ(s.offset, 130); // a stored position beyond the range comes back to its end
    struct Step {
        int steps;
        int offset;
    };
    // A step moves by the step and falls back to a whole number of steps.
    const Step steps[] = {{-1, 84}, {-1, 56}, {-5, 0}, {-1, 0}, {1, 28}, {10, 130}};
    for (const Step& st : steps) {
        s.scrollBy(st.steps);
        EXPECT_EQ(s.offset, st.offset) << st.steps;
    }
    s.setOffset(-4);
    EXPECT_EQ(s.offset, 0);
}

class ModuleOverviewTest : public WorkbenchFixture {
protected:
    // The base set-up has to run first, as the bar is used right after it. The modules are added
    // before the layout so that their entries have rectangles when a test asks for them.
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        addModules();
        pane = dynamic_cast<CWorkBenchPaneMU*>(bar.GetTabCtrl()->GetTabWnd(0));
        ASSERT_NE(pane, nullptr);
        pane->LayoutModules();
    }
    // The move comes first, as with a real mouse, because it is what updates the pane's hot entry.
    // SendMessage returns after the handling, so the caller can check the result at once.
    void clickAt(CPoint p)
    {
        pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    CWbModuleItem* entryOf(UINT id)
    {
        for (int i = 0; i < bar.GetModuleButtonCount(); ++i)
            if (bar.GetModuleEntry(i)->m_pItem->m_nModulId == id) return bar.GetModuleEntry(i);
        return nullptr;
    }
    CWorkBenchPaneMU* pane = nullptr;
};

TEST_F(ModuleOverviewTest, AClickOnTheImageOnlySwitchesAndOnTheTitleSwitchesOnAndOpens)
{
    CWbModuleItem* entry = entryOf(CoolModule);
    ASSERT_NE(entry, nullptr);
    const CRect r = pane->DrawnRect(entry->Rect());
    // Ten pixels from the left is still on the image, as the title's rectangle starts further
    // right; the layout tests have it at 30.
    const CPoint image(r.left + 10, r.top + 5);
    // The image switches on, then off again; nothing is opened.
    clickAt(image);
    EXPECT_TRUE(cool.m_ModuleItem.getIsAktiv());
    EXPECT_TRUE(bar.IsTabVisible(4));
    EXPECT_TRUE(prj->IsModified());
    EXPECT_TRUE(main.shown.empty());
    clickAt(image);
    EXPECT_FALSE(cool.m_ModuleItem.getIsAktiv());
    EXPECT_FALSE(bar.IsTabVisible(4));
    // The title of a switched-off module switches it on and opens it on the building tree.
    const CRect link = pane->DrawnRect(entry->m_rectLink);
    clickAt(CPoint(link.left + 5, link.top + 5));
    EXPECT_TRUE(cool.m_ModuleItem.getIsAktiv());
    EXPECT_EQ(bar.GetActiveTab(), bar.FindTab(4));
    EXPECT_EQ(bar.GetCurrentModuleId(), CoolModule);
    ASSERT_FALSE(main.shown.empty());
    EXPECT_EQ(main.shown.back(), prj->getGebaeudeRootItem());
}

TEST_F(ModuleOverviewTest, HoldingTheDownArrowScrollsAtOnceThenByTheTimerAndStopsAtTheEnd)
{
    // The bar is handed raw pointers, so this vector has to keep the items alive while the pane is
    // used. Thirty more modules make the content higher than the pane.
    std::vector<std::unique_ptr<CKivModuleItem>> more;
    for (UINT id = 100; id < 130; ++id) {
        more.push_back(std::make_unique<CKivModuleItem>(CString::Formatted("Modul %u\nZeile", id), id));
        bar.AddModuleButton(more.back().get());
    }
    pane->LayoutModules();
    ASSERT_TRUE(pane->Scroll().scrollable);
    CRect client;
    pane->GetClientRect(&client);
    // Five pixels from the right lies inside the scroll column, and three from the bottom is on
    // its down arrow.
    const CPoint down(client.right - 5, client.bottom - 3);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    const int step = pane->Scroll().step;
    EXPECT_EQ(pane->Scroll().offset, step);
    // The timer message is sent by hand, so the test neither waits nor depends on the real repeat
    // interval.
    pane->SendMessage(WM_TIMER, CWorkBenchPaneMU::RepeatTimer, 0);
    EXPECT_EQ(pane->Scroll().offset, 2 * step);
    for (int i = 0; i < 200; ++i) pane->SendMessage(WM_TIMER, CWorkBenchPaneMU::RepeatTimer, 0);
    EXPECT_EQ(pane->Scroll().offset, pane->Scroll().maxOffset());
    pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, down.y));
    const int end = pane->Scroll().offset;
    pane->SendMessage(WM_TIMER, CWorkBenchPaneMU::RepeatTimer, 0);
    EXPECT_EQ(pane->Scroll().offset, end); // released: no more steps
}

TEST_F(ModuleOverviewTest, HoverAndClickUseTheScrolledPlaceOfAnEntry)
{
    std::vector<std::unique_ptr<CKivModuleItem>> more;
    for (UINT id = 100; id < 130; ++id) {
        more.push_back(std::make_unique<CKivModuleItem>(CString::Formatted("Modul %u\nZeile", id), id));
        bar.AddModuleButton(more.back().get());
    }
    pane->LayoutModules();
    CRect client;
    pane->GetClientRect(&client);
    const CPoint down(client.right - 5, client.bottom - 3);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, down.y));
    ASSERT_GT(pane->Scroll().offset, 0);
    // The first entry now stands above the pane; the one drawn at the top is hit.
    CWbModuleItem* top = nullptr;
    for (int i = 0; i < bar.GetModuleButtonCount(); ++i) {
        CWbModuleItem* e = bar.GetModuleEntry(i);
        // Unlisted entries have an empty title rectangle and are passed over. The stored rectangle
        // is moved by the scroll offset before the hit test, just as the pane has to do it.
        if (!e->m_rectLink.IsRectEmpty() && pane->DrawnRect(e->Rect()).PtInRect(CPoint(5, 5))) top = e;
    }
    ASSERT_NE(top, nullptr);
    // If the first entry were still under the point, the test could not tell scrolled from
    // unscrolled hit testing.
    ASSERT_NE(top, bar.GetModuleEntry(0));
    pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pane->GetHotEntry(), top);
    clickAt(CPoint(5, 5));
    EXPECT_TRUE(top->m_pItem->getIsAktiv());
    EXPECT_FALSE(bar.GetModuleEntry(0)->m_pItem->getIsAktiv());
}

} // namespace

namespace {

TEST_F(ModuleOverviewTest, DraggingTheThumbPastTheEndStopsAtTheEnd)
{
    std::vector<std::unique_ptr<CKivModuleItem>> more;
    for (UINT id = 100; id < 130; ++id) {
        more.push_back(std::make_unique<CKivModuleItem>(CString::Formatted("Modul %u\nZeile", id), id));
        bar.AddModuleButton(more.back().get());
    }
    pane->LayoutModules();
    ASSERT_TRUE(pane->Scroll().scrollable);
    CRect client;
    pane->GetClientRect(&client);
    // thumbRect() needs the column in client coordinates, so the strip along the right edge is
    // rebuilt here with the shared width constant.
    const CRect column(client.right - ModuleOverviewScrollWidth, client.top, client.right, client.bottom);
    const CRect thumb = pane->Scroll().thumbRect(column);
    const CPoint grip(thumb.left + 2, thumb.top + 2);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    // MAKELPARAM keeps 16 bits for a coordinate, so the overshoot has to be far beyond the pane
    // and still below 32768.
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, grip.y + 5000));
    EXPECT_EQ(pane->Scroll().offset, pane->Scroll().maxOffset());
    pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, 0));
    EXPECT_EQ(pane->Scroll().offset, 0);
    pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, grip.y));
    // The release after a drag switches no module.
    for (int i = 0; i < bar.GetModuleButtonCount(); ++i) EXPECT_FALSE(bar.GetModuleEntry(i)->m_pItem->getIsAktiv()) << i;
}

} // namespace
