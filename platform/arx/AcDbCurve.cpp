/*
 * Supplies the base behaviour of curves: the primitive queries answer eNotApplicable, and the
 * composite ones are built from them, so a derived curve mostly overrides the primitives. Queries
 * by point or by distance first turn their input into a parameter, then ask the parameter version,
 * and hand back the first error. The closest point search works from the straight and circular
 * pieces a curve reports instead.
 */
#include "platform/arx/AcDbCurve.h"

#include "platform/arx/ArxEntityGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

bool AcDbCurve::isClosed() const { return false; }
bool AcDbCurve::isPeriodic() const { return false; }
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotApplicable; }

// Goes through the virtual getStartParam and getPointAtParam, so a curve that overrides those two
// gets its start point for free. On an error from the first, point is left untouched.
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
    double p = 0.0;
    if (const Acad::ErrorStatus es = getStartParam(p); es != Acad::eOk) return es;
    return getPointAtParam(p, point);
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
    double p = 0.0;
    if (const Acad::ErrorStatus es = getEndParam(p); es != Acad::eOk) return es;
    return getPointAtParam(p, point);
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCurve::getArea(double&) const { return Acad::eNotApplicable; }

// A point off the curve fails in getParamAtPoint, and that error is returned without dist being
// written.
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double p = 0.0;
    if (const Acad::ErrorStatus es = getParamAtPoint(point, p); es != Acad::eOk) return es;
    return getDistAtParam(p, dist);
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double p = 0.0;
    if (const Acad::ErrorStatus es = getParamAtDist(dist, p); es != Acad::eOk) return es;
    return getPointAtParam(p, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    double p = 0.0;
    if (const Acad::ErrorStatus es = getParamAtPoint(point, p); es != Acad::eOk) return es;
    return getFirstDeriv(p, firstDeriv);
}

// Measures each piece separately and keeps the nearest candidate; on a tie the earlier piece wins.
// The extend flag is ignored here, so a curve that supports it must override the method.
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve, bool) const
{
    std::vector<ArxCurvePiece> pieces;
    if (!getCurvePieces(pieces) || pieces.empty()) return Acad::eNotApplicable;
    // Negative means no candidate yet, since a real distance is never below zero.
    double best = -1.0;
    for (const ArxCurvePiece& piece : pieces) {
        AcGePoint3d p;
        if (piece.isArc) {
            p = piece.arc.closestPointTo(givenPnt);
        } else {
            const AcGeVector3d d = piece.end - piece.start;
            const double len2 = d.lengthSqrd();
            // Projects onto the segment's line; a zero-length piece uses its start, which avoids
            // dividing by zero. From (0,0) to (10,0) with the given point (12,3), t is 120 / 100 =
            // 1.2, clamped to 1, so the end (10,0) is chosen.
            double t = len2 > 0.0 ? (givenPnt - piece.start).dotProduct(d) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            p = piece.start + d * t;
        }
        const double dist = p.distanceTo(givenPnt);
        if (best < 0.0 || dist < best) {
            best = dist;
            pointOnCurve = p;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const
{
    return Acad::eNotApplicable;
}

// Every point is converted before any splitting, so one bad point returns its error with
// curveSegments untouched. Parameters are passed on in the order of the points, unsorted.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    AcGeDoubleArray params;
    for (const AcGePoint3d& pt : points) {
        double p = 0.0;
        if (const Acad::ErrorStatus es = getParamAtPoint(pt, p); es != Acad::eOk) return es;
        params.append(p);
    }
    return getSplitCurves(params, curveSegments);
}

bool AcDbCurve::getCurvePieces(std::vector<ArxCurvePiece>&) const { return false; }

// isA() gives the run-time class, so called on a derived object it makes that class and not a
// plain curve. The piece has no geometry from this curve yet, belongs to the caller, and may be
// null.
AcDbCurve* AcDbCurve::newPieceLikeThis() const
{
    auto* piece = AcDbCurve::cast(isA()->create());
    if (piece) piece->setPropertiesFrom(this, false);
    return piece;
}
