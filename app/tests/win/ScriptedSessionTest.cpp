// The UI script of the end-to-end runs: what each line means, which lines
// are refused, how the steps run from the event loop, and what the run
// writes at its end.
#include "app/ScriptedSession.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WinMessages.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/CAusgabePage.h"

#include "../PrintCString.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Step = ScriptedSession::Step;
using Kind = Step::Kind;

// The argument order is id, module, pin, text, so steps that name a module pass 0 for the id:
// "select 816 42" becomes id 0, module 816, pin 42. Steps with one plain number keep it in id,
// whatever it measures: "wait 250" and "click-log 3" give id 250 and id 3.
Step MakeStep(Kind kind, unsigned id = 0, unsigned module = 0, int pin = 0, const char16_t* text = u"")
{
    Step step;
    step.kind = kind;
    step.id = id;
    step.module = module;
    step.pin = pin;
    step.text = CString(text);
    return step;
}

// What Finish writes, as text.
std::string FinishText(const ScriptedSession& session, bool& covered)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    covered = session.Finish(out);
    // The stream sets buffer and size for good only when it is flushed or closed, so the close has
    // to come before the text is built from them.
    std::fclose(out);
    std::string text(buffer, size);
    // open_memstream allocates the buffer with malloc and leaves it to the caller, also after
    // fclose.
    std::free(buffer);
    // The run's last line counts the registry file's replacements (the
    // process test checks the numbers); the lines before it are the run's.
    const std::string last = "Registrierungsdatei ersetzt: ";
    // Searched from the end, so that an earlier line with the same words would not be taken for
    // the count.
    const size_t at = text.rfind(last);
    EXPECT_NE(at, std::string::npos) << text;
    // EXPECT_NE does not stop the function, and erase would throw for npos; without the count line
    // the text goes back uncut and the caller's comparison shows it.
    if (at != std::string::npos) {
        EXPECT_EQ(text.find('\n', at), text.size() - 1) << "the count is the last line";
        text.erase(at);
    }
    return text;
}

// A main window that notes the commands it gets and when.
class CommandWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the closing check below, so the command that ends the window is in the list
        // too.
        if (message == WM_COMMAND) commands.push_back({static_cast<unsigned>(wParam), clock.elapsed()});
        if (message == WM_COMMAND && wParam == closingCommand) {
            // The window is gone after this call, so the message is answered here and not passed
            // on to the base class.
            DestroyWindow();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Zero means that no scripted command closes the window, since the script refuses "command 0".
    unsigned closingCommand = 0; // the command that ends this window
    struct Received {
        unsigned id;
        // Milliseconds since clock was started.
        qint64 at;
    };
    std::vector<Received> commands;
    QElapsedTimer clock;
};

} // namespace

