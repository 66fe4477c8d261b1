/*
 * Creates menu bar, toolbar and status bar as Qt widgets and docks them into the main window of
 * the parent frame. A toolbar's button vector is the master copy: rebuild turns it into one action
 * per entry, separators included, so an index means the same in both. A click posts WM_COMMAND to
 * the frame; the button's state comes back at idle time, when CToolCmdUI writes it into the button
 * styles. Toolbar resources have to be registered before LoadToolBar asks for them. The status bar
 * finds its panes as its QLabel children, in the order of the indicators.
 */
#include "platform/mfc/win/CMFCBars.h"

#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/MenuBarSync.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

#include <map>

IMPLEMENT_DYNAMIC(CMFCMenuBar, CPane)
IMPLEMENT_DYNAMIC(CMFCToolBar, CPane)
IMPLEMENT_DYNAMIC(CMFCStatusBar, CPane)

BEGIN_MESSAGE_MAP(CMFCToolBar, CPane)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CMFCMenuBar::m_bForceMenuFocus = TRUE;

namespace {

// W needs a constructor that takes the parent widget; the lambda stored here becomes the factory
// for windows of this class.
template <typename W>
void registerBarClass(const char16_t* name)
{
    WndClassInfo info;
    info.name = CString(name);
    info.create = [](const CREATESTRUCT&, QWidget* parent) -> QWidget* { return new W(parent); };
    info.backgroundColor = COLOR_BTNFACE;
    AfxRegisterWindowClass(info);
}

void registerBarClasses()
{
    // The static is initialized once, so the classes are registered a single time however many
    // bars are created.
    static const bool done = [] {
        registerBarClass<QMenuBar>(u"AfxMenuBar");
        registerBarClass<QToolBar>(u"AfxToolBar");
        registerBarClass<QStatusBar>(u"AfxStatusBar");
        return true;
    }();
    (void)done;
}

// Null when the parent is missing or is no frame; the bar then stays an ordinary child window.
QMainWindow* mainOf(CWnd* w)
{
    auto* frame = dynamic_cast<CFrameWnd*>(w);
    return frame ? frame->GetMainWindowWidget() : nullptr;
}

// An ID of 0 marks a separator. The image size is in device-independent pixels, while the strip
// may hold more.
struct ToolBarResource {
    std::vector<UINT> ids;
    QImage images;
    CSize imageSize;
};
// Built on first use, so a registration may also run during static initialization of another
// source file.
std::map<UINT, ToolBarResource>& toolBarResources()
{
    static std::map<UINT, ToolBarResource> resources;
    return resources;
}

} // namespace

// --- menu bar ----------------------------------------------------------------------------------------

BOOL CMFCMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CMFCMenuBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    registerBarClasses();
    // The bar is created hidden, whatever dwStyle says, and shown further down when it sits in the
    // main window.
    if (!CWnd::CreateEx(0, u"AfxMenuBar", nullptr, (dwStyle | WS_CHILD) & ~WS_VISIBLE, CRect(), pParentWnd, nID)) return FALSE;
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (QMainWindow* main = mainOf(pParentWnd)) {
        // From here on the main window owns the menu bar widget.
        main->setMenuBar(qobject_cast<QMenuBar*>(GetQWidget()));
        if (frame) frame->m_classicMenu = false;
    }
    if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
    // This comes last because the menu is filled into the widget created above; a frame without a
    // default menu leaves the bar empty.
    if (frame && frame->GetDefaultMenu()) CreateFromMenu(frame->GetDefaultMenu(), TRUE);
    return TRUE;
}

void CMFCMenuBar::CreateFromMenu(HMENU hMenu, BOOL, BOOL)
{
    m_hMenu = hMenu;
    CFrameWnd* frame = GetParentFrame();
    // Without a frame the parent stands in, so the bar needs one of the two.
    AfxShowMenuInBar(qobject_cast<QMenuBar*>(GetQWidget()), hMenu, frame ? frame->m_hWnd : GetParent()->m_hWnd);
}

