/*
 * Checks the output page that collects errors, hints and comments, the jump from such a line to
 * its project element, and the history of steps. With a view registered, printed lines arrive as
 * messages that RecordingView stores; without one, the tests read them back from the page by
 * index. Page, select handler, current module and history are reached through static or free
 * functions, so their state outlives a test. The fixture therefore resets them before the body
 * runs and detaches view and handler afterwards.
 */
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivNavigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records what the output pane would get.
class RecordingView : public CAusgabePageView {
public:
    // One call as received. entry stays null for messages other than WM_KIV_OUTPUT_ADD_ENTRY, so a
    // test must know a message's position before it dereferences entry. The unique_ptr makes the
    // struct move-only.
    struct Message {
        UINT message;
        WPARAM wParam;
        CString text; // the text or the entry's text
        std::unique_ptr<CAusgabePageHelper> entry;
    };
    std::vector<Message> messages;

    // lParam has no type of its own: message, and for commands also wParam, decides the cast.
    // Strings are copied and lists counted before the call returns, so the record does not depend
    // on the sender's pointers.
    LRESULT SendOutputMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        Message m{message, wParam, CString(), nullptr};
        if (message == WM_KIV_OUTPUT_ADD_ENTRY) {
            m.entry.reset(reinterpret_cast<CAusgabePageHelper*>(lParam)); // the view owns it
            m.text = m.entry->m_strText;
        } else if (message == WM_KIV_OUTPUT_ADD_TEXT ||
                   (message == WM_KIV_OUTPUT_COMMAND && (wParam == KIV_OUTPUT_BEGIN_CHECK ||
                                                          wParam == KIV_OUTPUT_END_CHECK))) {
            if (lParam) m.text = CString(reinterpret_cast<const char16_t*>(lParam));
        } else if (message == WM_KIV_OUTPUT_COMMAND && wParam == KIV_OUTPUT_SHOW_STRINGLIST) {
            const auto* list = reinterpret_cast<const CStringList*>(lParam);
            // Two list entries are recorded as "2". The pointer is dereferenced here, so the page
            // has to pass a list object even after its list was cleared.
            m.text.Format("%i", static_cast<int>(list->GetCount()));
        }
        messages.push_back(std::move(m));
        return 0;
    }
};

// Counts its live instances in an int of the test, which shows when an info has been deleted. The
// destructor writes through m_alive, so the counter has to outlive each instance.
struct SymbolInfo : CAusPageInfo {
    explicit SymbolInfo(int* alive) : m_alive(alive) { ++*m_alive; }
    ~SymbolInfo() override { --*m_alive; }
    int* m_alive;
};

class OutputPageTest : public ::testing::Test {
protected:
    CProjekt prj;
    RecordingView view;
    CProElement* storey = nullptr;
    CProElement* room = nullptr;

    void SetUp() override
    {
        CAusgabePage::SetViewPtr(nullptr);
        CAusgabePage::DeleteContents();
        kivResetHistory(0);
        kivSetSelectHandler(nullptr);
        kivSetCurrentModuleID(0);
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        prj.getGebaeudeRootItem()->AddChild(building);
        storey = building->AddChild(prj.CreateProElement(PRO_GESCHOSS));
        room = storey->AddChild(prj.CreateProElement(PRO_RAUM));
    }
    // view is destroyed with the fixture, and test handlers capture local vectors by reference, so
    // page and handler must let go of both here.
    void TearDown() override
    {
        CAusgabePage::SetViewPtr(nullptr);
        CAusgabePage::AllErrorsPrintEnable(false);
        CAusgabePage::DeleteContents();
        kivSetSelectHandler(nullptr);
    }
};

