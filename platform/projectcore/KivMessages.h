#pragma once
// Private messages of the main window that the project core and the
// workbench send; the main frame answers them with the same values.

#include "platform/mfc/Types.h"

// wParam: the CProElement that became current in a workbench tree.
constexpr UINT WM_KIV_SHOW_ELEMENT = 0x4D8;
