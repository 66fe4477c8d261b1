#pragma once
// System colours in the classic light scheme, and the framework's global
// colour data that the bars and panes paint with.

#include "platform/mfc/win/WinDef.h"

COLORREF GetSysColor(int nIndex);
// A brush of the system colour, owned by the layer.
HBRUSH GetSysColorBrush(int nIndex);

struct AFX_GLOBAL_DATA {
    COLORREF clrBtnFace;
    COLORREF clrBtnShadow;
    COLORREF clrBtnHilite;
    COLORREF clrBtnText;
    COLORREF clrBtnDkShadow;
    COLORREF clrBtnLight;
    COLORREF clrBarFace;
    COLORREF clrBarShadow;
    COLORREF clrBarHilite;
    COLORREF clrBarText;
    COLORREF clrBarDkShadow;
    COLORREF clrBarLight;
    COLORREF clrWindow;
    COLORREF clrWindowText;
    COLORREF clrHilite;
    COLORREF clrTextHilite;
    COLORREF clrGrayedText;
    COLORREF clrWindowFrame;
    COLORREF clrActiveCaption;
    double GetRibbonImageScale() const { return 1.0; }
};

AFX_GLOBAL_DATA* GetGlobalData();
#define afxGlobalData (*GetGlobalData())
