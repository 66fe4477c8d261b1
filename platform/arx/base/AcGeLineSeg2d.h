#pragma once
// A straight segment in the plane. As in 3D, parameter 0 is the start and 1
// the end.

#include "platform/arx/base/AcGePoint2d.h"

class AcGeLineSeg2d {
public:
    // From the origin to (1, 0).
    AcGeLineSeg2d() : m_start(AcGePoint2d::kOrigin), m_vector(AcGeVector2d::kXAxis) {}
    AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end) : m_start(start), m_vector(end - start) {}

    AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end)
    {
        m_start = start;
        m_vector = end - start;
        return *this;
    }

    AcGePoint2d startPoint() const { return m_start; }
    AcGePoint2d endPoint() const { return m_start + m_vector; }
    AcGePoint2d midPoint() const { return m_start + m_vector / 2.0; }
    double length() const { return m_vector.length(); }
    AcGeVector2d direction() const { return m_vector.normal(); }
    AcGePoint2d evalPoint(double param) const { return m_start + m_vector * param; }

    bool isParallelTo(const AcGeLineSeg2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // The single common point, as for 3D segments: false when apart or
    // overlapping, the touching point when colinear segments meet end to end.
    bool intersectWith(const AcGeLineSeg2d& other, AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint2d closestPointTo(const AcGePoint2d& pnt) const;
    double distanceTo(const AcGePoint2d& pnt) const { return closestPointTo(pnt).distanceTo(pnt); }
    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint2d m_start;
    AcGeVector2d m_vector;
};
