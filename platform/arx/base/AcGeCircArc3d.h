#pragma once
// A circular arc (or full circle) in space: centre, unit normal, reference
// vector in the arc's plane, radius, and start and end angles measured from
// the reference vector counter-clockwise about the normal. The parameter of
// a point on the arc is its angle, from startAng() up to endAng().

#include "platform/arx/base/AcGePoint3d.h"

class AcGeCircArc3d {
public:
    // The unit circle about the origin in the world xy plane.
    AcGeCircArc3d();
    // A full circle.
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec, double radius,
                  double startAngle, double endAngle);

    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    // The arc from start through pnt to end; false, and the arc unchanged,
    // when the three points lie on one line or two of them coincide.
    bool set(const AcGePoint3d& start, const AcGePoint3d& pnt, const AcGePoint3d& end,
             const AcGeTol& tol = AcGeContext::gTol);

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    AcGeVector3d refVec() const { return m_refVec; }
    double radius() const { return m_radius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_startAng + m_sweep; }
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint3d evalPoint(double param) const;
    AcGePoint3d startPoint() const { return evalPoint(startAng()); }
    AcGePoint3d endPoint() const { return evalPoint(endAng()); }
    double length() const { return m_radius * m_sweep; }

    // The angle of the point's projection into the arc's plane, counted
    // from the start angle: in [startAng, startAng + 2pi).
    double paramOf(const AcGePoint3d& pnt) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt) const;
    double distanceTo(const AcGePoint3d& pnt) const { return closestPointTo(pnt).distanceTo(pnt); }
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d m_center;
    AcGeVector3d m_normal;
    AcGeVector3d m_refVec;
    double m_radius;
    double m_startAng;
    double m_sweep;
};