TEST(ScriptedSession, EachLineIsOneStepOrAnAnswer)
{
    // An empty step list means that the text is accepted but adds nothing to run, as with
    // comments, "answer" and "file". 65696 is 65536 + 160: a module number cut to 16 bits would
    // come out as 160 and fail. 16777215 is the largest module number in the table; the next test
    // has 16777216 refused.
    const struct {
        const char* line;
        std::vector<Step> steps;
    } cases[] = {
        {"command 13005", {MakeStep(Kind::Command, 13005)}},
        {"close", {MakeStep(Kind::Close)}},
        {"select 800 0", {MakeStep(Kind::Select, 0, 800, 0)}},
        {"select 816   42", {MakeStep(Kind::Select, 0, 816, 42)}},
        {"wait 250", {MakeStep(Kind::Wait, 250)}},
        {"wait 0", {MakeStep(Kind::Wait, 0)}},
        {"click-log 3", {MakeStep(Kind::ClickLog, 3)}},
        {"select 65696 0", {MakeStep(Kind::Select, 0, 65696, 0)}},
        {"tree Gebäude/0 - Erdgeschoss", {MakeStep(Kind::Tree, 0, 0, 0, u"Gebäude/0 - Erdgeschoss")}},
        {"tab 65696", {MakeStep(Kind::Tab, 0, 65696)}},
        {"tab 16777215", {MakeStep(Kind::Tab, 0, 0xFFFFFF)}},
        {"type 1203 2,75", {MakeStep(Kind::Type, 1203, 0, 0, u"2,75")}},
        {"type 1201 Staffel geschoss", {MakeStep(Kind::Type, 1201, 0, 0, u"Staffel geschoss")}},
        {"type 1201", {MakeStep(Kind::Type, 1201)}},
        {"click 2550", {MakeStep(Kind::Click, 2550)}},
        {"screenshot build/a b.png", {MakeStep(Kind::Screenshot, 0, 0, 0, u"build/a b.png")}},
        {"  # a comment\n\n", {}},
        {"answer yes\nfile /tmp/a.pro", {}},
        {"select 800 0\nwait 100\ncommand 13005\nwait 100\nclick-log 2\nclose",
         {MakeStep(Kind::Select, 0, 800, 0), MakeStep(Kind::Wait, 100), MakeStep(Kind::Command, 13005),
          MakeStep(Kind::Wait, 100), MakeStep(Kind::ClickLog, 2), MakeStep(Kind::Close)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::unique_ptr<ScriptedSession> session;
        CString error;
        // ASSERT, because the session is dereferenced below and is only there after a successful
        // read.
        ASSERT_TRUE(ScriptedSession::FromText(CString(c.line), session, error)) << error.ToUtf8();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->Steps(), c.steps);
    }
}

TEST(ScriptedSession, LinesItDoesNotUnderstandAreRefusedWithTheirNumber)
{
    // Several entries lie just beyond a limit: 60001 for wait, 10001 for click-log, 65536 for the
    // control of type. Zero is refused for click-log, command, click, type and tab and as the
    // module of select, while the test above accepts "wait 0" and pin 0.
    const char* refused[] = {
        "select 800",        "select 800 0 1",   "select 0 5",      "select 800 -1",     "select 16777216 1",
        "select abc 1",      "wait",             "wait -5",         "wait 60001",        "wait 1.5",
        "click-log 0",       "click-log",        "click-log zwei",  "click-log 10001",   "command 0",
        "command 13005 1",   "close now",        "answer vielleicht", "klicken irgendwo", "wait +5",
        "tree",              "tree Gebäude//EG", "tree /Gebäude",   "tab 0",             "tab 16777216",
        "tab 800 1",         "type",             "type abc 2",      "type 0 x",          "type 65536 x",
        "click",             "click 0",          "click 2550 1",    "screenshot",
    };
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        std::unique_ptr<ScriptedSession> session;
        CString error;
        // The comment line in front yields no step but still counts as a line, so the refused one
        // is number 2 in the message.
        EXPECT_FALSE(ScriptedSession::FromText(CString("# erst\n") + line, session, error));
        // One bad line refuses the whole script; the caller gets no session with the lines read so
        // far.
        EXPECT_EQ(session, nullptr);
        EXPECT_EQ(error, CString("Zeile 2 des Testablaufs ist nicht verständlich: ") + line);
    }
}

// The steps run one after the other from the event loop; a wait holds the
// next step back; a step that cannot be done is reported and fails the run.
TEST(ScriptedSession, StepsRunInOrderWithTheirWaitsAndFailedStepsAreReported)
{
    AfxEnsureQtApplication();
    // The output page is shared by the whole process and Finish writes its lines, so entries left
    // by an earlier test would turn up in the text compared below.
    CAusgabePage::DeleteContents();
    std::unique_ptr<ScriptedSession> session;
    CString error;
    ASSERT_TRUE(ScriptedSession::FromText(CString("command 101\nwait 120\ncommand 102\nclick-log 1\nselect 800 7\n"
                                                  "command 103\n"),
                                          session, error));
    CommandWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    window.clock.start();
    session->Start(&window);
    EXPECT_TRUE(window.commands.empty()) << "the steps wait for the event loop";
    // The third command stands after both steps that fail, so once it has arrived their failures
    // are already noted.
    ASSERT_TRUE(PumpUntil([&] { return window.commands.size() == 3; }, 3000));
    EXPECT_EQ(window.commands[0].id, 101u);
    EXPECT_EQ(window.commands[1].id, 102u);
    EXPECT_EQ(window.commands[2].id, 103u);
    // Only a lower bound: a busy machine may deliver the command later, but never before the wait
    // is over.
    EXPECT_GE(window.commands[1].at - window.commands[0].at, 120);
    // Preset to the opposite of what is expected, so that the value checked has to come from
    // Finish.
    bool covered = true;
    const std::string text = FinishText(*session, covered);
    EXPECT_FALSE(covered);
    // Without a check log and without a project neither step can be done.
    EXPECT_EQ(text, "Schritt nicht ausführbar: click-log 1\nSchritt nicht ausführbar: select 800 7\n");
    window.DestroyWindow();
}

