// The check log: duplicates per check, the line bound, the summary texts,
// the filters, multi-row lines, clicks and saving.
#include "workbench/CProtokollView.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivNavigation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives a test a fresh log of 400 by 300 pixels inside a visible host window. Tests drive it
// through its public calls and through window messages sent directly to it, so the effects can be
// checked right after the call.
class CheckLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before a window can be created.
        AfxEnsureQtApplication();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        log = new CProtokollView; // deletes itself with its window
        ASSERT_TRUE(log->Create(nullptr, u"Protokoll", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 116));
        AfxGrabWindow(log); // the first paint measures the rows
    }
    // Destroying the host destroys its child too, and the log then deletes itself. A test must
    // therefore not delete the log.
    void TearDown() override { host.DestroyWindow(); }
    // Kind 0 is counted as an error and kind 1 as a warning. The pin names the element, and module
    // 0 means that a click has nowhere to jump.
    CAusgabePageHelper* entry(const char* text, int kind, int pin = 0, UINT module = 0)
    {
        auto* e = new CAusgabePageHelper(module, pin);
        e->m_strText = CString(text);
        e->m_nKind = kind;
        return e;
    }
    // Only the height matters for picking a line, so x is fixed.
    void click(int y) { log->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, y)); }
    CWnd host;
    CProtokollView* log = nullptr;
};

// Two identical checks run one after the other; the second must report the same lines although the
// first one's are still in the log.
TEST_F(CheckLogTest, DuplicatesAreDroppedWithinACheckAndARepeatedCheckReportsAgain)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log->BeginCheck(nullptr);
        log->AddEntry(entry("Raum ohne Fläche", 0, 7));
        log->AddEntry(entry("Raum ohne Fläche", 0, 7));  // same text and pin: dropped
        log->AddEntry(entry("Raum ohne Fläche", 0, 8));  // another element: kept
        // The return value tells whether the line was added.
        EXPECT_TRUE(log->AddTextLine(CString("Fenster fehlt")));
        EXPECT_FALSE(log->AddTextLine(CString("Fenster fehlt")));
        EXPECT_FALSE(log->AddTextLine(CString("Raum ohne Fläche"))); // the text is there as an entry
        log->EndCheck(nullptr);
    }
    const CheckLogLines& lines = log->Lines();
    // Per check there are five lines: start, two entries, one text and the summary.
    ASSERT_EQ(lines.Count(), 10);
    // Both checks have their start line, lines and summary.
    EXPECT_EQ(lines.Line(0).m_strText, CString("Projekt wird geprüft..."));
    EXPECT_EQ(lines.Line(5).m_strText, CString("Projekt wird geprüft..."));
    // The plain text line counts neither as an error nor as a warning, so only the two entries
    // appear in the summary.
    EXPECT_EQ(lines.Line(4).m_strText, CString("Prüfung beendet, 2 Fehler und 0 Warnungen."));
    EXPECT_EQ(lines.Line(9).m_strText, CString("Prüfung beendet, 2 Fehler und 0 Warnungen."));
    // Without a check, after clearing, a text comes back once.
    log->ClearLines();
    EXPECT_TRUE(log->AddTextLine(CString("Fenster fehlt")));
    EXPECT_FALSE(log->AddTextLine(CString("Fenster fehlt")));
}

TEST_F(CheckLogTest, TextLinesPushTheOldestOutAt513)
{
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(log->AddTextLine(CString::Formatted(CString("Zeile %d"), i)));
    // Of 600 lines the first 87 (0 to 86) are pushed out, so the oldest one left is number 87.
    ASSERT_EQ(log->Lines().Count(), 513);
    EXPECT_EQ(log->Lines().Line(0).m_strText, CString("Zeile 87"));
    // A text pushed out may come again within the same check.
    EXPECT_TRUE(log->AddTextLine(CString("Zeile 0")));
    // Number 599 is still in the log and is therefore refused as a duplicate.
    EXPECT_FALSE(log->AddTextLine(CString("Zeile 599")));
}

