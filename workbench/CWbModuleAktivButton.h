#pragma once
// CWbModuleAktivButton: the toolbar button of a module entry in the module
// overview. It draws its image opaque at the top-left corner of its
// rectangle, over the highlighted background while it is hot or pressed.
//
// CWbModuleItem: the workbench bar's entry for one module: the button (its
// rectangle is the entry's area in the overview), the module item, the
// link rectangle (the area of the module's title; empty for modules the
// overview leaves out) and whether the pointer is over it.

#include "platform/mfc/win/CMFCBars.h"
#include "platform/mfc/win/Geometry.h"

class CDC;
class CImageList;
class CKivModuleItem;

class CWbModuleAktivButton : public CMFCToolBarButton {
public:
    CWbModuleAktivButton() = default;
    ~CWbModuleAktivButton() override = default;

    void OnDraw(CDC* pDC, const CRect& rect, CImageList* images, bool highlighted) const;
    const CRect& Rect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    void SetStyle(UINT style) { m_nStyle = style; }
    bool IsPressed() const { return (m_nStyle & TBBS_PRESSED) != 0; }
    void SetPressed(bool on) { m_nStyle = on ? (m_nStyle | TBBS_PRESSED) : (m_nStyle & ~TBBS_PRESSED); }

protected:
    CRect m_rect;
};

class CWbModuleItem : public CWbModuleAktivButton {
public:
    explicit CWbModuleItem(CKivModuleItem* item) : m_pItem(item) { m_nStyle = 0; m_iImage = 0; }

    CKivModuleItem* m_pItem = nullptr;
    CRect m_rectLink;
    BYTE m_bHover = 0;
};
