#pragma once
// The run-time geometry of one riser: its three pipe runs (medium, layer,
// line segments, sorted levels) and the x of its main and second line. The
// layout fills it; the chain drawing reads the runs and adds levels.

#include "platform/arx/AcDbObjectId.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/cadkit/tLineSeg.h"
#include "scheme/model/SgMedium.h"

#include <vector>

namespace SG {

struct tStrangPipe {
    unsigned int Medium = 0;        // 0: the riser has no such run
    AcDbObjectId Layer;
    CArrayEx<tLineSeg> Segments;
    std::vector<double> Levels;     // ascending

    // Widens the first or last segment to y and files y among the levels.
    void AddLevel(double y);
    // Splits the segment that holds the middle of y1 and y2 so that the
    // interval stays free.
    void CutGap(double y1, double y2);
};

struct tStrangGeometry {
    tStrangPipe Pipes[3];   // by run index
    double X = 0.0;         // main line
    double X2 = 0.0;        // second line

    tStrangPipe& GetPipe(unsigned int medium) { return Pipes[MediumToRunIndex(medium)]; }
    BOOL HasPipe(unsigned int medium) { return GetPipe(medium).Medium != 0 ? TRUE : FALSE; }
};

} // namespace SG
