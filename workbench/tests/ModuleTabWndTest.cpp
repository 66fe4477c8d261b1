// The module tab window: which view it shows for an element, that a view
// refusing its data keeps the area, the 101 ms rule, the view cache, the
// tab band's geometry, the splitter's clamps and the element activation.
#include "TabWindowFixture.h"

#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/basekit/Translation.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/KivMessages.h"

#include <functional>
#include <string>

// Sends views, clicks, paints and commands through a real tab window and reads the outcome from
// the window, the elements and what the test frame recorded. Most tests begin with startEmpty(),
// because showing a module does nothing until some view exists, then register a view class for a
// module and element type and show it. A change of view first asks the shown view to save, and
// saves close together count as one, so later() stands between actions that have to be treated
// separately. The static refusal flag of the test views decides whether such a save succeeds.
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(CModuleTabWnd::CmdActivationOn, OnActivationCommand)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CHeatingView, CView)
IMPLEMENT_DYNCREATE(CWaterView, CView)
IMPLEMENT_DYNCREATE(CSubViewA, CView)
IMPLEMENT_DYNCREATE(CSubViewB, CView)

namespace {

// The project overview, found by the window through its class name.
class CMainView : public CView {
    // The macro records the name CMainView, and the lookup goes by that name and not by the C++
    // type. A renamed class here would no longer be found as the overview.
    DECLARE_DYNCREATE(CMainView)
};
IMPLEMENT_DYNCREATE(CMainView, CView)

const CRuntimeClass* shownClass(CModuleTabWnd& tabs)
{
    // Without a current view the answer is null, so a comparison fails cleanly instead of reading
    // through a null pointer.
    return tabs.GetCurrentView() ? tabs.GetCurrentView()->GetRuntimeClass() : nullptr;
}

// --- the view choice -------------------------------------------------------------------------------

struct ChoiceCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    // Registers the views and says which registration and element are shown.
    std::function<std::pair<proEleViewParam*, CProElement*>(TabWindowTest&, CProjekt&, CProElement* building,
                                                           CProElement* room)>
        setUp;
    // The index handed to SetPendingSubTab() before the show; -1 means that no sub-view was asked
    // for.
    int pending;
    const CRuntimeClass* expected;
    const char* expectedName; // when the class is the test's own
};

// The fixture is already a GoogleTest class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ViewChoiceTest : public TabWindowTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Registers the module without a view class of its own, so the shown class has to come from the
// sub-views. They are found by the same module and element type, and their order of definition is
// their index: CSubViewA is 0, CSubViewB is 1.
proEleViewParam* withSubViews(TabWindowTest& t, CProjekt& prj, bool hideFirst)
{
    proEleViewParam* reg = t.registerView(800, PRO_RAUM, nullptr, "Heizung");
    proEleViewParam a(800, "Raum", RUNTIME_CLASS(CSubViewA));
    a.m_bHidden = hideFirst ? 1 : 0;
    prj.DefProElementAssistentView(PRO_RAUM, a);
    prj.DefProElementAssistentView(PRO_RAUM, proEleViewParam(800, "Heizkörper", RUNTIME_CLASS(CSubViewB)));
    return reg;
}

