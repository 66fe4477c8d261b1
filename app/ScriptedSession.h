#pragma once
// A scripted run of the program for end-to-end tests of the real binary.
// When the environment variable HVACDESK_UI_SCRIPT names a file, the
// program runs under a UI script: message boxes and file dialogs take the
// file's answers instead of waiting for a person, and its commands are sent
// to the main window once start-up is done. The commands are those of the
// menus, so a script can do nothing a user could not.
//
// Script lines (blank lines and lines starting with '#' are skipped):
//   command <id>          a menu command (decimal id) to the main window
//   close                 closes the main window as its close button does
//   file <path>           the next file dialog's answer (empty: cancel)
//   answer yes|no|cancel|ok   the next message box's answer

#include "platform/mfc/CString.h"
#include "platform/mfc/win/UiScript.h"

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

    // Queues the commands to the main window, in script order.
    void Start(CWnd* mainWindow);
    // Writes what the user would have seen to `out`, then how often the
    // registry file was replaced by the end of start-up and in the whole
    // run ("Registrierungsdatei ersetzt: beim Start 0, insgesamt 1"); false when a box or
    // dialog found no scripted answer (the script did not cover the run).
    bool Finish(std::FILE* out) const;

    struct Step {
        enum class Kind { Command, Close } kind = Kind::Command;
        unsigned id = 0;
    };
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    ScriptedSession() = default;
    CUiScriptScope m_scope; // active for the session's lifetime
    std::vector<Step> m_steps;
    int m_registryReplacementsAtStart = 0;
};
