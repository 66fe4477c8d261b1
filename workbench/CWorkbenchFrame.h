#pragma once
// What the workbench needs of the main frame, without knowing the program:
// the main frame implements it and announces itself at creation. The
// workbench bar, the module tab window and the views reach the frame only
// through this.

#include "platform/mfc/Types.h"

class CAusgabePageHelper;
class CModuleTabWnd;

class CWorkbenchFrame {
public:
    virtual ~CWorkbenchFrame() = default;

    // The shown module view takes (save TRUE) or shows its data; false when
    // it refuses, and the caller then leaves everything as it is.
    virtual bool CommitModuleView(BOOL save) = 0;
    // One step of the frame's view history; the frame owns the step.
    virtual void AddHistoryStep(CAusgabePageHelper* step) = 0;
    // The frame's client area; null before it is created.
    virtual CModuleTabWnd* GetModuleTabWnd() = 0;

    // The frame that is announced now; null when none is.
    static CWorkbenchFrame* Get();
    static void Set(CWorkbenchFrame* frame);
};