// The registration keeps CHeatingView as its own class, but none of the cases expects it: once
// there are alternatives, one of them is shown. In an alternative the third value hides it and the
// fourth marks it as the default.
proEleViewParam* withAlternatives(TabWindowTest& t, std::vector<proEleAltView> alternatives)
{
    proEleViewParam* reg = t.registerView(800, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    reg->m_altViews = std::move(alternatives);
    return reg;
}

const ChoiceCase kChoiceCases[] = {
    {"PlainRegistration",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         return std::make_pair(t.registerView(800, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung"), room);
     },
     -1, RUNTIME_CLASS(CHeatingView), nullptr},
    {"ModuleSwitchedOffForTheElement",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // Status 0 is off. The registered class stays CHeatingView, yet the placeholder is shown
         // in its place.
         room->FindElex(800u)->setAktivStatus(800, 0);
         return std::make_pair(t.registerView(800, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung"), room);
     },
     -1, RUNTIME_CLASS(CDisabledView), nullptr},
    {"PartlySwitchedOnShowsTheView",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // Status 2 is partly on. It counts as on for the view choice; just 0 leads to the
         // placeholder.
         room->FindElex(800u)->setAktivStatus(800, 2);
         return std::make_pair(t.registerView(800, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung"), room);
     },
     -1, RUNTIME_CLASS(CHeatingView), nullptr},
    {"TypeZeroUsesTheCurrentBuilding",
     [](TabWindowTest& t, CProjekt& prj, CProElement* building, CProElement*) {
         // The root item is shown, but the status is switched off at the building. The placeholder
         // proves that the building's status decides for the root.
         building->FindElex(800u)->setAktivStatus(800, 0);
         return std::make_pair(t.registerView(800, PRO_GEBAEUDE_ROOT, RUNTIME_CLASS(CHeatingView), "Heizung"),
                               prj.getGebaeudeRootItem());
     },
     -1, RUNTIME_CLASS(CDisabledView), nullptr},
    {"SubViewsChooseTheFirstWithoutPending",
     [](TabWindowTest& t, CProjekt& prj, CProElement*, CProElement* room) {
         return std::make_pair(withSubViews(t, prj, false), room);
     },
     -1, RUNTIME_CLASS(CSubViewA), nullptr},
    {"SubViewsTakeThePendingIndex",
     [](TabWindowTest& t, CProjekt& prj, CProElement*, CProElement* room) {
         return std::make_pair(withSubViews(t, prj, false), room);
     },
     1, RUNTIME_CLASS(CSubViewB), nullptr},
    {"SubViewOfASwitchedOffModule",
     [](TabWindowTest& t, CProjekt& prj, CProElement*, CProElement* room) {
         // The pending index 1 names an existing sub-view, but the switched-off status wins over
         // it.
         room->FindElex(800u)->setAktivStatus(800, 0);
         return std::make_pair(withSubViews(t, prj, false), room);
     },
     1, RUNTIME_CLASS(CDisabledView), nullptr},
    {"DefaultAlternative",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // The second alternative carries the default mark and wins over the first, although both
         // are shown.
         return std::make_pair(withAlternatives(t, {{RUNTIME_CLASS(CSubViewA), "A", 0, 0},
                                                    {RUNTIME_CLASS(CSubViewB), "B", 0, 1}}),
                               room);
     },
     -1, RUNTIME_CLASS(CSubViewB), nullptr},
    {"HiddenDefaultGivesTheFirstShown",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // The default at index 1 is hidden, and so is index 0. The search therefore ends at index
         // 2, the first that is not hidden.
         return std::make_pair(withAlternatives(t, {{RUNTIME_CLASS(CSubViewA), "A", 1, 0},
                                                    {RUNTIME_CLASS(CSubViewB), "B", 1, 1},
                                                    {RUNTIME_CLASS(CWaterView), "C", 0, 0}}),
                               room);
     },
     -1, RUNTIME_CLASS(CWaterView), nullptr},
    {"AllHiddenGivesTheLast",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // With nothing left to show, the last alternative is taken, even though the first one has
         // the default mark.
         return std::make_pair(withAlternatives(t, {{RUNTIME_CLASS(CSubViewA), "A", 1, 1},
                                                    {RUNTIME_CLASS(CSubViewB), "B", 1, 0}}),
                               room);
     },
     -1, RUNTIME_CLASS(CSubViewB), nullptr},
    {"PendingHiddenAlternativeIsIgnored",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // Index 1 is asked for but hidden, so the choice falls back to the default at index 0.
         return std::make_pair(withAlternatives(t, {{RUNTIME_CLASS(CSubViewA), "A", 0, 1},
                                                    {RUNTIME_CLASS(CSubViewB), "B", 1, 0}}),
                               room);
     },
     1, RUNTIME_CLASS(CSubViewA), nullptr},
    {"PendingShownAlternativeIsTaken",
     [](TabWindowTest& t, CProjekt&, CProElement*, CProElement* room) {
         // Index 1 is asked for and not hidden, so it goes before the default at index 0.
         return std::make_pair(withAlternatives(t, {{RUNTIME_CLASS(CSubViewA), "A", 0, 1},
                                                    {RUNTIME_CLASS(CSubViewB), "B", 0, 0}}),
                               room);
     },
     1, RUNTIME_CLASS(CSubViewB), nullptr},
};