TEST_F(OutputPageTest, CheckSectionReachesTheViewAndJumpsBackToTheElement)
{
    CAusgabePage::SetViewPtr(&view);
    int alive = 0;
    CAusgabePage::BeginPruefung(CString("Rohrnetzberechnung wird ausgeführt...\n"));
    CAusgabePage::PrintError(room, 0, 800, "Rohr zu klein,\nStrang 1", 0, new SymbolInfo(&alive), 0, 0, nullptr);
    CAusgabePage::PrintInfo(storey, 0, 800, "Geschoss berechnet", 0, nullptr, 0, 0, nullptr);
    CAusgabePage::PrintError(nullptr, 0, 800, "Allgemeiner Fehler", 0);
    CAusgabePage::PrintComment("Eine ASD-Datei wurde erstellt.");
    EXPECT_TRUE(CAusgabePage::IsCheckOpen());
    // Two errors and one hint so far. The comment adds to neither count, although its message
    // carries KIND_HINT.
    EXPECT_EQ(CAusgabePage::GetErrorCount(), 2);
    EXPECT_EQ(CAusgabePage::GetInfoCount(), 1);
    CAusgabePage::EndPruefung(CString("Rohrnetzberechnung ist abgeschlossen"));
    EXPECT_FALSE(CAusgabePage::IsCheckOpen());

    ASSERT_EQ(view.messages.size(), 6u);
    EXPECT_EQ(view.messages[0].message, WM_KIV_OUTPUT_COMMAND);
    EXPECT_EQ(view.messages[0].wParam, KIV_OUTPUT_BEGIN_CHECK);
    EXPECT_EQ(view.messages[0].text, "Rohrnetzberechnung wird ausgeführt...\n");
    const CAusgabePageHelper& error = *view.messages[1].entry;
    EXPECT_EQ(view.messages[1].message, WM_KIV_OUTPUT_ADD_ENTRY);
    EXPECT_EQ(error.m_nKind, CAusgabePageHelper::KIND_ERROR);
    EXPECT_EQ(error.m_nPin, room->GetPin());
    EXPECT_EQ(error.m_nModulId, 800u);
    // The single line break in the error's text gives two rows.
    EXPECT_EQ(error.m_nRowCount, 2);
    ASSERT_NE(dynamic_cast<SymbolInfo*>(error.GetInfo()), nullptr);
    EXPECT_EQ(view.messages[2].entry->m_nKind, CAusgabePageHelper::KIND_HINT);
    // Pin 0 stands for a line printed without an element.
    EXPECT_EQ(view.messages[3].entry->m_nPin, 0);
    EXPECT_EQ(view.messages[4].message, WM_KIV_OUTPUT_ADD_TEXT);
    EXPECT_EQ(view.messages[4].wParam, static_cast<WPARAM>(CAusgabePageHelper::KIND_HINT));
    EXPECT_EQ(view.messages[4].text, "Eine ASD-Datei wurde erstellt.");
    EXPECT_EQ(view.messages[5].wParam, KIV_OUTPUT_END_CHECK);

    // A click on the error line jumps to the room for the module.
    std::vector<int> shown;
    kivSetSelectHandler([&](const CAusgabePageHelper& step) {
        shown.push_back(step.m_nPin);
        return TRUE;
    });
    EXPECT_TRUE(kivSelectProElement(&error));
    EXPECT_EQ(kivGetCurrentPinel(), room);
    EXPECT_EQ(kivGetCurrentModuleID(), 800u);
    EXPECT_EQ(shown, std::vector<int>{room->GetPin()});

    // The page info lives while a line holds it.
    EXPECT_EQ(alive, 1);
    // Recorded entries and the page's own lines are both released before the count has to be 0, as
    // either could still hold the info.
    view.messages.clear();
    CAusgabePage::DeleteContents();
    EXPECT_EQ(alive, 0);
}

