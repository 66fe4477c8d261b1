/*
 * Implements docking panes on QDockWidget and panes that hold windows as tabs. Creating a pane
 * first registers a window class whose callbacks build the dock widget, name its inner widget as
 * the client area and keep the title in step with the window text. Create then translates the
 * control bar style into dock features. A tabbed pane adds a tab control when its window is
 * created, resizes it with the client area and passes new tabs to it.
 */
#include "platform/mfc/win/CBasePane.h"

#include "platform/mfc/win/CMFCTabCtrl.h"
#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QDockWidget>

IMPLEMENT_DYNAMIC(CBasePane, CWnd)
IMPLEMENT_DYNAMIC(CPane, CBasePane)
IMPLEMENT_DYNAMIC(CDockablePane, CPane)
IMPLEMENT_DYNAMIC(CBaseTabbedPane, CDockablePane)

BEGIN_MESSAGE_MAP(CBaseTabbedPane, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr const char16_t* kDockClass = u"AfxDockPane";

void registerDockClass()
{
    // The initialiser of a local static runs once, so later panes reuse the class already
    // registered.
    static const bool done = [] {
        WndClassInfo info;
        info.name = CString(kDockClass);
        info.create = [](const CREATESTRUCT& cs, QWidget* parent) -> QWidget* {
            auto* dock = new QDockWidget(parent);
            // For a child window hMenu carries the control id, so id 101 gives "pane101".
            // QMainWindow identifies docks by object name when it saves and restores a layout, so
            // the ids of panes in one frame should differ.
            dock->setObjectName(QStringLiteral("pane%1").arg(reinterpret_cast<quintptr>(cs.hMenu)));
            auto* inner = new QWidget(dock);
            dock->setWidget(inner);
            return dock;
        };
        info.connect = [](WndRecord& rec) {
            // Without this the client area would be the whole dock widget, title bar included.
            if (auto* dock = qobject_cast<QDockWidget*>(rec.widget)) rec.setClientWidget(dock->widget());
        };
        info.proc = [](WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
            handled = true;
            auto* dock = qobject_cast<QDockWidget*>(rec.widget);
            switch (msg) {
            case WM_SETTEXT:
                rec.text = CString(reinterpret_cast<LPCTSTR>(l));
                if (dock) dock->setWindowTitle(rec.text.ToQString());
                return TRUE;
            case WM_GETTEXT: return AfxCopyTextToBuffer(rec.text.ToQString(), w, l);
            case WM_GETTEXTLENGTH: return rec.text.GetLength();
            default: handled = false; return 0;
            }
        };
        info.backgroundColor = COLOR_BTNFACE;
        AfxRegisterWindowClass(info);
        return true;
    }();
    (void)done;
}
} // namespace

void CBasePane::ShowPane(BOOL bShow, BOOL, BOOL bActivate)
{
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // A pane being hidden does not take the focus, whatever bActivate says.
    if (bShow && bActivate) SetFocus();
}

BOOL CDockablePane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL, UINT nID, DWORD dwStyle,
                           DWORD, DWORD dwControlBarStyle, CCreateContext* pContext)
{
    // Must come before CreateEx, which looks the class up by name.
    registerDockClass();
    m_dwControlBarStyle = dwControlBarStyle;
    if (!CWnd::CreateEx(0, kDockClass, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext)) return FALSE;
    if (auto* dock = qobject_cast<QDockWidget*>(GetQWidget())) {
        // A pane can be moved whatever its style; floating and closing each need their flag.
        QDockWidget::DockWidgetFeatures features = QDockWidget::DockWidgetMovable;
        if (dwControlBarStyle & AFX_CBRS_FLOAT) features |= QDockWidget::DockWidgetFloatable;
        if (dwControlBarStyle & AFX_CBRS_CLOSE) features |= QDockWidget::DockWidgetClosable;
        dock->setFeatures(features);
        const int w = rect.right - rect.left;
        const int h = rect.bottom - rect.top;
        // The size goes to the inner widget, so a rect of 200 by 300 describes the content without
        // the title bar. An empty rect leaves the size to Qt.
        if (w > 0 && h > 0) dock->widget()->resize(w, h);
    }
    return TRUE;
}

BOOL CDockablePane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                           DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle)
{
    // The size becomes a rect at the origin, and the other overload does the work without a create
    // context.
    return Create(lpszCaption, pParentWnd, CRect(0, 0, sizeDefault.cx, sizeDefault.cy), bHasGripper, nID, dwStyle,
                  dwTabbedStyle, dwControlBarStyle);
}

void CDockablePane::ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    CBasePane::ShowPane(bShow, bDelay, bActivate);
}

BOOL CDockablePane::IsVisible() const
{
    QWidget* w = GetQWidget();
    // isHidden looks at the pane's own state, so a shown pane still counts as visible while its
    // frame is hidden.
    return w && !w->isHidden();
}

CBaseTabbedPane::CBaseTabbedPane() = default;

CBaseTabbedPane::~CBaseTabbedPane()
{
    // The pane owns the tab control object; the pointer is still null if the window was never
    // created.
    delete m_pTabWnd;
}

int CBaseTabbedPane::OnCreate(LPCREATESTRUCT)
{
    m_pTabWnd = new CMFCTabCtrl;
    CRect client;
    GetClientRect(&client);
    // Returning -1 makes the creation of the whole pane fail; the tab object stays in the member
    // for the destructor to free.
    if (!m_pTabWnd->Create(CMFCTabCtrl::STYLE_3D, client, this, 101)) return -1;
    return 0;
}

void CBaseTabbedPane::OnSize(UINT, int cx, int cy)
{
    // WM_SIZE can arrive before the tab control has a window, so both are checked.
    if (m_pTabWnd && m_pTabWnd->m_hWnd) m_pTabWnd->MoveWindow(0, 0, cx, cy);
}

BOOL CBaseTabbedPane::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (!m_pTabWnd || !pNewBar) return FALSE;
    CString label;
    // The caption is read once, here; changing the window's text later does not go through this
    // method.
    pNewBar->GetWindowText(label);
    const int index = m_pTabWnd->AddTab(pNewBar, label.GetString(), static_cast<UINT>(-1), bDetachable);
    if (!bVisible) m_pTabWnd->ShowTab(index, FALSE);
    // Applied after ShowTab, so the default bSetActive also activates a tab added with bVisible
    // FALSE unless the caller passes FALSE.
    if (bSetActive) m_pTabWnd->SetActiveTab(index);
    return TRUE;
}

CMFCBaseTabCtrl* CBaseTabbedPane::GetUnderlyingWindow() const
{
    return m_pTabWnd;
}
