#pragma once
// CMFCToolTipCtrl: the framework's tool tip with a bold label, a description
// below it (wrapped at the parameters' width) and an icon drawn through the
// icon hooks. One tool at a time: AddTool registers a window and shows the
// tip at the cursor while the control is active; DelTool takes it away.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"

#include <QImage>

#include <memory>

class CDC;
class CWnd;
class QLabel;
class QWidget;

struct CMFCToolTipInfo {
    BOOL m_bBoldLabel = TRUE;
    BOOL m_bDrawDescription = TRUE;
    BOOL m_bDrawIcon = TRUE;
    int m_nMaxDescrWidth = 200;
};

class CMFCToolTipCtrl {
public:
    static constexpr DWORD WS_EX_TOOLWINDOW_STYLE = 0x80;

    CMFCToolTipCtrl();
    virtual ~CMFCToolTipCtrl();
    CMFCToolTipCtrl(const CMFCToolTipCtrl&) = delete;
    CMFCToolTipCtrl& operator=(const CMFCToolTipCtrl&) = delete;

    // The tip window, owned by `pParentWnd`'s top-level window.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL IsCreated() const { return m_created; }
    DWORD GetExStyle() const { return m_exStyle; }
    void ModifyStyleEx(DWORD dwRemove, DWORD dwAdd) { m_exStyle = (m_exStyle & ~dwRemove) | dwAdd; }
    // TTM_ACTIVATE: an inactive control shows nothing.
    void Activate(BOOL bActivate);
    BOOL IsActive() const { return m_active; }
    void SetParams(const CMFCToolTipInfo* pParams);
    const CMFCToolTipInfo& GetParams() const { return m_params; }

    BOOL AddTool(CWnd* pWnd, const CString& text);
    void DelTool(CWnd* pWnd);
    void UpdateTipText(const CString& text, CWnd* pWnd);
    CWnd* GetTool() const { return m_tool; }
    CString GetToolText() const { return m_text; }
    void SetDescription(const CString& description);
    CString GetDescription() const { return m_description; }
    // The tip is on the screen.
    BOOL IsVisible() const;
    // The icon as the hooks draw it (null for a 0 x 0 icon).
    QImage RenderIcon();
    QWidget* GetTipWidget() const;

protected:
    virtual CSize GetIconSize() { return CSize(0, 0); }
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage)
    {
        (void)pDC;
        (void)rectImage;
        return FALSE;
    }

private:
    void show();
    void hide();

    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
    bool m_created = false;
    BOOL m_active = FALSE;
    DWORD m_exStyle = 0;
    CMFCToolTipInfo m_params;
    CWnd* m_tool = nullptr;
    CString m_text;
    CString m_description;
};
