/*
 * Implements MFC's CWnd and a set of Win32 window functions on top of Qt widgets. CreateEx pairs
 * each object with a WndRecord that holds the widget, handle, styles, children, timers and invalid
 * region; most methods work through that record and give a neutral answer when there is none.
 * SendMessage leads through AfxCallWndProc to the window's message handling, where WindowProc
 * tries OnWndMsg first and DefWindowProc second. DestroyWindow undoes the pairing, while
 * SubclassWindow and UnsubclassWindow move a live record to another object. Handlers can destroy
 * windows at nearly any point, so code that has sent a message often checks m_pRecord again or
 * looks the handle up afresh.
 */
#include "platform/mfc/win/CWnd.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/InputRouter.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
// Like wndTop, these have no window of their own. They mark z-order positions, and SetWindowPos
// recognises them by address, so a copy of one would not work in its place.
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {
// As x this asks for a default position and as cx for a default size; CreateEx replaces it for
// top-level windows.
constexpr int kUseDefault = static_cast<int>(0x80000000);

// RECT's right and bottom lie just outside the area, while QRect is built from a size. {10, 20,
// 110, 70} becomes x 10, y 20, width 100, height 50. Going through the size avoids QRect::right(),
// which would be 109 here.
QRect toQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Translates Win32 styles into Qt window flags. It is used for windows without WS_CHILD only, as a
// child widget carries no window flags of its own.
Qt::WindowFlags topLevelFlags(const CREATESTRUCT& cs, const WndClassInfo* cls)
{
    Qt::WindowFlags flags = cls && cls->isDialog ? Qt::Dialog : Qt::Window;
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the test compares with the
    // whole mask. A popup with WS_BORDER alone has no caption and becomes frameless.
    if ((cs.style & WS_POPUP) && (cs.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
    if (cs.dwExStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
    if (cs.dwExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // Inside a destructor virtual calls end at CWnd's own versions, so handlers and PostNcDestroy
    // overrides of a derived class no longer run. A class that relies on them must have its window
    // destroyed before its object goes.
    if (m_pRecord) DestroyWindow();
}

// Gives null for a handle without a record. Loops over saved handles depend on this to skip
// windows that were destroyed in the meantime.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    WndRecord* rec = WndRecord::fromHandle(hWnd);
    return rec ? rec->wnd : nullptr;
}

// The widget can be null even while the record exists, so a caller has to test this result and not
// just m_pRecord.
QWidget* CWnd::GetQWidget() const
{
    return m_pRecord ? m_pRecord->widget.data() : nullptr;
}

QWidget* CWnd::GetClientQWidget() const
{
    return m_pRecord ? m_pRecord->clientWidget() : nullptr;
}

// --- creation and destruction ------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::PostNcDestroy() {}

// Adds WS_CHILD whatever the caller passes, so CreateEx fails here unless the parent has a live
// client widget.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// For a child window the menu argument carries the control ID, so it is narrowed to a UINT and
// passed on as nID.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    const CRect rect(x, y, x + nWidth, y + nHeight);
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, FromHandle(hWndParent),
                    static_cast<UINT>(reinterpret_cast<UINT_PTR>(nIDorHMenu)), lpParam);
}

// Builds the widget and record, then sends WM_SETTEXT if there is a name and WM_CREATE, and shows
// the window last. It returns FALSE when PreCreateWindow refuses, a child lacks a live parent, no
// widget is made, WM_CREATE answers -1, or a handler destroys the window on the way.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    if (m_pRecord) return FALSE; // one window per object
    AfxEnsureQtApplication();
    AfxInstallInputRouter();

    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.dwExStyle = dwExStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName ? lpszClassName : GetDefaultClassName();
    // From here on the values come from cs and not from the arguments, so whatever an override
    // changes in class, style, parent, ID or rectangle takes effect.
    if (!PreCreateWindow(cs)) return FALSE;

    const WndClassInfo* cls = AfxFindWindowClass(cs.lpszClass);
    CWnd* parent = FromHandle(cs.hwndParent);
    QWidget* parentWidget = parent ? parent->GetClientQWidget() : nullptr;
    const DWORD style = static_cast<DWORD>(cs.style);
    if ((style & WS_CHILD) && !parentWidget) return FALSE; // a child needs a live parent

    QWidget* widget = cls->create(cs, (style & WS_CHILD) ? parentWidget : nullptr);
    if (!widget) return FALSE;
    if (!(style & WS_CHILD)) {
        // The window flags have to go in together with the parent: without them Qt would embed the
        // widget in its parent instead of keeping it a separate window.
        widget->setParent(parentWidget, topLevelFlags(cs, cls));
        // Only x is tested, and y is replaced along with it. The size works the same way: a
        // default or non-positive cx gives 640 by 480 whatever cy says. Child windows keep their
        // values, and negative sizes are cut to 0 further down.
        if (cs.x == kUseDefault) cs.x = cs.y = 0;
        if (cs.cx == kUseDefault || cs.cx <= 0) { cs.cx = 640; cs.cy = 480; }
    }

    auto* rec = new WndRecord(this, widget, cls);
    // hMenu holds an ID only for child windows; a top-level window gets ID 0.
    rec->id = (style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
    // WS_VISIBLE is never kept in the record. The widget knows whether it is shown, and GetStyle
    // adds the bit from there, so the two can't disagree.
    rec->style = style & ~WS_VISIBLE;
    rec->exStyle = cs.dwExStyle;
    rec->parent = cs.hwndParent;
    // No widget has this size, so the first size report after creation differs from it and counts
    // as a change.
    rec->lastSize = QSize(-1, -1);
    m_pRecord = rec;
    m_hWnd = rec->hwnd;
    // Owned top-level windows enter the list as well as children. Code that wants real children
    // must therefore test WS_CHILD, while DestroyWindow takes both kinds down with their parent.
    if (parent && parent->m_pRecord) parent->m_pRecord->children.push_back(m_hWnd);

    QRect geometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));
    // A window class with this hook has the last word on the rectangle; MoveWindow asks it in the
    // same way.
    if (cls->fitGeometry) geometry = cls->fitGeometry(widget, geometry);
    widget->setGeometry(geometry);
    // Without WS_TABSTOP the widget leaves Qt's Tab order but can still take the focus by a click.
    if (!(style & WS_TABSTOP) && (widget->focusPolicy() & Qt::TabFocus)) widget->setFocusPolicy(Qt::ClickFocus);
    if (style & WS_DISABLED) widget->setEnabled(false);
    if (style & WS_HSCROLL) rec->windowBar(SB_HORZ, true);
    if (style & WS_VSCROLL) rec->windowBar(SB_VERT, true);
    // Qt shows children with their parent unless told otherwise.
    widget->hide();
    if (cs.lpszName) {
        // The text goes through the message path so that a handler or the window class can act on
        // it. That code may also destroy the window, hence the check that follows.
        AfxCallWndProc(this, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cs.lpszName));
        if (!m_pRecord) return FALSE;
    }
    // Runs after the initial text is set, so signals connected here don't fire for it.
    if (cls->connect) cls->connect(*rec);

    // An answer of -1 cancels the creation. The handler may have destroyed the window already, so
    // DestroyWindow is called only if the record is still attached.
    if (AfxCallWndProc(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (m_pRecord) DestroyWindow();
        return FALSE;
    }
    if (!m_pRecord) return FALSE;
    rec->ensureBackingSize();
    // A new window needs its first paint.
    if (rec->cls->paintsBacking) rec->invalidate(QRegion(widget->rect()), true);
    rec->reportSizeIfChanged();
    // Showing comes last, so WM_CREATE handlers have finished their set-up before WM_SHOWWINDOW
    // arrives. The size report just before may have ended the window, hence the test of m_pRecord.
    if (m_pRecord && (style & WS_VISIBLE)) ShowWindow(SW_SHOW);
    return m_pRecord != nullptr;
}

