/*
 * Delivers messages to window objects and maps window handles to their records. Each delivery puts
 * its message on a per-thread stack, so nested sends see their own message and the outer one
 * reappears afterwards. The handle table is shared by all threads behind a mutex.
 */
#include "platform/mfc/win/WndDispatch.h"

#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

thread_local std::vector<AfxCurrentMessage*> t_messages;

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, WndRecord*> records;
    // Handles are never reused, so a stale handle never names a new window.
    std::uintptr_t next = 0x10000;
};

HandleTable& handles()
{
    static HandleTable table;
    return table;
}

} // namespace

LRESULT AfxCallWndProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event, QObject* eventTarget,
                       bool* defaultRan)
{
    // Without a live window nothing is delivered, and defaultRan is left untouched.
    if (!wnd || !wnd->m_hWnd) return 0;
    AfxCurrentMessage current;
    current.hwnd = wnd->m_hWnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    current.event = event;
    current.eventTarget = eventTarget;
    t_messages.push_back(&current);
    // Declared after current, so it is destroyed first: the pointer leaves the stack before its
    // target dies, also when WindowProc throws.
    struct Pop {
        ~Pop() { t_messages.pop_back(); }
    } pop;
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // Reads the local record and not wnd, which a handler may have destroyed by now.
    if (defaultRan) *defaultRan = current.defaultRan;
    return result;
}

AfxCurrentMessage* AfxGetCurrentMessage()
{
    return t_messages.empty() ? nullptr : t_messages.back();
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

QApplication* AfxEnsureQtApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "hvacdesk";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

HWND AfxAllocWindowHandle(WndRecord* rec)
{
    HandleTable& t = handles();
    std::lock_guard lock(t.mutex);
    const std::uintptr_t value = t.next;
    // Handles run 0x10000, 0x10004 and so on, so none is null.
    t.next += 4;
    t.records.emplace(value, rec);
    return reinterpret_cast<HWND>(value);
}

void AfxFreeWindowHandle(HWND hwnd)
{
    HandleTable& t = handles();
    std::lock_guard lock(t.mutex);
    t.records.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

WndRecord* AfxLookupWindowHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    HandleTable& t = handles();
    // The lock protects the table only, not the record that is returned.
    std::lock_guard lock(t.mutex);
    const auto it = t.records.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == t.records.end() ? nullptr : it->second;
}
