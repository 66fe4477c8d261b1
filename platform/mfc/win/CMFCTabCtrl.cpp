/*
 * Keeps a list of page windows in step with a Qt tab bar and shows the page of the active tab. The
 * same index names a tab in m_tabs and in the bar, so insertions and removals must change both at
 * the same place. Clicks on the bar and calls from the program meet in activated, which sets the
 * bar, shows one page and hides the others, fits the page to the client area and, if asked, tells
 * the parent. Changes to the bar that could emit its signal are made under AfxQuietChange.
 */
#include "platform/mfc/win/CMFCTabCtrl.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QPixmap>
#include <QTabBar>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CMFCBaseTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMFCTabCtrl, CMFCBaseTabCtrl)

BEGIN_MESSAGE_MAP(CMFCBaseTabCtrl, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const UINT AFX_WM_CHANGE_ACTIVE_TAB = RegisterWindowMessage(u"AFX_WM_CHANGE_ACTIVE_TAB");
// Both numbers are obtained at run time, so they cannot serve as case labels.
const UINT AFX_WM_CHANGING_ACTIVE_TAB = RegisterWindowMessage(u"AFX_WM_CHANGING_ACTIVE_TAB");

namespace {
constexpr const char16_t* kTabClass = u"AfxTabCtrl";

// Looks at direct children only: pages sit deeper, under the area, and may contain tab bars of
// their own. The window pointer must not be null.
QTabBar* barOf(const CWnd* w)
{
    QWidget* container = w->GetQWidget();
    return container ? container->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void registerTabClass()
{
    static const bool done = [] {
        WndClassInfo info;
        info.name = CString(kTabClass);
        info.create = [](const CREATESTRUCT&, QWidget* parent) -> QWidget* {
            auto* container = new QWidget(parent);
            auto* layout = new QVBoxLayout(container);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* area = new QWidget(container);
            area->setObjectName(QStringLiteral("area"));
            auto* bar = new QTabBar(container);
            bar->setShape(QTabBar::RoundedSouth);
            bar->setDrawBase(true);
            bar->setExpanding(false);
            layout->addWidget(area, 1);
            layout->addWidget(bar, 0);
            return container;
        };
        info.connect = [](WndRecord& rec) {
            // The area becomes the client part, to which RecalcLayout fits the active page, while
            // the bar stays outside it.
            rec.setClientWidget(rec.widget->findChild<QWidget*>(QStringLiteral("area")));
            QTabBar* bar = rec.widget->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
            const HWND self = rec.hwnd;
            QObject::connect(bar, &QTabBar::currentChanged, &rec, [self, bar](int index) {
                // Without this test, setCurrentIndex in activated would lead back into
                // SetActiveTab and the parent would be told an extra time.
                if (AfxQuietChange::active(bar)) return;
                if (auto* tabs = dynamic_cast<CMFCBaseTabCtrl*>(CWnd::FromHandle(self))) tabs->SetActiveTab(index);
            });
        };
        info.backgroundColor = COLOR_BTNFACE;
        AfxRegisterWindowClass(info);
        return true;
    }();
    (void)done;
}
} // namespace

BOOL CMFCBaseTabCtrl::CreateTabs(const RECT& rect, CWnd* pParentWnd, UINT nID, Location location)
{
    registerTabClass();
    if (!CWnd::CreateEx(0, kTabClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID)) return FALSE;
    // Must follow creation, because SetLocation needs the bar and the layout to move anything.
    SetLocation(location);
    return TRUE;
}

BOOL CMFCTabCtrl::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location, BOOL bCloseBtn)
{
    m_style = style;
    m_closeButton = bCloseBtn;
    return CreateTabs(rect, pParentWnd, nID, location);
}

void CMFCBaseTabCtrl::SetLocation(Location location)
{
    m_location = location;
    QTabBar* bar = barOf(this);
    auto* layout = GetQWidget() ? qobject_cast<QVBoxLayout*>(GetQWidget()->layout()) : nullptr;
    if (!bar || !layout) return;
    bar->setShape(location == LOCATION_TOP ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
    // With the bar taken out, the area is the sole layout item, so index 0 puts the bar above it
    // and 1 below.
    layout->removeWidget(bar);
    layout->insertWidget(location == LOCATION_TOP ? 0 : 1, bar, 0);
}

int CMFCBaseTabCtrl::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable)
{
    InsertTab(pTabWnd, lpszTabLabel, GetTabsNum(), uiImageId, bDetachable);
    // InsertTab reports nothing, so the handle is looked up: -1 means it was refused, and a window
    // added twice gives the index of its first tab.
    return GetTabFromHwnd(pTabWnd ? pTabWnd->m_hWnd : nullptr);
}

// Needs a page that already has a window. The first tab is activated without a message to the
// parent.
void CMFCBaseTabCtrl::InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId, BOOL bDetachable)
{
    QTabBar* bar = barOf(this);
    if (!bar || !pNewWnd || !pNewWnd->m_hWnd) return;
    if (pNewWnd->GetParent() != this) pNewWnd->SetParent(this);
    Tab tab;
    tab.hwnd = pNewWnd->m_hWnd;
    tab.label = CString(lpszTabLabel);
    tab.image = uiImageId;
    tab.detachable = bDetachable != 0;
    // With three tabs, 10 becomes 3 (the end) and -1 becomes 0 (the front).
    const int at = std::clamp(nInsertAt, 0, GetTabsNum());
    m_tabs.insert(m_tabs.begin() + at, tab);
    {
        // Qt makes the first inserted tab current and signals it; the guard keeps that from
        // notifying the parent.
        AfxQuietChange quiet(bar);
        bar->insertTab(at, tab.label.ToQString());
        if (m_images && uiImageId != static_cast<UINT>(-1))
            if (const QImage* img = m_images->Image(static_cast<int>(uiImageId))) bar->setTabIcon(at, QIcon(QPixmap::fromImage(*img)));
    }
    // The first tab becomes the active one; others wait hidden.
    if (GetTabsNum() == 1) activated(0, false);
    else pNewWnd->ShowWindow(SW_HIDE);
    RecalcLayout();
}