// Called without arguments, begin and end supply their own texts, so the section leaves three
// lines: heading, error and summary. An index one past the last line yields null.
TEST_F(OutputPageTest, WithoutAViewTheLinesAreKept)
{
    CAusgabePage::BeginPruefung();
    CAusgabePage::PrintError(room, 0, 816, "Kein Anschluss", 0);
    CAusgabePage::EndPruefung();
    ASSERT_EQ(CAusgabePage::GetLineCount(), 3);
    EXPECT_EQ(CAusgabePage::GetLine(0)->m_strText, "Projekt wird geprüft...");
    EXPECT_EQ(CAusgabePage::GetLine(1)->m_nPin, room->GetPin());
    EXPECT_EQ(CAusgabePage::GetLine(2)->m_nKind, CAusgabePageHelper::KIND_SUMMARY);
    EXPECT_EQ(CAusgabePage::GetLine(2)->m_strText, "Prüfung beendet");
    EXPECT_EQ(CAusgabePage::GetLine(3), nullptr);
    // The kept line jumps like the view's copy.
    EXPECT_TRUE(kivSelectProElement(CAusgabePage::GetLine(1)));
    EXPECT_EQ(kivGetCurrentPinel(), room);
    EXPECT_EQ(kivGetCurrentModuleID(), 816u);
}

TEST_F(OutputPageTest, KeptLinesAreBounded)
{
    // Five lines too many push out the five oldest, "Zeile 0" to "Zeile 4".
    for (int i = 0; i < CAusgabePage::MaxLines + 5; ++i) CAusgabePage::PrintComment(CString::Formatted("Zeile %i", i));
    EXPECT_EQ(CAusgabePage::GetLineCount(), CAusgabePage::MaxLines);
    EXPECT_EQ(CAusgabePage::GetLine(0)->m_strText, "Zeile 5");
}

// A check section shows its first errors unless all are asked for; every
// error counts, and the page owns the held-back errors' data too.
TEST_F(OutputPageTest, ACheckSectionShowsAllErrorsOnlyWhenAskedAndCountsThemAll)
{
    struct Case {
        bool all;
        int shownErrors;
        bool saysHowManyMore;
    };
    // Three above the limit: the notice searched for below contains that 3 as literal text, so
    // both have to change together.
    const int printed = CAusgabePage::MaxErrorsShown + 3;
    for (const Case& c : {Case{false, CAusgabePage::MaxErrorsShown, true}, Case{true, printed, false}}) {
        CAusgabePage::DeleteContents();
        CAusgabePage::AllErrorsPrintEnable(c.all);
        int alive = 0;
        CAusgabePage::BeginPruefung(nullptr);
        for (int i = 0; i < printed; ++i)
            CAusgabePage::PrintError(room, 0, 816, CString::Formatted("Fehler %i", i), 0, new SymbolInfo(&alive));
        EXPECT_EQ(CAusgabePage::GetErrorCount(), printed) << c.all;
        CAusgabePage::EndPruefung(nullptr);
        int shown = 0;
        bool more = false;
        for (int i = 0; i < CAusgabePage::GetLineCount(); ++i) {
            const CAusgabePageHelper* line = CAusgabePage::GetLine(i);
            // Adds 1 for an error line and 0 for others. The notice about withheld errors must not
            // be of kind KIND_ERROR, or the sum would be one too high.
            shown += line->m_nKind == CAusgabePageHelper::KIND_ERROR;
            more |= line->m_strText == CString("3 weitere Fehler wurden nicht angezeigt (\"Alle Meldungen\" zeigt alle).");
        }
        EXPECT_EQ(shown, c.shownErrors) << c.all;
        EXPECT_EQ(more, c.saysHowManyMore) << c.all;
        EXPECT_EQ(CAusgabePage::GetLine(CAusgabePage::GetLineCount() - 1)->m_nKind, CAusgabePageHelper::KIND_SUMMARY);
        CAusgabePage::DeleteContents();
        EXPECT_EQ(alive, 0) << c.all;
    }
    // Outside a check section nothing is held back.
    CAusgabePage::AllErrorsPrintEnable(false);
    // The last round emptied the page, so the line count equals the errors printed here, three
    // more than a check section would show.
    for (int i = 0; i < printed; ++i) CAusgabePage::PrintError(nullptr, 0, 816, CString("Fehler"), 0);
    EXPECT_EQ(CAusgabePage::GetLineCount(), printed);
}

