// The plug-ins' views as the workbench makes them: found through the
// project's view registrations, created offscreen as children of a window,
// driven through their messages. The scheme view hosts the generator of
// the loaded scheme module; the storey settings view hosts its storey page.

#include "SchemeViewFixture.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"

namespace {

using namespace SgMessages;

class SchemeViewTest : public SchemeViewFixture {};

} // namespace

TEST_P(SchemeViewTest, ViewsAreRegisteredForTheNetsElementTypes)
{
    const bool heating = GetParam().netType == SG::eNetHeating;
    const struct {
        int type;
        std::vector<const char*> classes; // the sub-views in order
    } cases[] = {
        {PRO_GEBAEUDE_ROOT, {"CSchemeView", "CSchemeSettingsView"}},
        {PRO_BAUABSCHNITT, {"CSchemeView"}},
        {PRO_GESCHOSS, {"CSchemeView", "CStoreySettingsView"}},
        {PRO_WOHNUNG, {"CSchemeView"}},
        {PRO_RAUM, {"CSchemeView"}},
        {PRO_HEIZKOERPER, heating ? std::vector<const char*>{"CSchemeView"} : std::vector<const char*>{}},
        {PRO_GEBAEUDE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const proEleViewParam* reg = Registration(c.type);
        ASSERT_EQ(reg != nullptr, !c.classes.empty());
        if (!reg) continue;
        ASSERT_EQ(reg->m_subViews.size(), c.classes.size());
        for (size_t i = 0; i < c.classes.size(); ++i) {
            EXPECT_STREQ(reg->m_subViews[i].m_pViewClass->m_lpszClassName, c.classes[i]);
            EXPECT_EQ(reg->m_subViews[i].m_strTitle, CString(i == 0 ? "Schema" : "Einstellungen"));
            EXPECT_EQ(reg->m_subViews[i].m_bShow, 1);
        }
    }
}

// The fixture's scheme is no complete scheme of its net, so the drawing refuses it: the road ends
// with the drawing's warning, no calculation and the section left open.
TEST_P(SchemeViewTest, CalculateOpensTheSectionAndTheTimerRunsTheRoad)
{
    CView* view = MakeView(PRO_GEBAEUDE_ROOT, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(FirstChild(view), nullptr) << "the scheme view hosts the generator";
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);

    view->SendMessage(WM_COMMAND, 13005);
    EXPECT_EQ(OutputLines(), (std::vector<CString>{"Rohrnetzberechnung wird ausgeführt...\n"}));
    EXPECT_TRUE(CAusgabePage::IsCheckOpen());
    // Another timer is killed and does nothing.
    view->SendMessage(WM_TIMER, 77);
    EXPECT_TRUE(script->Boxes().empty());
    // The view's own one-shot timer runs the road through the event loop.
    ASSERT_TRUE(PumpUntil([&] { return !script->Boxes().empty(); }, 3000));
    PumpFor(50);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_FALSE(script->Boxes()[0].text.IsEmpty());
    // The section ends with the box's reason.
    EXPECT_EQ(OutputLines(), (std::vector<CString>{"Rohrnetzberechnung wird ausgeführt...\n",
                                                   "Die Rohrnetzberechnung wurde nicht ausgeführt: " + script->Boxes()[0].text}));
    EXPECT_FALSE(CAusgabePage::IsCheckOpen());
    EXPECT_EQ(AfxWaitCursorDepth(), 0);
}

TEST_P(SchemeViewTest, AJumpSelectsTheLinesSymbolInTheGenerator)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr) << "the scheme view hosts the generator";
    CProElement* someElement = prj->getGebaeudeRootItem();
    const SG::tSymbolPos valid(1, 0, SG::eSideRight, 4);
    const struct {
        const char* what;
        std::shared_ptr<CAusPageInfo> info;
        bool selects;
    } cases[] = {
        {"symbol without element", std::make_shared<CZeqRnReportExt>(valid, nullptr, 0), true},
        {"symbol of an element: the project core jumps", std::make_shared<CZeqRnReportExt>(valid, someElement, 1), false},
        {"no symbol found", std::make_shared<CZeqRnReportExt>(SG::tSymbolPos(), nullptr, 2), false},
        {"another module's line", std::make_shared<OtherPageInfo>(), false},
        {"a line without page information", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->messages.clear();
        CAusgabePageHelper line(GetParam().moduleId, 0);
        line.m_pInfo = c.info;
        EXPECT_EQ(view->SendMessage(WM_KIV_JUMP_TO_ELEMENT, reinterpret_cast<WPARAM>(&line),
                                    reinterpret_cast<LPARAM>(&line)),
                  0);
        ASSERT_EQ(recorder->Count(WM_SG_SELECT_SYMBOLS), c.selects ? 1 : 0);
        if (c.selects) {
            EXPECT_EQ(recorder->messages.back().wParam, 1u);
            EXPECT_EQ(recorder->messages.back().pos, valid);
        }
    }
    // The record travels in wParam: lParam alone selects nothing.
    recorder->messages.clear();
    CAusgabePageHelper line(GetParam().moduleId, 0);
    line.m_pInfo = std::make_shared<CZeqRnReportExt>(valid, nullptr, 0);
    view->SendMessage(WM_KIV_JUMP_TO_ELEMENT, 0, reinterpret_cast<LPARAM>(&line));
    EXPECT_EQ(recorder->Count(WM_SG_SELECT_SYMBOLS), 0);
}

