/*
 * Holds posted messages in a mutex-guarded list and lets Qt's event loop pull them out. Posting
 * appends a message, then sends one wake event to a Sink living in the application's thread, which
 * takes the front message and delivers it. AfxDeliverPostedMessages and PeekMessage take from the
 * same list without withdrawing wake events, so an event may find nothing left and does nothing.
 * The lock covers only list access, never a handler, so handlers may post again.
 */
#include "platform/mfc/win/MessageQueue.h"

#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QCoreApplication>
#include <QThread>
#include <QEvent>
#include <QHash>
#include <QObject>

#include <chrono>
#include <deque>
#include <mutex>

namespace {

// Registered at run time, so the type cannot collide with event types other code registers.
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct Queue {
    std::mutex mutex;
    std::deque<MSG> messages;
};

Queue& queue()
{
    static Queue q;
    return q;
}

void deliver(MSG msg)
{
    if (!msg.hwnd) {
        if (msg.message == WM_QUIT) {
            // The exit code was widened to WPARAM when posted and is narrowed back here, so -1
            // survives the trip.
            if (CWinThread* thread = AfxGetThread()) thread->RequestQuit(static_cast<int>(msg.wParam));
            // Outside every event loop Qt would keep the exit pending and end
            // the next loop (a modal dialog's) at once; the thread's flag
            // already keeps its loop from starting.
            if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(static_cast<int>(msg.wParam));
            return;
        }
        AfxPreTranslateMessage(&msg); // a thread message has no window to go to
        return;
    }
    // Checked again although PostMessage did so, because the window may have been destroyed while
    // the message waited.
    if (!IsWindow(msg.hwnd)) return;
    if (AfxPreTranslateMessage(&msg)) return;
    // Looked up only now, as the translation step above may have destroyed the window.
    if (CWnd* wnd = CWnd::FromHandle(msg.hwnd)) AfxCallWndProc(wnd, msg.message, msg.wParam, msg.lParam);
}

bool popFront(MSG& out)
{
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    if (q.messages.empty()) return false;
    out = q.messages.front();
    q.messages.pop_front();
    return true;
}

// Lives in the application's thread; each wake event delivers one message.
class Sink : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != kWakeEvent) return QObject::event(e);
        MSG msg;
        if (popFront(msg)) deliver(msg);
        return true;
    }
};

Sink* sink()
{
    // Created once, on first use, and never deleted, so no destructor runs for it at exit.
    static Sink* s = [] {
        AfxEnsureQtApplication();
        auto* created = new Sink;
        // The first post may come from a worker thread; without the move, wake events would go to
        // that thread instead of the application's.
        created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return s;
}

BOOL enqueue(const MSG& msg)
{
    // Fetched before locking, so creating the application and the sink does not happen under the
    // queue's mutex.
    Sink* target = sink();
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        q.messages.push_back(msg);
    }
    // Only after the push: an event running earlier could find the list empty, and the message
    // would wait for some later wake.
    QCoreApplication::postEvent(target, new QEvent(kWakeEvent));
    return TRUE;
}

} // namespace

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and makes a thread message. TRUE means queued, not yet delivered.
    if (hWnd && !IsWindow(hWnd)) return FALSE;
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    return enqueue(msg);
}

void PostQuitMessage(int nExitCode)
{
    PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(nExitCode), 0);
}

int AfxPendingPostedMessages()
{
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return static_cast<int>(q.messages.size());
}

int AfxDeliverPostedMessages()
{
    int n = 0;
    MSG msg;
    // Runs until the list is empty, so messages posted by the handlers are delivered too; a
    // handler that reposts each time keeps it going. The count includes messages dropped for dead
    // windows.
    while (popFront(msg)) {
        deliver(msg);
        ++n;
    }
    return n;
}

BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (hWnd && it->hwnd != hWnd) continue;
        // Both limits 0 means no message filter; otherwise both ends are included. Messages that
        // do not match keep their place.
        if ((wMsgFilterMin || wMsgFilterMax) && (it->message < wMsgFilterMin || it->message > wMsgFilterMax)) continue;
        if (lpMsg) *lpMsg = *it;
        // The erase invalidates the iterator, which is harmless only because the function returns
        // next.
        if (wRemoveMsg & PM_REMOVE) q.messages.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL AfxDeliverForeignMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only messages that carry no pointer: private ones may, and so do system
    // messages such as WM_SETTEXT or WM_NOTIFY, which Win32 would copy across.
    const bool pointerFree = message == WM_NULL || message == WM_CLOSE || message == WM_SYSCOMMAND ||
                             (message == WM_COMMAND && lParam == 0);
    if (!pointerFree || !IsWindow(hWnd)) return FALSE;
    return PostMessage(hWnd, message, wParam, lParam);
}

UINT RegisterWindowMessage(LPCTSTR lpString)
{
    static std::mutex mutex;
    static QHash<QString, UINT> ids;
    static UINT next = WM_REGISTERED_FIRST;
    if (!lpString || !*lpString) return 0;
    // Case-folded, so "MyMsg" and "MYMSG" get the same id, as in Win32.
    const QString key = QString::fromUtf16(lpString).toCaseFolded();
    std::lock_guard lock(mutex);
    const auto it = ids.constFind(key);
    if (it != ids.constEnd()) return it.value();
    if (next > 0xFFFF) return 0; // the registered range is used up
    ids.insert(key, next);
    return next++;
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits, so it wraps to 0 after about 49.7 days; compare times by unsigned
    // subtraction.
    return static_cast<DWORD>(GetTickCount64());
}

ULONGLONG GetTickCount64()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, but its zero point is
    // unspecified, so only differences mean anything.
    return static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