TEST_P(ViewChoiceTest, ShowsTheChosenView)
{
    const ChoiceCase& c = GetParam();
    // The empty view has to be there first: without a current view ShowModuleTab() returns at once
    // and no case could be checked.
    startEmpty();
    const auto [reg, element] = c.setUp(*this, prj, building, rooms[1]);
    // Set after the registration and just before the show, because one show uses the index up.
    tabs().SetPendingSubTab(c.pending);
    CView* before = tabs().GetCurrentView();
    later();
    EXPECT_EQ(tabs().ShowModuleTab(reg, element), before); // answers the view shown before
    EXPECT_EQ(shownClass(tabs()), c.expected);
    EXPECT_EQ(tabs().GetPendingSubTab(), -1); // reset in every case
    EXPECT_EQ(frame->currentElement, element);
    // The module is remembered even when the placeholder stands in for its view, so that it can
    // still be switched on from there.
    EXPECT_EQ(tabs().GetCurrentModuleId(), 800u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This test leaves out startEmpty() on purpose, so the window has no current view. The
// registration is valid, which leaves the missing view as the sole reason for the null answer.
TEST_F(TabWindowTest, ShowModuleTabBeforeAnyViewDoesNothing)
{
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    EXPECT_EQ(tabs().ShowModuleTab(reg, rooms[0]), nullptr);
    EXPECT_EQ(tabs().GetCurrentView(), nullptr);
    EXPECT_TRUE(frame->history.empty());
}

// --- commits ------------------------------------------------------------------------------------------

TEST_F(TabWindowTest, AViewRefusingItsDataKeepsTheArea)
{
    startEmpty();
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    auto* heating = dynamic_cast<CHeatingView*>(tabs().GetCurrentView());
    ASSERT_NE(heating, nullptr);
    // Counted after the first successful show, so that the refused one below can be seen to add
    // nothing.
    const size_t steps = frame->history.size();

    // The flag is static and so applies to the heating view that is already shown. That is the
    // view asked to give up its data, not the one about to come.
    CTestView::s_refuse = true;
    later();
    EXPECT_EQ(tabs().SwitchView(RUNTIME_CLASS(CWaterView), rooms[1]), nullptr);
    EXPECT_EQ(tabs().GetCurrentView(), heating);
    EXPECT_EQ(frame->currentElement, rooms[0]);
    later();
    // The same registration with another element would keep the view class, but the shown view
    // still has data of the first room and is asked all the same.
    EXPECT_EQ(tabs().ShowModuleTab(reg, rooms[2]), nullptr);
    EXPECT_EQ(frame->history.size(), steps); // no step for a show that did not happen
    EXPECT_EQ(frame->currentElement, rooms[0]);

    // While the project core is busy (a reset) the view is replaced without asking.
    {
        // The refusal is still set, so a view in the answer proves that the busy state overrides
        // it. The inner braces end the busy state before the checks that follow.
        KivBusyScope busy;
        later();
        EXPECT_NE(tabs().SwitchView(RUNTIME_CLASS(CNoView), nullptr), nullptr);
    }
    EXPECT_EQ(shownClass(tabs()), RUNTIME_CLASS(CNoView));
    EXPECT_EQ(doc->closes, 0); // switching never closes the document
}

TEST_F(TabWindowTest, SavesWithin101MillisecondsAreOne)
{
    startEmpty();
    ASSERT_NE(tabs().SwitchView(RUNTIME_CLASS(CHeatingView), rooms[0]), nullptr);
    auto* view = dynamic_cast<CTestView*>(tabs().GetCurrentView());
    ASSERT_NE(view, nullptr);
    later();
    ASSERT_TRUE(tabs().UpdateViewData(true));
    // Taken after the first save, which starts the time window. The later counts are compared with
    // this one and not with zero, as switching may have saved too.
    const int saves = view->saves;
    clockMs += 100;
    EXPECT_TRUE(tabs().UpdateViewData(true));
    EXPECT_EQ(view->saves, saves); // the view was not asked again
    // The skipped save at 100 ms must not restart the window. If it did, just 1 ms would have
    // passed here and the view would not be asked.
    clockMs += 1; // 101 ms after the save
    EXPECT_TRUE(tabs().UpdateViewData(true));
    EXPECT_EQ(view->saves, saves + 1);
    // Loading forgets the time: the next save asks the view at once.
    EXPECT_TRUE(tabs().UpdateViewData(false));
    // The clock has not moved since the last save, so without the reset by loading this save would
    // be skipped.
    EXPECT_TRUE(tabs().UpdateViewData(true));
    EXPECT_EQ(view->saves, saves + 2);
}

// --- the cache --------------------------------------------------------------------------------------------

TEST_F(TabWindowTest, TheCacheReattachesTheSameView)
{
    startEmpty();
    CView* heating = tabs().SwitchView(RUNTIME_CLASS(CHeatingView), rooms[0]);
    ASSERT_NE(heating, nullptr);
    later();
    CView* water = tabs().SwitchView(RUNTIME_CLASS(CWaterView), rooms[0]);
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(heating->IsWindowVisible());
    EXPECT_EQ(heating->GetParent(), nullptr); // out of the window hierarchy, not destroyed
    EXPECT_EQ(heating->GetDocument(), nullptr);
    later();
    // The same pointer comes back, so the view was taken from the cache and not created again. Its
    // parent, document and place as active view have to be restored, since leaving had cleared
    // them.
    EXPECT_EQ(tabs().SwitchView(RUNTIME_CLASS(CHeatingView), rooms[1]), heating);
    EXPECT_EQ(heating->GetParent(), &tabs());
    EXPECT_EQ(heating->GetDocument(), doc);
    EXPECT_EQ(frame->GetActiveView(), heating);
    // Three are held: the empty view from the start, the heating view and the water view.
    EXPECT_EQ(tabs().GetCachedViewCount(), 3);
    // The same class again keeps the view and reloads its controls.
    const int loads = dynamic_cast<CTestView*>(heating)->loads;
    EXPECT_EQ(tabs().SwitchView(RUNTIME_CLASS(CHeatingView), rooms[2]), heating);
    // The check asks for more loads and not for exactly one, so it does not fix how often a switch
    // may load.
    EXPECT_GT(dynamic_cast<CTestView*>(heating)->loads, loads);
    EXPECT_EQ(frame->currentElement, rooms[2]);
}

TEST_F(TabWindowTest, DestroyingCachedViewsKeepsTheEmptyViewAndTheOverview)
{
    startEmpty();
    tabs().SwitchView(nullptr, nullptr); // the overview
    EXPECT_EQ(shownClass(tabs()), RUNTIME_CLASS(CMainView));
    later();
    tabs().SwitchView(RUNTIME_CLASS(CHeatingView), rooms[0]);
    later();
    tabs().SwitchView(RUNTIME_CLASS(CWaterView), rooms[0]);
    // The empty view, the overview, the heating view and the water view.
    ASSERT_EQ(tabs().GetCachedViewCount(), 4);
    EXPECT_EQ(tabs().GetCachedView(RUNTIME_CLASS(CNoView))->GetDlgCtrlID(), static_cast<int>(CNoView::TemplateId));
    EXPECT_EQ(tabs().GetCachedView(RUNTIME_CLASS(CWaterView))->GetDlgCtrlID(), 0);
    // With false the module views go, including the one on show, so the current view has to become
    // null and not keep pointing at a destroyed window.
    tabs().DestroyCachedViews(false);
    EXPECT_EQ(tabs().GetCachedViewCount(), 2);
    EXPECT_NE(tabs().GetCachedView(RUNTIME_CLASS(CNoView)), nullptr);
    EXPECT_NE(tabs().GetCachedView(RUNTIME_CLASS(CMainView)), nullptr);
    EXPECT_EQ(tabs().GetCurrentView(), nullptr); // the water view was shown and is gone
    // With true the two views kept before are destroyed as well, which leaves the cache empty.
    tabs().DestroyCachedViews(true);
    EXPECT_EQ(tabs().GetCachedViewCount(), 0);
    EXPECT_EQ(doc->closes, 0);
}

// --- tab band ---------------------------------------------------------------------------------------------

TEST_F(TabWindowTest, OneModuleGivesNoBandAndTheRowAtTheTop)
{
    startEmpty();
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    CKivModuleItem heating("Heizung\nHeizlast", Heating);
    tabs().RebuildModuleTabs({&heating});
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    const int band = tabs().GetBandHeight();
    CRect view;
    tabs().GetViewRect(view);
    // The sub-tab row is as high as a band. With one module it is the sole strip above the view,
    // so the view starts one band height down.
    EXPECT_EQ(view.top, band); // only the sub-tab row
    EXPECT_EQ(tabs().GetSubTabRowTop(), 0);
    // The button is 20 pixels wide and keeps 2 pixels to the left, top and bottom of the row. The
    // first sub-tab therefore cannot start before 22 + 2 = 24.
    EXPECT_EQ(tabs().GetActivationButton().Rect(), CRect(2, 2, 22, band - 2));
    EXPECT_FALSE(tabs().GetActivationButton().IsHidden());
    ASSERT_EQ(tabs().GetSubTabCount(), 1);
    EXPECT_EQ(tabs().GetSubTab(0)->GetTitle(), "Heizung");
    EXPECT_GE(tabs().GetSubTab(0)->Rect().left, 24);

    // Two modules: the band is shown and the row with its button moves below it.
    CKivModuleItem water("Trinkwasser", Water);
    tabs().RebuildModuleTabs({&heating, &water});
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    tabs().GetViewRect(view);
    EXPECT_EQ(view.top, 2 * band);
    // The same rectangle as before, moved down by one band height; its width and margins stay.
    EXPECT_EQ(tabs().GetActivationButton().Rect(), CRect(2, band + 2, 22, 2 * band - 2));
    EXPECT_EQ(tabs().GetSelectedModuleTab()->GetModulId(), Heating);

    // The empty view removes tabs and sub-tabs: the view starts at the top.
    later();
    tabs().SwitchView(RUNTIME_CLASS(CNoView), nullptr);
    EXPECT_EQ(tabs().GetModuleTabCount(), 0);
    EXPECT_EQ(tabs().GetSubTabCount(), 0);
    tabs().GetViewRect(view);
    EXPECT_EQ(view.top, 0);
}

TEST_F(TabWindowTest, TabsFollowTheSortRankWithOneTabPerModule)
{
    CKivModuleItem water("Trinkwasser", Water), heating("Heizung", Heating), heating2("Heizung", Heating);
    CKivModuleItem gas("Gas", 832);
    // The modules are given out of order and one id twice, so neither the input order nor the
    // input count can pass for the right result.
    tabs().RebuildModuleTabs({&gas, &water, &heating, &heating2});
    ASSERT_EQ(tabs().GetModuleTabCount(), 3);
    EXPECT_EQ(tabs().GetModuleTab(0)->GetModulId(), Heating); // ranks 410, 420, 430
    EXPECT_EQ(tabs().GetModuleTab(1)->GetModulId(), Water);
    EXPECT_EQ(tabs().GetModuleTab(2)->GetModulId(), 832u);
    // Side by side from the left edge.
    EXPECT_EQ(tabs().GetModuleTab(0)->Rect().left, 0);
    EXPECT_EQ(tabs().GetModuleTab(1)->Rect().left, tabs().GetModuleTab(0)->Rect().right);
    // A rebuild reuses the tab of a module that stays.
    const CModuleTabButton* kept = tabs().GetModuleTab(1);
    tabs().RebuildModuleTabs({&water});
    // The water tab moves from index 1 to 0 but stays the same object, so a pointer to a tab
    // outlives a rebuild that keeps its module.
    EXPECT_EQ(tabs().GetModuleTab(0), kept);
}

TEST_F(TabWindowTest, TheSplitterStopsAtTheIconWidthAndTheLongestLabel)
{
    startEmpty();
    CImageList images;
    images.Create(20, 20, ILC_COLOR32, 0, 1);
    QImage icon(20, 20, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    images.Add(icon);
    tabs().AddToolButton(&images, 0, 31001, true);
    tabs().AddToolButton(&images, 0, 31001, true); // the same command is not added twice
    // A button without an image list is turned down, and so is the next one with command 0. With
    // the repeated command refused too, one button is left.
    tabs().AddToolButton(nullptr, 0, 31002, true);
    tabs().AddToolButton(&images, 0, 0, true);
    ASSERT_EQ(tabs().GetToolButtonCount(), 1);
    CMFCToolBarButton* button = tabs().FindToolButton(31001);
    ASSERT_NE(button, nullptr);
    button->m_strText = "Heizkörper auslegen";
    // The widest label sets the upper limit of the toolbar width, so a text written straight into
    // the button needs a new layout before the limits are read.
    tabs().RecalcToolbarLayout();
    // A click on an enabled button posts its command to the main window; it is pressed only meanwhile.
    const CPoint centre = button->Rect().CenterPoint();
    // The queue may already hold messages, so the click is measured by the difference.
    const int pending = AfxPendingPostedMessages();
    tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_NE(button->m_nStyle & TBBS_PRESSED, 0u);
    later();
    tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(button->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_EQ(AfxPendingPostedMessages(), pending + 1);
    // Delivered now, so that the posted command does not stay in the queue during the splitter
    // part.
    AfxDeliverPostedMessages();
    const int min = tabs().GetMinToolbarWidth();
    const int max = tabs().GetMaxToolbarWidth();
    EXPECT_GT(max, min + 40); // icon, gap and the label

    CRect view;
    tabs().GetViewRect(view);
    // 100 pixels below the top of the view keeps the drag clear of the tab band and the sub-tab
    // row. The splitter's x is the toolbar width itself.
    const int y = view.top + 100;
    const int splitterX = tabs().GetToolbarWidth();
    tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(splitterX, y));
    ASSERT_TRUE(tabs().IsResizing());
    // While dragging the pointer is the splitter cursor, our own resource 30980.
    ASSERT_NE(AfxLoadCursorResource(CModuleTabWnd::SplitterCursorId), nullptr);
    // The low word 1 is HTCLIENT, the high word is the mouse message that led to the cursor
    // request.
    tabs().SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(tabs().m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), AfxLoadCursorResource(CModuleTabWnd::SplitterCursorId));
    // 800 is far beyond the longest label, so the width stops at the maximum instead of following
    // the mouse.
    tabs().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(800, y));
    tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(800, y));
    EXPECT_FALSE(tabs().IsResizing());
    EXPECT_EQ(tabs().GetToolbarWidth(), max);
    tabs().GetViewRect(view);
    CRect placed;
    // The view's window rectangle is in screen coordinates and has to be converted before it can
    // be compared with the area GetViewRect() answers.
    tabs().GetCurrentView()->GetWindowRect(&placed);
    tabs().ScreenToClient(&placed);
    EXPECT_EQ(placed.left, view.left); // the view moved along

    tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tabs().GetToolbarWidth(), y));
    // No move is sent this time: the release alone has to take over its position, and 3 is pulled
    // up to the minimum.
    tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, y));
    EXPECT_EQ(tabs().GetToolbarWidth(), min);
}