// A command that ends the main window leaves the rest of the script undone.
TEST(ScriptedSession, StepsAfterTheMainWindowWentAreReportedNotRun)
{
    AfxEnsureQtApplication();
    CAusgabePage::DeleteContents();
    std::unique_ptr<ScriptedSession> session;
    CString error;
    ASSERT_TRUE(ScriptedSession::FromText(CString("command 101\nwait 20\ncommand 102\nclose\n"), session, error));
    CommandWindow window;
    window.closingCommand = 101;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    session->Start(&window);
    // Well beyond the 20 ms of the wait, so a script that wrongly went on would have delivered
    // command 102 by now.
    PumpFor(150);
    ASSERT_EQ(window.commands.size(), 1u);
    EXPECT_FALSE(IsWindow(window.GetSafeHwnd()));
    bool covered = true;
    // The steps left over are listed in script order, the wait and the close among them.
    EXPECT_EQ(FinishText(*session, covered), "Schritt nicht ausführbar: wait 20\nSchritt nicht ausführbar: command 102\n"
                                             "Schritt nicht ausführbar: close\n");
    EXPECT_FALSE(covered);
}

TEST(ScriptedSession, TheEndWritesBoxesOutputLinesAndTheWindowsReports)
{
    CAusgabePage::DeleteContents();
    std::unique_ptr<ScriptedSession> session;
    CString error;
    // An answer is no step, so this session has nothing to run and can finish without Start.
    ASSERT_TRUE(ScriptedSession::FromText(CString("answer ok\n"), session, error));
    CUiScript& script = CUiScript::Instance();
    CUiScript::ShownBox box;
    box.text = "Es fehlt ein Kanalanschluss.";
    box.scripted = true;
    script.Record(box);
    CAusgabePage::BeginPruefung(CString("Rohrnetzberechnung wird ausgeführt...\n"));
    // The line break in this text comes out as a space in the expected output, which keeps each
    // entry on one line.
    CAusgabePage::PrintError(nullptr, 0, 800, CString("Symbol 'HK 1' ist\nnicht angeschlossen."), 0);
    CAusgabePage::PrintInfo(nullptr, 0, 800, CString("Hinweis"), 0);
    const int reporter = script.AddReporter([](std::vector<CString>& lines) { lines.push_back("Auswahl: 1 0 1 4"); });
    bool covered = false;
    const std::string text = FinishText(*session, covered);
    // The script object is one for the process; a reporter left in it would add its line to later
    // runs.
    script.RemoveReporter(reporter);
    EXPECT_TRUE(covered);
    // The order is fixed: boxes first, then the output page, then the reporters. The number after
    // "Protokoll:" is 0 for the error and 2 for the heading and the hint.
    EXPECT_EQ(text, "Meldung: Es fehlt ein Kanalanschluss.\n"
                    "Protokoll: 2 Rohrnetzberechnung wird ausgeführt...\n"
                    "Protokoll: 0 Symbol 'HK 1' ist nicht angeschlossen.\n"
                    "Protokoll: 2 Hinweis\n"
                    "Auswahl: 1 0 1 4\n");
    CAusgabePage::DeleteContents();
}