// Takes the window down in a fixed order: messages and children first, then the links to parent,
// handle and widget, then the object itself. It returns FALSE if there is no window or its
// destruction is already under way.
BOOL CWnd::DestroyWindow()
{
    WndRecord* rec = m_pRecord;
    if (!rec || rec->destroying) return FALSE;
    // Set before any message goes out, so a handler of WM_DESTROY or WM_NCDESTROY that calls
    // DestroyWindow again gets FALSE instead of starting a second round. IsWindow also answers
    // FALSE from this point.
    rec->destroying = true;
    const HWND self = m_hWnd;
    // The capture is given up while the window can still receive WM_CAPTURECHANGED.
    if (AfxCaptureSlot() == self) ReleaseCapture();

    // Win32 order: WM_DESTROY to the window, then its children go, then WM_NCDESTROY.
    AfxCallWndProc(this, WM_DESTROY, 0, 0);
    // Works on a copy, because each child removes itself from the original list as it is
    // destroyed. The handle lookup skips children that an earlier one has taken with it.
    const std::vector<HWND> children = rec->children;
    for (HWND child : children)
        if (CWnd* c = FromHandle(child)) c->DestroyWindow();
    for (auto& [id, t] : rec->timers) delete t.timer;
    rec->timers.clear();
    AfxCallWndProc(this, WM_NCDESTROY, 0, 0);

    if (WndRecord* parentRec = WndRecord::fromHandle(rec->parent)) {
        auto& list = parentRec->children;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    // From here FromHandle no longer finds the window, so messages sent to the old handle are
    // answered with 0.
    AfxFreeWindowHandle(self);
    rec->hwnd = nullptr;
    if (QWidget* w = rec->widget.data()) {
        // A modal run of this window ends with it.
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->done(IDCANCEL);
        // The widget lives on until the event loop deletes it. Taking away the filter, the handle
        // property and the connections keeps its remaining events from reaching a record that is
        // going away too.
        w->removeEventFilter(rec);
        w->setProperty("hvac_hwnd", QVariant());
        w->hide();
        w->disconnect(rec);
        // The widget may be the sender of the event being handled now.
        w->deleteLater();
    }
    // Read into a local now, since rec is about to be released and PostNcDestroy may delete this
    // object.
    const bool ownsObject = rec->ownsWnd;
    rec->wnd = nullptr;
    // Deleted later and not at once, because callers further up the stack may still hold this
    // record, as CreateEx and ShowWindow do.
    rec->deleteLater();
    m_pRecord = nullptr;
    m_hWnd = nullptr;
    // An override may delete the object here, the usual MFC pattern for windows made with new, so
    // nothing after this call reads a member. By now m_pRecord is null, and the destructor won't
    // try to destroy the window again.
    PostNcDestroy();
    if (ownsObject) delete this;
    return TRUE;
}

// Attaches this object to an existing window, whose record, handle and widget stay as they are. It
// fails if this object already has a window or the target is being destroyed. The object attached
// before loses its window but is deleted only if the layer owned it.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    WndRecord* rec = WndRecord::fromHandle(hWnd);
    if (!rec || m_pRecord || rec->destroying) return FALSE;
    CWnd* previous = rec->wnd;
    const bool deletePrevious = rec->ownsWnd && previous != this;
    if (previous) {
        // Detached first, so that deleting the previous object below doesn't destroy the window it
        // used to stand for.
        previous->m_pRecord = nullptr;
        previous->m_hWnd = nullptr;
    }
    rec->wnd = this;
    // The new object belongs to its caller, so DestroyWindow won't delete it.
    rec->ownsWnd = false;
    m_pRecord = rec;
    m_hWnd = hWnd;
    if (deletePrevious) delete previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Gives the window up without destroying it and returns its handle, or null if there was none.
HWND CWnd::UnsubclassWindow()
{
    WndRecord* rec = m_pRecord;
    if (!rec) return nullptr;
    // The window keeps running with a plain object of the layer's own.
    auto* plain = new CWnd;
    plain->m_pRecord = rec;
    plain->m_hWnd = m_hWnd;
    rec->wnd = plain;
    rec->ownsWnd = true;
    const HWND h = m_hWnd;
    m_pRecord = nullptr;
    m_hWnd = nullptr;
    return h;
}

// --- messages -----------------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pRecord) return 0;
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // From another thread the caller waits until the window has answered, as in Win32.
        LRESULT result = 0;
        // The lambda carries the handle and not this object. If the window is gone when its turn
        // comes, the lookup fails and the answer is 0. Capturing result by reference works only
        // because the call blocks until the lambda has run.
        const HWND h = m_hWnd;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [h, message, wParam, lParam, &result] { result = ::SendMessage(h, message, wParam, lParam); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return AfxCallWndProc(this, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Sends to each window in the list and, with bDeep, to everything below it, parents before their
// children. The list is copied and each handle looked up again, because a handler may create or
// destroy windows.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    if (!m_pRecord) return;
    const std::vector<HWND> children = m_pRecord->children;
    for (HWND h : children) {
        CWnd* child = FromHandle(h);
        if (!child) continue;
        child->SendMessage(message, wParam, lParam);
        // The child may have destroyed itself in answer to the message, so its record is checked
        // before going deeper.
        if (bDeep && child->m_pRecord) child->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// The message map has the first say, and only what it leaves unhandled goes to DefWindowProc. A
// handler that wants the default as well calls Default itself.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Repeats the default handling for the message being dispatched now, with its original parameters
// and not with values a handler may have changed. Outside a dispatch it returns 0.
LRESULT CWnd::Default()
{
    AfxCurrentMessage* m = AfxGetCurrentMessage();
    if (!m) return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

// Three stages in order: the window class's own procedure, the Qt event behind the message, and
// the built-in defaults below. The first stage that handles the message ends the search.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return 0;
    if (rec->cls && rec->cls->proc) {
        bool handled = false;
        const LRESULT r = rec->cls->proc(*rec, message, wParam, lParam, handled);
        // Also stops when the class procedure has destroyed the window, as the code below would
        // work on a detached record.
        if (handled || !m_pRecord) return r;
    }
    AfxCurrentMessage* m = AfxGetCurrentMessage();
    // All conditions are needed: a handler may send other messages, or the same one to another
    // window, while the event is current, and those must not replay it. defaultRan is set before
    // the event is passed on, so a second request falls through to the switch.
    if (m && m->event && !m->defaultRan && m->hwnd == m_hWnd && m->message == message) {
        // The message came from a Qt event: its default handling is the widget's own.
        m->defaultRan = true;
        m->eventTarget->event(m->event);
        return 0;
    }
    CWnd* parent = (rec->style & WS_CHILD) ? FromHandle(rec->parent) : nullptr;
    switch (message) {
    case WM_SETTEXT:
        // The text is kept in the record for every window without its own text handling; only a
        // top-level widget has a title to show it in.
        rec->text = CString(reinterpret_cast<LPCTSTR>(lParam));
        if (rec->widget && rec->widget->isWindow()) rec->widget->setWindowTitle(rec->text.ToQString());
        return TRUE;
    case WM_GETTEXTLENGTH:
        return rec->text.GetLength();
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buffer || max <= 0) return 0;
        // One place is kept for the terminating zero, which the returned count leaves out. With
        // room for 5 characters and a text of 8, n is min(4, 8) = 4, so four characters and the
        // zero are written and 4 is returned.
        const int n = std::min(max - 1, rec->text.GetLength());
        std::memcpy(buffer, rec->text.GetString(), static_cast<size_t>(n) * sizeof(char16_t));
        buffer[n] = 0;
        return n;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Without a device context nothing is painted and the answer 0 says the background is not
        // erased; 1 says it is.
        CDC* dc = AfxDCFromHandle(reinterpret_cast<HDC>(wParam));
        if (!dc) return 0;
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, GetSysColor(rec->cls ? rec->cls->backgroundColor : COLOR_WINDOW));
        return 1;
    }
    case WM_CLOSE:
        if (rec->cls && rec->cls->isDialog) {
            // Closing a dialog acts like its Cancel command. As lParam is 0, OnCommand treats it
            // like a menu command, so an update handler that disables IDCANCEL keeps the dialog
            // open.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        }
        DestroyWindow();
        return 0;
    case WM_SETFONT: {
        // The record keeps the CFont pointer for WM_GETFONT and GetFont, while the widget gets a
        // QFont made from it. A handle without a CFont clears the pointer and leaves the widget's
        // font alone.
        rec->font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
        if (rec->widget && rec->font) rec->widget->setFont(rec->font->ToQFont());
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rec->font ? rec->font->GetSafeHandle() : nullptr);
    case WM_SETREDRAW:
        if (rec->widget) rec->widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_CONTEXTMENU:
    case WM_HELP:
    case WM_MOUSEWHEEL:
        // Each window without a handler passes these on, so they climb from child to parent until
        // one answers or a window without WS_CHILD is reached.
        return parent ? parent->SendMessage(message, wParam, lParam) : 0;
    case WM_SETCURSOR:
        return parent ? parent->SendMessage(message, wParam, lParam) : FALSE;
    case WM_MOUSEACTIVATE: {
        const LRESULT r = parent ? parent->SendMessage(message, wParam, lParam) : 0;
        // A parent's nonzero answer wins; otherwise the click activates the window.
        return r ? r : MA_ACTIVATE;
    }
    default:
        return 0;
    }
}

// Commands and notifications go through the virtual OnCommand and OnNotify, other messages through
// the message map. FALSE means nobody handled the message, which makes WindowProc run the default;
// pResult is written only on success.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        if (!lParam) return FALSE;
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
        *pResult = r;
        return TRUE;
    }
    // Starts at the map of the object's real class, since GetMessageMap is virtual.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message);
    if (!entry) return FALSE;
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    *pResult = entry->pfn(this, call);
    return TRUE;
}

