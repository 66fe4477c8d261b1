#pragma once
// Hit test of the editor's grid lines in window coordinates.

#include <cstdlib>

namespace SG {

// True when the point lies less than 3 units from an axis-parallel segment
// and strictly between its end points; false for any other segment.
inline bool IsNearGridSegment(int x1, int y1, int x2, int y2, int x, int y)
{
    if (y1 == y2 && x1 != x2) return std::abs(y - y1) < 3 && ((x1 < x && x < x2) || (x2 < x && x < x1));
    if (x1 == x2 && y1 != y2) return std::abs(x - x1) < 3 && ((y1 < y && y < y2) || (y2 < y && y < y1));
    return false;
}

} // namespace SG
