/*
 * Computes the rectangles of the workbench tab control from plain sizes. The window area is cut
 * from the bottom by the toolbar and the full buttons, and the buttons are then stacked downwards
 * from its new lower edge. Visible tabs that no longer fit are listed as overflow, whose icons the
 * second function places side by side.
 */
#include "workbench/TabStripLayout.h"

#include <algorithm>

TabStripResult LayoutTabStrip(const TabStripInput& in)
{
    TabStripResult out;
    const int count = static_cast<int>(in.visible.size());
    out.tabs.assign(static_cast<size_t>(count), CRect());
    // This also keeps the division by the tab height below from dividing by zero.
    if (in.tabHeight <= 0) return out;

    const int toolbarHeight = (in.imageHeight > 0 ? in.imageHeight : 16) + 12;
    out.windowArea = in.client;
    out.windowArea.DeflateRect(in.border + 1, in.border + 1);
    const int visible = static_cast<int>(std::count(in.visible.begin(), in.visible.end(), true));
    int wanted = in.fullButtons < 0 || in.fullButtons > visible ? visible : in.fullButtons;
    // Dividing by twice the tab height leaves about half the room to the window. Height 500, tab
    // height 20 and a toolbar of 28 give 452 / 40 = 11 buttons.
    const int room = (in.client.Height() - in.tabHeight - toolbarHeight) / (2 * in.tabHeight);
    out.maxButtons = std::max(0, std::min(visible, room));
    out.shownButtons = std::min(out.maxButtons, wanted);
    out.windowArea.bottom -= out.shownButtons * in.tabHeight + toolbarHeight;
    out.strip = CRect(out.windowArea.left, out.windowArea.bottom, out.windowArea.right, out.windowArea.bottom + 1);
    out.toolbar = CRect(in.client.left, in.client.bottom - toolbarHeight, in.client.right, in.client.bottom);

    // Continuing with border 1 and 5 shown buttons: the area ends at 498 - 128 = 370, the buttons
    // reach 470, and a sixth would end at 490, past the toolbar's top at 472.
    int y = out.windowArea.bottom;
    for (int i = 0; i < count; ++i) {
        if (!in.visible[static_cast<size_t>(i)]) continue;
        // A button that would reach into the toolbar goes there as an icon instead.
        if (y + in.tabHeight > out.toolbar.top) {
            out.overflow.push_back(i);
            continue;
        }
        out.tabs[static_cast<size_t>(i)] = CRect(in.client.left, y, in.client.right + 1, y + in.tabHeight);
        y += in.tabHeight;
    }
    return out;
}

std::vector<CRect> LayoutOverflowButtons(int count, int imageWidth, int imageHeight, int width)
{
    std::vector<CRect> buttons;
    if (count <= 0) return buttons;
    const int w = imageWidth > 0 ? imageWidth : 16;
    const int h = imageHeight > 0 ? imageHeight : 16;
    // Three 16-pixel images in a width of 100 get 26 each. Ten get the minimum of 20 and may run
    // past the width.
    const int each = std::max(20, std::min(w + 10, width / count));
    int x = 0;
    for (int k = 0; k < count; ++k) {
        buttons.emplace_back(x, -1, x + each, h + 14);
        // Neighbours overlap by two pixels.
        x += each - 2;
    }
    return buttons;
}
