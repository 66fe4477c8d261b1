#include "workbench/CModuleTabWnd.h"

// Filled by the CModuleTabWnd work; until then no view can be switched to.
CView* CModuleTabWnd::SwitchView(const CRuntimeClass*, CProElement*)
{
    return nullptr;
}
