#pragma once
// Services of the project core that reach the main window: hiding a
// module's button (the module tab window's toolbar, or the main toolbar in
// classic mode, as the main window decides) and the link cursor of views.

#include "platform/mfc/win/WinDef.h"

#include <functional>

class CImageList;
class CProElement;
class CWBTreeCtrl;

// Sends WM_KIV_ADD_BUTTON with the button's record to the main window,
// which puts the button on the module tab window's toolbar (or the main
// toolbar in classic mode); nothing without a main window. `flag` nonzero:
// visible at once.
void kivAddButton(CImageList* images, int imageIndex, UINT commandId, INT_PTR flag);
// Sends WM_KIV_HIDE_BUTTON to the main window; nothing without one.
void kivHideButton(UINT commandId, bool hide);
// The hand that views show over their links.
HCURSOR kivGetCursorLink();

// The tree that shows an element: the workbench registers how it finds it;
// unregistered, the tree registered for the element's topmost ancestor.
// Null when no tree shows it.
using KivTreeOfElementLookup = std::function<CWBTreeCtrl*(CProElement* element)>;
void kivSetTreeOfElementLookup(KivTreeOfElementLookup lookup);
CWBTreeCtrl* kivGetTreeCtrl(CProElement* element);
