#pragma once
// The run-time geometry of one riser: its three pipe runs with their line
// segments and recorded levels, and the x of its main and second line. It
// is made of CAD types, so the drawing keeps it (one per riser, reset with
// the run) rather than the riser's data record in the model.

#include "platform/arx/AcDbObjectId.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/cadkit/tLineSeg.h"

#include <vector>

namespace SG {

// One pipe run of a riser. Before anything is recorded its one segment runs
// from the largest double down to the smallest positive one, so that the
// first level sets both ends.
struct tStrangPipe {
    int Medium = 0;              // 0: the riser has no such run
    AcDbObjectId Layer;
    CArrayEx<tLineSeg> Segments;
    std::vector<double> Levels;  // ascending, no value twice

    // One unrecorded segment at x.
    void Init(int medium, double x);
    // Whether a level widened the first segment.
    bool HasLevel() const;
    // Widens the first or last segment to y and records y.
    void AddLevel(double y);
    // Splits the segment that holds the middle of y1..y2, leaving the
    // interval free.
    void CutGap(double y1, double y2);
    // First segment's start to last segment's end.
    tLineSeg GetSpan() const;
};

struct tStrangGeometry {
    tStrangPipe Pipes[3];        // by run index
    double X = 0.0;              // main line
    double SecondX = 0.0;

    tStrangPipe& GetPipe(int medium);
    const tStrangPipe& GetPipe(int medium) const;
    BOOL HasPipe(int medium) const;
};

} // namespace SG
