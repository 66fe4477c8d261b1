#pragma once
// The two window services of the CAD interface: the main window and the
// help. Window code fills them at start-up; the CAD-side adapter, which has
// no window library, reads them. An unset hook answers null and false.
// The main program loads this library through the CAD host and does not
// link it, so it fills the hooks through netkitSetCadInterfaceHooks, found
// by name in the loaded library.

class CWnd;

struct CadInterfaceHooks {
    // The program's main window.
    CWnd* (*mainWindow)() = nullptr;
    // Opens a help topic; non-zero when it was shown.
    int (*openHelpTopic)(int topicId) = nullptr;

    static CadInterfaceHooks& Get();
    // The main window, null when unset.
    static CWnd* MainWindow();
    // The hook's answer, 0 when unset.
    static int OpenHelpTopic(int topicId);
};

// Sets both hooks (null clears one).
extern "C" void netkitSetCadInterfaceHooks(CWnd* (*mainWindow)(), int (*openHelpTopic)(int topicId));
