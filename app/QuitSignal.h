#pragma once
// The end of the session on this system: SIGTERM (and SIGINT from a
// terminal) closes the main window as the user would, with the save
// question first. The signal only writes to a pipe; the close runs on the
// user-interface thread when the event loop reads it.

class QuitSignal {
public:
    // Installs the handlers once; the main window is looked up when a signal comes.
    static bool Install();
};
