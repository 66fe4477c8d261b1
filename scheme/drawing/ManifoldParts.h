#pragma once
// What the main manifolds of both nets share: the search for an active
// socket along the header, and the blocks inserted one after the other on
// a socket's line from the header down.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/cadkit/tLineSeg.h"

#include <memory>
#include <vector>

class CSgDrawing;

namespace SG {
struct tAttrConn;
struct tSection;
struct tSymbol;
} // namespace SG

namespace SgDraw {

// From `start` by `step` to the array's end, the first socket whose
// IsActive answers TRUE; null when none or when start lies outside.
template <class TSocket>
TSocket* FindActiveSocketOf(const std::vector<std::unique_ptr<TSocket>>& sockets, int start, int step)
{
    const int n = static_cast<int>(sockets.size());
    for (int i = start; i >= 0 && i < n; i += step)
        if (sockets[static_cast<size_t>(i)]->IsActive()) return sockets[static_cast<size_t>(i)].get();
    return nullptr;
}

// A socket line with its parts: each block is inserted on the line's
// medium, its inlet joined by a line to the outlet of the part before (or
// the line's start), and its outlet, whose line runs on to the line's end,
// becomes the current connection.
struct tManifoldLine {
    CSgDrawing& Drawing;
    std::vector<std::unique_ptr<SG::tSymbol>>& Parts;
    SG::tAttrConn*& Current;
    const tLineSeg& Line;
    int Medium;
    SG::tSection* Section; // where the joining lines count; null: nowhere
};

// The block, null when it could not be inserted (nothing else changes).
AcDbObjectId& AddManifoldPart(const tManifoldLine& line, AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                              const wchar_t* blockName, double scaleFactor);

} // namespace SgDraw
