#pragma once
// The export object a pipe-network plug-in registers with the scheme module
// under its net type: the project-tree questions the scheme module asks the
// plug-in, and the net object of the plug-in's net. The plug-ins derive
// their per-net classes from it; the scheme module keeps plain pointers.

#include "platform/mfc/CString.h"

// The outside CAD-side net object of a net type (calculation, results,
// messages); the scheme module reaches its operations through JozUiHooks.
class CJozRnModuleExports;

class CZeqRnModuleExports {
public:
    // Filled by the plug-in from its named look-up; null until then.
    CJozRnModuleExports* m_pJozModule = nullptr;

    virtual ~CZeqRnModuleExports() = default;
    virtual void RefreshBuildingTree() = 0;
    virtual void SelectProjectElement(int pin) = 0;
    virtual CString& GetProjectTitle(CString& out) = 0;
    virtual CString& GetPrintLayoutFolder(CString& out) = 0;
};
