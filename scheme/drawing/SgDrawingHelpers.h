#pragma once
// Small geometric and naming helpers of the scheme drawing (the extents test
// is the piping tools' IsInsideExtents).

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/cadkit/tLineSeg.h"
#include "platform/mfc/CString.h"

// "EN806_HWZ" and "EN806_HWZ_R" swap, as do the endings "_L" and "_R";
// TRUE when the name changed.
BOOL MirrorBlockName(CString& name);
// One segment per line, each running upwards; ids that do not read as lines
// give none.
void ReadLineSegments(const AcDbObjectIdArray& ids, CArrayEx<tLineSeg>& segments);
// The infinite line through the segment.
AcGeLine3d GetSegmentLine(const tLineSeg& segment);
// The distance from the point to the nearest point of the segment (to its
// start when the segment has no length).
double DistanceToSegment(const AcGePoint3d& p, const tLineSeg& segment);
