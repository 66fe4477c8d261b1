// Qt events of a window's widget as window messages.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/KeyCodes.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Goes through short before WORD so that negative coordinates keep their bit pattern: x = -1
// becomes 0xFFFF in the low word and y = -5 becomes 0xFFFB in the high word. A reader must take
// each half back as a signed short.
LPARAM packPoint(const QPoint& p)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
}

// Gives 0 for an event type without a mouse message; translate then leaves the event to Qt.
UINT mouseMessage(const QMouseEvent* e)
{
    const Qt::MouseButton b = e->button();
    switch (e->type()) {
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
        return b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease:
        return b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick:
        return b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    default: return 0;
    }
}

// Sends WM_COMMAND with the control id in the low word and the code in the high word. Nothing is
// sent for kNoNotify or for a window without WS_CHILD. The record is not touched after the send,
// since the parent's handler may destroy this window.
void notifyParent(WndRecord& rec, UINT code)
{
    if (code == WndClassInfo::kNoNotify || !(rec.style & WS_CHILD)) return;
    HWND self = rec.hwnd;
    const UINT id = rec.id;
    if (CWnd* parent = CWnd::FromHandle(rec.parent))
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(self));
}

} // namespace

// Called from eventFilter, so true keeps the event from the widget and false lets the widget
// handle it as well.
bool WndRecord::translate(QEvent* event)
{
    // Any handler called below may destroy the window and this record with it. The guarded pointer
    // is tested first, so members are read only while the record exists; call alive() after a
    // dispatch before using them again.
    QPointer<WndRecord> self(this);
    auto alive = [&] { return !self.isNull() && wnd && !destroying; };

    switch (event->type()) {
    case QEvent::Paint:
        if (ownPaint()) {
            // A control that draws itself: its paint handler fills the image, which is shown instead of Qt's look.
            ensureBackingSize();
            // An empty update region means that Qt asked for this paint, not invalidate(). The
            // whole widget is then painted.
            if (invalid.isEmpty()) invalid = QRegion(widget->rect());
            AfxCallWndProc(wnd, WM_PAINT, 0, 0);
            if (!alive()) return true;
            invalid = QRegion();
            eraseNeeded = false;
            QPainter p(widget);
            p.drawImage(static_cast<QPaintEvent*>(event)->rect(), backing, static_cast<QPaintEvent*>(event)->rect());
            return true;
        }
        // Here the handler runs only when something is invalid, and the widget's own paint event
        // still follows because the result is false.
        if (cls && cls->paintsBacking) {
            ensureBackingSize();
            if (!invalid.isEmpty()) {
                AfxCallWndProc(wnd, WM_PAINT, 0, 0);
                // A handler that painted without a CPaintDC still counts as done.
                if (alive()) { invalid = QRegion(); eraseNeeded = false; }
            }
        }
        return false;
    case QEvent::Resize: {
        // Must be read before ensureBackingSize, which replaces the image; otherwise the
        // comparison below would never see a change.
        const QSize before = backing.size();
        ensureBackingSize();
        layoutBars();
        // Only a real change of size asks for a new paint (Qt repeats resize events for hidden widgets).
        if (usesBacking() && before != backing.size()) invalidate(QRegion(widget->rect()), true);
        reportSizeIfChanged();
        return false;
    }
    case QEvent::Move:
        if (!widget->isWindow())
            AfxCallWndProc(wnd, WM_MOVE, 0, packPoint(widget->pos()));
        return false;
    case QEvent::Show:
        if (usesBacking()) invalidate(QRegion(widget->rect()), true);
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        const UINT msg = mouseMessage(e);
        if (!msg) return false;
        const QPoint p = widget->mapFromGlobal(e->globalPosition().toPoint());
        MSG queued;
        queued.hwnd = hwnd;
        queued.message = msg;
        queued.wParam = AfxMouseKeyFlags(e->buttons(), e->modifiers());
        queued.lParam = packPoint(p);
        queued.time = GetTickCount();
        // The cursor on the screen, as the hover hint compares it.
        const QPoint global = e->globalPosition().toPoint();
        queued.pt.x = global.x();
        queued.pt.y = global.y();
        // The filters see the message before the window does. They too may destroy the window,
        // which is why alive() is asked again before the dispatch.
        if (AfxPreTranslateMessage(&queued)) {
            e->accept();
            return true;
        }
        if (!alive()) return true;
        AfxCallWndProc(wnd, msg, queued.wParam, queued.lParam, e, widget);
        // Mouse messages go to one window only; they never travel to the parent.
        e->accept();
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        // The high word carries the signed wheel angle: one notch towards the user is -120, stored
        // as 0xFF88.
        const WPARAM w = MAKEWPARAM(static_cast<WORD>(AfxMouseKeyFlags(e->buttons(), e->modifiers())),
                                    static_cast<WORD>(static_cast<short>(e->angleDelta().y())));
        bool ran = false;
        // Unlike the other mouse messages, the wheel carries screen coordinates, so the same value
        // can go on to the parent unchanged.
        const LPARAM l = packPoint(e->globalPosition().toPoint());
        AfxCallWndProc(wnd, WM_MOUSEWHEEL, w, l, e, widget, &ran);
        // A wheel the window's default handling left unused goes to the parent window, as in Win32.
        if (ran && !e->isAccepted() && alive() && (style & WS_CHILD))
            if (CWnd* parent = CWnd::FromHandle(this->parent)) parent->SendMessage(WM_MOUSEWHEEL, w, l);
        e->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        QWidget* focus = QApplication::focusWidget();
        // A key that a child window's widget left unused: let Qt go on (dialog keys).
        if (focus && focus != widget && fromWidget(focus) != this) return false;
        auto* e = static_cast<QKeyEvent*>(event);
        const UINT vk = AfxVirtualKeyFromQt(e->key());
        const bool down = event->type() == QEvent::KeyPress;
        // The low bits hold a repeat count of 1, bit 30 says the key was down before and bit 31
        // that it is being released. A first press gives 1, an auto-repeat 0x40000001 and a
        // release 0xC0000001.
        LPARAM l = 1;
        if (e->isAutoRepeat()) l |= LPARAM(1) << 30;
        if (!down) l |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
        const bool alt = e->modifiers() & Qt::AltModifier;
        const UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        bool ran = false;
        AfxCallWndProc(wnd, msg, vk, l, e, widget, &ran);
        // One WM_CHAR for each UTF-16 unit, so a character outside the basic plane arrives as two
        // messages. They are sent without the Qt event, which keeps the widget from getting the
        // same key press twice.
        if (down && alive()) {
            const QString text = e->text();
            for (QChar ch : text)
                if (alive()) AfxCallWndProc(wnd, WM_CHAR, ch.unicode(), l);
        }
        // When the default handling ran, the accepted flag stays as the widget left it. Qt offers
        // an ignored key to the parent widget even though this filter returns true.
        if (!ran) e->accept();
        return true;
    }
    case QEvent::FocusIn:
        AfxCallWndProc(wnd, WM_SETFOCUS, 0, 0);
        if (alive() && cls) notifyParent(*this, cls->setFocusNotify);
        return false;
    case QEvent::FocusOut:
        AfxCallWndProc(wnd, WM_KILLFOCUS, 0, 0);
        if (alive() && cls) notifyParent(*this, cls->killFocusNotify);
        return false;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // A menu asked for by keyboard has no mouse position; Win32 marks that with -1 for both
        // coordinates.
        const LPARAM l = e->reason() == QContextMenuEvent::Keyboard ? MAKELPARAM(0xFFFF, 0xFFFF) : packPoint(e->globalPos());
        bool ran = false;
        AfxCallWndProc(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), l, e, widget, &ran);
        if (!ran) e->accept();
        return true;
    }
    case QEvent::Close:
        // The window decides through WM_CLOSE; Qt must not close it on its own.
        event->ignore();
        AfxCallWndProc(wnd, WM_CLOSE, 0, 0);
        return true;
    case QEvent::Leave:
        // The request holds for one leave only. It is cleared before the call so that the handler
        // can ask for the next one.
        if (trackLeave) {
            trackLeave = false;
            AfxCallWndProc(wnd, WM_MOUSELEAVE, 0, 0);
        }
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Qt sends these events to child widgets too; only a top-level window gets WM_ACTIVATE.
        if (widget->isWindow())
            AfxCallWndProc(wnd, WM_ACTIVATE, event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
        return false;
    default:
        return false;
    }
}
