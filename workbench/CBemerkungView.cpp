/*
 * Shows and edits one free-text remark. BindElement() picks where it is stored; boundText() reads
 * it and CommitText() writes it back, both testing the pointers in the same order: extension,
 * project, element. Typed text is stored when focus is lost or before the binding changes, and the
 * edit control's modify flag decides whether there is any. An empty remark hides the edit control,
 * so the hint painted by the view itself shows until a click opens the editor.
 */
#include "workbench/CBemerkungView.h"

#include "workbench/WorkbenchText.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"

#include <QApplication>
#include <QFont>

IMPLEMENT_DYNCREATE(CBemerkungView, CWnd)

BEGIN_MESSAGE_MAP(CBemerkungView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_EN_KILLFOCUS(IDC_EDIT, OnEditKillFocus)
    ON_COMMAND(ID_CLEAR, OnClearCommand)
END_MESSAGE_MAP()

CBemerkungView::CBemerkungView() = default;
CBemerkungView::~CBemerkungView() = default;

// The window owns its C++ object: it must be created on the heap, and pointers to it are dead once
// the window is destroyed.
void CBemerkungView::PostNcDestroy() { delete this; }

bool CBemerkungView::IsProjectRemarkType(int type)
{
    switch (type) {
    case 0: case 4500: case 4501: case 4502: case 4504: case 4506: case 4509: case 4516: case 4518: case 6000:
        return true;
    default:
        return false;
    }
}

int CBemerkungView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) < 0) return -1;
    // The system's message font.
    const QFont message = QApplication::font("QMessageBox");
    LOGFONT lf;
    CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&lf);
    // A font set in points reports no pixel size and is converted at 96 dpi: 9 points give 9 * 96
    // / 72 = 12, so lfHeight is -12. The negative sign asks for character height, and 9 is the
    // smallest size used.
    lf.lfHeight = -std::max(9, message.pixelSize() > 0 ? message.pixelSize() : message.pointSize() * 96 / 72);
    m_font.CreateFontIndirect(&lf);
    if (!m_wndEdit.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                          CRect(0, 0, 0, 0), this, IDC_EDIT))
        return -1;
    m_wndEdit.ShowWindow(SW_HIDE);
    m_wndEdit.SetFont(&m_font);
    return 0;
}

void CBemerkungView::OnSize(UINT, int cx, int cy)
{
    if (cx > 0 && cy > 0 && m_wndEdit.m_hWnd) m_wndEdit.MoveWindow(0, 0, cx, cy);
}

CString CBemerkungView::boundText() const
{
    if (m_pElex) return m_pElex->GetBemerkung();
    if (m_pProject) return m_pProject->m_strBemerkungen;
    if (m_pHolder) return m_pHolder->GetBemerkung();
    return CString();
}

void CBemerkungView::BindElement(CProElement* element, UINT moduleId)
{
    // Must run while the old pointers are still set; after they are cleared the typed text would
    // have no target.
    CommitText();
    m_pHolder = nullptr;
    m_pProject = nullptr;
    m_pElex = nullptr;
    CProjekt* prj = kivPrj();
    if (element) {
        CAllgProdaten* project = prj ? prj->getAllgProdaten() : nullptr;
        // Set even when an extension is found below; the extension then takes precedence on
        // reading and writing.
        if (IsProjectRemarkType(element->GetType()) && project) m_pProject = project;
        else m_pHolder = element;
        // Module 0 is no module: the project data's own general-data extension is not a module's part.
        m_pElex = moduleId ? element->FindElex(moduleId) : nullptr;
    } else if (prj) {
        m_pProject = prj->getAllgProdaten();
    }
    m_bActive = true;
    const CString text = boundText();
    if (m_wndEdit.m_hWnd) {
        m_wndEdit.SetWindowText(text);
        // Text put in by the program is no edit. With the flag cleared, the next CommitText()
        // neither stores it nor marks the project modified.
        m_wndEdit.SetModify(FALSE);
        m_wndEdit.ShowWindow(text.IsEmpty() ? SW_HIDE : SW_SHOW);
    }
    if (m_hWnd) Invalidate(FALSE);
}

void CBemerkungView::Unbind()
{
    CommitText();
    m_pHolder = nullptr;
    m_pProject = nullptr;
    m_pElex = nullptr;
    if (m_wndEdit.m_hWnd) {
        m_wndEdit.SetWindowText(CString());
        m_wndEdit.SetModify(FALSE);
        m_wndEdit.ShowWindow(SW_HIDE);
    }
    if (m_hWnd) Invalidate(FALSE);
}

void CBemerkungView::CommitText()
{
    if (!m_wndEdit.m_hWnd || !m_wndEdit.GetModify()) return;
    CString text;
    m_wndEdit.GetWindowText(text);
    m_wndEdit.SetModify(FALSE);
    if (m_pElex) m_pElex->SetBemerkung(text);
    else if (m_pProject) m_pProject->m_strBemerkungen = text;
    else if (m_pHolder) m_pHolder->SetBemerkung(text);
    else return; // nothing bound: nothing stored, nothing marked
    kivMarkModified();
}

void CBemerkungView::OnKillFocus(CWnd*)
{
    Default();
    CommitText();
}

void CBemerkungView::OnLButtonDown(UINT, CPoint)
{
    // Opens the editor over the hint for a remark that is still empty; without a binding the click
    // must not open it.
    if (m_bActive && IsBound() && m_wndEdit.m_hWnd) {
        m_wndEdit.ShowWindow(SW_SHOW);
        m_wndEdit.SetFocus();
    }
    Default();
}

void CBemerkungView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMemDC mem(dc, this);
    CDC& out = mem.GetDC();
    if (!m_bActive) {
        out.FillSolidRect(&client, GetSysColor(COLOR_MENU));
        return;
    }
    out.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    CFont* old = out.SelectObject(&m_font);
    out.SetBkMode(TRANSPARENT);
    out.SetTextColor(RGB(177, 177, 177));
    out.TextOut(0, 0, WbTranslate(CString("Bemerkung eingeben")));
    out.SelectObject(old);
}
