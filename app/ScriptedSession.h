#pragma once
// A scripted run of the program for end-to-end tests of the real binary.
// When the environment variable HVACDESK_UI_SCRIPT names a file, the
// program runs under a UI script: message boxes and file dialogs take the
// file's answers instead of waiting for a person, and its steps run one
// after the other once start-up is done, with the event loop running in
// between. The steps are what a user does, so a script can do nothing a
// user could not.
//
// Script lines (blank lines and lines starting with '#' are skipped):
//   command <id>          a menu command (decimal id) to the main window
//   close                 closes the main window as its close button does
//   tree <text>/<text>/…  a click on the item of the building tree reached
//                         from below its root by the item texts (its tab is
//                         activated first, as a click on the tab does)
//   tab <module>          a click on the module's tab in the module area
//   type <id> <text>      types the text into that control of the shown
//                         view, replacing its text
//   click <id>            a click on that button of the shown view or of a
//                         window it hosts
//   screenshot <path>     the main window as shown, as a PNG file
//   select <module> <pin> switches the module (decimal id) on when it is off,
//                         as its button in the module overview does, and
//                         selects the element (pin 0: the module's root) for
//                         it, as a click in the building tree does
//   wait <ms>             lets the event loop run for that long (timers fire)
//   click-log <n>         a left click on line n (from 1) of the check log
//   file <path>           the next file dialog's answer (empty: cancel)
//   answer yes|no|cancel|ok   the next message box's answer
//
// At the end the run writes, one per line: every message box ("Meldung: "),
// every file dialog ("Dateiauswahl: "), every line of the output page
// ("Protokoll: <kind> <text>", kind -1 summary, 0 error, 1 warning, 2 hint,
// line breaks inside the text as blanks), the lines of the windows that
// describe their state at the end (the scheme generator's selection as
// "Auswahl: <storey> <riser> <side> <key>"), and each step that could not
// be done ("Schritt nicht ausführbar: <line>"). The state at the end is
// taken when the script closes the window (else when the run ends): the
// building tree's items from its root ("Baum: <depth> <item text>") and the
// lines of the windows that describe themselves (the shown scheme
// generator's storey rows from the top as "Geschosszeile: <storey> <text>").

#include "platform/mfc/CString.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WinDef.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

class CWnd;

class ScriptedSession {
public:
    static constexpr const char* EnvironmentVariable = "HVACDESK_UI_SCRIPT";
    static constexpr qsizetype MaxScriptBytes = 64 * 1024;

    // Reads the script the environment names. Without the variable: true and
    // no session. A script that cannot be read or has a line it does not
    // understand: false, with the German reason in `error`.
    static bool FromEnvironment(std::unique_ptr<ScriptedSession>& session, CString& error);
    // The same from a script's text.
    static bool FromText(const CString& text, std::unique_ptr<ScriptedSession>& session, CString& error);

    // Runs the steps from the event loop, in script order, against the main window.
    void Start(CWnd* mainWindow);
    // Writes what the user would have seen to `out`, then how often the
    // registry file was replaced by the end of start-up and in the whole
    // run ("Registrierungsdatei ersetzt: beim Start 0, insgesamt 1"); false
    // when a box or dialog found no scripted answer or a step could not be
    // done (the script did not cover the run).
    bool Finish(std::FILE* out) const;

    static constexpr unsigned MaxWaitMs = 60 * 1000;
    static constexpr unsigned MaxModuleId = 0xFFFFFF;

    struct Step {
        enum class Kind { Command, Close, Select, Wait, ClickLog, Tree, Tab, Type, Click, Screenshot } kind = Kind::Command;
        unsigned id = 0;     // command id, milliseconds, log line or control id
        unsigned module = 0; // select, tab
        int pin = 0;         // select
        CString text;        // tree path, typed text, screenshot path
        CString line;        // the script line, for the report
        bool operator==(const Step& o) const
        {
            return kind == o.kind && id == o.id && module == o.module && pin == o.pin && text == o.text;
        }
    };
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    ScriptedSession() = default;
    void RunSteps();
    bool Run(CWnd& mainWindow, const Step& step);
    std::vector<CString> EndState() const;
    CUiScriptScope m_scope; // active for the session's lifetime
    std::vector<Step> m_steps;
    HWND m_hMainWindow = nullptr; // by handle: the window may go before the session
    size_t m_nextStep = 0;
    std::vector<CString> m_failedSteps;
    int m_registryReplacementsAtStart = 0;
    std::optional<std::vector<CString>> m_endState; // taken by the close step
};
