/*
 * Answers the calls for the online check and the news without contacting anything; what it keeps
 * is a started flag and one callback, both for the whole run.
 */
#include "platform/webcheck/WebCheck.h"

#include <utility>

namespace {
bool g_started = false;

LiveAnnouncement::Callback& notification()
{
    static LiveAnnouncement::Callback callback;
    return callback;
}
} // namespace

namespace webcheck {

BOOL ExecAsync(const CString& productName, CWnd*)
{
    // A refused call leaves the flag as it was; nothing resets it later.
    if (productName.IsEmpty()) return FALSE;
    // No service to ask: the check ends at once with nothing to show.
    g_started = true;
    return TRUE;
}

void OnTooltipMouseClick() {}

bool WasStarted() { return g_started; }

} // namespace webcheck

void LiveAnnouncement::InitNotification(Callback callback) { notification() = std::move(callback); }

bool LiveAnnouncement::Notify()
{
    // Calling an empty std::function would throw.
    if (!notification()) return false;
    notification()();
    return true;
}
bool LiveAnnouncement::HasInfo() { return false; }
void LiveAnnouncement::ShowDialog(CWnd*, int) {}
BOOL LiveAnnouncement::StartInstaller(bool) { return FALSE; }
