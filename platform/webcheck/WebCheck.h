#pragma once
// The online check and the manufacturer's news. This system has no online
// service to ask: the check never finds anything to show, and there is no
// news. With no product name configured the check does not even start.

#include "platform/mfc/CString.h"

#include <functional>

class CWnd;

// The check's answer to its window; lParam points to the tooltip record
// (TvkTooltipInfo of the base kit's window part), or is null.
constexpr UINT WM_WEBCHECK_TOOLTIP = 0x8FF;

namespace webcheck {

// Starts the asynchronous check for the product; it would answer the window
// with WM_WEBCHECK_TOOLTIP when it had something to show. FALSE when it does
// not start (no product name).
BOOL ExecAsync(const CString& productName, CWnd* answerTo);
// A click on the check's tooltip.
void OnTooltipMouseClick();
// Whether a check was started in this run (for tests).
bool WasStarted();

} // namespace webcheck

class LiveAnnouncement {
public:
    using Callback = std::function<void()>;
    // The callback runs when news arrive: never here. It is kept, so that
    // the program's start can be seen to have set it.
    static void InitNotification(Callback callback);
    // For tests: the callback set, as news would call it; false without one.
    static bool Notify();
    static bool HasInfo();
    // The news dialog (mode 0 on request, 1 as a notification); with no news nothing shows.
    static void ShowDialog(CWnd* parent, int mode);
    // The news component's own installer; FALSE: it did not start.
    static BOOL StartInstaller(bool silent);
};
