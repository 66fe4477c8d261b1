#pragma once
// Services of the project core that reach the main window: hiding a
// module's button (the module tab window's toolbar, or the main toolbar in
// classic mode, as the main window decides) and the link cursor of views.

#include "platform/mfc/win/WinDef.h"

// Sends WM_KIV_HIDE_BUTTON to the main window; nothing without one.
void kivHideButton(UINT commandId, bool hide);
// The hand that views show over their links.
HCURSOR kivGetCursorLink();