TEST_P(SchemeViewTest, UpdateReloadsOnTheRootAndSelectsTheStorey)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr) << "the scheme view hosts the generator";
    // The root element: a forced reload, then the storey selection of none.
    prj->SetCurrentPinel(prj->getGebaeudeRootItem()->GetPin());
    view->UpdateData(FALSE);
    ASSERT_EQ(recorder->messages.size(), 2u);
    EXPECT_EQ(recorder->messages[0].id, WM_SG_RELOAD);
    EXPECT_EQ(recorder->messages[1].id, WM_SG_SELECT_STOREY);
    EXPECT_EQ(static_cast<int>(recorder->messages[1].wParam), -1);
    // A storey: nothing changed, so no reload; its index is selected.
    CProElement* building = prj->getGebaeudeRootItem()->GetChild(0);
    ASSERT_NE(building, nullptr);
    CProElement* section = building->GetChild(0);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetChildCount(), 2);
    prj->SetCurrentPinel(section->GetChild(1)->GetPin());
    recorder->messages.clear();
    view->UpdateData(FALSE);
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0].id, WM_SG_SELECT_STOREY);
    EXPECT_EQ(recorder->messages[0].wParam, 1u);
}

TEST_P(SchemeViewTest, FullPaperFlagsAreReadAtConstructionAndWrittenAtDestruction)
{
    const struct {
        const char* what;
        int stored; // -1: no value before
        int expected;
    } cases[] = {{"no value: the default 1", -1, 1}, {"a stored 0 is kept", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRegUtil::deleteValue(RegistryKey(), "FullPaperX");
        CRegUtil::deleteValue(RegistryKey(), "FullPaperY");
        if (c.stored >= 0) {
            ASSERT_TRUE(CRegUtil::writeInt(RegistryKey(), "FullPaperX", c.stored));
        }
        CView* view = MakeView(PRO_GEBAEUDE_ROOT, 0);
        ASSERT_NE(view, nullptr);
        views.pop_back();
        view->DestroyWindow();
        int x = -5, y = -5;
        ASSERT_TRUE(CRegUtil::readInt(RegistryKey(), "FullPaperX", x));
        ASSERT_TRUE(CRegUtil::readInt(RegistryKey(), "FullPaperY", y));
        EXPECT_EQ(x, c.expected);
        EXPECT_EQ(y, 1);
    }
}

// The storey view hosts the storey page; a height that fails its check
// makes the view's save fail.
TEST_P(SchemeViewTest, TheStoreySettingsViewHostsTheStoreyPageWhichRefusesABadHeight)
{
    CView* view = MakeView(PRO_GESCHOSS, 1);
    ASSERT_NE(view, nullptr);
    CWnd* page = FirstChild(view);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetDlgItem(2666), nullptr); // "Abhangdecke"
    EXPECT_TRUE(view->UpdateData(FALSE));
    EXPECT_TRUE(view->UpdateData(TRUE));
    page->SetDlgItemText(2666, u"hoch");
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    EXPECT_EQ(page->SendMessage(WM_SG_STOREY_OPTIONS_SAVE), 0);
    script->AnswerMessageBox(IDOK);
    EXPECT_FALSE(view->UpdateData(TRUE));
    EXPECT_EQ(script->Boxes().size(), 2u);
}

// The building view hosts the net's scheme options: what is typed reaches
// the scheme on the view's save and comes back on its load, a symbol
// distance out of range as its default.
TEST_P(SchemeViewTest, TheBuildingSettingsViewHostsTheSchemeOptionsOfTheNet)
{
    CView* view = MakeView(PRO_GEBAEUDE_ROOT, 1);
    ASSERT_NE(view, nullptr);
    CWnd* page = FirstChild(view);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetDlgItem(2717), nullptr); // "Abstand zwischen Verbrauchern"
    // Only the heating page has the label height above the floor.
    EXPECT_EQ(page->GetDlgItem(2730) != nullptr, GetParam().netType == 1);
    const auto distance = [&] {
        CString text;
        page->GetDlgItemText(2717, text);
        return text;
    };
    for (const char* typed : {"3", "0,04"}) {
        SCOPED_TRACE(typed);
        page->SetDlgItemText(2717, CString(typed));
        EXPECT_TRUE(view->UpdateData(TRUE));
        page->SetDlgItemText(2717, u"1");
        EXPECT_TRUE(view->UpdateData(FALSE));
        EXPECT_EQ(distance(), CString(typed[0] == '3' ? "3" : "0.6"));
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, SchemeViewTest, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<PluginRow>& info) {
                             return std::string(info.param.key);
                         });

// Made in a low module area (a tall output pane below it), the generator
// fills the view at once, so its strang name and "+" buttons are in sight
// from the first show, not only after a resize.
TEST_P(SchemeViewTest, TheGeneratorFillsTheViewFromItsFirstShow)
{
    const proEleViewParam* reg = Registration(PRO_GEBAEUDE_ROOT);
    ASSERT_NE(reg, nullptr);
    ASSERT_FALSE(reg->m_subViews.empty());
    auto* view = dynamic_cast<CView*>(AfxCreateObject(reg->m_subViews[0].m_pViewClass));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 240), &parent, 0, nullptr));
    views.push_back(view);
    CWnd* generator = FirstChild(view);
    ASSERT_NE(generator, nullptr);
    CRect inView, own;
    view->GetClientRect(&inView);
    generator->GetWindowRect(&own);
    view->ScreenToClient(&own);
    EXPECT_EQ(own, inView);
}