// --- toolbar ----------------------------------------------------------------------------------------------

CMFCToolBarButton::CMFCToolBarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL, BOOL)
    : m_nID(uiID), m_iImage(iImage), m_strText(lpszText)
{
    // A button shows its text from the start when it was given one.
    m_bText = !m_strText.IsEmpty();
}

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText)
    : CMFCToolBarButton(uiID, iImage, lpszText)
{
    // The menu handle is a member of the base class, so it is kept when the toolbar stores the
    // button by value as a CMFCToolBarButton.
    m_hMenu = hMenu;
}

void AfxRegisterToolBar(UINT nIDResource, const std::vector<UINT>& ids, const QImage& images, CSize imageSize)
{
    // Registering an ID again replaces its earlier entry; toolbars already loaded keep their own
    // copy.
    toolBarResources()[nIDResource] = {ids, images, imageSize};
}

BOOL CMFCToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    registerBarClasses();
    if (!CWnd::CreateEx(0, u"AfxToolBar", nullptr, (dwStyle | WS_CHILD) & ~WS_VISIBLE, CRect(), pParentWnd, nID)) return FALSE;
    auto* bar = qobject_cast<QToolBar*>(GetQWidget());
    // The name gives each toolbar an identity within the main window, which Qt needs to save and
    // restore its place; nID 5 gives "toolbar5".
    bar->setObjectName(QStringLiteral("toolbar%1").arg(nID));
    if (QMainWindow* main = mainOf(pParentWnd)) {
        // If several alignment bits are set, the first match in this order counts; with none of
        // the three the bar goes to the top.
        const Qt::ToolBarArea area = (dwStyle & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea
                                     : (dwStyle & CBRS_ALIGN_LEFT)  ? Qt::LeftToolBarArea
                                     : (dwStyle & CBRS_ALIGN_RIGHT) ? Qt::RightToolBarArea
                                                                    : Qt::TopToolBarArea;
        main->addToolBar(area, bar);
    }
    if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CMFCToolBar::LoadToolBar(UINT uiResID)
{
    const auto it = toolBarResources().find(uiResID);
    // An unknown resource leaves the present buttons and images untouched.
    if (it == toolBarResources().end()) return FALSE;
    // Images and size have to be in place before SetButtons, whose rebuild cuts the icons from
    // them.
    m_images = it->second.images;
    m_imageSize = it->second.imageSize;
    return SetButtons(it->second.ids.data(), static_cast<int>(it->second.ids.size()));
}

BOOL CMFCToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    m_buttons.clear();
    // Separators use up no image: the IDs 10, 0, 20 give image 0, a separator and image 1.
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        CMFCToolBarButton b;
        b.m_nID = lpIDArray[i];
        if (b.m_nID == 0) b.m_nStyle = TBBS_SEPARATOR;
        else b.m_iImage = image++;
        m_buttons.push_back(b);
    }
    rebuild();
    return TRUE;
}

int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, int iInsertAt)
{
    // An index out of range, such as -1, appends.
    const int at = iInsertAt < 0 || iInsertAt > GetCount() ? GetCount() : iInsertAt;
    // The bar keeps a copy, so later changes to the caller's button do not show.
    m_buttons.insert(m_buttons.begin() + at, button);
    rebuild();
    return at;
}

int CMFCToolBar::InsertSeparator(int iInsertAt)
{
    CMFCToolBarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    return InsertButton(separator, iInsertAt);
}

BOOL CMFCToolBar::RemoveButton(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
    m_buttons.erase(m_buttons.begin() + iIndex);
    rebuild();
    return TRUE;
}

