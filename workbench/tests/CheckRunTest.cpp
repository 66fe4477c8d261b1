// A check run end to end through the output page, as a module runs it: one
// error on a room and one warning, twice; then a click on the error line
// jumps to the room. The frame is a stand-in that counts the commits of the
// module view; the jump goes to the select handler, as the frame's would.
#include "workbench/tests/FakeWorkbenchFrame.h"
#include "workbench/tests/OutputTestSupport.h"

#include "workbench/CProtokollView.h"

#include "platform/mfc/win/Screenshot.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/KivNavigation.h"

namespace {

using CFakeFrame = FakeWorkbenchFrame;

class CheckRunTest : public OutputPaneFixture {
protected:
    void SetUp() override
    {
        OutputPaneFixture::SetUp();
        addModule(48, CKivExtensionModule::FLAG_CHECK_LOG | CKivExtensionModule::FLAG_RESULTS |
                          CKivExtensionModule::FLAG_REMARKS);
        project->fireDelegates(2, nullptr, nullptr); // nothing registered here: the pane is made below
        ASSERT_TRUE(makePane());
        frame->ShowWindow(SW_SHOW);
        PumpEvents(50);
        log = pane->GetCheckLog();
        ASSERT_NE(log, nullptr);
        room = project->getGebaeudeRootItem()->AddChild(project->CreateProElement(PRO_RAUM));
        CWorkbenchFrame::Set(&fake);
        kivSetSelectHandler([this](const CAusgabePageHelper& step) {
            jumps.push_back(step);
            return TRUE;
        });
    }
    void TearDown() override
    {
        kivSetSelectHandler(nullptr);
        CWorkbenchFrame::Set(nullptr);
        OutputPaneFixture::TearDown();
    }
    // What a module does for one check.
    void runCheck()
    {
        CAusgabePage::BeginPruefung(CString("Heizlast wird geprüft..."));
        CAusgabePage::PrintError(room, 0, 48, CString("Raum 1: Die Heizlast ist nicht berechnet."), 0);
        const CString warning("Raum 1: Kein Fenster eingetragen.");
        CAusgabePage::GetViewPtr()->SendOutputMessage(WM_KIV_OUTPUT_ADD_TEXT, 1,
                                                      reinterpret_cast<LPARAM>(warning.GetString()));
        CAusgabePage::EndPruefung();
    }
    // The middle of a line's band, in the log's client coordinates.
    int middleOf(int line) const
    {
        return (line - log->GetVerticalPosition()) * log->GetRowHeight() + log->GetRowHeight() / 2;
    }

    CFakeFrame fake;
    CProtokollView* log = nullptr;
    CProElement* room = nullptr;
    std::vector<CAusgabePageHelper> jumps;
};

TEST_F(CheckRunTest, TwoChecksShowTheirLinesAndAClickOnTheErrorJumpsToTheRoom)
{
    runCheck();
    runCheck();
    const CheckLogLines& lines = log->Lines();
    ASSERT_EQ(lines.Count(), 8);
    for (int check = 0; check < 2; ++check) {
        SCOPED_TRACE(check);
        const int at = check * 4;
        EXPECT_EQ(lines.Line(at).m_strText, CString("Heizlast wird geprüft..."));
        EXPECT_EQ(lines.Line(at + 1).m_nKind, 0);
        EXPECT_EQ(lines.Line(at + 2).m_nKind, 1);
        EXPECT_EQ(lines.Line(at + 3).m_strText, CString("Prüfung beendet, 1 Fehler und 1 Warnungen."));
        EXPECT_EQ(lines.Line(at + 3).m_nKind, -1);
    }

    CRect client;
    log->GetClientRect(&client);
    AfxGrabWindow(log); // painted: the rows are measured
    ASSERT_GE(log->GetRowHeight(), 2);
    const int y = middleOf(5);
    ASSERT_GT(y, 0);
    ASSERT_LT(y, client.bottom);

    // The module view refuses its data: the click changes nothing.
    fake.accept = false;
    log->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, y));
    EXPECT_EQ(fake.commits, 1);
    EXPECT_TRUE(jumps.empty());
    EXPECT_FALSE(lines.Line(5).m_bSelected);

    fake.accept = true;
    log->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, y));
    EXPECT_TRUE(lines.Line(5).m_bSelected);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].m_nPin, room->GetPin());
    EXPECT_EQ(jumps[0].m_nModulId, 48u);
    EXPECT_EQ(kivGetCurrentModuleID(), 48u);
    EXPECT_EQ(project->GetCurrentPinel(), room->GetPin());
}

} // namespace

// A module's warning through the project core is a warning line linked to
// its element, and the log and the section's end count it.
TEST_F(CheckRunTest, AWarningOfTheProjectCoreIsCountedAsAWarning)
{
    CAusgabePage::BeginPruefung(CString("Trinkwasser wird geprüft..."));
    CAusgabePage::PrintWarning(room, 0, 816, CString("Raum 1: Keine Entnahmestelle vorgesehen."), 0);
    EXPECT_EQ(CAusgabePage::GetWarningCount(), 1);
    EXPECT_EQ(CAusgabePage::GetErrorCount(), 0);
    EXPECT_EQ(log->GetWarningCount(), 1u);
    EXPECT_EQ(log->GetErrorCount(), 0u);
    CAusgabePage::EndPruefung();
    const CheckLogLines& lines = log->Lines();
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Line(1).m_nKind, CAusgabePageHelper::KIND_WARNING);
    EXPECT_EQ(lines.Line(1).m_nPin, room->GetPin());
    EXPECT_EQ(lines.Line(2).m_strText, CString("Prüfung beendet, 0 Fehler und 1 Warnungen."));
    // A new section counts anew.
    CAusgabePage::BeginPruefung();
    EXPECT_EQ(CAusgabePage::GetWarningCount(), 0);
    CAusgabePage::EndPruefung();
}
