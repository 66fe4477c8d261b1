#pragma once
// Geometry shared by the entity classes: object coordinate systems (the
// plane an entity with a normal lies in, with the drawing format's
// arbitrary x axis), polyline bulges, and the straight and circular pieces
// that curves are made of, for extents and intersections.

#include "platform/arx/AcDb.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeCircArc3d.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePoint3dArray.h"
#include "platform/arx/base/AcadErrorStatus.h"

#include <cmath>
#include <vector>

class AcDbEntity;

// World point -> coordinates in the plane system of the normal, and back.
AcGePoint3d arxWorldToOcs(const AcGeVector3d& normal, const AcGePoint3d& p);
AcGePoint3d arxOcsToWorld(const AcGeVector3d& normal, const AcGePoint3d& p);
AcGeVector3d arxOcsXAxis(const AcGeVector3d& normal);
// The exact world normal (+0, +0, 1), zeros without sign.
inline bool arxIsWorldNormal(const AcGeVector3d& normal)
{
    return normal.z == 1.0 && normal.x == 0.0 && normal.y == 0.0 && !std::signbit(normal.x) &&
           !std::signbit(normal.y);
}
// The plane's x axis (arxOcsXAxis) and its y axis, normal x xAxis made
// unit length. For the world plane's exact normal (zeros without sign)
// they are the world axes, which that formula gives there bit for bit.
inline void arxOcsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis)
{
    if (arxIsWorldNormal(normal)) {
        xAxis = AcGeVector3d::kXAxis;
        yAxis = AcGeVector3d::kYAxis;
        return;
    }
    xAxis = arxOcsXAxis(normal);
    yAxis = normal.crossProduct(xAxis).normal();
}
bool arxIsZAxis(const AcGeVector3d& normal);
// A normal read from a file: the z axis for a zero vector, made unit length
// only when it is not already (so that values read back unchanged).
AcGeVector3d arxUnitNormal(const AcGeVector3d& v);

// A straight or circular piece of a curve.
struct ArxCurvePiece {
    bool isArc = false;
    AcGePoint3d start;
    AcGePoint3d end;
    AcGeCircArc3d arc;
};

// The arc from a to b with the bulge (tan of a quarter of the included
// angle, positive counter-clockwise about the normal); a line piece when the
// bulge is 0.
ArxCurvePiece arxBulgePiece(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, const AcGeVector3d& normal);
void arxAddPieceExtents(const ArxCurvePiece& piece, AcDbExtents& ext);
// The pieces of lines, arcs, circles and polylines; false for other entities.
bool arxCurvePieces(const AcDbEntity* ent, std::vector<ArxCurvePiece>& out);
Acad::ErrorStatus arxIntersectEntities(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect intType,
                                       AcGePoint3dArray& points);
// Angle normalised to [0, 2pi).
double arxNormalizeAngle(double a);
// std::cos and std::sin of the angle. A zero angle (the usual placement)
// takes the values the library gives for it, 1 and the zero itself,
// without the call.
inline void arxCosSin(double angle, double& c, double& s)
{
    if (angle == 0.0) {
        c = 1.0;
        s = angle;
        return;
    }
    c = std::cos(angle);
    s = std::sin(angle);
}
// The directions of an angle in the plane of the normal: the plane's x
// axis turned by the angle, and normal x that made unit length. Unturned
// in the world plane they are the world axes, as the rule gives them
// there bit for bit (the plane's axes, cos 1 and sin +-0 summed to +0).
inline void arxTurnedAxes(const AcGeVector3d& normal, double angle, AcGeVector3d& dirX, AcGeVector3d& dirY)
{
    if (angle == 0.0 && arxIsWorldNormal(normal)) {
        dirX = AcGeVector3d(1.0, 0.0, 0.0);
        dirY = AcGeVector3d(0.0, 1.0, 0.0);
        return;
    }
    AcGeVector3d ax, ay;
    arxOcsAxes(normal, ax, ay);
    double c, s;
    arxCosSin(angle, c, s);
    dirX = ax * c + ay * s;
    dirY = normal.crossProduct(dirX).normal();
}
// std::atan2(y, x); a zero y over a positive x is the zero y itself, as
// the library defines it, without the call.
inline double arxAtan2(double y, double x) { return y == 0.0 && x > 0.0 ? y : std::atan2(y, x); }
