#pragma once
// CWorkBenchTabInfo: description of one workbench tab, made by the main
// frame or a module and handed to the workbench bar, which owns it then.

#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CBitmap;
class CProElement;

class CWorkBenchTabInfo {
public:
    CString m_strTitle;
    const CRuntimeClass* m_pViewClass = nullptr;
    CProElement* m_pRootElement = nullptr;
    UINT m_nBitmapId = 0;
    CBitmap* m_pBitmap = nullptr; // the tab's icon (magenta transparent); not owned
    int m_nTabId = 0;
    int m_nUserCount = 0; // -1: always shown
    BYTE m_bFlags = 0;
};
