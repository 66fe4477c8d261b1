/*
 * Swaps side endings in block names, gathers lines as upward segments and measures a point's
 * distance to a segment, all without state of its own.
 */
#include "scheme/drawing/SgDrawingHelpers.h"

#include <algorithm>

BOOL MirrorBlockName(CString& name)
{
    if (name == CString("EN806_HWZ")) {
        name = CString("EN806_HWZ_R");
        return TRUE;
    }
    // Tested before the endings, or it would turn into "EN806_HWZ_L".
    if (name == CString("EN806_HWZ_R")) {
        name = CString("EN806_HWZ");
        return TRUE;
    }
    const CString ending = name.Right(2);
    if (ending == CString("_L") || ending == CString("_R")) {
        name = name.Left(name.GetLength() - 2) + (ending == CString("_L") ? CString("_R") : CString("_L"));
        return TRUE;
    }
    return FALSE;
}

void ReadLineSegments(const AcDbObjectIdArray& ids, CArrayEx<tLineSeg>& segments)
{
    for (int i = 0; i < ids.length(); ++i) {
        tLineSeg segment;
        if (!segment.Read(ids[i])) continue;
        if (segment.start.y > segment.end.y) segment.Reverse();
        segments.Add(segment);
    }
}

AcGeLine3d GetSegmentLine(const tLineSeg& segment) { return AcGeLine3d(segment.start, segment.end); }

double DistanceToSegment(const AcGePoint3d& p, const tLineSeg& segment)
{
    const AcGeVector3d v = segment.end - segment.start;
    const double len2 = v.lengthSqrd();
    // For (0,0) to (10,0) and p (13,4), t is 130/100 = 1.3, clamped to 1, giving distance 5 from
    // the end point; zero length skips the division.
    const double t = len2 > 0.0 ? std::clamp((p - segment.start).dotProduct(v) / len2, 0.0, 1.0) : 0.0;
    return p.distanceTo(segment.start + v * t);
}