// The low word of wParam is the command ID. With a control's handle in lParam the high word is its
// notification code; without one the command comes from a menu or accelerator and the high word is
// replaced by CN_COMMAND.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        // Menu or accelerator: a command whose update handler disables it is not carried out.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // Answers TRUE for a disabled command, so it counts as handled and doesn't go on to the
        // default handling.
        if (!state.m_bEnabled) return TRUE;
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = nm;
    // Packs the notification code into the low word and WM_NOTIFY into the high word, which keeps
    // these apart from plain command codes. Only 16 bits of the code survive: -2 travels as
    // 0xFFFE.
    return OnCmdMsg(static_cast<UINT>(nm->idFrom), static_cast<int>(MAKELONG(static_cast<WORD>(nm->code), WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Offers the message to its own window, then to each parent in turn, up to and including hWndStop.
// The first that answers TRUE consumes it. If hWndStop is null or not on the way, the walk ends at
// the last window that has a record.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h;) {
        WndRecord* rec = WndRecord::fromHandle(h);
        if (!rec) break;
        if (rec->wnd && rec->wnd->PreTranslateMessage(pMsg)) return TRUE;
        if (h == hWndStop) break;
        h = rec->parent;
    }
    return FALSE;
}

// Lets pTarget's update handlers set the state of each direct child, identified by its control ID.
// Owned top-level windows are in the list too and are passed over. It works on a copy of the list,
// since update handlers may change it.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!m_pRecord || !pTarget) return;
    const std::vector<HWND> children = m_pRecord->children;
    for (HWND h : children) {
        CWnd* child = FromHandle(h);
        if (!child || !(child->GetStyle() & WS_CHILD)) continue;
        CCmdUI state;
        state.m_pOther = child;
        state.m_nID = static_cast<UINT>(child->GetDlgCtrlID());
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// --- family --------------------------------------------------------------------------------------------------

int CWnd::GetDlgCtrlID() const
{
    return m_pRecord ? static_cast<int>(m_pRecord->id) : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    if (!m_pRecord) return 0;
    const int old = static_cast<int>(m_pRecord->id);
    m_pRecord->id = static_cast<UINT>(nID);
    return old;
}

CWnd* CWnd::GetParent() const
{
    return m_pRecord ? FromHandle(m_pRecord->parent) : nullptr;
}

// Moves the window between the two parents' child lists and reparents the widget to match. The
// window goes to the end of the new list, which changes its place for GetWindow and
// GetNextDlgTabItem. Returns the former parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return nullptr;
    CWnd* old = GetParent();
    if (WndRecord* o = WndRecord::fromHandle(rec->parent)) {
        auto& list = o->children;
        list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
    }
    rec->parent = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    if (pWndNewParent && pWndNewParent->m_pRecord) pWndNewParent->m_pRecord->children.push_back(m_hWnd);
    if (QWidget* w = rec->widget.data()) {
        // Qt hides a widget when its parent changes and moves it to the new parent's origin, so
        // visibility and geometry are saved here and put back afterwards.
        const bool visible = !w->isHidden();
        const QRect g = w->geometry();
        // A child goes into the parent's client widget. A top-level window must pass its window
        // flags again, or setParent would turn it into an embedded child.
        if (rec->style & WS_CHILD)
            w->setParent(pWndNewParent ? pWndNewParent->GetClientQWidget() : nullptr);
        else
            w->setParent(pWndNewParent ? pWndNewParent->GetQWidget() : nullptr, w->windowFlags());
        w->setGeometry(g);
        w->setVisible(visible);
    }
    return old;
}

// Climbs while the window is a child with a parent, so it stops at the first window without
// WS_CHILD and never goes on to that window's owner. A top-level window returns itself.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (w && (w->GetStyle() & WS_CHILD) && w->GetParent()) w = w->GetParent();
    return const_cast<CWnd*>(w);
}

