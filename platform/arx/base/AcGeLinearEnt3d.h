#pragma once
// What infinite lines and line segments share: a base point and a vector.
// The parameter p gives the point base + p * vector; a segment runs from
// parameter 0 (its start) to 1 (its end).

#include "platform/arx/base/AcGePoint3d.h"

class AcGePlane;

class AcGeLinearEnt3d {
public:
    AcGePoint3d pointOnLine() const { return m_point; }
    // Unit direction (the zero vector for a degenerate entity).
    AcGeVector3d direction() const { return m_vector.normal(); }
    bool isBounded() const { return m_bounded; }

    bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // The supporting lines coincide.
    bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

    // The single point the two have in common, within tol.equalPoint().
    // False when they miss each other, and also when they share more than
    // one point (colinear lines, overlapping colinear segments); colinear
    // segments that only touch end to end give the touching point.
    bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // False when parallel to the plane (also when lying in it) or, for a
    // segment, when it ends short of the plane.
    bool intersectWith(const AcGePlane& plane, AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parameter of the point's foot on the supporting line (not limited to a
    // segment's range).
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint3d evalPoint(double param) const { return m_point + m_vector * param; }

protected:
    AcGeLinearEnt3d(const AcGePoint3d& point, const AcGeVector3d& vector, bool bounded)
        : m_point(point), m_vector(vector), m_bounded(bounded)
    {
    }
    // A segment no longer than equalPoint, or a line without direction:
    // only its base point is left.
    bool isDegenerate(const AcGeTol& tol) const;

    AcGePoint3d m_point;
    AcGeVector3d m_vector;
    bool m_bounded;
};
