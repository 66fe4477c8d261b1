#pragma once
// What the workbench needs of the main frame, without knowing the program:
// the main frame implements it and announces itself at creation. The
// workbench bar, the module tab window and the views reach the frame only
// through this, and through it the frame's bar and output pane.

#include "platform/mfc/Types.h"

class CAusgabePageHelper;
class CModuleTabWnd;
class CProElement;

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

    // --- the workbench bar ----------------------------------------------------------------
    // The current module of the bar's active tree; 0 without one.
    virtual UINT GetCurrentModuleId() = 0;
    // The element whose views the module tab window shows; null when none.
    virtual CProElement* GetCurrentElement() = 0;
    virtual void SetCurrentElement(CProElement* element) = 0;
    // Selects the element for the module in its tree; the frame then shows it.
    virtual void SelectElement(CProElement* element, UINT moduleId) = 0;
    // When the bar's active tree does not hold the keyboard focus, the focus
    // is taken away, so that a control of the old view gives up its edit.
    virtual void LeaveFocus() = 0;
    virtual void ClearActiveTreeSelection() = 0;
    virtual void RedrawActiveTree() = 0;

    // --- the output pane ------------------------------------------------------------------
    // The remarks follow the element and module shown (null: nothing bound).
    virtual void BindRemarks(CProElement* element, UINT moduleId) = 0;

    // The frame that is announced now; null when none is.
    static CWorkbenchFrame* Get();
    static void Set(CWorkbenchFrame* frame);
};
