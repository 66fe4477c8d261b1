/*
 * Places the listed modules in two passes, since their width depends on whether the total height
 * fits the client area. The first pass assigns tops and adds group gaps, the second builds the
 * rectangles. These are in unscrolled coordinates: the offset is returned in the scroll state and
 * not subtracted here.
 */
#include "workbench/ModuleOverviewLayout.h"

#include <algorithm>
#include <cmath>

void ModuleScrollState::setOffset(int value) { offset = std::clamp(value, 0, maxOffset()); }

void ModuleScrollState::scrollBy(int steps)
{
    if (step <= 0) return;
    int value = offset + steps * step;
    // Brings an offset clamped at the end back onto the grid: with step 48, one step down from 30
    // gives 78, cut to 48.
    value -= value % step; // whole steps
    setOffset(value);
}

CRect ModuleScrollState::thumbRect(const CRect& column) const
{
    const int trackTop = column.top + 10;
    const int top = trackTop + static_cast<int>(std::lround(offset * ratio));
    const int height = static_cast<int>(std::lround(visible * ratio));
    return CRect(column.left + 1, top, column.right - 1, top + height);
}

ModuleOverviewLayout LayoutModuleOverview(const std::vector<ModuleOverviewEntry>& entries, const CRect& client,
                                          int lineHeight, bool oldModuleSort, int previousOffset)
{
    ModuleOverviewLayout out;
    out.buttons.assign(entries.size(), CRect());
    out.links.assign(entries.size(), CRect());
    const int entryHeight = 2 * lineHeight + 3;

    // The content height counts the group gaps too, so the scroll column is
    // reserved exactly when the entries do not fit.
    std::vector<int> tops(entries.size(), -1);
    int y = 0;
    int lastGroup = -1;
    bool first = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].moduleId & ModuleOverviewHiddenBits) continue;
        const int group = entries[i].sortRank / 100;
        // A gap appears only where the group rises, so entries should come in ascending rank.
        // Ranks 130 and 150 share group 1; 210 opens group 2.
        if (!oldModuleSort && !first && group > lastGroup) y += ModuleOverviewGroupGap;
        first = false;
        lastGroup = group;
        tops[i] = y;
        y += entryHeight;
    }
    const int total = y;
    int right = client.right;
    if (client.Height() < total) right -= ModuleOverviewScrollWidth;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (tops[i] < 0) continue;
        out.buttons[i] = CRect(client.left, client.top + tops[i], right, client.top + tops[i] + entryHeight);
        out.links[i] = CRect(client.left + ModuleOverviewLinkIndent, client.top + tops[i], right,
                             client.top + tops[i] + entryHeight);
    }
    ModuleScrollState& s = out.scroll;
    s.total = total;
    s.visible = client.Height();
    s.step = 2 * lineHeight + 8;
    // The 20 is the 10 pixels free at each track end. With 220 visible of 400 the ratio is 0.5,
    // the thumb is 110 high, and at the largest offset, 180, it ends at 210.
    s.ratio = total > 0 ? static_cast<double>(s.visible - 20) / total : 0.0;
    s.scrollable = s.visible < total;
    s.setOffset(previousOffset);
    return out;
}
