/*
 * Keeps an element tree and an optional child window in step with the pane that holds them.
 * Creation builds the tree hidden and without a size; the later size and show messages place and
 * reveal it. Each time the pane is shown, the tree is refreshed from its root element and its
 * selection is made anew. The derived pane reuses this handling, but creates its window itself and
 * paints a heading over a gradient.
 */
#include "workbench/CWorkBenchPaneST.h"

#include "workbench/CMainView.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/SysColors.h"
#include "workbench/PaneBackground.h"
#include "workbench/WorkbenchText.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/ProElementTypes.h"

IMPLEMENT_DYNCREATE(CWorkBenchPaneST, CDockablePane)
IMPLEMENT_DYNCREATE(CWorkBenchPaneRestore, CWorkBenchPaneST)

BEGIN_MESSAGE_MAP(CWorkBenchPaneST, CDockablePane)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CWorkBenchPaneRestore, CWorkBenchPaneST)
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CWorkBenchPaneRestore::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWorkBenchPaneST::OnShowWindow(bShow, nStatus);
    // The base call comes first, so the tree is shown and refreshed before the main view is
    // brought up.
    if (bShow) CMainView::ShowInModuleArea();
}

BOOL CWorkBenchPaneST::Create(LPCTSTR title, CWnd* parent, UINT id, DWORD style, DWORD value)
{
    // Stored before the window exists, so handlers that run during creation can already read it;
    // it stays set even if creation fails.
    m_nValue = value;
    return CDockablePane::Create(title, parent, CRect(0, 0, 0, 0), FALSE, id, style);
}

int CWorkBenchPaneST::OnCreate(LPCREATESTRUCT)
{
    CRect client;
    GetClientRect(&client);
    // The style lacks WS_VISIBLE, so the tree stays hidden until OnShowWindow. Returning -1 makes
    // the creation of the whole pane fail.
    if (!m_tree.Create(WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, client, this, TreeId))
        return -1;
    m_tree.CreateImages();
    return 0;
}

void CWorkBenchPaneST::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

void CWorkBenchPaneST::OnShowWindow(BOOL bShow, UINT)
{
    if (m_tree.m_hWnd) m_tree.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (m_pChild && m_pChild->m_hWnd) m_pChild->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (bShow) RefreshTree();
}

void CWorkBenchPaneST::OnSize(UINT, int cx, int cy)
{
    // A live child takes the whole client area, and the tree then keeps its old size.
    if (m_pChild && m_pChild->m_hWnd) m_pChild->MoveWindow(0, 0, cx, cy);
    else if (m_tree.m_hWnd) m_tree.MoveWindow(0, 0, cx, cy);
}

void CWorkBenchPaneST::RefreshTree()
{
    CProElement* root = m_tree.GetRootElement();
    // Without a root element or a tree window there is nothing to refresh, so showing an empty
    // pane is harmless.
    if (!root || !m_tree.m_hWnd) return;
    root->OnEvent(PRO_EVENT_REFRESH, 0, 0);
    m_tree.checkStatus(root);
    m_tree.Invalidate();
    // Read before the selection is cleared, because it decides what is selected again; with
    // nothing selected the root is taken.
    const CProElement* selected = m_tree.GetSelectedElement();
    m_tree.ClearSelection();
    m_tree.SelectElement(selected ? selected : root);
}

BOOL CWorkBenchPaneRestore::Create(LPCTSTR title, CWnd* parent, UINT id, DWORD style, DWORD value)
{
    m_nValue = value;
    if (!CDockablePane::Create(title, parent, CRect(0, 22, 0, 22), FALSE, id, style)) return FALSE;
    // Needs the window, so it follows creation. The factor moves the id into the high word: id 2
    // gives 131072.
    SetWindowContextHelpId(id * 65536u);
    return TRUE;
}

void CWorkBenchPaneRestore::OnPaint()
{
    CPaintDC paint(this);
    // Drawing goes to a memory bitmap that is copied to the screen when this object is destroyed,
    // so it must be declared after the paint DC.
    CMemDC mem(paint, this);
    CDC& dc = mem.GetDC();
    CRect client;
    GetClientRect(&client);
    FillPaneBackground(dc, client);
    // Made at the first paint and kept in the member for later ones.
    if (!m_fontHeading.GetSafeHandle())
        m_fontHeading.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans Serif");
    dc.SelectObject(&m_fontHeading);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.TextOut(4, 4, WbTranslate("Verfügbare Projekte"));
}
