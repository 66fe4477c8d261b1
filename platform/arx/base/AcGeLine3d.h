/*
 * Fixes the linear entity to its unbounded form, so the base class does not clamp parameters to
 * the range 0 to 1.
 */
#pragma once
// An infinite line through a point along a vector.

#include "platform/arx/base/AcGeLinearEnt3d.h"

class AcGeLine3d : public AcGeLinearEnt3d {
public:
    // The world x axis.
    AcGeLine3d() : AcGeLinearEnt3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, false) {}
    AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& vector) : AcGeLinearEnt3d(point, vector, false) {}
    AcGeLine3d(const AcGePoint3d& point1, const AcGePoint3d& point2) : AcGeLinearEnt3d(point1, point2 - point1, false) {}

    AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& vector)
    {
        m_point = point;
        m_vector = vector;
        return *this;
    }
    // The vector keeps the full distance between the points, so parameter 0 is point1 and 1 is
    // point2.
    AcGeLine3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2) { return set(point1, point2 - point1); }
};