// --- activation -------------------------------------------------------------------------------------------

TEST_F(TabWindowTest, TheActivationButtonSwitchesTheModuleForTheElement)
{
    startEmpty();
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    CKivModuleItem heating("Heizung", Heating);
    tabs().RebuildModuleTabs({&heating});
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    // The button's command names the present state: On while the module is on for the element, Off
    // after the click below.
    EXPECT_EQ(tabs().GetActivationButton().m_nID, CModuleTabWnd::CmdActivationOn);
    // Cleared so that the modified flag found after the click can come from the click alone.
    prj.SetModified(FALSE);

    const CPoint centre = tabs().GetActivationButton().Rect().CenterPoint();
    tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    later();
    tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    CProElex* elex = rooms[0]->FindElex(Heating);
    EXPECT_TRUE(elex->isInaktiv(Heating));
    // All 32 bits are set, so switching the module marks everything these bits stand for as due
    // for calculation.
    EXPECT_EQ(elex->GetNeedToCalc(), 0xFFFFFFFFu);
    EXPECT_TRUE(prj.IsModified());
    EXPECT_EQ(tabs().GetActivationButton().m_nID, CModuleTabWnd::CmdActivationOff);
    EXPECT_EQ(frame->treeRedraws, 1);
    EXPECT_EQ(AfxPendingPostedMessages(), 0); // one click, one thing: no command posted besides

    // Shown again (as the frame does for the posted show message): the placeholder.
    later();
    // The click changed the status but not the view. The placeholder appears when the view is
    // chosen again by this show.
    tabs().ShowModuleTab(reg, rooms[0]);
    EXPECT_EQ(shownClass(tabs()), RUNTIME_CLASS(CDisabledView));
}

