#pragma once
// Internal: a Qt menu bar that shows a menu (HMENU) of a frame. Each popup
// asks the frame for its items' states (WM_INITMENUPOPUP) just before it
// opens and is then rebuilt from the menu; a chosen item posts WM_COMMAND
// with its id to the frame.

#include "platform/mfc/win/WinDef.h"

class QMenu;
class QMenuBar;

void AfxShowMenuInBar(QMenuBar* bar, HMENU hMenu, HWND frame);
// The same for a popup of its own (a toolbar button's drop-down).
void AfxShowMenuInPopup(QMenu* popup, HMENU hMenu, HWND frame);
