/*
 * Checks how a project keeps its extension modules and passes work to them: calculation, actions,
 * notices, views and print themes. The fixture registers three test modules in a fixed order and
 * gives each an item. They write what they are asked into the shared testLog(), so comparing that
 * log checks the order of the calls too. Tests clear it before the run they want to look at.
 * Functions such as kivactivateModule take no project and work on the current one.
 */
#include "platform/basekit/Node.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CDruckThema.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "TestModule.h"

#include <gtest/gtest.h>

namespace {

class ModuleTest : public ::testing::Test {
protected:
    CProjekt prj;
    TestModule a{800, "netheating"};
    TestModule b{816, "netdrinkwater"};
    TestModule c{848, "netgas"};

    void SetUp() override
    {
        testLog().clear();
        for (TestModule* m : {&a, &b, &c}) {
            ASSERT_TRUE(prj.addModule(m));
            // The item's text has the title in front of the line break and a description behind
            // it; GetTitle is later expected to give only the first part, such as "netgas".
            m->m_ModuleItem.m_strText = m->m_key + "\nRohrnetzberechnung";
            kivDefKivModule(&m->m_ModuleItem);
        }
    }
    std::vector<CKivExtensionModule*> walk() const
    {
        std::vector<CKivExtensionModule*> out;
        // getNextModule returns the module at pos and moves pos on, and a null position ends the
        // walk.
        for (POSITION pos = prj.getFirstModule(); pos;) out.push_back(prj.getNextModule(pos));
        return out;
    }
};

TEST_F(ModuleTest, ModulesKeepRegistrationOrder)
{
    EXPECT_FALSE(prj.addModule(&b)); // once only
    EXPECT_FALSE(prj.addModule(nullptr));
    EXPECT_EQ(walk(), (std::vector<CKivExtensionModule*>{&a, &b, &c}));
    EXPECT_EQ(prj.FindModule(816), &b);
    EXPECT_EQ(prj.FindModule(1), nullptr);

    // Remove the middle one by its position, as the main frame does.
    POSITION pos = prj.getFirstModule();
    POSITION found = nullptr;
    while (pos) {
        // The position must be saved before the call, because getNextModule has already moved pos
        // past the module it returns.
        POSITION here = pos;
        if (prj.getNextModule(pos) == &b) found = here;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(prj.removeModule(found));
    EXPECT_EQ(walk(), (std::vector<CKivExtensionModule*>{&a, &c}));
    EXPECT_FALSE(prj.removeModule(nullptr));
}

TEST_F(ModuleTest, ItemsAreFoundAndSwitchedOnAndOff)
{
    CKivModuleItem* item = prj.FindKivModule(848);
    ASSERT_EQ(item, &c.m_ModuleItem);
    EXPECT_EQ(item->m_pModule, &c);
    EXPECT_EQ(item->GetTitle(), "netgas");
    EXPECT_EQ(prj.FindKivModule(1), nullptr);
    EXPECT_FALSE(item->getIsAktiv());

    prj.SetModified(FALSE);
    EXPECT_TRUE(kivactivateModule(848, true));
    EXPECT_TRUE(item->getIsAktiv());
    EXPECT_TRUE(prj.IsModified());
    prj.SetModified(FALSE);
    // The answer tells whether something changed: switching on what is on already gives false, as
    // does an unknown id, and the project stays unmodified.
    EXPECT_FALSE(kivactivateModule(848, true)); // no change, not modified
    EXPECT_FALSE(prj.IsModified());
    EXPECT_FALSE(kivactivateModule(1, true));
    EXPECT_TRUE(kivactivateModule(848, false));
    EXPECT_FALSE(item->getIsAktiv());

    // An item of a known id takes the old one's place.
    CKivModuleItem replacement("Gas neu", 848);
    // The replacement has id 848 again, so the count stays at three and a search gives the new
    // item.
    kivDefKivModule(&replacement);
    EXPECT_EQ(prj.FindKivModule(848), &replacement);
    EXPECT_EQ(prj.GetModuleItemCount(), 3);
}

TEST_F(ModuleTest, CalculationAsksOnlySwitchedOnModulesPhaseByPhase)
{
    a.Extend(prj, PRO_GEBAEUDE);
    // This module extends buildings as well but is never switched on, so it must not appear in the
    // log.
    b.Extend(prj, PRO_GEBAEUDE);
    c.Extend(prj, PRO_GESCHOSS);
    CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
    prj.getGebaeudeRootItem()->AddChild(building);
    CProElement* storey = prj.CreateProElement(PRO_GESCHOSS);
    building->AddChild(storey);
    prj.activateModule(800, true);
    prj.activateModule(848, true);
    const std::string bp = std::to_string(building->GetPin()), sp = std::to_string(storey->GetPin());

    testLog().clear();
    EXPECT_TRUE(prj.Calculate(false));
    // The phase is the outer loop: both extensions finish phase 1 before either starts phase 2. A
    // line consists of module, pin and phase.
    EXPECT_EQ(testLog(), (std::vector<std::string>{"netheating:" + bp + ":1", "netgas:" + sp + ":1",
                                                   "netheating:" + bp + ":2", "netgas:" + sp + ":2"}));
    testLog().clear();
    // An extension answering false makes the whole result false but does not end the run. With
    // true passed there are three phases, so two extensions give six entries, the last one for
    // phase 3.
    testElex(storey, "netgas")->m_calcAnswer = false;
    EXPECT_FALSE(prj.CalculateAll(true));
    ASSERT_EQ(testLog().size(), 6u);
    EXPECT_EQ(testLog().back(), "netgas:" + sp + ":3");
}

TEST_F(ModuleTest, AStoppedCalculationEndsAndStaysStoppedUntilTheStopIsCleared)
{
    ASSERT_EQ(kivPrj(), &prj);
    a.Extend(prj, PRO_GEBAEUDE);
    c.Extend(prj, PRO_GESCHOSS);
    CProElement* building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
    CProElement* storey = building->AddChild(prj.CreateProElement(PRO_GESCHOSS));
    prj.activateModule(800, true);
    prj.activateModule(848, true);
    // The building's extension asks for the stop while it is being calculated in phase 2, in the
    // middle of a run.
    testElex(building, "netheating")->m_stopAtPhase = 2;
    const std::string bp = std::to_string(building->GetPin()), sp = std::to_string(storey->GetPin());

    testLog().clear();
    EXPECT_FALSE(prj.CalculateAll(true));
    // The stop works at once: the storey's turn in phase 2 no longer comes, and neither does phase
    // 3.
    EXPECT_EQ(testLog(), (std::vector<std::string>{"netheating:" + bp + ":1", "netgas:" + sp + ":1",
                                                   "netheating:" + bp + ":2"}));
    EXPECT_TRUE(prj.IsCalculationStopped());
    testLog().clear();
    // The output page is reached through static calls and may hold older lines, so it is emptied
    // before its lines are counted.
    CAusgabePage::DeleteContents();
    // Two attempts in a row show that the notice is given for the first one only.
    EXPECT_FALSE(prj.Calculate(false));
    EXPECT_FALSE(prj.Calculate(false));
    EXPECT_TRUE(testLog().empty()) << "a later change does not start it again";
    ASSERT_EQ(CAusgabePage::GetLineCount(), 1) << "said once";
    EXPECT_EQ(CAusgabePage::GetLine(0)->m_strText,
              CString("Die Berechnung ist angehalten; \"Meldungen\" berechnet das Projekt wieder."));
    CAusgabePage::DeleteContents();

    // Both steps are needed: clearing the stop alone would let the extension stop the next run in
    // phase 2 again.
    testElex(building, "netheating")->m_stopAtPhase = 0;
    prj.ClearCalculationStop();
    EXPECT_TRUE(prj.CalculateAll(false));
    // Two extensions in two phases make four entries, so the run went through to its end.
    EXPECT_EQ(testLog().size(), 4u);
}

TEST_F(ModuleTest, ExtensionsReachElementsMadeBeforeAndAfterTheirRegistration)
{
    CProElement* before = prj.CreateProElement(PRO_GESCHOSS);
    prj.getGebaeudeRootItem()->AddChild(before);
    a.Extend(prj, PRO_GESCHOSS);
    // An element must carry one extension per name, so before still has just one after both calls.
    a.Extend(prj, PRO_GESCHOSS); // a second factory of the same name adds nothing
    // These two elements are never put into the project's tree, so the test has to free them
    // itself; the one made before belongs to the tree.
    std::unique_ptr<CProElement> after(prj.CreateProElement(PRO_GESCHOSS));
    std::unique_ptr<CProElement> other(prj.CreateProElement(PRO_RAUM));
    EXPECT_EQ(before->GetElexCount(), 1);
    EXPECT_NE(testElex(before, "netheating"), nullptr);
    EXPECT_EQ(after->FindElex(800u), after->GetElex(0));
    EXPECT_EQ(testElex(after.get(), "netheating")->GetElement(), after.get());
    EXPECT_EQ(other->GetElexCount(), 0);
}

TEST_F(ModuleTest, DelegatesFireInOrderForTheirEvent)
{
    std::vector<std::string> calls;
    int payload = 7;
    // The entry joins two digits: 1 because the element is null and 7 read from the payload, hence
    // "first:17".
    prj.addDelegate(2, [&](CProElement* e, void* d) { calls.push_back("first:" + std::to_string(e == nullptr) +
                                                                       std::to_string(*static_cast<int*>(d))); });
    prj.addDelegate(3, [&](CProElement*, void*) { calls.push_back("shown"); });
    prj.addDelegate(2, [&](CProElement*, void*) {
        calls.push_back("second");
        // Registering during a run takes effect next time.
        prj.addDelegate(2, [&](CProElement*, void*) { calls.push_back("late"); });
    });
    prj.fireDelegates(2, nullptr, &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:17", "second"}));
    calls.clear();
    // Nobody is registered for event 4; firing it does nothing and is no error.
    prj.fireDelegates(4, nullptr, nullptr);
    EXPECT_TRUE(calls.empty());
    prj.fireDelegates(3, prj.getGebaeudeRootItem(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
}

TEST_F(ModuleTest, ActionsGoToTheModulesInOrderUntilOneTakesIt)
{
    // Two modules are ready to take the command, with different answers, so the result shows which
    // of them got it.
    b.m_takes = "OpenFile";
    b.m_answer = 1;
    c.m_takes = "OpenFile";
    c.m_answer = 5;
    CNode action("Action");
    action.AddLeaf("command", "OpenFile");
    // Target 0 names no module, so all are asked in the order of registration.
    action.AddLeaf("targetModule", "0");
    action.AddChild("ActionData")->AddLeaf("filePath", "/tmp/plan.dxf");
    CString text;
    ASSERT_TRUE(action.WriteToString(text));

    CString result;
    // The answer of the module that takes the action is returned and also written to result as
    // text.
    EXPECT_EQ(kivCallAction(text, result), 1);
    EXPECT_EQ(result, "1");
    // The first module is asked and declines, the second takes it, and netgas is no longer asked
    // although it would take it too.
    EXPECT_EQ(testLog(), (std::vector<std::string>{"netheating.OnAction:OpenFile", "netdrinkwater.OnAction:OpenFile"}));

    testLog().clear();
    action.AddLeaf("targetModule", "848", false);
    ASSERT_TRUE(action.WriteToString(text));
    // With 848 as the target only netgas is asked, so its 5 comes back although netdrinkwater
    // stands before it.
    EXPECT_EQ(kivCallAction(text, result), 5);
    EXPECT_EQ(testLog(), (std::vector<std::string>{"netgas.OnAction:OpenFile"}));

    // An empty text, a text that is no tree and a tree whose root is not "Action" all give -1.
    for (const char* bad : {"", "kein Baum", "%NODETREE 1 :\n+Andere\n-\n"}) {
        // Emptied each time, so that an explanation found afterwards comes from this call.
        result.Empty();
        EXPECT_EQ(kivCallAction(bad, result), -1);
        EXPECT_FALSE(result.IsEmpty());
    }
}

TEST_F(ModuleTest, AltitudeChangeTellsEveryModule)
{
    CAllgProdaten* data = prj.getAllgProdaten();
    data->setHoeheNN(480);
    data->setHoeheNN(480); // unchanged: no second notice
    // One notice per module for two calls: setting the altitude to the value it already has tells
    // nobody.
    EXPECT_EQ(testLog(), (std::vector<std::string>{"netheating.OnProjectDataChanged:333",
                                                   "netdrinkwater.OnProjectDataChanged:333",
                                                   "netgas.OnProjectDataChanged:333"}));
}

TEST_F(ModuleTest, ViewRegistrationsCollectAssistantViews)
{
    static const CRuntimeClass schemeView{"CSchemeView", nullptr};
    static const CRuntimeClass settingsView{"CSchemeSettingsView", nullptr};
    // Module and element type together identify a registration, so these three calls make three.
    // The next call, again for type 0, only adds a second assistant view to the first.
    for (int type : {0, 2, 3}) prj.DefProElementAssistentView(type, proEleViewParam(800, "Schema", &schemeView, 1));
    prj.DefProElementAssistentView(0, proEleViewParam(800, "Einstellungen", &settingsView, 1));
    EXPECT_EQ(prj.GetViewParamCount(), 3);
    proEleViewParam* root = prj.FindViewParam(800, 0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->m_subViews.size(), 2u);
    EXPECT_EQ(root->m_subViews[1].m_strTitle, "Einstellungen");
    // The registration has no view class of its own yet, so just its two assistant views count.
    EXPECT_EQ(root->cntNoHidenViews(), 2);
    root->m_subViews[0].m_bHidden = 1;
    EXPECT_EQ(root->cntNoHidenViews(), 1);
    root->setCurSel(5, 1);
    // There are two sub-views, so index 9 is refused and element 6 stays at the default 0.
    root->setCurSel(6, 9); // no such sub-view: ignored
    EXPECT_EQ(root->getCurSel(5), 1);
    EXPECT_EQ(root->getCurSel(6), 0);
    EXPECT_EQ(prj.FindViewParam(816, 0), nullptr);

    proEleViewParam main(800, "Haupt", &schemeView);
    EXPECT_EQ(prj.DefProElementView(0, main), root); // same module and type: one registration
    EXPECT_EQ(root->m_strTitle, "Haupt");
    // Defining the main view afterwards fills in the existing registration and must not lose the
    // assistant views collected before.
    EXPECT_EQ(root->m_subViews.size(), 2u);
}

TEST_F(ModuleTest, PrintThemesAreDefinedByEachModule)
{
    struct ThemeModule : TestModule {
        using TestModule::TestModule;
        CDruckThema root;
        CString DefinePrintThemes() override
        {
            root.m_strTitle = m_key;
            // The theme is handed over by address, so the module has to outlive its place in the
            // list.
            CDruckenDlg::AddThema(&root);
            return root.m_strTitle;
        }
    };
    CProjekt local;
    ThemeModule m(900, "Rererudu Gas");
    local.addModule(&m);
    // The theme list does not belong to the project and may hold other entries, so the test
    // compares with the count before.
    const int before = CDruckenDlg::GetThemaCount();
    local.InitDruckThema();
    EXPECT_EQ(m.GetModuleTitle(), "Rererudu Gas");
    EXPECT_EQ(CDruckenDlg::GetThemaCount(), before + 1);
    EXPECT_FALSE(CDruckenDlg::AddThema(&m.root));
    // Taken out before m goes out of scope, or the list would keep a pointer to a destroyed theme.
    EXPECT_TRUE(CDruckenDlg::RemoveThema(&m.root));
    EXPECT_EQ(CDruckenDlg::GetThemaCount(), before);
}

TEST(GlobalData, RegisteredMessagesSitAtTheEntriesModulesRead)
{
    // Modules read this structure by position, so its layout is fixed: moving a member would give
    // them another value without any error.
    const KIV_GLOBAL_DATA* gd = kivgd();
    EXPECT_EQ(gd->GetEntry(9), gd->uMsgRegistered1);
    EXPECT_EQ(gd->GetEntry(10), gd->uMsgRegistered2);
    EXPECT_EQ(gd->GetEntry(12), gd->uMsgRegistered3);
    EXPECT_NE(gd->uMsgRegistered1, gd->uMsgRegistered2);
    EXPECT_NE(gd->uMsgRegistered2, gd->uMsgRegistered3);
    // Windows hands out registered window messages from 0xC000 upwards, so a smaller value would
    // mean that the registration failed.
    EXPECT_GE(gd->uMsgRegistered1, 0xC000u);
    EXPECT_EQ(gd->GetEntry(0), 0u);
    EXPECT_EQ(gd->GetEntry(13), 0u);
    // The debug flag has to be the very first byte, since it too can be read by its offset.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(gd)[0], gd->bDebug);
}

TEST(ProjectFree, NoProjectMeansNull)
{
    // This test uses no fixture and makes no project; if one were still current, the checks below
    // would say nothing about the state without a project.
    ASSERT_EQ(kivPrj(), nullptr);
    EXPECT_EQ(kivCurGeb(), nullptr);
    EXPECT_EQ(kivGetCurrentPinel(), nullptr);
    kivMarkModified(); // harmless
    CString result;
    // Without a project an action gives -1, just like an unreadable one, and switching a module
    // gives false.
    EXPECT_EQ(kivCallAction("x", result), -1);
    EXPECT_FALSE(kivactivateModule(800, true));
}

} // namespace