int CMFCToolBar::ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button)
{
    // Every button with this ID is replaced at its own place; separators are passed over.
    int replaced = 0;
    for (CMFCToolBarButton& b : m_buttons)
        if (b.m_nID == uiCmd && !(b.m_nStyle & TBBS_SEPARATOR)) {
            b = button;
            ++replaced;
        }
    if (replaced) rebuild();
    return replaced;
}

void CMFCToolBar::RemoveAllButtons()
{
    m_buttons.clear();
    rebuild();
}

UINT CMFCToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].m_nID : 0;
}

// Separators are skipped, so a search for ID 0 does not stop at one.
int CMFCToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].m_nID == nIDFind && !(m_buttons[static_cast<size_t>(i)].m_nStyle & TBBS_SEPARATOR))
            return i;
    return -1;
}

CMFCToolBarButton* CMFCToolBar::GetButton(int iIndex)
{
    // The pointer is valid until the button list changes. What is written through it reaches the
    // screen at the next rebuild.
    return iIndex >= 0 && iIndex < GetCount() ? &m_buttons[static_cast<size_t>(iIndex)] : nullptr;
}

UINT CMFCToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].m_nStyle : 0;
}

void CMFCToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    // The style is stored first, so it is kept even without a widget and applied by a later
    // rebuild.
    m_buttons[static_cast<size_t>(nIndex)].m_nStyle = nStyle;
    auto* bar = qobject_cast<QToolBar*>(GetQWidget());
    if (!bar || nIndex >= bar->actions().size()) return;
    // Works because rebuild adds exactly one action per button, in the same order.
    QAction* a = bar->actions()[nIndex];
    // The action is changed in place: idle updates come through here for button after button, and
    // a rebuild would replace the actions each time.
    a->setEnabled(!(nStyle & TBBS_DISABLED));
    // TBBS_CHECKED alone is enough to make the action checkable, since an action that is not
    // checkable cannot show a check.
    a->setCheckable((nStyle & (TBBS_CHECKBOX | TBBS_CHECKED)) != 0);
    a->setChecked((nStyle & TBBS_CHECKED) != 0);
}

BOOL CMFCToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    m_buttons[static_cast<size_t>(nIndex)].m_strText = CString(lpszText);
    m_buttons[static_cast<size_t>(nIndex)].m_bText = TRUE;
    // The whole bar is rebuilt, so an action fetched from it earlier no longer belongs to a
    // button.
    rebuild();
    return TRUE;
}

CString CMFCToolBar::GetButtonText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].m_strText : CString();
}

void CMFCToolBar::SetSizes(SIZE, SIZE sizeImage)
{
    // Icons already cut stay as they are until the next rebuild, which uses this size to cut the
    // strip. LoadToolBar overwrites it with the size of its resource. The button size is ignored.
    m_imageSize = CSize(sizeImage);
    if (auto* bar = qobject_cast<QToolBar*>(GetQWidget())) bar->setIconSize(QSize(sizeImage.cx, sizeImage.cy));
}

