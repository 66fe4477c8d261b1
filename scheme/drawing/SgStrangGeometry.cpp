/*
 * Keeps the vertical extent of a riser's pipe runs. Init lays one segment with sentinel ends,
 * AddLevel pulls the ends to real heights and collects the sorted levels, and CutGap then splits
 * segments where something interrupts the pipe. Segments stay ordered from bottom to top, which
 * GetSpan and AddLevel rely on when they take the first and last.
 */
#include "scheme/drawing/SgStrangGeometry.h"

#include "scheme/model/SgMedium.h"

#include <algorithm>
#include <cfloat>

namespace SG {

void tStrangPipe::Init(int medium, double x)
{
    Medium = medium;
    Segments.RemoveAll();
    Segments.Add(tLineSeg(AcGePoint3d(x, DBL_MAX, 0.0), AcGePoint3d(x, DBL_MIN, 0.0)));
    Levels.clear();
}

bool tStrangPipe::HasLevel() const
{
    return !Segments.IsEmpty() && Segments[0].start.y != DBL_MAX && Segments[0].end.y != DBL_MIN;
}

void tStrangPipe::AddLevel(double y)
{
    if (Segments.IsEmpty()) return;
    tLineSeg& first = Segments[0];
    tLineSeg& last = Segments[Segments.GetUpperBound()];
    // The first level replaces both sentinels: 5 gives 5 to 5, and a following 3 gives 3 to 5.
    if (first.start.y == DBL_MAX || y < first.start.y) first.start.y = y;
    if (last.end.y == DBL_MIN || y > last.end.y) last.end.y = y;
    const auto at = std::lower_bound(Levels.begin(), Levels.end(), y);
    if (at == Levels.end() || *at != y) Levels.insert(at, y);
}

void tStrangPipe::CutGap(double y1, double y2)
{
    const double lo = std::min(y1, y2);
    const double hi = std::max(y1, y2);
    const double mid = (lo + hi) / 2.0;
    for (INT_PTR i = 0; i < Segments.GetSize(); ++i) {
        tLineSeg& s = Segments[i];
        if (mid < s.start.y || mid > s.end.y) continue;
        tLineSeg upper(AcGePoint3d(s.start.x, hi, s.start.z), s.end);
        // A cut of 40 to 60 in a segment 0 to 100 leaves 0 to 40 and 60 to 100. The lower end is
        // set before InsertAt, which may move the array and invalidate s.
        s.end.y = lo;
        Segments.InsertAt(i + 1, upper);
        return;
    }
}

tLineSeg tStrangPipe::GetSpan() const
{
    if (Segments.IsEmpty()) return tLineSeg();
    return tLineSeg(Segments[0].start, Segments[Segments.GetUpperBound()].end);
}

tStrangPipe& tStrangGeometry::GetPipe(int medium) { return Pipes[MediumToRunIndex(static_cast<unsigned int>(medium))]; }

const tStrangPipe& tStrangGeometry::GetPipe(int medium) const
{
    return Pipes[MediumToRunIndex(static_cast<unsigned int>(medium))];
}

BOOL tStrangGeometry::HasPipe(int medium) const
{
    const tStrangPipe& pipe = GetPipe(medium);
    // The slot alone proves nothing, since different nets put different media in the same one. Bit
    // 0x400 is ignored, so 0x408 matches a run of medium 8.
    return pipe.Medium != 0 && pipe.Medium == (medium & ~0x400) ? TRUE : FALSE;
}

} // namespace SG
