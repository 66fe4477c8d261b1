#pragma once
// CHintWnd: the program's one hover hint. The application relays every
// mouse message to it before dispatch; when the mouse rests over a control
// it shows the hint the control or one of its parents gives on
// WM_KIV_GET_HINT, or, over a field holding an arithmetic expression, the
// expression's value. Its icon is the hint's image at 20 x 20.

#include "platform/mfc/win/CMFCToolTipCtrl.h"
#include "platform/mfc/win/WinDef.h"

#include <functional>

class CImageList;

class CHintWnd : public CMFCToolTipCtrl {
public:
    static constexpr DWORD MinIntervalMs = 300;
    static constexpr UINT ToolTipSupportFlags = 0x411;

    // The owner is the main window; the tip window gets the tool-window style.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0) override;
    // The hint for one message (mouse moves and button releases, no button held).
    void Relay(const MSG& msg);

    // Milliseconds on a clock that never goes back; a test sets one it steps.
    using Clock = std::function<DWORD()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    const CString& GetHintText() const { return m_strHint; }
    int GetImageIndex() const { return m_nImage; }
    CImageList* GetHintImageList() const { return m_pImageList; }

protected:
    CSize GetIconSize() override;
    BOOL OnDrawIcon(CDC* pDC, CRect rectImage) override;

private:
    void removeTool();
    DWORD now() const;

    CString m_strHint;
    CImageList* m_pImageList = nullptr;
    int m_nImage = -1;
    CWnd* m_pToolWnd = nullptr;
    DWORD m_nLastShown = 0;
    bool m_bShownOnce = false;
    POINT m_lastPoint{-1, -1};
    Clock m_clock;
};
