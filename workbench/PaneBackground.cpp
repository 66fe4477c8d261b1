/*
 * Fills a rectangle with one-pixel columns whose colour depends on their distance from the left
 * edge.
 */
#include "workbench/PaneBackground.h"

#include "platform/mfc/win/CDC.h"

#include <algorithm>

void FillPaneBackground(CDC& dc, const CRect& rect)
{
    const int flat = rect.Width() / 10;
    for (int x = rect.left; x < rect.right; ++x) {
        // At width 330 the first 33 columns have t 0; the last reaches 31, so red falls from 250
        // to 219.
        const int t = x - rect.left < flat ? 0 : (x - rect.left - flat) * 32 / std::max(1, rect.Width() - flat);
        dc.FillSolidRect(x, rect.top, 1, rect.Height(), RGB(250 - t, 250 - t / 2, 255));
    }
}