BOOL CMFCBaseTabCtrl::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    QTabBar* bar = barOf(this);
    if (!bar || iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    // Handle and active state are read before the erase, which shifts the later indexes.
    const HWND h = m_tabs[static_cast<size_t>(iTab)].hwnd;
    const bool wasActive = iTab == GetActiveTab();
    m_tabs.erase(m_tabs.begin() + iTab);
    {
        // Qt chooses a new current tab itself when the current one goes; the guard silences that,
        // and activated makes the choice below.
        AfxQuietChange quiet(bar);
        bar->removeTab(iTab);
    }
    if (CWnd* w = CWnd::FromHandle(h)) {
        if (m_autoDestroy) w->DestroyWindow();
        else w->ShowWindow(SW_HIDE);
    }
    // The tab that moved into the gap follows, or the new last one: of four tabs, removing active
    // tab 1 activates 1, removing active tab 3 activates min(3, 2) = 2.
    if (wasActive && GetTabsNum() > 0) activated(std::min(iTab, GetTabsNum() - 1), true);
    if (bRecalcLayout) RecalcLayout();
    return TRUE;
}

// Works from the end, and the parent may hear of tabs activated on the way: with three tabs and
// the last active, it gets messages for 1 and then 0.
void CMFCBaseTabCtrl::RemoveAllTabs()
{
    while (GetTabsNum() > 0) RemoveTab(GetTabsNum() - 1, FALSE);
    RecalcLayout();
}

int CMFCBaseTabCtrl::GetVisibleTabsNum() const
{
    return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](const Tab& t) { return t.visible; }));
}

// Notifies the parent even if the tab is already active.
BOOL CMFCBaseTabCtrl::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    activated(iTab, true);
    return TRUE;
}

// Callers check the index first; notify is false just for the first inserted tab.
void CMFCBaseTabCtrl::activated(int index, bool notify)
{
    QTabBar* bar = barOf(this);
    if (!bar) return;
    {
        AfxQuietChange quiet(bar);
        bar->setCurrentIndex(index);
    }
    // Goes through all pages instead of remembering the previous one, so a page shown by other
    // means is hidden too.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CWnd* w = CWnd::FromHandle(m_tabs[static_cast<size_t>(i)].hwnd)) w->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    if (m_boldActive)
        for (int i = 0; i < bar->count(); ++i) bar->setTabTextColor(i, QColor());
    // The page gets its size before the parent reacts to the message.
    RecalcLayout();
    if (!notify) return;
    if (CWnd* parent = GetParent()) parent->SendMessage(AFX_WM_CHANGE_ACTIVE_TAB, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this));
}