TEST_F(TabWindowTest, APartlySwitchedElementAsksAndMayBeLeftAlone)
{
    startEmpty();
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    rooms[0]->FindElex(Heating)->setAktivStatus(Heating, 2);
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    EXPECT_EQ(tabs().GetActivationButton().m_nID, CModuleTabWnd::CmdActivationPartly);
    struct Answer {
        int button;
        int state;
    };
    // Button 3 leaves the partly state 2 alone, button 2 switches off to 0, and button 1 switches
    // on to 1.
    for (const Answer a : {Answer{3, 2}, Answer{2, 0}, Answer{1, 1}}) {
        CUiScriptScope script;
        // The answer is laid down before the toggle, because the box opens inside that call. A new
        // script for each round keeps the box count at one.
        script->AnswerMessageBox(a.button);
        // The round before may have left 0 or 1, and the question is about the partly state, so 2
        // is restored first.
        rooms[0]->FindElex(Heating)->setAktivStatus(Heating, 2);
        tabs().ToggleElementActivation();
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(rooms[0]->FindElex(Heating)->getAktivStatus(Heating), a.state) << "button " << a.button;
    }
}

TEST_F(TabWindowTest, TheLinkOfTheDisabledViewSitsBelowTheMessageAtAnyWidth)
{
    startEmpty();
    later();
    auto* view = dynamic_cast<CDisabledView*>(tabs().SwitchView(RUNTIME_CLASS(CDisabledView), rooms[0]));
    ASSERT_NE(view, nullptr);
    for (const int width : {300, 900}) {
        view->MoveWindow(0, 0, width, 300);
        CDrawRecord record;
        view->SetDrawRecord(&record);
        view->SendMessage(WM_PAINT);
        // The view holds a pointer to the local record, so it has to be taken away before the
        // record goes out of scope at the end of the round.
        view->SetDrawRecord(nullptr);
        const DrawOp* message = record.FindText("Das Berechnungsmodul ist für dieses Element abgeschaltet.");
        const DrawOp* link = record.FindText("hier einschalten");
        ASSERT_NE(message, nullptr) << width;
        ASSERT_NE(link, nullptr) << width;
        EXPECT_EQ(message->rect.left, CDisabledView::Margin);
        EXPECT_EQ(message->rect.top, CDisabledView::Margin);
        EXPECT_EQ(link->rect.left, CDisabledView::Margin);
        // The link's top depends on the painted height of the message, not on a fixed place, with
        // a gap of two thirds of that height. A message 30 pixels high would put the link 20
        // pixels below it.
        EXPECT_EQ(link->rect.top, message->rect.bottom + message->rect.Height() * 2 / 3);
        EXPECT_EQ(view->GetLinkRect().left, CDisabledView::Margin);
        EXPECT_EQ(link->textColor, RGB(0, 0, 255));
    }
    // Beside the link nothing happens; on it the module is switched (here: off, as it was on).
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    later();
    // Showing the heating view first makes its module the current one, which is the module the
    // link then switches. Switching to a class alone, as at the top of the test, names no module.
    tabs().ShowModuleTab(reg, rooms[0]);
    later();
    // The placeholder comes back from the cache, so the pointer taken at the start of the test is
    // still the view on show.
    tabs().SwitchView(RUNTIME_CLASS(CDisabledView), rooms[0]);
    const CRect link = view->GetLinkRect();
    // The point is at the height of the link but 40 pixels past its right end, so the link's width
    // counts and not just its line.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.right + 40, link.top + 2));
    EXPECT_FALSE(view->IsHovering());
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(link.right + 40, link.top + 2));
    EXPECT_EQ(rooms[0]->FindElex(Heating)->getAktivStatus(Heating), 1);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.left + 2, link.top + 2));
    EXPECT_TRUE(view->IsHovering());
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(link.left + 2, link.top + 2));
    EXPECT_EQ(rooms[0]->FindElex(Heating)->getAktivStatus(Heating), 0);
}

