#pragma once
// The posted-message queue. PostMessage appends to one queue in order (from
// any thread); the Qt event loop delivers each message through
// PreTranslateMessage to its window, and drops it when the window is gone.
//
// Messages from outside this process come in only through
// AfxDeliverForeignMessage. Private messages (WM_USER and up, registered
// ids) may carry pointers into our own memory, so that entry refuses them,
// and every other message that carries a pointer: only our own windows, in
// this process, send those. What passes: WM_NULL, WM_CLOSE, WM_SYSCOMMAND
// and menu commands (WM_COMMAND without a control).

#include "platform/mfc/win/WinDef.h"

// Number of posted messages not delivered yet.
int AfxPendingPostedMessages();
// Delivers queued posted messages now (tests and modal loops); returns how many.
int AfxDeliverPostedMessages();
// The only way in for a message from another process. Returns FALSE and
// does nothing for any other message and for windows that do not exist.
BOOL AfxDeliverForeignMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
