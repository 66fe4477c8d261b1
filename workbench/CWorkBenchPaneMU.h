#pragma once
// CWorkBenchPaneMU: the module overview, the window of the workbench's
// first tab. It lists the calculation modules in sort order, grouped by
// hundreds of their rank, each with an image that shows whether it is on
// and its title and description. A click on the image switches the module
// on or off; a click on the title switches it on and opens it for the
// element selected in its tree. When the list is taller than the pane, a
// 10-pixel scroll bar of its own appears at the right edge.

#include "platform/mfc/win/CFormView.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CImageList.h"
#include "workbench/ModuleOverviewLayout.h"

class CWbModuleItem;
class CWorkBenchBar;

class CWorkBenchPaneMU : public CFormView {
    DECLARE_DYNCREATE(CWorkBenchPaneMU)
public:
    static constexpr UINT TemplateId = 4035;
    static constexpr UINT_PTR RepeatTimer = 1;
    static constexpr UINT FirstRepeatMs = 600;
    static constexpr UINT RepeatMs = 120;
    // Image 0 of the strip: switched on, image 1: switched off.
    static constexpr int ImageWidth = 30;
    static constexpr int ImageHeight = 48;

    CWorkBenchPaneMU();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC*) override {}
    void SetWorkBenchBar(CWorkBenchBar* bar) { m_pBar = bar; }
    void LayoutModules();

    const ModuleScrollState& Scroll() const { return m_scroll; }
    int GetLineHeight() const { return m_nLineHeight; }
    CWbModuleItem* GetHotEntry() const { return m_pHotEntry; }
    CWbModuleItem* GetHotLink() const { return m_pHotLink; }
    // Where an entry's areas are drawn now: shifted up by the scroll offset.
    CRect DrawnRect(const CRect& rect) const;

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnTimer(UINT_PTR nIDEvent);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    void ensureFonts();
    void drawScrollBar(CDC& dc, const CRect& client);
    CRect scrollColumn() const;
    void switchEntry(CWbModuleItem* entry);
    void openEntry(CWbModuleItem* entry);
    void stopRepeat();

    CWorkBenchBar* m_pBar = nullptr;
    ModuleScrollState m_scroll;
    bool m_bThumbDrag = false;
    CPoint m_ptDragStart;
    int m_nDragStartOffset = 0;
    bool m_bUpPressed = false;
    bool m_bDownPressed = false;
    UINT_PTR m_nTimer = 0;
    bool m_bButtonDown = false;
    CPoint m_ptLastUp;
    CFont m_fontTitle;
    CFont m_fontDescription;
    int m_nLineHeight = 0;
    bool m_bLayoutNeeded = true;
    CImageList m_images;
    CWbModuleItem* m_pHotEntry = nullptr;
    CWbModuleItem* m_pHotLink = nullptr;
};
