#pragma once
// Internal: a Qt scroll bar's actions as WM_HSCROLL / WM_VSCROLL messages.
// Like a Win32 bar, it does not move by itself: the window sets the new
// position with SetScrollPos or SetScrollInfo (dragging shows the thumb
// moving, and ends with SB_THUMBPOSITION and SB_ENDSCROLL).

#include "platform/mfc/win/WinDef.h"

class QScrollBar;
class WndRecord;

// nBar: SB_HORZ / SB_VERT for a window's bar (messages to `rec`'s window,
// lParam 0) or SB_CTL for a scroll-bar control (messages to its parent,
// lParam = the control).
void AfxConnectScrollBar(QScrollBar* bar, WndRecord& rec, int nBar, UINT msg, HWND control);
