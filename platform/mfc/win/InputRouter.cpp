/*
 * Filters input events at the application object, before Qt delivers them to their widget. A key
 * event becomes a MSG and is offered to AfxPreTranslateMessage; a mouse event over another
 * framework window goes to the window in AfxCaptureSlot. Returning true ends Qt's delivery, and
 * returning false lets the event take its normal way. Widgets without a WndRecord are left to Qt.
 */
#include "platform/mfc/win/InputRouter.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/KeyCodes.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

UINT mouseMessage(const QMouseEvent* e)
{
    const Qt::MouseButton b = e->button();
    switch (e->type()) {
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress: return b == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease: return b == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick: return b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    default: return 0;
    }
}

class InputRouter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The application filter also sees the QWindow objects that receive the same input first.
        // Skipping them avoids handling an event twice and makes the cast below valid.
        if (!o->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return preTranslateKey(widget, static_cast<QKeyEvent*>(e));
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return redirectToCapture(widget, static_cast<QMouseEvent*>(e));
        default: return false;
        }
    }

private:
    static bool preTranslateKey(QWidget* widget, QKeyEvent* e)
    {
        // Only the first receiver (the focus widget) counts; Qt offers the
        // same event again to the parents it propagates to.
        QWidget* focus = QApplication::focusWidget();
        // When no widget has the focus, the top-level window stands in for it.
        if (focus ? widget != focus : !widget->isWindow()) return false;
        WndRecord* rec = WndRecord::fromWidget(widget);
        if (!rec || !rec->wnd) return false;
        MSG msg;
        msg.hwnd = rec->hwnd;
        const bool down = e->type() == QEvent::KeyPress;
        const bool alt = e->modifiers() & Qt::AltModifier;
        msg.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        msg.wParam = AfxVirtualKeyFromQt(e->key());
        // The low part is a repeat count of 1. A release also sets bits 30 and 31: the key was
        // down before and is now going up.
        msg.lParam = 1 | (down ? 0 : (LPARAM(3) << 30));
        msg.time = GetTickCount();
        if (!AfxPreTranslateMessage(&msg)) return false;
        e->accept();
        return true;
    }

    static bool redirectToCapture(QWidget* widget, QMouseEvent* e)
    {
        WndRecord* capture = WndRecord::fromHandle(AfxCaptureSlot());
        if (!capture || !capture->wnd || !capture->widget) return false;
        WndRecord* target = WndRecord::fromWidget(widget);
        // Events already meant for the capture window need no detour.
        if (!target || target == capture) return false;
        const UINT msg = mouseMessage(e);
        if (!msg) return false;
        // The position must be relative to the capture window, not to the widget under the
        // pointer.
        const QPoint p = capture->widget->mapFromGlobal(e->globalPosition().toPoint());
        // Coordinates may be negative outside the window. Going through short keeps the sign in 16
        // bits: -5 is packed as 0xFFFB, and CPoint(LPARAM) reads it back as -5.
        const LPARAM l = MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
        AfxCallWndProc(capture->wnd, msg, AfxMouseKeyFlags(e->buttons(), e->modifiers()), l);
        e->accept();
        return true;
    }
};

} // namespace

void AfxInstallInputRouter()
{
    // The initializer runs once, so further calls do not install a second filter. The application
    // object must exist by the first call.
    static InputRouter* router = [] {
        // The application object owns the filter and deletes it at exit.
        auto* r = new InputRouter;
        r->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(r);
        return r;
    }();
    (void)router;
}

// Returns a reference, so the capture is set or released by assigning to it.
HWND& AfxCaptureSlot()
{
    static HWND capture = nullptr;
    return capture;
}