// Brings the widget in line with m_buttons after a change to the list or a text. Without a widget
// nothing happens, and the buttons wait in the vector.
void CMFCToolBar::rebuild()
{
    auto* bar = qobject_cast<QToolBar*>(GetQWidget());
    if (!bar) return;
    bar->clear();
    CFrameWnd* frame = GetParentFrame();
    // Clicks go to the frame, or to the direct parent if there is no frame.
    const HWND target = frame ? frame->m_hWnd : (GetParent() ? GetParent()->m_hWnd : nullptr);
    for (const CMFCToolBarButton& b : m_buttons) {
        if (b.m_nStyle & TBBS_SEPARATOR) {
            // A separator becomes an action as well, which keeps the indexes of buttons and
            // actions equal.
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(b.m_strText.ToQString());
        // The image size is in device-independent pixels; a high-DPI strip has more per image.
        const qreal ratio = m_images.devicePixelRatio();
        // With a size of 16 and ratio 1.5 an image is 24 pixels wide; image 2 starts at 48 and
        // needs a strip of at least 72.
        const int cx = qRound(m_imageSize.cx * ratio), cy = qRound(m_imageSize.cy * ratio);
        const int x = b.m_iImage * cx;
        // A negative index means no picture, and an image that would reach past the strip's end is
        // left out rather than cut off.
        if (b.m_iImage >= 0 && !m_images.isNull() && x + cx <= m_images.width())
            a->setIcon(QIcon(QPixmap::fromImage(m_images.copy(x, 0, cx, cy))));
        a->setData(b.m_nID);
        a->setEnabled(!(b.m_nStyle & TBBS_DISABLED));
        a->setCheckable((b.m_nStyle & (TBBS_CHECKBOX | TBBS_CHECKED)) != 0);
        a->setChecked((b.m_nStyle & TBBS_CHECKED) != 0);
        a->setVisible(b.IsVisible() != 0);
        // A copy for the click handler below, which outlives this loop and the reference b.
        const UINT id = b.m_nID;
        // The tooltip is the line after the prompt in the command's string.
        CString prompt;
        if (AfxLoadString(id, prompt)) {
            // A string of "Save the plan", a line break and "&Save" gives the tooltip "Save".
            // Without a second line the tip is empty and Qt's default, taken from the button text,
            // stays.
            const QString tip = prompt.ToQString().section(u'\n', 1, 1).remove(u'&');
            if (!tip.isEmpty()) a->setToolTip(tip);
        }
        if (b.m_hMenu) {
            auto* dropDown = new QMenu(bar);
            AfxShowMenuInPopup(dropDown, b.m_hMenu, target);
            a->setMenu(dropDown);
            // The menu's parent is the bar, not the action, so this connection removes it along
            // with its action.
            QObject::connect(a, &QObject::destroyed, dropDown, &QObject::deleteLater);
            // The tool button exists once the action is in the bar. In this mode a click on the
            // button sends the command and the arrow beside it opens the menu.
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        // The command is posted, not sent, so its handler runs after the click has been dealt with
        // and may itself rebuild the bar. The action as context ends the connection with it.
        QObject::connect(a, &QAction::triggered, a, [target, id, a] {
            // The button shows what the program says, not what the click toggled.
            a->setChecked(!a->isChecked());
            ::PostMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        });
    }
}

// One CToolCmdUI is reused for all buttons; the handlers it reaches call back into this bar by
// index.
void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget) return;
    CToolCmdUI ui;
    ui.m_pToolBar = this;
    ui.m_pOther = this;
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton& b = m_buttons[static_cast<size_t>(i)];
        if (b.m_nStyle & TBBS_SEPARATOR) continue;
        // Index and ID have to be set before DoUpdate, because Enable, SetCheck and SetText change
        // the button at m_nIndex.
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nID = b.m_nID;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

LRESULT CMFCToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A hidden bar skips the work unless a non-zero wParam forces the update.
    if (IsWindowVisible() || wParam) OnUpdateCmdUI(GetParentFrame(), TRUE);
    return 0;
}

void CToolCmdUI::Enable(BOOL bOn)
{
    // Set before the toolbar test, so the call is recorded even when there is no button to change.
    m_bEnableChanged = TRUE;
    if (!m_pToolBar) return;
    const int i = static_cast<int>(m_nIndex);
    // The present style is read first, so that check and separator bits survive.
    UINT style = m_pToolBar->GetButtonStyle(i) & ~TBBS_DISABLED;
    if (!bOn) style |= TBBS_DISABLED;
    m_pToolBar->SetButtonStyle(i, style);
}

void CToolCmdUI::SetCheck(int nCheck)
{
    if (!m_pToolBar) return;
    const int i = static_cast<int>(m_nIndex);
    // Both state bits are cleared before one is set, so checked and indeterminate exclude each
    // other. With 0 the button keeps a TBBS_CHECKBOX it had, and so stays checkable.
    UINT style = m_pToolBar->GetButtonStyle(i) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) style |= TBBS_CHECKED | TBBS_CHECKBOX;
    else if (nCheck == 2) style |= TBBS_INDETERMINATE;
    m_pToolBar->SetButtonStyle(i, style);
}

