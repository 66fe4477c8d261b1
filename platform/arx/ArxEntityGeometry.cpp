/*
 * Geometry shared by the entities: angles and normals, conversion between world and object
 * coordinates, extents, and intersection of curves. Curves are handled as lists of pieces, each a
 * straight segment or a circular arc, which arxCurvePieces() asks of the entity.
 * arxIntersectEntities() compares the pieces pair by pair: lineCircle() and circleCircle() find
 * candidates on unbounded lines and full circles, then onSegment() and onArc() keep those within
 * the pieces. Those two tests look only at the position along the curve and rely on the candidates
 * lying on it.
 */
#include "platform/arx/ArxEntityGeometry.h"

#include "platform/arx/AcDbCurve.h"
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/arx/base/AcGePlane.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

double arxNormalizeAngle(double a)
{
    // Below a full turn fmod gives the angle back exactly (angles from
    // atan2 always are), so it is called only for larger ones and NaN.
    if (!(std::fabs(a) < kTwoPi)) a = std::fmod(a, kTwoPi);
    // Turns -pi/2 into 3pi/2. A tiny negative angle such as -1e-20 rounds to the full turn itself,
    // so callers must allow for 2pi as a result.
    return a < 0.0 ? a + kTwoPi : a;
}

// An exact test without tolerance; the length does not matter, so (0, 0, 5) passes too.
bool arxIsZAxis(const AcGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z > 0.0; }

AcGeVector3d arxUnitNormal(const AcGeVector3d& v)
{
    const double len = v.length();
    // A zero vector has no direction and would divide by zero below.
    if (len == 0.0) return AcGeVector3d::kZAxis;
    // A vector that is already of unit length keeps its exact components instead of picking up
    // rounding from the division.
    if (std::fabs(len - 1.0) <= 1e-12) return v;
    return v / len;
}

AcGeVector3d arxOcsXAxis(const AcGeVector3d& normal)
{
    // Nearly every entity lies in the world plane; for that exact normal
    // (zeros without sign) the rule gives the world x axis.
    if (arxIsWorldNormal(normal)) return AcGeVector3d::kXAxis;
    return normal.perpVector();
}

// Projects the point on the three axes of the object system. arxOcsToWorld() must build its axes
// in the same way, or a round trip would not return the point.
AcGePoint3d arxWorldToOcs(const AcGeVector3d& normal, const AcGePoint3d& p)
{
    if (arxIsZAxis(normal)) return p;
    const AcGeVector3d n = normal.normal();
    const AcGeVector3d ax = n.perpVector();
    const AcGeVector3d ay = n.crossProduct(ax).normal();
    const AcGeVector3d v = p.asVector();
    return {v.dotProduct(ax), v.dotProduct(ay), v.dotProduct(n)};
}

AcGePoint3d arxOcsToWorld(const AcGeVector3d& normal, const AcGePoint3d& p)
{
    if (arxIsZAxis(normal)) return p;
    const AcGeVector3d n = normal.normal();
    const AcGeVector3d ax = n.perpVector();
    const AcGeVector3d ay = n.crossProduct(ax).normal();
    return AcGePoint3d::kOrigin + ax * p.x + ay * p.y + n * p.z;
}

// The bulge is the tangent of a quarter of the included angle, positive for counter-clockwise seen
// against the normal. A zero bulge or two equal points give a straight piece, which also keeps the
// divisions below away from zero.
ArxCurvePiece arxBulgePiece(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, const AcGeVector3d& normal)
{
    ArxCurvePiece piece;
    piece.start = a;
    piece.end = b;
    const double chord = a.distanceTo(b);
    if (bulge == 0.0 || chord == 0.0) return piece;
    const AcGeVector3d n = normal.normal();
    // For (0, 0) to (2, 0) with bulge 0.4142 the included angle is 90 degrees, the radius 2 / (2 *
    // 0.7071) = 1.414 and the distance to the centre 1, so the centre is (1, 1).
    const double included = 4.0 * std::atan(std::fabs(bulge));
    const double radius = chord / (2.0 * std::sin(included / 2.0));
    const AcGePoint3d mid = a + (b - a) * 0.5;
    AcGeVector3d toCenter = n.crossProduct(b - a).normal(); // left of the chord
    // The signed distance from the middle of the chord to the centre. It turns negative when the
    // bulge exceeds 1 in size, which moves the centre to the other side without a separate case.
    const double sagitta = radius * std::cos(included / 2.0);
    // Counter-clockwise arcs have their centre on the left of the chord when
    // the included angle is below a half turn.
    const AcGePoint3d center = bulge > 0 ? mid + toCenter * sagitta : mid - toCenter * sagitta;
    // A clockwise arc gets the opposite normal, so its angles still grow from the start to the
    // end.
    const AcGeVector3d arcNormal = bulge > 0 ? n : -n;
    const AcGeVector3d ref = (a - center).normal();
    piece.isArc = true;
    // The reference vector points at the start, so angle 0 is the start point and the included
    // angle the end point.
    piece.arc.set(center, arcNormal, ref, radius, 0.0, included);
    return piece;
}

