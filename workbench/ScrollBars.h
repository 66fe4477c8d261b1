#pragma once
// Scroll-bar helpers of the output windows, which keep their own bar
// children: the bar size, the scroll information and where a scroll code
// leads (always within the bar's range).

#include "platform/mfc/win/CScrollBar.h"

int OutputScrollBarExtent();
void SetOutputScrollInfo(CScrollBar& bar, int max, int page, int pos, UINT mask);
int ScrolledPosition(const CScrollBar& bar, UINT code, UINT thumb, int current);