int CMFCBaseTabCtrl::GetActiveTab() const
{
    QTabBar* bar = barOf(this);
    // The bar alone holds the active index; it is -1 when there are no tabs or no window.
    return bar ? bar->currentIndex() : -1;
}

CWnd* CMFCBaseTabCtrl::GetActiveWnd() const
{
    return GetTabWnd(GetActiveTab());
}

CWnd* CMFCBaseTabCtrl::GetTabWnd(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() ? CWnd::FromHandle(m_tabs[static_cast<size_t>(iTab)].hwnd) : nullptr;
}

// On FALSE strLabel is left untouched.
BOOL CMFCBaseTabCtrl::GetTabLabel(int iTab, CString& strLabel) const
{
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    strLabel = m_tabs[static_cast<size_t>(iTab)].label;
    return TRUE;
}

BOOL CMFCBaseTabCtrl::SetTabLabel(int iTab, const CString& strLabel)
{
    QTabBar* bar = barOf(this);
    if (!bar || iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_tabs[static_cast<size_t>(iTab)].label = strLabel;
    bar->setTabText(iTab, strLabel.ToQString());
    return TRUE;
}

BOOL CMFCBaseTabCtrl::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    QTabBar* bar = barOf(this);
    if (!bar || iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_tabs[static_cast<size_t>(iTab)].visible = bShow != 0;
    {
        // Hiding the current tab makes Qt move to another one and signal it, which must not pass
        // for a click.
        AfxQuietChange quiet(bar);
        bar->setTabVisible(iTab, bShow != 0);
    }
    // Activation goes through SetActiveTab, so the parent is told; bActivate has no effect when
    // hiding.
    if (bShow && bActivate) SetActiveTab(iTab);
    if (bRecalcLayout) RecalcLayout();
    return TRUE;
}

BOOL CMFCBaseTabCtrl::IsTabVisible(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() && m_tabs[static_cast<size_t>(iTab)].visible;
}

int CMFCBaseTabCtrl::GetTabFromHwnd(HWND hwnd) const
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_tabs[static_cast<size_t>(i)].hwnd == hwnd) return i;
    return -1;
}

void CMFCBaseTabCtrl::SetImageList(CImageList* pImageList)
{
    m_images = pImageList;
    // Tabs keep their image numbers even without a list, so icons can appear now; a null list
    // clears them.
    for (int i = 0; i < GetTabsNum(); ++i) SetTabIcon(i, m_tabs[static_cast<size_t>(i)].image);
}

BOOL CMFCBaseTabCtrl::SetTabIcon(int iTab, UINT uiIcon)
{
    QTabBar* bar = barOf(this);
    if (!bar || iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_tabs[static_cast<size_t>(iTab)].image = uiIcon;
    // An image number of -1 means no icon, and a missing image clears the old icon.
    const QImage* img = m_images && uiIcon != static_cast<UINT>(-1) ? m_images->Image(static_cast<int>(uiIcon)) : nullptr;
    bar->setTabIcon(iTab, img ? QIcon(QPixmap::fromImage(*img)) : QIcon());
    return TRUE;
}

void CMFCBaseTabCtrl::SetActiveTabBoldFont(BOOL bIsBold)
{
    m_boldActive = bIsBold != 0;
    if (QTabBar* bar = barOf(this)) {
        QFont f = bar->font();
        f.setBold(m_boldActive);
        bar->setFont(f);
    }
}

BOOL CMFCBaseTabCtrl::IsTabDetachable(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() && m_tabs[static_cast<size_t>(iTab)].detachable;
}

int CMFCBaseTabCtrl::GetTabsHeight() const
{
    // Uses the preferred height, which does not depend on the bar having been laid out.
    QTabBar* bar = barOf(this);
    return bar ? bar->sizeHint().height() : 0;
}

void CMFCBaseTabCtrl::RecalcLayout()
{
    CRect area;
    GetClientRect(&area);
    // Hidden pages keep their old size until activated fits them.
    if (CWnd* active = GetActiveWnd()) active->MoveWindow(&area);
}

void CMFCBaseTabCtrl::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CMFCBaseTabCtrl::OnDestroy()
{
    // Forgets the page handles without destroying or hiding the pages here, so later index checks
    // find no tabs.
    m_tabs.clear();
    Default();
}
