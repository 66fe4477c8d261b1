/*
 * Widens a scheme-extents record in place so that it takes in further points and boxes; it only
 * grows, and nothing here resets it.
 */
#pragma once
// Growing the scheme-extents record by what a pass drew.

#include "platform/arx/base/AcDbExtents.h"
#include "scheme/model/SgSchemeExtents.h"

namespace DrawnExtents {

inline void AddPoint(SG::tExtents3& e, const AcGePoint3d& p)
{
    // The tests don't exclude each other: one point may move both Min and Max of an axis.
    if (p.x < e.Min.X) e.Min.X = p.x;
    if (p.y < e.Min.Y) e.Min.Y = p.y;
    if (p.z < e.Min.Z) e.Min.Z = p.z;
    if (p.x > e.Max.X) e.Max.X = p.x;
    if (p.y > e.Max.Y) e.Max.Y = p.y;
    if (p.z > e.Max.Z) e.Max.Z = p.z;
}

inline void AddPoint(SG::tSchemeExtents& record, const AcGePoint3d& p) { AddPoint(record.Extents, p); }

inline void Add(SG::tSchemeExtents& record, const AcDbExtents& box)
{
    // The corners of an empty box are inverted huge values and would blow up the record.
    if (box.isEmpty()) return;
    AddPoint(record, box.minPoint());
    AddPoint(record, box.maxPoint());
}

} // namespace DrawnExtents
