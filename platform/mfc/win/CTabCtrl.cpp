/*
 * Runs the tab control on a QTabBar, which holds the tabs, their texts and the selection; the
 * class itself keeps only the image list. Methods fetch the widget through bar() and return a
 * failure or empty value when there is none. Those that can move the current tab hold an
 * AfxQuietChange while they do it.
 */
#include "platform/mfc/win/CTabCtrl.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"

#include <QPixmap>
#include <QTabBar>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {
QTabBar* bar(const CWnd* w)
{
    return qobject_cast<QTabBar*>(w->GetQWidget());
}
} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR text)
{
    return InsertItem(nItem, text, -1);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR text, int nImage)
{
    QTabBar* b = bar(this);
    if (!b || nItem < 0) return -1;
    // Qt makes the first tab of an empty bar current and signals that, so even an insertion needs
    // the guard.
    AfxQuietChange quiet(b);
    // An index past the end appends: 99 on a bar of three tabs gives 3, and the index really used
    // is returned.
    const int at = b->insertTab(std::min(nItem, b->count()), QString::fromUtf16(text ? text : u""));
    if (m_images && nImage >= 0)
        if (const QImage* img = m_images->Image(nImage)) b->setTabIcon(at, QIcon(QPixmap::fromImage(*img)));
    return at;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    QTabBar* b = bar(this);
    if (!b || nItem < 0 || nItem >= b->count()) return FALSE;
    // Removing the current tab makes Qt select another one.
    AfxQuietChange quiet(b);
    b->removeTab(nItem);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    QTabBar* b = bar(this);
    if (!b) return FALSE;
    AfxQuietChange quiet(b);
    while (b->count()) b->removeTab(0);
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    QTabBar* b = bar(this);
    return b ? b->count() : 0;
}

int CTabCtrl::GetCurSel() const
{
    QTabBar* b = bar(this);
    return b ? b->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem)
{
    QTabBar* b = bar(this);
    if (!b || nItem < 0 || nItem >= b->count()) return -1;
    const int old = b->currentIndex();
    AfxQuietChange quiet(b);
    b->setCurrentIndex(nItem);
    return old;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    QTabBar* b = bar(this);
    return b && nItem >= 0 && nItem < b->count() ? CString(b->tabText(nItem)) : CString();
}

BOOL CTabCtrl::SetItemText(int nItem, LPCTSTR text)
{
    QTabBar* b = bar(this);
    if (!b || nItem < 0 || nItem >= b->count()) return FALSE;
    b->setTabText(nItem, QString::fromUtf16(text ? text : u""));
    return TRUE;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    QTabBar* b = bar(this);
    if (!b || !lpRect || nItem < 0 || nItem >= b->count()) return FALSE;
    // QRect::right() is left + width - 1, while a RECT's right edge is exclusive, so the edges are
    // computed from width and height.
    const QRect r = b->tabRect(nItem);
    *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    QTabBar* b = bar(this);
    if (!b || !lpRect) return;
    // Without tabs there is no tabRect to measure, so the size hint gives the height.
    const int tabs = b->count() ? b->tabRect(0).height() : b->sizeHint().height();
    const bool bottom = b->shape() == QTabBar::RoundedSouth;
    CRect r(*lpRect);
    if (bLarger) {
        if (bottom) r.bottom += tabs + 2; else r.top -= tabs + 2;
        r.InflateRect(2, 2);
    } else {
        // With tabs 24 high on top, (0, 0, 200, 100) becomes (2, 28, 198, 98); bLarger TRUE turns
        // that back into the first rectangle.
        if (bottom) r.bottom -= tabs + 2; else r.top += tabs + 2;
        r.DeflateRect(2, 2);
    }
    *lpRect = r;
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    CImageList* old = m_images;
    // Icons are set in InsertItem, so the list must be there before the tabs that use it.
    m_images = pImageList;
    return old;
}