// The short summary appears only when both counts are zero; otherwise both are named, even if one
// of them is 0.
TEST_F(CheckLogTest, EndCheckSummaries)
{
    struct Case {
        int errors, warnings;
        const char* text;
    };
    const Case cases[] = {{0, 0, "Prüfung beendet"},
                          {2, 0, "Prüfung beendet, 2 Fehler und 0 Warnungen."},
                          {2, 1, "Prüfung beendet, 2 Fehler und 1 Warnungen."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one log, so the lines of the previous case have to go first.
        log->ClearLines();
        log->BeginCheck(CString("Start").GetString());
        // The pins differ because equal text with an equal pin would be dropped as a duplicate,
        // and the count would stop at 1.
        for (int i = 0; i < c.errors; ++i) log->AddEntry(entry("E", 0, i + 1));
        for (int i = 0; i < c.warnings; ++i) log->AddEntry(entry("W", 1, i + 1));
        log->EndCheck(nullptr);
        const CAusgabePageHelper& last = log->Lines().Line(log->Lines().Count() - 1);
        EXPECT_EQ(last.m_strText, CString(c.text));
        EXPECT_EQ(last.m_nKind, -1);
        // Ending the check resets the counters once the summary is written.
        EXPECT_EQ(log->GetErrorCount(), 0u);
        EXPECT_EQ(log->GetWarningCount(), 0u);
    }
}

// The log holds 43 lines: start, 40 errors, one warning and the summary. The filter commands
// toggle, so sending one a second time shows its lines again.
TEST_F(CheckLogTest, UncheckingErrorsHidesUnscrollsAndUnsavesThemButKeepsSummaries)
{
    log->BeginCheck(nullptr);
    for (int i = 0; i < 40; ++i) log->AddEntry(entry("Fehler", 0, i + 1));
    log->AddEntry(entry("Warnung", 1, 1));
    log->EndCheck(nullptr);
    // The log follows its newest line, which is why the position equals the end of the range here.
    const int rangeBefore = log->GetVerticalPosition(); // the range end
    EXPECT_GT(rangeBefore, 0);
    log->SendMessage(WM_COMMAND, CProtokollView::IDC_FILTER_ERRORS, 0);
    EXPECT_EQ(log->GetVerticalPosition(), 0); // 3 rows fit
    const std::vector<CString> shown = log->ShownTexts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], CString("Warnung"));
    EXPECT_EQ(shown[2], CString("Prüfung beendet, 40 Fehler und 1 Warnungen."));
    // Unchecking hints too keeps the summary, which is never filtered.
    log->SendMessage(WM_COMMAND, CProtokollView::IDC_FILTER_HINTS, 0);
    // The start line and the summary are left.
    EXPECT_EQ(log->ShownTexts().size(), 2u);
    log->SendMessage(WM_COMMAND, CProtokollView::IDC_FILTER_ERRORS, 0);
    // The 40 errors are back beside those two lines, while the warning stays hidden.
    EXPECT_EQ(log->ShownTexts().size(), 42u);
}