// Looks at direct children only and returns the first match in list order, so with duplicate IDs
// the one added earlier wins.
CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_pRecord) return nullptr;
    for (HWND h : m_pRecord->children) {
        WndRecord* rec = WndRecord::fromHandle(h);
        if (rec && (rec->style & WS_CHILD) && static_cast<int>(rec->id) == nID) return rec->wnd;
    }
    return nullptr;
}

// Tries the direct children first and only then searches below each of them, so a match near the
// top beats one found deeper.
CWnd* CWnd::GetDescendantWindow(int nID) const
{
    if (CWnd* direct = GetDlgItem(nID)) return direct;
    if (!m_pRecord) return nullptr;
    for (HWND h : m_pRecord->children)
        if (CWnd* child = FromHandle(h))
            if (CWnd* found = child->GetDescendantWindow(nID)) return found;
    return nullptr;
}

// GW_CHILD and GW_OWNER look at this window, the other commands at its siblings. Sibling order is
// the order of the parent's child list, not Qt's stacking order. A top-level window isn't in the
// filtered list, so it has no siblings.
CWnd* CWnd::GetWindow(UINT nCmd) const
{
    if (!m_pRecord) return nullptr;
    auto childWindows = [](const WndRecord* rec) {
        std::vector<HWND> list;
        for (HWND h : rec->children) {
            WndRecord* c = WndRecord::fromHandle(h);
            if (c && (c->style & WS_CHILD)) list.push_back(h);
        }
        return list;
    };
    if (nCmd == GW_CHILD) {
        const auto list = childWindows(m_pRecord);
        return list.empty() ? nullptr : FromHandle(list.front());
    }
    if (nCmd == GW_OWNER) return (m_pRecord->style & WS_CHILD) ? nullptr : GetParent();
    WndRecord* parent = WndRecord::fromHandle(m_pRecord->parent);
    if (!parent) return nullptr;
    const auto siblings = childWindows(parent);
    const auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    if (it == siblings.end()) return nullptr;
    switch (nCmd) {
    case GW_HWNDFIRST: return FromHandle(siblings.front());
    case GW_HWNDLAST: return FromHandle(siblings.back());
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : FromHandle(*(it + 1));
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : FromHandle(*(it - 1));
    default: return nullptr;
    }
}

// Starts at pWnd's parent, so a window is not its own child. The walk follows the parent handle of
// top-level windows too, which means owned windows count.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    if (!pWnd || !m_pRecord) return FALSE;
    for (const CWnd* w = pWnd->GetParent(); w; w = w->GetParent())
        if (w == this) return TRUE;
    return FALSE;
}

// Collects the direct children that are visible, enabled and have WS_TABSTOP, in list order, and
// steps through them in a circle. If pWndCtl is null or not among them, the answer is the first
// stop, or the last when going backwards.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    if (!m_pRecord) return nullptr;
    std::vector<CWnd*> stops;
    for (HWND h : m_pRecord->children) {
        CWnd* c = FromHandle(h);
        if (!c) continue;
        const DWORD s = c->GetStyle();
        if ((s & WS_CHILD) && (s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED)) stops.push_back(c);
    }
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), pWndCtl);
    if (it == stops.end()) return bPrevious ? stops.back() : stops.front();
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t i = it - stops.begin();
    // Adding n - 1 steps back without a negative remainder. With three stops, backwards from 0
    // gives (0 + 2) % 3 = 2, and forwards from 2 gives (2 + 1) % 3 = 0.
    return stops[static_cast<size_t>((i + (bPrevious ? n - 1 : 1)) % n)];
}

