#pragma once
// Print themes: a module's tree of printable themes (title, module id,
// flag, kind, callback, child themes). CDruckenDlg keeps the roots the
// modules register; the print dialog of the window layer lists them. The
// module owns its theme tree and takes it back (RemoveThema) before freeing it.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"

class CDruckThema {
public:
    // Prints the theme; the two values are the print dialog's (0, 0 for a plain print).
    using Callback = bool (*)(int, int);
    // Prints one page of the theme into the print context it is given (the
    // net objects' themes print this way).
    using PageCallback = void (*)(void* printContext);

    CDruckThema() = default;
    CDruckThema(const CString& title, UINT moduleId, Callback callback = nullptr)
        : m_strTitle(title), m_nModulId(moduleId), m_pCallback(callback)
    {
    }

    CString m_strTitle;
    UINT m_nModulId = 0;
    BYTE m_bFlag = 0;
    int m_nKind = 0;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_nId = 0;
    Callback m_pCallback = nullptr;
    PageCallback m_pPageCallback = nullptr;
    CArrayEx<CDruckThema*, CDruckThema*> m_childs; // not owned

    // Calls the callback; false without one.
    bool Print(int a, int b) const { return m_pCallback ? m_pCallback(a, b) : false; }
    // Prints a page into `printContext`; false without a page callback.
    bool PrintPage(void* printContext) const
    {
        if (!m_pPageCallback) return false;
        m_pPageCallback(printContext);
        return true;
    }
};

class CDruckenDlg {
public:
    // Refused (FALSE) for null and a root already registered.
    static BOOL AddThema(CDruckThema* root);
    static BOOL RemoveThema(CDruckThema* root);
    static int GetThemaCount();
    static CDruckThema* GetThema(int index);
};