// A module's high-DPI image (40 pixels at ratio 2) stands centred on its
// button at 20 x 20 points, as a plain one does.
TEST_F(TabWindowTest, AHighDpiButtonImageIsDrawnCentredAtItsSizeInPoints)
{
    startEmpty();
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    CKivModuleItem heating("Heizung", Heating), water("Trinkwasser", Water);
    tabs().RebuildModuleTabs({&heating, &water});
    later();
    tabs().ShowModuleTab(reg, rooms[1]);
    const struct {
        UINT command;
        // The commands differ between the cases because a command that has a button already would
        // not be added again.
        qreal ratio;
    } cases[] = {{31001, 1.0}, {31002, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        CImageList images;
        images.Create(20, 20, ILC_COLOR32, 0, 1);
        // At ratio 2 the image has 40 x 40 pixels, which is 20 x 20 points. The ratio has to be
        // set on the image before it goes into the list.
        QImage icon(QSize(20, 20) * c.ratio, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        icon.setDevicePixelRatio(c.ratio);
        ASSERT_EQ(images.Add(icon), 0);
        tabs().AddToolButton(&images, 0, c.command, true);
        const CMFCToolBarButton* button = tabs().FindToolButton(c.command);
        ASSERT_NE(button, nullptr);
        CDrawRecord record;
        tabs().SetDrawRecord(&record);
        tabs().SendMessage(WM_PAINT);
        tabs().SetDrawRecord(nullptr);
        const CRect& r = button->Rect();
        // The free space is halved on both axes. On a button 40 wide, the image starts (40 - 20) /
        // 2 = 10 pixels from its left edge.
        const CRect expected(CPoint(r.left + (r.Width() - 20) / 2, r.top + (r.Height() - 20) / 2), CSize(20, 20));
        bool found = false;
        // The whole target rectangle has to match, so an image drawn at its 40 pixels or out of
        // the centre is not accepted.
        for (const DrawOp& op : record.Ops()) found = found || (op.kind == DrawOp::Blit && op.rect == expected);
        EXPECT_TRUE(found);
    }
}

// --- hints, tooltips and the view steps -------------------------------------------------------------------

TEST_F(TabWindowTest, HintsAndTooltipsNameTheModuleAndTheCommand)
{
    startEmpty();
    CTranslationModule* texts = CTranslationManager::GetInstance()->AddModule("hvacdesk");
    // The text has to be in the table before the button is added, since the label is taken from it
    // then. The part after the line break is the label and tooltip.
    texts->SetStringTableText(31001, "Heizlast berechnen\nHeizlast rechnen");
    CImageList images;
    images.Create(20, 20, ILC_COLOR32, 0, 1);
    images.Add(QImage(20, 20, QImage::Format_ARGB32));
    tabs().AddToolButton(&images, 0, 31001, true);
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    CKivModuleItem heating("Heizung", Heating), water("Trinkwasser", Water);
    tabs().RebuildModuleTabs({&heating, &water});
    later();
    tabs().ShowModuleTab(reg, rooms[1]);

    const CMFCToolBarButton* button = tabs().FindToolButton(31001);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_strText, "Heizlast rechnen"); // the label is the tooltip line
    EXPECT_EQ(tabs().ToolTipText(button->Rect().CenterPoint()), "Heizlast rechnen");
    EXPECT_EQ(tabs().ToolTipText(CPoint(600, 400)), "");
    // A module's command has its text among the module's string resources.
    static int moduleInstance = 0;
    AfxRegisterString(reinterpret_cast<HINSTANCE>(&moduleInstance), 31002, "Rohrnetz berechnen\nRererudu berechnen");
    tabs().AddToolButton(&images, 0, 31002, true);
    ASSERT_NE(tabs().FindToolButton(31002), nullptr);
    EXPECT_EQ(tabs().FindToolButton(31002)->m_strText, "Rererudu berechnen");
    // At idle time a command no one handles is disabled, and a disabled button is not pressed.
    tabs().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_NE(button->m_nStyle & TBBS_DISABLED, 0u);
    const CPoint centre = button->Rect().CenterPoint();
    tabs().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(button->m_nStyle & TBBS_PRESSED, 0u);
    tabs().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));

    // Context-help ids by place.
    tabs().GetCurrentView()->SetWindowContextHelpId(0x50000);
    EXPECT_EQ(tabs().ContextHelpIdAt(button->Rect().CenterPoint()), 0xE8010000u + 31001);
    // Low in the toolbar, where no button stands, the toolbar's base comes back without a command
    // added. Over the button the command 31001 is added to it.
    EXPECT_EQ(tabs().ContextHelpIdAt(CPoint(5, 580)), 0xE8010000u);
    EXPECT_EQ(tabs().ContextHelpIdAt(tabs().GetModuleTab(1)->Rect().CenterPoint()), 0x50001u);
    EXPECT_EQ(tabs().ContextHelpIdAt(tabs().GetSubTab(0)->Rect().CenterPoint()), 0x50002u);
    EXPECT_EQ(tabs().ContextHelpIdAt(tabs().GetActivationButton().Rect().CenterPoint()), 0x50003u);
    EXPECT_EQ(tabs().ContextHelpIdAt(CPoint(600, 400)), 0x50000u);

    KivHintRecord record;
    // The answer is 1 just when the window knows a hint for the command and was given a record to
    // fill. A tool command and a missing record both give 0.
    EXPECT_EQ(tabs().SendMessage(WM_KIV_GET_HINT, 31001, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(tabs().SendMessage(WM_KIV_GET_HINT, CModuleTabWnd::CmdActivationOn, 0), 0);
    ASSERT_EQ(tabs().SendMessage(WM_KIV_GET_HINT, CModuleTabWnd::CmdActivationOn, reinterpret_cast<LPARAM>(&record)), 1);
    // The hint is put together from the title of the shown module and the name of the shown
    // element, here the second room.
    EXPECT_EQ(record.strHint, "Aktiviert/Deaktiviert <Heizung> für <Küche>\r\nDeaktivierte Elemente werden nicht "
                              "gerechnet und haben keine Ergebnisse.");
    // The translation manager is one object for the whole process, so the text is emptied again
    // for the tests that run later.
    texts->SetStringTableText(31001, "");
}

TEST_F(TabWindowTest, TheViewStepCommandsMoveTheSubViewOfTheElement)
{
    startEmpty();
    // No class of its own, so the two sub-views below supply the choice. The selected index is
    // kept in this registration per element, looked up by the element's pin.
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, nullptr, "Heizung");
    prj.DefProElementAssistentView(PRO_RAUM, proEleViewParam(Heating, "Raum", RUNTIME_CLASS(CSubViewA)));
    prj.DefProElementAssistentView(PRO_RAUM, proEleViewParam(Heating, "Heizkörper", RUNTIME_CLASS(CSubViewB)));
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    // The step commands carry no element. The project's current pin has to be set so that they
    // find the one whose choice they change.
    prj.SetCurrentPinel(rooms[0]->GetPin());
    const int pin = rooms[0]->GetPin();
    later();
    tabs().SendMessage(WM_COMMAND, CModuleTabWnd::CmdNextView);
    EXPECT_EQ(reg->getCurSel(pin), 1);
    later();
    tabs().SendMessage(WM_COMMAND, CModuleTabWnd::CmdPrevView);
    EXPECT_EQ(reg->getCurSel(pin), 0);
    // Put back to 1 directly, without a show, so that the start command has something to change;
    // at 0, a refused and a successful command would look the same.
    reg->setCurSel(pin, 1);
    // A view that keeps its data keeps the choice too.
    CTestView::s_refuse = true;
    later();
    // The save is tried before the choice is changed. The refusal therefore leaves index 1, and
    // the stored choice does not run ahead of the view on show.
    tabs().SendMessage(WM_COMMAND, CModuleTabWnd::CmdStartView);
    EXPECT_EQ(reg->getCurSel(pin), 1);
    CTestView::s_refuse = false;
    later();
    tabs().SendMessage(WM_COMMAND, CModuleTabWnd::CmdStartView);
    EXPECT_EQ(reg->getCurSel(pin), 0);
}