// --- state ---------------------------------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow)
{
    WndRecord* rec = m_pRecord;
    if (!rec || !rec->widget) return FALSE;
    QWidget* w = rec->widget;
    // isHidden reports the widget's own state. A child that was shown inside a hidden parent
    // counts as shown here, and so gets no second WM_SHOWWINDOW.
    const BOOL wasVisible = !w->isHidden();
    const bool show = nCmdShow != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) AfxCallWndProc(this, WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, so record and widget are checked
    // before the widget is touched.
    if (!m_pRecord || !rec->widget) return wasVisible;
    switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    // Only top-level widgets can be maximized, minimized or restored; a child is simply shown.
    case SW_SHOWMAXIMIZED: w->isWindow() ? w->showMaximized() : w->show(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: w->isWindow() ? w->showMinimized() : w->show(); break;
    case SW_RESTORE: w->isWindow() ? w->showNormal() : w->show(); break;
    default: w->show(); break;
    }
    if (m_pRecord) rec->reportSizeIfChanged();
    return wasVisible;
}

// Uses isVisible, which also needs the ancestors to be shown. GetStyle goes by the widget's own
// state, so WS_VISIBLE can be set while this answers FALSE.
BOOL CWnd::IsWindowVisible() const
{
    return m_pRecord && m_pRecord->widget && m_pRecord->widget->isVisible();
}

// Returns TRUE if the window was disabled before, as in Win32.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return FALSE;
    const BOOL wasDisabled = (rec->style & WS_DISABLED) != 0;
    if (bEnable) rec->style &= ~WS_DISABLED; else rec->style |= WS_DISABLED;
    if (rec->widget) rec->widget->setEnabled(bEnable != 0);
    // Equal values mean a change: a disabled window (1) being enabled (1), or an enabled one (0)
    // being disabled (0). Otherwise the state stays the same and no WM_ENABLE is sent.
    if (static_cast<bool>(wasDisabled) == static_cast<bool>(bEnable)) AfxCallWndProc(this, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pRecord && !(m_pRecord->style & WS_DISABLED);
}

BOOL CWnd::IsIconic() const
{
    return m_pRecord && m_pRecord->widget && m_pRecord->widget->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    return m_pRecord && m_pRecord->widget && m_pRecord->widget->isMaximized();
}

DWORD CWnd::GetStyle() const
{
    if (!m_pRecord) return 0;
    DWORD s = m_pRecord->style & ~WS_VISIBLE;
    if (m_pRecord->widget && !m_pRecord->widget->isHidden()) s |= WS_VISIBLE;
    return s;
}

DWORD CWnd::GetExStyle() const
{
    return m_pRecord ? m_pRecord->exStyle : 0;
}

// Removes first and adds second, so a bit in both masks ends up set. Returns FALSE when nothing
// changes.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    if (!m_pRecord) return FALSE;
    const DWORD old = GetStyle();
    const DWORD now = (old & ~dwRemove) | dwAdd;
    if (now == old) return FALSE;
    m_pRecord->style = now & ~WS_VISIBLE;
    // old ^ now leaves only the bits that changed, so the window is shown or hidden just when
    // WS_VISIBLE flips.
    if ((old ^ now) & WS_VISIBLE) ShowWindow((now & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((old ^ now) & WS_DISABLED) EnableWindow(!(now & WS_DISABLED));
    if (m_pRecord && (old ^ now) & WS_HSCROLL) ShowScrollBar(SB_HORZ, (now & WS_HSCROLL) != 0);
    if (m_pRecord && (old ^ now) & WS_VSCROLL) ShowScrollBar(SB_VERT, (now & WS_VSCROLL) != 0);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    if (!m_pRecord) return FALSE;
    const DWORD old = m_pRecord->exStyle;
    m_pRecord->exStyle = (old & ~dwRemove) | dwAdd;
    return old != m_pRecord->exStyle;
}

LONG_PTR CWnd::GetWindowLongPtr(int nIndex) const
{
    if (!m_pRecord) return 0;
    switch (nIndex) {
    case GWL_STYLE: return static_cast<LONG_PTR>(GetStyle());
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(m_pRecord->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(m_pRecord->id);
    case GWLP_USERDATA: return m_pRecord->userData;
    default: return 0;
    }
}

LONG_PTR CWnd::SetWindowLongPtr(int nIndex, LONG_PTR value)
{
    if (!m_pRecord) return 0;
    const LONG_PTR old = GetWindowLongPtr(nIndex);
    switch (nIndex) {
    // Removing every old bit and adding the new value replaces the style as a whole, while
    // ModifyStyle still carries out the effects on the widget.
    case GWL_STYLE: ModifyStyle(static_cast<DWORD>(old), static_cast<DWORD>(value)); break;
    case GWL_EXSTYLE: m_pRecord->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: m_pRecord->id = static_cast<UINT>(value); break;
    case GWLP_USERDATA: m_pRecord->userData = value; break;
    default: break;
    }
    return old;
}

void CWnd::SetWindowContextHelpId(DWORD id)
{
    if (m_pRecord) m_pRecord->helpId = id;
}

DWORD CWnd::GetWindowContextHelpId() const
{
    return m_pRecord ? m_pRecord->helpId : 0;
}

// --- geometry --------------------------------------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    WndRecord* rec = m_pRecord;
    if (!rec || !rec->widget) return;
    QRect geometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
    if (rec->cls && rec->cls->fitGeometry) geometry = rec->cls->fitGeometry(rec->widget, geometry);
    rec->widget->setGeometry(geometry);
    // The order matters: backing image and scroll bars are fitted to the new size before the size
    // is reported, so whoever reacts to the report finds them ready. Nothing after the report uses
    // the record.
    rec->ensureBackingSize();
    rec->layoutBars();
    if (bRepaint) Invalidate();
    rec->reportSizeIfChanged();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    if (lpRect) MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// Moves first, then changes the z-order, then shows or hides, each step only if the flags ask for
// it.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    WndRecord* rec = m_pRecord;
    if (!rec || !rec->widget) return FALSE;
    QWidget* w = rec->widget;
    const QRect g = w->geometry();
    // A part that is not to change is filled with the current geometry, as MoveWindow always sets
    // position and size together.
    if (nFlags & SWP_NOMOVE) { x = g.x(); y = g.y(); }
    if (nFlags & SWP_NOSIZE) { cx = g.width(); cy = g.height(); }
    if (!(nFlags & SWP_NOMOVE) || !(nFlags & SWP_NOSIZE)) MoveWindow(x, y, cx, cy, !(nFlags & SWP_NOREDRAW));
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter) {
        if (pWndInsertAfter == &wndTop || pWndInsertAfter == &wndTopMost) w->raise();
        else if (pWndInsertAfter == &wndBottom) w->lower();
        else if (QWidget* after = pWndInsertAfter->GetQWidget()) w->stackUnder(after);
    }
    if (nFlags & SWP_SHOWWINDOW) ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

// Gives the widget's area in screen coordinates; Qt's width and height leave out the frame the
// system draws. Without a window the rectangle is empty.
void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!lpRect) return;
    *lpRect = CRect();
    if (!m_pRecord || !m_pRecord->widget) return;
    const QWidget* w = m_pRecord->widget;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height());
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!lpRect) return;
    *lpRect = CRect();
    if (!m_pRecord || !m_pRecord->widget) return;
    // A separate client widget is already laid out beside the bars, so its size is the answer as
    // it stands.
    if (m_pRecord->client && m_pRecord->client != m_pRecord->widget) {
        *lpRect = CRect(0, 0, m_pRecord->client->width(), m_pRecord->client->height());
        return;
    }
    // Otherwise the bars lie on the widget itself and their thickness is taken off. A widget of
    // 200 by 100 with a vertical bar 16 wide gives 184 by 100. Hidden bars take no room, and the
    // result never goes below 0.
    int w = m_pRecord->widget->width();
    int h = m_pRecord->widget->height();
    if (m_pRecord->bars[SB_VERT] && !m_pRecord->bars[SB_VERT]->isHidden()) w -= m_pRecord->bars[SB_VERT]->width();
    if (m_pRecord->bars[SB_HORZ] && !m_pRecord->bars[SB_HORZ]->isHidden()) h -= m_pRecord->bars[SB_HORZ]->height();
    *lpRect = CRect(0, 0, std::max(0, w), std::max(0, h));
}