void CToolCmdUI::SetText(LPCTSTR lpszText)
{
    // Goes through SetButtonText and therefore rebuilds the whole bar.
    if (m_pToolBar) m_pToolBar->SetButtonText(static_cast<int>(m_nIndex), lpszText);
}

// --- status bar -------------------------------------------------------------------------------------------

BOOL CMFCStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CMFCStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    registerBarClasses();
    if (!CWnd::CreateEx(0, u"AfxStatusBar", nullptr, (dwStyle | WS_CHILD) & ~WS_VISIBLE, CRect(), pParentWnd, nID)) return FALSE;
    // The main window takes ownership of the widget, while the frame is given this object in the
    // next step.
    if (QMainWindow* main = mainOf(pParentWnd)) main->setStatusBar(qobject_cast<QStatusBar*>(GetQWidget()));
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) frame->SetStatusBar(this);
    if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CMFCStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    auto* bar = qobject_cast<QStatusBar*>(GetQWidget());
    // A null array is accepted together with a count of 0, which empties the bar.
    if (!bar || nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    for (QLabel* old : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // removeWidget takes the label out of the layout but does not delete it. It is deleted at
        // once, not later, since a label still waiting would be found among the children and shift
        // the pane indexes.
        bar->removeWidget(old);
        delete old;
    }
    m_ids.assign(lpIDArray, lpIDArray + nIDCount);
    for (UINT id : m_ids) {
        // Labels are created in the order of m_ids as direct children of the bar; the pane methods
        // below rely on this to find pane n as the nth label.
        auto* label = new QLabel(bar);
        CString text;
        if (id != ID_SEPARATOR) AfxLoadString(id, text);
        label->setText(text.ToQString());
        // Separator panes stand on the left and share the free width; the others stand on the
        // right at their own width. For a separator followed by two IDs, the first pane takes the
        // room the two leave.
        if (id == ID_SEPARATOR) bar->addWidget(label, 1);
        else bar->addPermanentWidget(label, 0);
    }
    return TRUE;
}

BOOL CMFCStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL)
{
    auto* bar = qobject_cast<QStatusBar*>(GetQWidget());
    if (!bar || nIndex < 0 || nIndex >= GetCount()) return FALSE;
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The index has to fit both the IDs and the labels really found.
    if (nIndex >= labels.size()) return FALSE;
    // A null text empties the pane.
    labels[nIndex]->setText(QString::fromUtf16(lpszNewText ? lpszNewText : u""));
    return TRUE;
}

CString CMFCStatusBar::GetPaneText(int nIndex) const
{
    auto* bar = qobject_cast<QStatusBar*>(GetQWidget());
    if (!bar || nIndex < 0 || nIndex >= GetCount()) return CString();
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return nIndex < labels.size() ? CString(labels[nIndex]->text()) : CString();
}

int CMFCStatusBar::CommandToIndex(UINT nIDFind) const
{
    // Separator panes are searched as well, so ID_SEPARATOR finds the first of them.
    for (int i = 0; i < GetCount(); ++i)
        if (m_ids[static_cast<size_t>(i)] == nIDFind) return i;
    return -1;
}

void CMFCStatusBar::SetPaneWidth(int nIndex, int cx)
{
    auto* bar = qobject_cast<QStatusBar*>(GetQWidget());
    if (!bar || nIndex < 0 || nIndex >= GetCount()) return;
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The width becomes fixed, so a separator pane no longer stretches either. SetIndicators
    // creates new labels, so widths have to be set again after it.
    if (nIndex < labels.size()) labels[nIndex]->setFixedWidth(cx);
}
