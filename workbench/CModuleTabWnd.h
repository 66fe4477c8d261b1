#pragma once
// CModuleTabWnd: the module tab window, the main frame's client area.
// Least form, filled by the CModuleTabWnd work: only the view switch the
// start page's overview command needs.

#include "platform/mfc/win/CWnd.h"

class CProElement;
class CView;
struct CRuntimeClass;

class CModuleTabWnd : public CWnd {
public:
    // Shows a view of that class for the element; null when it cannot.
    CView* SwitchView(const CRuntimeClass* viewClass, CProElement* element);
};