// Leaves the point unchanged if there is no window; ScreenToClient does the same.
void CWnd::ClientToScreen(LPPOINT p) const
{
    if (!p || !GetClientQWidget()) return;
    const QPoint g = GetClientQWidget()->mapToGlobal(QPoint(p->x, p->y));
    p->x = g.x();
    p->y = g.y();
}

void CWnd::ClientToScreen(LPRECT r) const
{
    if (!r) return;
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *r = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ScreenToClient(LPPOINT p) const
{
    if (!p || !GetClientQWidget()) return;
    const QPoint c = GetClientQWidget()->mapFromGlobal(QPoint(p->x, p->y));
    p->x = c.x();
    p->y = c.y();
}

void CWnd::ScreenToClient(LPRECT r) const
{
    if (!r) return;
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *r = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT r) const
{
    if (!r) return;
    POINT pts[2] = {{r->left, r->top}, {r->right, r->bottom}};
    MapWindowPoints(pwndTo, pts, 2);
    *r = CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

// Goes by way of screen coordinates. With a null pwndTo the points stay there, so null stands for
// the screen.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT p, UINT n) const
{
    for (UINT i = 0; i < n; ++i) {
        ClientToScreen(&p[i]);
        if (pwndTo) pwndTo->ScreenToClient(&p[i]);
    }
}

// Centres a top-level window on its owner, a child in the client area of its parent, and a window
// without an owner on the primary screen's free area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    QWidget* w = GetQWidget();
    if (!w) return;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetParent();
    QRect area;
    // The two cases use different coordinates on purpose: a top-level window is placed on the
    // screen, a child relative to its parent's client area.
    if (owner && owner->GetQWidget() && !(GetStyle() & WS_CHILD)) {
        CRect r;
        owner->GetWindowRect(&r);
        area = toQRect(r);
    } else if (owner && (GetStyle() & WS_CHILD)) {
        CRect r;
        owner->GetClientRect(&r);
        area = toQRect(r);
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->availableGeometry();
    }
    // Half the spare room goes on each side. A 200 by 100 window over an area at 100,100 of 400 by
    // 300 lands at 100 + 200 / 2 = 200 and 100 + 200 / 2 = 200.
    MoveWindow(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2, w->width(),
               w->height());
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const
{
    QWidget* w = GetQWidget();
    if (!p || !w) return FALSE;
    p->flags = 0;
    p->showCmd = w->isHidden() ? SW_HIDE : w->isMaximized() ? SW_SHOWMAXIMIZED : w->isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    // For a maximized or minimized window normalGeometry is the rectangle it returns to. Qt may
    // not have a valid one yet, and then the current geometry stands in, as it does for children.
    const QRect g = w->isWindow() ? w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry() : w->geometry();
    p->rcNormalPosition = CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p)
{
    if (!p || !GetQWidget()) return FALSE;
    MoveWindow(&p->rcNormalPosition);
    // Hiding a window that isn't visible is skipped; any other command is passed on.
    if (p->showCmd != SW_HIDE || IsWindowVisible()) ShowWindow(static_cast<int>(p->showCmd));
    return TRUE;
}

void CWnd::BringWindowToTop()
{
    if (QWidget* w = GetQWidget()) w->raise();
}

// --- text ------------------------------------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    // A null string sets an empty text, so handlers of WM_SETTEXT don't get a null pointer from
    // here.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : u""));
}

// Asks by message, so windows that answer the text messages themselves are read correctly. The
// buffer has one place more than the reported length for the terminating zero, and the string
// takes the length actually copied.
void CWnd::GetWindowText(CString& rString) const
{
    auto* self = const_cast<CWnd*>(this);
    const int n = static_cast<int>(self->SendMessage(WM_GETTEXTLENGTH));
    std::u16string buffer(static_cast<size_t>(n) + 1, u'\0');
    const int got = static_cast<int>(self->SendMessage(WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(buffer.data())));
    rString = CString(buffer.data(), got);
}

int CWnd::GetWindowText(LPTSTR buf, int nMaxCount) const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(buf)));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR s)
{
    if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(s);
}