namespace {

// The extreme points of the arc along each world axis.
void addArcExtents(const AcGeCircArc3d& arc, AcDbExtents& ext)
{
    ext.addPoint(arc.startPoint());
    ext.addPoint(arc.endPoint());
    const AcGeVector3d u = arc.refVec();
    const AcGeVector3d v = arc.normal().crossProduct(u);
    for (int axis = 0; axis < 3; ++axis) {
        const double a = u[axis], b = v[axis];
        // This axis is perpendicular to the arc's plane, so the coordinate is the same all along
        // the arc.
        if (a == 0.0 && b == 0.0) continue;
        // Along this axis the arc runs as a * cos(t) + b * sin(t), which has its extremes at
        // atan2(b, a) and half a turn further.
        const double t = std::atan2(b, a);
        for (const double cand : {t, t + std::numbers::pi}) {
            double rel = arxNormalizeAngle(cand - arc.startAng());
            const double sweep = arc.endAng() - arc.startAng();
            // Only extremes within the sweep count. A quarter arc from the x axis to the y axis
            // takes angle 0 for x and pi/2 for y, but neither opposite point.
            if (rel <= sweep + 1e-12) ext.addPoint(arc.evalPoint(arc.startAng() + rel));
        }
    }
}

bool onArc(const AcGeCircArc3d& arc, const AcGePoint3d& p, bool extended)
{
    if (extended || arc.isClosed()) return true;
    const AcGeVector3d u = arc.refVec();
    const AcGeVector3d v = arc.normal().crossProduct(u);
    const AcGeVector3d d = p - arc.center();
    const double ang = std::atan2(d.dotProduct(v), d.dotProduct(u));
    const double rel = arxNormalizeAngle(ang - arc.startAng());
    const double sweep = arc.endAng() - arc.startAng();
    const double tol = 1e-9;
    // A point a hair before the start comes out as nearly a full turn and still counts as the
    // start.
    return rel <= sweep + tol || rel >= kTwoPi - tol;
}

bool onSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p, bool extended)
{
    if (extended) return true;
    const AcGeVector3d d = b - a;
    const double len2 = d.lengthSqrd();
    // A segment without length has no parameter, so the point itself is compared.
    if (len2 == 0.0) return p.isEqualTo(a);
    const double t = (p - a).dotProduct(d) / len2;
    // Turns the distance tolerance into one for the parameter, which runs from 0 to 1: on a
    // segment 10 long it is a tenth of the distance.
    const double tol = AcGeContext::gTol.equalPoint() / std::sqrt(len2);
    return t >= -tol && t <= 1.0 + tol;
}

// Neighbouring pieces share a vertex, so an intersection there is found twice. Points already in
// the array from the caller are compared too.
void addUnique(AcGePoint3dArray& pts, const AcGePoint3d& p)
{
    for (const AcGePoint3d& q : pts)
        if (q.isEqualTo(p)) return;
    pts.append(p);
}

// Line (through a, b) with circle; points on the circle's plane only.
void lineCircle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGeCircArc3d& c, std::vector<AcGePoint3d>& out)
{
    const AcGeVector3d n = c.normal();
    const AcGeVector3d d = b - a;
    const double da = (a - c.center()).dotProduct(n);
    const double dd = d.dotProduct(n);
    const double tol = AcGeContext::gTol.equalPoint();
    // Measured against the line's length, so the test for parallel does not depend on how far
    // apart a and b are.
    if (std::fabs(dd) > 1e-12 * d.length()) {
        // Crosses the plane in one point.
        const double t = -da / dd;
        const AcGePoint3d p = a + d * t;
        if (std::fabs(p.distanceTo(c.center()) - c.radius()) <= tol) out.push_back(p);
        return;
    }
    if (std::fabs(da) > tol) return; // parallel to the plane, off it
    const AcGeVector3d f = a - c.center();
    const double A = d.lengthSqrd();
    if (A == 0.0) return;
    // Solves |f + t * d| = radius for t. The line from (-2, 0) to (2, 0) and the unit circle at
    // the origin give A = 16, B = -16, C = 3, so t is 0.25 and 0.75 and the points are x = -1 and
    // x = 1.
    const double B = 2.0 * f.dotProduct(d);
    const double C = f.lengthSqrd() - c.radius() * c.radius();
    double disc = B * B - 4 * A * C;
    if (disc < 0.0) {
        // Tangent within tolerance.
        const double t = -B / (2 * A);
        const AcGePoint3d p = a + d * t;
        if (std::fabs(p.distanceTo(c.center()) - c.radius()) <= tol) out.push_back(p);
        return;
    }
    disc = std::sqrt(disc);
    out.push_back(a + d * ((-B - disc) / (2 * A)));
    // With a root of exactly zero both solutions are the same point, which is added once.
    if (disc > 0.0) out.push_back(a + d * ((-B + disc) / (2 * A)));
}

