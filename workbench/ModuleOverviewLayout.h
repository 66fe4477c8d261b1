#pragma once
// The module overview's geometry: where each listed module stands (grouped
// by hundreds of its sort rank, 18 pixels between groups), its title area,
// and the scroll state of the pane's own scroll bar. Plain numbers, so the
// layout can be checked without a window.

#include "platform/mfc/win/Geometry.h"

#include <vector>

struct ModuleOverviewEntry {
    unsigned moduleId = 0;
    int sortRank = 0;
};

// The overview lists no module whose id has any of these bits (master data ...).
constexpr unsigned ModuleOverviewHiddenBits = 0xFF0000;
constexpr int ModuleOverviewScrollWidth = 10;
constexpr int ModuleOverviewGroupGap = 18;
constexpr int ModuleOverviewLinkIndent = 30;

struct ModuleScrollState {
    bool scrollable = false;
    int total = 0;
    int visible = 0;
    int step = 0;
    int offset = 0;
    double ratio = 0.0;

    int maxOffset() const { return total > visible ? total - visible : 0; }
    // Moves by whole steps and stays within 0 .. total - visible.
    void scrollBy(int steps);
    void setOffset(int value);
    // The thumb inside the track (which is 1 pixel in and 10 from the ends).
    CRect thumbRect(const CRect& column) const;
};

struct ModuleOverviewLayout {
    std::vector<CRect> buttons; // per entry; empty for entries not listed
    std::vector<CRect> links;
    ModuleScrollState scroll;
};

// `previous` keeps the offset of the last layout (clamped to the new range).
ModuleOverviewLayout LayoutModuleOverview(const std::vector<ModuleOverviewEntry>& entries, const CRect& client,
                                          int lineHeight, bool oldModuleSort, int previousOffset);