// The text is emptied first, so a missing control gives an empty string and length 0.
int CWnd::GetDlgItemText(int nID, CString& s) const
{
    s.Empty();
    if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(s);
    return s.GetLength();
}

// The whole trimmed text must be a number: "12x" fails, giving 0 with *lpTrans FALSE. A signed
// "-5" comes back as 4294967291, which the caller casts to int. As 0 is also a valid value, only
// lpTrans tells the two apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    bool ok = false;
    const QString t = text.ToQString().trimmed();
    UINT value = 0;
    if (bSigned) {
        const int v = t.toInt(&ok);
        value = static_cast<UINT>(v);
    } else {
        value = t.toUInt(&ok);
    }
    if (lpTrans) *lpTrans = ok;
    return ok ? value : 0;
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    // The same bits read differently: 0xFFFFFFFF is written as -1 when signed and as 4294967295
    // otherwise.
    const CString text = bSigned ? CString(QString::number(static_cast<int>(nValue))) : CString(QString::number(nValue));
    SetDlgItemText(nID, text);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* item = GetDlgItem(nIDButton)) item->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* item = GetDlgItem(nIDButton);
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

// Every button in the range is set, so exactly the one with ID check stays on; an ID outside the
// range clears them all.
void CWnd::CheckRadioButton(int first, int last, int check)
{
    for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the lowest checked ID in the range, or 0 if none is checked.
int CWnd::GetCheckedRadioButton(int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id)) return id;
    return 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return m_pRecord ? m_pRecord->font : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    if (!m_pRecord) return nullptr;
    HICON& slot = m_pRecord->icons[bBigIcon ? 1 : 0];
    const HICON old = slot;
    // Stored before WM_SETICON goes out, so a handler calling GetIcon sees the new icon.
    slot = hIcon;
    SendMessage(WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon));
    return old;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return m_pRecord ? m_pRecord->icons[bBigIcon ? 1 : 0] : nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return m_pRecord ? CMenu::FromHandle(m_pRecord->menu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    if (!m_pRecord) return FALSE;
    m_pRecord->menu = pMenu ? pMenu->GetSafeHmenu() : nullptr;
    return TRUE;
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (QWidget* w = GetQWidget()) w->setAcceptDrops(bAccept != 0);
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (bEnable) m_nFlags |= WF_TOOLTIPS;
    else m_nFlags &= ~WF_TOOLTIPS;
    return TRUE;
}

CString CWnd::GetWindowClassName() const
{
    const WndRecord* rec = WndRecord::of(this);
    return rec && rec->cls ? rec->cls->name : CString();
}

// --- painting ---------------------------------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase)
{
    if (m_pRecord && m_pRecord->widget) m_pRecord->invalidate(QRegion(m_pRecord->widget->rect()), bErase != 0);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (!m_pRecord || !m_pRecord->widget) return;
    if (!lpRect) { Invalidate(bErase); return; }
    m_pRecord->invalidate(QRegion(toQRect(*lpRect)), bErase != 0);
}

// Takes the area, or everything for null, off the region waiting to be painted. UpdateWindow does
// nothing once that region is empty.
void CWnd::ValidateRect(LPCRECT lpRect)
{
    if (!m_pRecord) return;
    if (!lpRect) m_pRecord->invalid = QRegion();
    else m_pRecord->invalid -= QRegion(toQRect(*lpRect));
}

// Paints now instead of waiting for the event loop, and only if some area is invalid.
void CWnd::UpdateWindow()
{
    WndRecord* rec = m_pRecord;
    if (!rec || !rec->widget || rec->invalid.isEmpty()) return;
    if (rec->widget->isVisible()) rec->widget->repaint();
    else if (rec->usesBacking()) {
        // A hidden window paints its image now, so a later grab shows it.
        rec->ensureBackingSize();
        AfxCallWndProc(this, WM_PAINT, 0, 0);
        // The paint handler may have destroyed the window, so the record is tested before its
        // paint state is reset.
        if (m_pRecord) { rec->invalid = QRegion(); rec->eraseNeeded = false; }
    }
}

// Invalidates, validates and then paints, in that order, so one call can mark an area and draw it
// at once. Children are redrawn whole, as lpRectUpdate is in this window's coordinates.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    if (!m_pRecord) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE) ValidateRect(lpRectUpdate);
    if (flags & RDW_UPDATENOW) {
        UpdateWindow();
        if (flags & RDW_ALLCHILDREN) {
            const std::vector<HWND> children = m_pRecord->children;
            for (HWND h : children)
                if (CWnd* c = FromHandle(h)) c->RedrawWindow(nullptr, nullptr, flags);
        }
    }
    return TRUE;
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw);
}

// The caller owns the returned object and must hand it to ReleaseDC, which deletes it. A device
// context made on the stack must not go there.
CDC* CWnd::GetDC()
{
    if (!m_pRecord) return nullptr;
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}

void CWnd::SetDrawRecord(CDrawRecord* pRecord)
{
    if (m_pRecord) m_pRecord->drawRecord = pRecord;
}

CDrawRecord* CWnd::GetDrawRecord() const
{
    return m_pRecord ? m_pRecord->drawRecord : nullptr;
}

// --- focus and capture ---------------------------------------------------------------------------------------------

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (QWidget* w = GetQWidget()) w->setFocus(Qt::OtherFocusReason);
    return old;
}

CWnd* CWnd::GetFocus()
{
    WndRecord* rec = WndRecord::fromWidget(QApplication::focusWidget());
    return rec ? rec->wnd : nullptr;
}