void circleCircle(const AcGeCircArc3d& c1, const AcGeCircArc3d& c2, std::vector<AcGePoint3d>& out)
{
    const double tol = AcGeContext::gTol.equalPoint();
    // Only circles lying in one plane are intersected; others give no points.
    if (!c1.normal().isParallelTo(c2.normal())) return;
    if (std::fabs((c2.center() - c1.center()).dotProduct(c1.normal())) > tol) return;
    const AcGeVector3d d = c2.center() - c1.center();
    const double dist = d.length();
    const double r1 = c1.radius(), r2 = c2.radius();
    if (dist == 0.0) return; // concentric: none or infinitely many
    if (dist > r1 + r2 + tol || dist < std::fabs(r1 - r2) - tol) return;
    // Distance from the first centre, along the line of centres, to the chord both circles share.
    // Two radii of 5 with centres 6 apart give x = 3 and h = 4.
    const double x = (dist * dist + r1 * r1 - r2 * r2) / (2 * dist);
    const double h2 = r1 * r1 - x * x;
    const AcGeVector3d ux = d / dist;
    const AcGeVector3d uy = c1.normal().crossProduct(ux).normal();
    const AcGePoint3d base = c1.center() + ux * x;
    // The circles touch; within the tolerance above h2 may fall slightly below zero, where the
    // square root would fail.
    if (h2 <= 0.0) {
        out.push_back(base);
        return;
    }
    const double h = std::sqrt(h2);
    out.push_back(base + uy * h);
    out.push_back(base - uy * h);
}

} // namespace

void arxAddPieceExtents(const ArxCurvePiece& piece, AcDbExtents& ext)
{
    if (piece.isArc) {
        addArcExtents(piece.arc, ext);
    } else {
        ext.addPoint(piece.start);
        ext.addPoint(piece.end);
    }
}

// False for null, for entities that are not curves and for curves that cannot be given as pieces.
bool arxCurvePieces(const AcDbEntity* ent, std::vector<ArxCurvePiece>& out)
{
    const AcDbCurve* curve = AcDbCurve::cast(ent);
    return curve && curve->getCurvePieces(out);
}

// Adds the points to the array without clearing it. Curves that do not meet still give eOk, so
// callers have to look at the array.
Acad::ErrorStatus arxIntersectEntities(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect intType,
                                       AcGePoint3dArray& points)
{
    if (!a || !b) return Acad::eNullObjectPointer;
    std::vector<ArxCurvePiece> pa, pb;
    if (!arxCurvePieces(a, pa) || !arxCurvePieces(b, pb)) return Acad::eNotApplicable;
    // Extending only makes sense for a single piece (a line or an arc).
    const bool extA = (intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth) && pa.size() == 1;
    const bool extB = (intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth) && pb.size() == 1;
    for (const ArxCurvePiece& x : pa) {
        for (const ArxCurvePiece& y : pb) {
            std::vector<AcGePoint3d> cand;
            if (!x.isArc && !y.isArc) {
                AcGeLine3d lx(x.start, x.end), ly(y.start, y.end);
                AcGePoint3d p;
                // A piece without length gives the line no direction.
                if (x.start.isEqualTo(x.end) || y.start.isEqualTo(y.end)) continue;
                if (lx.intersectWith(ly, p)) cand.push_back(p);
            } else if (!x.isArc) {
                lineCircle(x.start, x.end, y.arc, cand);
            } else if (!y.isArc) {
                lineCircle(y.start, y.end, x.arc, cand);
            } else {
                circleCircle(x.arc, y.arc, cand);
            }
            for (const AcGePoint3d& p : cand) {
                const bool inX = x.isArc ? onArc(x.arc, p, extA) : onSegment(x.start, x.end, p, extA);
                const bool inY = y.isArc ? onArc(y.arc, p, extB) : onSegment(y.start, y.end, p, extB);
                // The point has to lie on both pieces, unless extending lifts the limits of one.
                if (inX && inY) addUnique(points, p);
            }
        }
    }
    return Acad::eOk;
}
