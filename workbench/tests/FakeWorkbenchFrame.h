#pragma once
// A frame for workbench tests that need only some of the frame's services:
// it counts the commits and answers them as told, owns the history steps it
// is handed and keeps the current element; the rest does nothing.

#include "platform/projectcore/CAusgabePageHelper.h"
#include "workbench/CWorkbenchFrame.h"

class FakeWorkbenchFrame : public CWorkbenchFrame {
public:
    bool CommitModuleView(BOOL) override
    {
        ++commits;
        return accept;
    }
    void AddHistoryStep(CAusgabePageHelper* step) override { delete step; }
    CModuleTabWnd* GetModuleTabWnd() override { return nullptr; }
    UINT GetCurrentModuleId() override { return 0; }
    CProElement* GetCurrentElement() override { return current; }
    void SetCurrentElement(CProElement* element) override { current = element; }
    void SelectElement(CProElement*, UINT) override {}
    void LeaveFocus() override {}
    void ClearActiveTreeSelection() override {}
    void RedrawActiveTree() override {}
    void BindRemarks(CProElement*, UINT) override {}

    int commits = 0;
    bool accept = true;
    CProElement* current = nullptr;
};
