#pragma once
// CAusgabePageHelper: a jump target — an element (by pin), the module and
// the place in its view (sub-tab, control, grid cell) — used as a line of the
// output page's check log (with kind, text and the page information of the
// module) and as a step of the navigation history.

#include "platform/mfc/CString.h"

#include <memory>

// Module data attached to one output line (the symbol a message concerns).
// The output page owns it once the line is printed; copies of the line share it.
class CAusPageInfo {
public:
    virtual ~CAusPageInfo() = default;
};

class CAusgabePageHelper {
public:
    enum Kind { KIND_SUMMARY = -1, KIND_ERROR = 0, KIND_WARNING = 1, KIND_HINT = 2 };

    CAusgabePageHelper() = default;
    CAusgabePageHelper(UINT moduleId, int pin) : m_nModulId(moduleId), m_nPin(pin) {}

    UINT m_nModulId = 0;       // not 0: the line names a jump target
    int m_nSubTabIndex = 0;
    int m_nOutputTabIndex = -1; // -1: an element step
    int m_nPin = 0;
    int m_nCtrlId = 0;
    int m_nGridCol = -1;
    int m_nGridRow = -1;
    int m_nKind = KIND_HINT;
    CString m_strText;
    int m_nRowCount = 1;
    bool m_bSelected = false;
    std::shared_ptr<CAusPageInfo> m_pInfo;

    CAusPageInfo* GetInfo() const { return m_pInfo.get(); }
};
