#pragma once
// When an autosave is due. The main frame's two-second timer adds its time
// to one program-wide counter; the counter keeps growing while the project
// has no unsaved changes, so the first change after the interval has passed
// is saved at the next tick. An interval of 0 turns autosave off and stops
// the counter; switching it on again continues from the old count.
// The menu commands that choose the interval are listed here too.

#include "platform/mfc/Types.h"

#include <span>

class AutosaveCounter {
public:
    // True when an autosave is due now (the caller posts it); the counter
    // then starts again at 0.
    bool AddAutosaveTime(int seconds, int interval, bool projectModified);
    int Counter() const { return m_counter; }

private:
    int m_counter = 0;
};

struct AutosaveIntervalCommand {
    UINT id;
    const char* menuText;
    int interval; // seconds, 0 = off
    const char* prompt; // status-bar text
};

// The commands 4112 to 4116 in menu order.
std::span<const AutosaveIntervalCommand> AutosaveIntervalCommands();
// The command of that id, or null.
const AutosaveIntervalCommand* FindAutosaveIntervalCommand(UINT id);