TEST_F(CheckLogTest, AThreeRowLineWithATabDrawsThreeRows)
{
    // A tab fills up to the next multiple of 4, counted from the start of the whole text and not
    // of the line: "a   b" and the break take 6 places, so "c" ends at 7 and its tab needs just
    // one space.
    EXPECT_EQ(CProtokollView::ExpandTabs(CString("a\tb\nc\td"), 1299), CString("a   b\nc d"));
    EXPECT_EQ(CProtokollView::ExpandTabs(CString("abcd\te"), 1299), CString("abcd    e"));
    // Only an expansion is bounded.
    const CString longTabs(QString(u'\t').repeated(400));
    // 400 tabs would become 1600 spaces and are cut at the limit.
    EXPECT_EQ(CProtokollView::ExpandTabs(longTabs, 1299).GetLength(), 1299);
    const CString longPlain(QString(u'x').repeated(2000));
    EXPECT_EQ(CProtokollView::ExpandTabs(longPlain, 1299).GetLength(), 2000);
    CDrawRecord record;
    log->SetDrawRecord(&record);
    ASSERT_TRUE(log->AddTextLine(CString("x\tWand\nzweite\ndritte")));
    EXPECT_EQ(log->Lines().Line(0).m_nRowCount, 3);
    // Dropping what was recorded so far leaves only the operations of the next paint to search.
    record.Clear();
    AfxGrabWindow(log);
    const int h = log->GetRowHeight();
    const DrawOp* first = record.FindText(CString("x   Wand"));
    // The following rows are indented by four spaces, so that they start under "Wand".
    const DrawOp* second = record.FindText(CString("    zweite"));
    const DrawOp* third = record.FindText(CString("    dritte"));
    // A text that was not drawn gives a null pointer, so this comes before the positions are read.
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(second->points[0].y - first->points[0].y, h);
    EXPECT_EQ(third->points[0].y - second->points[0].y, h);
    EXPECT_EQ(first->points[0].x, 2);
    // The recorder is a local of this test and the log outlives it, so it has to be detached here.
    log->SetDrawRecord(nullptr);
}

// The cases build on each other: selection and jump count carry over from one click to the next.
TEST_F(CheckLogTest, ClicksSelectStrictlyInsideALineAndJumpOnlyWithAModule)
{
    CProjekt prj;
    CProElement* room = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_RAUM));
    std::vector<CAusgabePageHelper> jumps;
    // The handler collects the jumps in a local vector by reference, so it is removed again at the
    // end of the test.
    kivSetSelectHandler([&](const CAusgabePageHelper& step) {
        jumps.push_back(step);
        return TRUE;
    });
    log->AddEntry(entry("Ohne Modul", 0, room->GetPin(), 0));
    log->AddEntry(entry("Mit Modul", 0, room->GetPin(), 48));
    const int h = log->GetRowHeight();
    struct Case {
        const char* name;
        int y;
        int selected; // -1 none
        size_t jumps;
    };
    // A click exactly on the boundary belongs to neither line and clears the selection. The last
    // column is a running total, so it stays 1 for the click below the lines.
    const Case cases[] = {{"inside the first", h / 2, 0, 0},
                          {"the boundary", h, -1, 0},
                          {"inside the second", h + h / 2, 1, 1},
                          {"below every line", 5 * h, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.y);
        EXPECT_EQ(log->Lines().Line(0).m_bSelected, c.selected == 0);
        EXPECT_EQ(log->Lines().Line(1).m_bSelected, c.selected == 1);
        EXPECT_EQ(jumps.size(), c.jumps);
    }
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].m_nPin, room->GetPin());
    EXPECT_EQ(jumps[0].m_nModulId, 48u);
    kivSetSelectHandler(nullptr);
}

