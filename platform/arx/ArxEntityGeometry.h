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

#include <vector>

class AcDbEntity;

// World point -> coordinates in the plane system of the normal, and back.
AcGePoint3d arxWorldToOcs(const AcGeVector3d& normal, const AcGePoint3d& p);
AcGePoint3d arxOcsToWorld(const AcGeVector3d& normal, const AcGePoint3d& p);
AcGeVector3d arxOcsXAxis(const AcGeVector3d& normal);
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