// Only one window holds the capture, and its handle sits in the shared slot. Returns the previous
// holder, which may be this window itself.
CWnd* CWnd::SetCapture()
{
    CWnd* old = FromHandle(AfxCaptureSlot());
    if (!m_pRecord) return old;
    if (old && old != this) {
        if (QWidget* w = old->GetQWidget()) w->releaseMouse();
        // Emptied before the old holder is told, so its handler finds no capture in force. lParam
        // names the window that takes over.
        AfxCaptureSlot() = nullptr;
        AfxCallWndProc(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    AfxCaptureSlot() = m_hWnd;
    if (QWidget* w = GetQWidget())
        if (w->isVisible()) w->grabMouse();
    return old;
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(AfxCaptureSlot());
}

CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = GetActiveWindow();
    if (QWidget* w = GetQWidget()) w->window()->activateWindow();
    return old;
}

CWnd* CWnd::GetActiveWindow()
{
    WndRecord* rec = WndRecord::fromWidget(QApplication::activeWindow());
    return rec ? rec->wnd : nullptr;
}

BOOL CWnd::SetForegroundWindow()
{
    if (QWidget* w = GetQWidget()) {
        w->window()->raise();
        w->window()->activateWindow();
        return TRUE;
    }
    return FALSE;
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    WndRecord* rec = WndRecord::fromWidget(QApplication::widgetAt(QPoint(point.x, point.y)));
    return rec ? rec->wnd : nullptr;
}

// Takes a point in client coordinates and returns the first shown child that contains it, in list
// order. If no child does, it returns this window for a point in the client area and null outside.
CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    if (!m_pRecord) return nullptr;
    for (HWND h : m_pRecord->children) {
        CWnd* c = FromHandle(h);
        if (!c || !(c->GetStyle() & WS_CHILD) || !(c->GetStyle() & WS_VISIBLE)) continue;
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        if (r.PtInRect(point)) return c;
    }
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) ? const_cast<CWnd*>(this) : nullptr;
}

// --- timers -------------------------------------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return 0;
    KillTimer(nIDEvent);
    auto* timer = new QTimer(rec);
    // An interval of 0 would make a Qt timer fire on every pass of the event loop, so the minimum
    // is 1 ms.
    timer->setInterval(static_cast<int>(std::max<UINT>(nElapse, 1)));
    const HWND h = m_hWnd;
    // Captures the handle and looks up the object at each tick, so the message reaches whichever
    // object is attached then, even after SubclassWindow.
    QObject::connect(timer, &QTimer::timeout, rec, [h, nIDEvent, lpfnTimer] {
        WndRecord* r = WndRecord::fromHandle(h);
        if (!r || !r->wnd || r->destroying) return;
        MSG msg;
        msg.hwnd = h;
        msg.message = WM_TIMER;
        msg.wParam = nIDEvent;
        msg.lParam = reinterpret_cast<LPARAM>(lpfnTimer);
        msg.time = GetTickCount();
        // A tick passes the pre-translate step like a queued message and may be consumed there.
        // That code can also destroy the window, so the record is looked up again before WM_TIMER
        // is sent.
        if (AfxPreTranslateMessage(&msg)) return;
        if (lpfnTimer) lpfnTimer(h, WM_TIMER, nIDEvent, msg.time);
        else if ((r = WndRecord::fromHandle(h)) && r->wnd) AfxCallWndProc(r->wnd, WM_TIMER, nIDEvent, 0);
    });
    rec->timers[nIDEvent] = {timer, lpfnTimer};
    timer->start();
    return nIDEvent == 0 ? 1 : nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    WndRecord* rec = m_pRecord;
    if (!rec) return FALSE;
    const auto it = rec->timers.find(nIDEvent);
    if (it == rec->timers.end()) return FALSE;
    // Stopped at once so that no further tick comes. The deletion waits, because KillTimer may be
    // called from this very timer's tick.
    it->second.timer->stop();
    it->second.timer->deleteLater();
    rec->timers.erase(it);
    return TRUE;
}

// --- boxes and data -------------------------------------------------------------------------------------------------------

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxShowMessageBox(this, CString(lpszText), lpszCaption ? CString(lpszCaption) : CString(), nType);
}

// With TRUE the data goes from the controls to the members, with FALSE the other way. A failed
// check leaves DoDataExchange by exception, so members listed after the failing one keep their old
// values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE; // the user was told; the failing control has the focus
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// --- message-map root of the window classes ---------------------------------------------------------------------------------

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The empty entry ends the list. CWnd adds no handlers of its own, so a lookup goes straight
    // on to CCmdTarget's map.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Gives null both for an unknown handle and for a window whose object isn't a CScrollBar.
CScrollBar* AfxScrollBarFromHandle(HWND hwnd)
{
    return dynamic_cast<CScrollBar*>(CWnd::FromHandle(hwnd));
}

// --- Win32 functions ------------------------------------------------------------------------------------------------------------

BOOL IsWindow(HWND hWnd)
{
    WndRecord* rec = WndRecord::fromHandle(hWnd);
    return rec && rec->wnd && !rec->destroying;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL ReleaseCapture()
{
    CWnd* old = CWnd::FromHandle(AfxCaptureSlot());
    // Cleared before the message is sent, so a handler of WM_CAPTURECHANGED that calls
    // ReleaseCapture again finds nothing to release and the calls don't recurse.
    AfxCaptureSlot() = nullptr;
    if (!old) return TRUE;
    if (QWidget* w = old->GetQWidget()) w->releaseMouse();
    AfxCallWndProc(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetFocus()
{
    CWnd* w = CWnd::GetFocus();
    return w ? w->m_hWnd : nullptr;
}

HWND GetCapture()
{
    return IsWindow(AfxCaptureSlot()) ? AfxCaptureSlot() : nullptr;
}

BOOL IsWindowVisible(HWND hWnd)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w && w->IsWindowVisible();
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->EnableWindow(bEnable) : FALSE;
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p) return FALSE;
    const QPoint c = QCursor::pos();
    p->x = c.x();
    p->y = c.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}

// Knows the modifier keys and the two mouse buttons below; any other key reads as up. The state is
// the one Qt keeps from the events it has handled.
short GetKeyState(int vk)
{
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    switch (vk) {
    case VK_SHIFT: down = mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = mods & Qt::ControlModifier; break;
    case VK_MENU: down = mods & Qt::AltModifier; break;
    case VK_LBUTTON: down = buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = buttons & Qt::RightButton; break;
    default: break;
    }
    // The high bit makes the short negative, so callers may test either for < 0 or with & 0x8000.
    return down ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int vk)
{
    return GetKeyState(vk);
}

void MessageBeep(UINT)
{
    QApplication::beep();
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* t)
{
    if (!t) return FALSE;
    WndRecord* rec = WndRecord::fromHandle(t->hwndTrack);
    if (!rec) return FALSE;
    // Only the leave request is recorded. A call without TME_LEAVE switches it off again.
    rec->trackLeave = (t->dwFlags & TME_LEAVE) != 0;
    return TRUE;
}