// The activation command reaches the view, then the element is selected again for the module.
TEST_F(TabWindowTest, TheActivationCommandGoesToTheViewAndReselects)
{
    startEmpty();
    proEleViewParam* reg = registerView(Heating, PRO_RAUM, RUNTIME_CLASS(CHeatingView), "Heizung");
    later();
    tabs().ShowModuleTab(reg, rooms[0]);
    // The command takes the module for the new selection from the frame, so the test frame has to
    // be told which one is current.
    frame->currentModule = Heating;
    auto* view = dynamic_cast<CTestView*>(tabs().GetCurrentView());
    ASSERT_NE(view, nullptr);
    // Showing has loaded the view already, so the reload is measured from this count.
    const int loads = view->loads;
    // The window passes the command on to the current view, where the message map at the top of
    // the file leads it to the handler that counts it.
    tabs().SendMessage(WM_COMMAND, CModuleTabWnd::CmdActivationOn);
    EXPECT_EQ(view->activationCommands, 1);
    ASSERT_EQ(frame->selections.size(), 1u);
    // The element is selected again together with its module, and exactly once. Without the module
    // the frame could not come back to the same module view.
    EXPECT_EQ(frame->selections[0], std::make_pair(rooms[0], Heating));
    EXPECT_GT(view->loads, loads);
}

} // namespace
