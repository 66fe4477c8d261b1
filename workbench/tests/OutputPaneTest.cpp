// The output pane: which tabs exist for which module flags, and what each
// output command does when only some tabs were made.
#include "workbench/tests/OutputTestSupport.h"

#include "workbench/CBemerkungView.h"
#include "workbench/CErgebnissView.h"
#include "workbench/CProtokollView.h"

#include "platform/mfc/win/CMFCTabCtrl.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/projectcore/CAusgabePage.h"

namespace {

// Drives a COutputPane through its message entry point and through CAusgabePage, and reads the
// effect back from the tab views. A test registers modules with output flags on the fixture's
// project first and makes the pane afterwards, because the flags decide which of the check log,
// results and remarks tabs are created. The getters give null for a tab that was not created. Log
// lines and counters build up inside one pane, so the order of messages within a test matters.
constexpr int kLog = CKivExtensionModule::FLAG_CHECK_LOG;
constexpr int kResults = CKivExtensionModule::FLAG_RESULTS;
constexpr int kRemarks = CKivExtensionModule::FLAG_REMARKS;

LRESULT command(COutputPane& pane, WPARAM code, LPARAM l = 0)
{
    return pane.SendOutputMessage(WM_KIV_OUTPUT_COMMAND, code, l);
}

// The tab order is fixed and does not follow the modules. In the third case the remarks module is
// registered first, yet its tab comes last, and the flags of both modules are joined into one set
// of three tabs.
TEST_F(OutputPaneFixture, TabsFollowTheFlagsTheModulesSet)
{
    struct Case {
        const char* name;
        std::vector<int> flags;
        std::vector<CString> labels;
    };
    const Case cases[] = {
        {"none asks", {0, CKivExtensionModule::FLAG_HELP}, {}},
        {"remarks only", {kRemarks}, {"Bemerkungen "}},
        {"spread over two modules", {kRemarks, kLog | kResults}, {"Protokoll ", "Ergebnisse ", "Bemerkungen "}},
        {"log and remarks", {kLog, kRemarks}, {"Protokoll ", "Bemerkungen "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the pane goes before the project, and the project before the modules,
        // because it holds plain pointers to them.
        pane.reset();
        project.reset();
        modules.clear();
        // The old project is already gone here. Assigning without the reset above would construct
        // the second project while the first still lived.
        project = std::make_unique<CProjekt>();
        UINT id = 100;
        for (int f : c.flags) addModule(id++, f);
        // makePane keeps the pane object even when it returns false, so the calls below work on a
        // pane that has no window and no tabs.
        EXPECT_EQ(makePane(), !c.labels.empty());
        EXPECT_EQ(pane->m_hWnd != nullptr, !c.labels.empty());
        // This has to be fatal: the loop indexes the labels by tab number and would run past their
        // end if there were more tabs than labels.
        ASSERT_EQ(pane->GetTabCount(), static_cast<int>(c.labels.size()));
        for (int i = 0; i < pane->GetTabCount(); ++i) {
            CString label;
            pane->GetUnderlyingWindow()->GetTabLabel(i, label);
            EXPECT_EQ(label, c.labels[static_cast<size_t>(i)]);
        }
        // The pane is the output page's view whether or not it has a window.
        EXPECT_EQ(CAusgabePage::GetViewPtr(), pane.get());
    }
}

TEST_F(OutputPaneFixture, WithRemarksOnlyEveryCheckLogAndResultsCommandDoesNothing)
{
    addModule(100, kRemarks);
    ASSERT_TRUE(makePane());
    ASSERT_EQ(pane->GetTabCount(), 1);
    CStringList list;
    list.AddTail(CString("Zeile"));
    // 77 is an arbitrary start value. It differs from 0, so a command that wrote a zero count
    // would be noticed.
    UINT value = 77;
    const CString start("Start");
    // Every code with and without a target: nothing changes, every answer is 0.
    for (WPARAM code = 0; code <= 15; ++code) {
        SCOPED_TRACE(code);
        LPARAM l = 0;
        // Codes that take a pointer get a real one here, so their silence comes from the absent
        // tab and not from a null argument. Codes 9 and 10 are the exception and run with 0.
        if (code == 2) l = reinterpret_cast<LPARAM>(&list);
        if (code == 4 || code == 5) l = reinterpret_cast<LPARAM>(start.GetString());
        if (code >= 11 && code <= 13) l = reinterpret_cast<LPARAM>(&value);
        EXPECT_EQ(command(*pane, code, l), 0);
        EXPECT_EQ(value, 77u); // no check log: the count is left as it was
        EXPECT_EQ(pane->GetActiveTab(), 0); // code 4 activates the one tab there is
    }
    EXPECT_EQ(pane->GetCheckLog(), nullptr);
    EXPECT_EQ(pane->GetResults(), nullptr);
    ASSERT_NE(pane->GetRemarks(), nullptr);
}

// The steps share one pane and run in table order, each building on the log and the active tab
// left by those before it. Moving or inserting a step shifts the line numbers and counts that
// later ones expect.
TEST_F(OutputPaneFixture, CommandsReachTheirTabs)
{
    addModule(100, kLog | kResults | kRemarks);
    ASSERT_TRUE(makePane());
    CProtokollView* log = pane->GetCheckLog();
    CErgebnissView* results = pane->GetResults();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(results, nullptr);
    CStringList list, left, right;
    list.AddTail(CString("a"));
    left.AddTail(CString("Heizlast\t12,5 $ kW"));
    const CString begin("Prüfung läuft"), error("Wand fehlt"), warning("Fenster klein");
    // 99 differs from the expected 1 and 0, so each check proves that the command really wrote
    // through the pointer.
    UINT errors = 99, warnings = 99, third = 99;
    // The record holds the addresses of the two lists, so both must outlive the step that sends
    // it.
    KivResultsTableRecord table{&left, &right};
    CErgebnissView::ColumnLayout layout;
    layout.fractions[0] = 0.3;

    struct Step {
        const char* name;
        UINT message;
        WPARAM w;
        LPARAM l;
        // Evaluated only after the message has been sent. The lambdas capture by reference and
        // therefore see the values as they are at that moment.
        std::function<bool()> effect;
    };
    const Step steps[] = {
        {"3 selects a tab", WM_KIV_OUTPUT_COMMAND, 3, 2, [&] { return pane->GetActiveTab() == 2; }},
        {"3 beyond the tabs changes nothing", WM_KIV_OUTPUT_COMMAND, 3, 7, [&] { return pane->GetActiveTab() == 2; }},
        {"4 begins a check on tab 0", WM_KIV_OUTPUT_COMMAND, 4, reinterpret_cast<LPARAM>(begin.GetString()),
         [&] { return pane->GetActiveTab() == 0 && log->Lines().Count() == 1; }},
        {"an error line counts", WM_KIV_OUTPUT_ADD_TEXT, 0, reinterpret_cast<LPARAM>(error.GetString()),
         [&] { return log->GetErrorCount() == 1 && log->Lines().Line(1).m_nKind == 0; }},
        {"a warning line counts", WM_KIV_OUTPUT_ADD_TEXT, 1, reinterpret_cast<LPARAM>(warning.GetString()),
         [&] { return log->GetWarningCount() == 1; }},
        {"kind 5 is a hint, counted nowhere", WM_KIV_OUTPUT_ADD_TEXT, 5, reinterpret_cast<LPARAM>(u"Hinweis"),
         [&] { return log->Lines().Line(3).m_nKind == 2 && log->GetErrorCount() == 1 && log->GetWarningCount() == 1; }},
        {"a null text changes nothing", WM_KIV_OUTPUT_ADD_TEXT, 0, 0, [&] { return log->Lines().Count() == 4; }},
        {"a null entry changes nothing", WM_KIV_OUTPUT_ADD_ENTRY, 0, 0, [&] { return log->Lines().Count() == 4; }},
        {"11 before the end", WM_KIV_OUTPUT_COMMAND, 11, reinterpret_cast<LPARAM>(&errors), [&] { return errors == 1; }},
        {"5 ends the check", WM_KIV_OUTPUT_COMMAND, 5, 0,
         [&] { return log->Lines().Line(4).m_strText == CString("Prüfung beendet, 1 Fehler und 1 Warnungen."); }},
        {"11 right after 5", WM_KIV_OUTPUT_COMMAND, 11, reinterpret_cast<LPARAM>(&errors), [&] { return errors == 0; }},
        {"12 right after 5", WM_KIV_OUTPUT_COMMAND, 12, reinterpret_cast<LPARAM>(&warnings), [&] { return warnings == 0; }},
        {"13 writes 0", WM_KIV_OUTPUT_COMMAND, 13, reinterpret_cast<LPARAM>(&third), [&] { return third == 0; }},
        {"11 with a null pointer", WM_KIV_OUTPUT_COMMAND, 11, 0, [] { return true; }},
        {"1 stores a value", WM_KIV_OUTPUT_COMMAND, 1, 4711, [&] { return log->GetStoredValue() == 4711u; }},
        {"2 shows a list", WM_KIV_OUTPUT_COMMAND, 2, reinterpret_cast<LPARAM>(&list),
         [&] { return results->DisplayMode() == 'l'; }},
        {"9 shows a table", WM_KIV_OUTPUT_COMMAND, 9, reinterpret_cast<LPARAM>(&table),
         [&] { return results->DisplayMode() == 't'; }},
        {"10 takes the layout", WM_KIV_OUTPUT_COMMAND, 10, reinterpret_cast<LPARAM>(&layout),
         [&] { return results->Columns().f[0] == 0.3; }},
        {"6 does nothing", WM_KIV_OUTPUT_COMMAND, 6, 0, [&] { return log->Lines().Count() == 5; }},
        {"14 does nothing", WM_KIV_OUTPUT_COMMAND, 14, 0, [&] { return log->Lines().Count() == 5; }},
        {"0 clears the log", WM_KIV_OUTPUT_COMMAND, 0, 0, [&] { return log->Lines().Count() == 0; }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The answer is 0 even for the count commands; their result travels through the pointer in
        // l.
        EXPECT_EQ(pane->SendOutputMessage(s.message, s.w, s.l), 0);
        EXPECT_TRUE(s.effect());
    }
}

TEST_F(OutputPaneFixture, TheModulesInitialisedEventMakesTheMainWindowsPaneOnce)
{
    addModule(100, kLog);
    CWinThread thread;
    thread.m_pMainWnd = frame;
    // Made directly instead of through makePane, so that it has no window until the event fires.
    pane = std::make_unique<COutputPane>();
    project->addDelegate(2, &COutputPane::OnCreatePaneDelegate);
    EXPECT_EQ(pane->m_hWnd, nullptr);
    // The event carries null arguments, so the delegate has to find the pane and the main window
    // by itself.
    project->fireDelegates(2, nullptr, nullptr);
    ASSERT_NE(pane->m_hWnd, nullptr);
    ASSERT_NE(pane->GetCheckLog(), nullptr);
    CProtokollView* log = pane->GetCheckLog();
    // Never made again.
    project->fireDelegates(2, nullptr, nullptr);
    EXPECT_EQ(pane->GetCheckLog(), log);
    EXPECT_EQ(pane->GetTabCount(), 1);
    // The frame belongs to the fixture, so the local thread lets go of it before it ends.
    thread.m_pMainWnd = nullptr;
}

TEST_F(OutputPaneFixture, ThePaneWithoutAWindowDeliversNothingAndTheOutputPageReachesTheLog)
{
    // This pane lives to the end of the test, beside the second one made below.
    COutputPane early;
    EXPECT_EQ(CAusgabePage::GetViewPtr(), &early);
    // Before the pane has a window nothing is delivered, and an entry is freed.
    EXPECT_EQ(early.SendOutputMessage(WM_KIV_OUTPUT_ADD_ENTRY, 0,
                                      reinterpret_cast<LPARAM>(new CAusgabePageHelper(16, 0))), 0);
    early.ShowPane(TRUE, FALSE, FALSE);
    EXPECT_FALSE(early.IsVisible());

    addModule(100, kLog);
    ASSERT_TRUE(makePane());
    EXPECT_EQ(CAusgabePage::GetViewPtr(), pane.get());
    // Gives four lines: start, error, comment, end. The comment adds to neither count, hence 1 and
    // 0 in the closing text.
    CAusgabePage::BeginPruefung(CString("Projekt wird geprüft..."));
    CAusgabePage::PrintError(nullptr, 0, 16, CString("Fehlt"), 0);
    CAusgabePage::PrintComment(CString("Kommentar"));
    CAusgabePage::EndPruefung();
    const CheckLogLines& lines = pane->GetCheckLog()->Lines();
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Line(1).m_nKind, 0);
    EXPECT_EQ(lines.Line(3).m_strText, CString("Prüfung beendet, 1 Fehler und 0 Warnungen."));
    EXPECT_EQ(lines.Line(3).m_nKind, -1);
    pane.reset();
    // The pointer becomes null although the early pane still exists; it does not fall back to an
    // earlier pane.
    EXPECT_EQ(CAusgabePage::GetViewPtr(), nullptr);
}

} // namespace
