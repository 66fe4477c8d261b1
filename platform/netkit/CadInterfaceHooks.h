#pragma once
// The window services of the CAD interface: the main window, the help, a
// plain message box, the wait cursor and the question for a file to save.
// Window code fills them at start-up; the CAD-side adapter, which has no
// window library, reads them. An unset hook answers null and false; an
// unset message box writes its text to the log, an unset wait cursor does
// nothing and an unset save question answers "cancelled".
// The main program loads this library through the CAD host and does not
// link it, so it fills the hooks through netkitSetCadInterfaceHooks, found
// by name in the loaded library.

#include "platform/mfc/CString.h"

class CWnd;

struct CadInterfaceHooks {
    // The program's main window.
    CWnd* (*mainWindow)() = nullptr;
    // Opens a help topic; non-zero when it was shown.
    int (*openHelpTopic)(int topicId) = nullptr;

    // A message box with an OK button.
    void (*messageBox)(const CString& text) = nullptr;
    void (*beginWaitCursor)() = nullptr;
    void (*endWaitCursor)() = nullptr;
    // Asks for a file to save (title, filter in the "text|*.ext|" form, the
    // proposed name); true with the chosen program path, false when cancelled.
    bool (*askSaveFile)(const CString& title, const CString& filter, const CString& proposed,
                        CString& chosen) = nullptr;

    static CadInterfaceHooks& Get();
    // The main window, null when unset.
    static CWnd* MainWindow();
    // The hook's answer, 0 when unset.
    static int OpenHelpTopic(int topicId);
    static void ShowMessage(const CString& text);
    static void BeginWaitCursor();
    static void EndWaitCursor();
    // False, `chosen` unchanged, when cancelled or unset.
    static bool AskSaveFile(const CString& title, const CString& filter, const CString& proposed, CString& chosen);
};

// The wait cursor for the length of a scope.
class CadWaitCursorScope {
public:
    CadWaitCursorScope() { CadInterfaceHooks::BeginWaitCursor(); }
    ~CadWaitCursorScope() { CadInterfaceHooks::EndWaitCursor(); }
    CadWaitCursorScope(const CadWaitCursorScope&) = delete;
    CadWaitCursorScope& operator=(const CadWaitCursorScope&) = delete;
};

// Sets both hooks (null clears one).
extern "C" void netkitSetCadInterfaceHooks(CWnd* (*mainWindow)(), int (*openHelpTopic)(int topicId));
// Sets the message box, the wait cursor and the save question (null clears one).
extern "C" void netkitSetCadInterfaceDialogHooks(void (*messageBox)(const CString& text), void (*beginWaitCursor)(),
                                                 void (*endWaitCursor)(),
                                                 bool (*askSaveFile)(const CString& title, const CString& filter,
                                                                     const CString& proposed, CString& chosen));
