#pragma once
// Internal: the application-wide input filter. Keys pass PreTranslateMessage
// before their window sees them, and mouse input goes to the window that
// holds the capture (SetCapture), wherever the pointer is.

#include "platform/mfc/win/WinDef.h"

void AfxInstallInputRouter();
// The window that holds the mouse capture (null when none).
HWND& AfxCaptureSlot();
