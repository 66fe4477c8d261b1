#pragma once
// The background of the workbench panes: a light gradient from left to
// right, flat over the first tenth (the toolbar look of the program).

#include "platform/mfc/win/Geometry.h"

class CDC;

void FillPaneBackground(CDC& dc, const CRect& rect);