TEST_F(OutputPageTest, JumpsToMissingElementsAreRefused)
{
    // A jump works without a handler, as the kept-line test shows, so the first two refusals come
    // from the missing target and not from the missing handler.
    CAusgabePageHelper gone(800, 999999);
    EXPECT_FALSE(kivSelectProElement(&gone));
    EXPECT_FALSE(kivSelectProElement(nullptr));
    kivSetSelectHandler([](const CAusgabePageHelper&) { return FALSE; });
    CAusgabePageHelper there(800, room->GetPin());
    EXPECT_FALSE(kivSelectProElement(there)); // the window layer refused
}

TEST_F(OutputPageTest, TabAndReportListGoToTheView)
{
    CAusgabePage::SetViewPtr(&view);
    CStringList list;
    list.AddTail(CString("Projekt ( Haus )"));
    list.AddTail(CString("Zweite"));
    CAusgabePage::SetReportStringList(&list);
    list.RemoveAll(); // the page keeps its own copy
    EXPECT_EQ(CAusgabePage::GetReportStringList().GetCount(), 2);
    // Null empties the page's list and still sends a message, recorded as "0".
    CAusgabePage::SetReportStringList(nullptr);
    EXPECT_EQ(CAusgabePage::GetReportStringList().GetCount(), 0);
    CAusgabePage::SelectTab(2);
    ASSERT_EQ(view.messages.size(), 3u);
    EXPECT_EQ(view.messages[0].text, "2");
    EXPECT_EQ(view.messages[1].text, "0");
    EXPECT_EQ(view.messages[2].wParam, KIV_OUTPUT_SELECT_TAB);
}

TEST_F(OutputPageTest, HistoryGoesBackAndForward)
{
    std::vector<int> shown;
    kivSetSelectHandler([&](const CAusgabePageHelper& step) {
        shown.push_back(step.m_nPin);
        // A replayed step must not become a new one.
        kivAddStepToHistory(step.m_nPin, step.m_nModulId, 0);
        return TRUE;
    });
    kivAddStepToHistory(storey->GetPin(), 800, 0);
    kivAddStepToHistory(storey->GetPin(), 800, 0); // the same step once
    kivAddStepToHistory(room->GetPin(), 800, 1);
    // The repeated storey step is merged, which leaves storey and room, with the room as the
    // current position.
    EXPECT_EQ(kivGetHistoryCount(), 2);
    EXPECT_FALSE(kivHasHistoryForward());
    ASSERT_TRUE(kivStepHistoryBack());
    EXPECT_EQ(kivGetCurrentPinel(), storey);
    EXPECT_FALSE(kivHasHistoryBack());
    EXPECT_TRUE(kivHasHistoryForward());
    EXPECT_EQ(kivGetHistoryCount(), 2);
    EXPECT_EQ(kivgd()->nBusy, 0);

    // A new step after going back drops the one ahead.
    kivAddStepToHistory(prj.getCurGebaeude()->GetPin(), 816, 0);
    // The storey stays, the room is cut off and the building's step takes its place at index 1,
    // hence still 2.
    EXPECT_EQ(kivGetHistoryCount(), 2);
    EXPECT_FALSE(kivHasHistoryForward());
    EXPECT_EQ(kivGetHistoryStep(1)->m_nModulId, 816u);
    // The handler ran for the step back alone; adding steps does not call it.
    EXPECT_EQ(shown, std::vector<int>{storey->GetPin()});

    // The changing third argument keeps the steps from counting as repeats, which lets the history
    // reach its limit.
    for (int i = 0; i < MaxHistorySteps + 10; ++i) kivAddStepToHistory(room->GetPin(), 800, i);
    EXPECT_EQ(kivGetHistoryCount(), MaxHistorySteps);
    kivResetHistory(1);
    EXPECT_EQ(kivGetHistoryCount(), 0);
    EXPECT_FALSE(kivStepHistoryBack());
}

} // namespace
