#include "platform/webcheck/WebCheck.h"

namespace {
bool g_started = false;
}

namespace webcheck {

BOOL ExecAsync(const CString& productName, CWnd*)
{
    if (productName.IsEmpty()) return FALSE;
    // No service to ask: the check ends at once with nothing to show.
    g_started = true;
    return TRUE;
}

void OnTooltipMouseClick() {}

bool WasStarted() { return g_started; }

} // namespace webcheck

void LiveAnnouncement::InitNotification(Callback) {}
bool LiveAnnouncement::HasInfo() { return false; }
void LiveAnnouncement::ShowDialog(CWnd*, int) {}
BOOL LiveAnnouncement::StartInstaller(bool) { return FALSE; }
