#pragma once
// Internal: a Qt menu bar that shows a menu (HMENU) of a frame. Each popup
// asks the frame for its items' states (WM_INITMENUPOPUP) just before it
// opens and is then rebuilt from the menu; a chosen item posts WM_COMMAND
// with its id to the frame.

#include "platform/mfc/win/WinDef.h"

class QMenuBar;

void AfxShowMenuInBar(QMenuBar* bar, HMENU hMenu, HWND frame);