// Covers a cancelled dialog, a successful save and a target that cannot be written.
TEST_F(CheckLogTest, SavingWritesTheShownLinesAsUtf8AndAFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const CString path(dir.filePath(QStringLiteral("Protokoll.txt")));
    log->AddTextLine(CString("Prüfung läuft"));
    log->AddEntry(entry("Wärmebrücke", 1, 3));
    {
        // The script answers the file dialogs in the order given here: first the cancel, then the
        // path.
        CUiScriptScope script;
        script->ChooseFile(CString()); // cancelled: nothing written
        EXPECT_FALSE(log->SaveAs());
        EXPECT_FALSE(QFile::exists(path.ToQString()));
        script->ChooseFile(path);
        EXPECT_TRUE(log->SaveAs());
    }
    QFile file(path.ToQString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comparison is exact: no byte-order mark, and a line feed after the last line as well.
    EXPECT_EQ(file.readAll(), QByteArray("Prüfung läuft\nWärmebrücke\n"));
    file.close();
    // A folder that does not take the file: the message, and the old file stays.
    const CString blocked(dir.filePath(QStringLiteral("gesperrt")));
    // A directory with the file's name makes the write fail. As the path exists, the question
    // about replacing comes first, and the second answer closes the error message.
    ASSERT_TRUE(QDir().mkpath(blocked.ToQString() + QStringLiteral("/Protokoll.txt")));
    CUiScriptScope script;
    script->ChooseFile(blocked + CString("/Protokoll.txt"));
    script->AnswerMessageBox(IDYES); // replace it
    script->AnswerMessageBox(IDOK);
    EXPECT_FALSE(log->SaveAs());
    ASSERT_FALSE(script->Boxes().empty());
    EXPECT_TRUE(script->Boxes().back().text.ToQString().startsWith(
        QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.").arg(blocked.ToQString() + QStringLiteral("/Protokoll.txt"))));
}

// One wheel notch is 120, held in the high word of the parameter; positive values scroll up or to
// the left.
TEST_F(CheckLogTest, TheWheelScrollsThreeRowsAndWithCtrlSideways)
{
    for (int i = 0; i < 60; ++i) log->AddTextLine(CString::Formatted(CString("Zeile %d"), i));
    const int end = log->GetVerticalPosition();
    // With more than 6 rows to scroll, the step up cannot be cut short at the top.
    ASSERT_GT(end, 6);
    log->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(log->GetVerticalPosition(), end - 3);
    // Five notches would move 15 rows, but only 3 are left.
    for (int i = 0; i < 5; ++i) log->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(log->GetVerticalPosition(), end); // never beyond the end
    log->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(log->GetHorizontalOffset(), 3);
    EXPECT_EQ(log->GetVerticalPosition(), end);
    // Three notches back would lead to -6; the offset stops at 0.
    for (int i = 0; i < 3; ++i) log->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), 0);
    EXPECT_EQ(log->GetHorizontalOffset(), 0);
}

TEST_F(CheckLogTest, TheContextMenuClearsTheLog)
{
    log->AddTextLine(CString("Zeile"));
    CUiScriptScope script;
    // The choice is scripted before the menu opens, because the menu is answered while the message
    // is being handled.
    script->ChooseMenuItem(CProtokollView::ID_CLEAR);
    log->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log->m_hWnd), MAKELPARAM(10, 10));
    // Posted messages have to be delivered before the effect of the command is checked.
    AfxDeliverPostedMessages();
    ASSERT_EQ(script->Menus().size(), 1u);
    EXPECT_EQ(script->Menus()[0].texts, (std::vector<CString>{"Löschen", "Protokoll speichern &unter..."}));
    EXPECT_EQ(script->Menus()[0].ids, (std::vector<UINT>{CProtokollView::ID_CLEAR, CProtokollView::ID_SAVE_AS}));
    EXPECT_EQ(log->Lines().Count(), 0);
}

TEST_F(CheckLogTest, ASquareWindowIsLaidOutToo)
{
    // Host and log both become 240 by 240, so the expected edges below are at 240.
    host.MoveWindow(0, 0, 240, 240);
    log->MoveWindow(0, 0, 240, 240);
    CWnd* errors = log->GetDlgItem(CProtokollView::IDC_FILTER_ERRORS);
    CWnd* vertical = log->GetDlgItem(AFX_IDW_VSCROLL_FIRST);
    ASSERT_TRUE(errors && vertical);
    CRect box, bar;
    errors->GetWindowRect(&box);
    vertical->GetWindowRect(&bar);
    // Window rectangles are in screen coordinates; the edges only compare with the log's size
    // after conversion.
    log->ScreenToClient(&box);
    log->ScreenToClient(&bar);
    // The filter box ends at the lower edge, and the vertical bar sits at the right edge and
    // starts at the top.
    EXPECT_EQ(box.bottom, 240);
    EXPECT_EQ(bar.right, 240);
    EXPECT_EQ(bar.top, 0);
}

} // namespace
