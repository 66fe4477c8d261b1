#pragma once
// Where the workbench tab control puts things: the active tab's window
// above, the full-width tab buttons stacked below it, the one-pixel strip
// between them that the user drags, and the overflow toolbar at the very
// bottom that holds the visible tabs without room as icons. Plain numbers,
// so the layout can be checked without a window.

#include "platform/mfc/win/Geometry.h"

#include <vector>

struct TabStripInput {
    CRect client;
    int tabHeight = 0;
    int imageHeight = 0;        // 0: no image size known yet (16 is taken)
    int border = 0;
    int fullButtons = -1;       // negative: all visible tabs
    std::vector<bool> visible;  // per tab, in tab order
};

struct TabStripResult {
    CRect windowArea;
    CRect strip;                // the line just above the first tab button
    CRect toolbar;              // the overflow toolbar at the bottom
    std::vector<CRect> tabs;    // per tab; empty: not a full button
    std::vector<int> overflow;  // indexes of the visible tabs without a full button
    int shownButtons = 0;       // full buttons that the area holds
    int maxButtons = 0;         // the most that fit
};

TabStripResult LayoutTabStrip(const TabStripInput& in);

// Left edges and widths of the overflow toolbar's buttons for images of
// `imageWidth` (0: 16) in a toolbar `width` wide.
std::vector<CRect> LayoutOverflowButtons(int count, int imageWidth, int imageHeight, int width);
