#pragma once
// The geometric tests and tables of the fittings engine: where a point lies
// on a segment, aligned lines, meeting angles, the fitting a meeting angle
// gets and the size a fitting may have between short lines.

#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fittings {

// 0 not on the segment S-E, 2 within d of S, 3 within d of E, 1 between;
// a segment shorter than d is tested at the global tolerance.
int PointOnSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d);
// The same with the segment's length Distance(s, e) given, for a caller
// that asks for several points on one segment.
int PointOnSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d, double length);
// The same, always by the distances (PointOnSegment answers a point at an
// end without them, with this answer).
int PointOnSegmentInFull(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d, double length);
double DistanceToSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e);
// The margin beyond which a point is surely farther than d from a segment,
// for coordinates of at most `largest` (of the points and the segments'
// ends): d with room for the rounding of the distance. NaN (no point is
// far) when either is no number.
inline double FarMargin(double d, double largest) { return d + 1e-9 * (largest + d); }
// Whether p lies outside the plan box of s and e grown by the margin: then
// it is farther than d from the segment when margin is FarMargin(d, ...),
// and PointOnSegment answers 0 for any tolerance up to d (d must cover
// the global tolerance, which a segment shorter than the tolerance takes).
inline bool OutsideBox(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double margin)
{
    return p.x < std::min(s.x, e.x) - margin || p.x > std::max(s.x, e.x) + margin ||
           p.y < std::min(s.y, e.y) - margin || p.y > std::max(s.y, e.y) + margin;
}
// p.distanceTo(q) with the same operations, inline for the passes' inner
// loops.
inline double Distance(const AcGePoint3d& p, const AcGePoint3d& q) { return std::sqrt((p - q).lengthSqrd()); }
// Directions within 0.0001 radians, or one infinite line.
bool Aligned(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2);
bool Parallel(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2);
// The angle at x between y and z (0 to pi); false when either leg is
// shorter than 1e-10.
bool AngleAt(const AcGePoint3d& x, const AcGePoint3d& y, const AcGePoint3d& z, double& angle);
// AngleAt(x, y, z, angle) && angle > kStraight, with the arc tangent only
// near the bound: legs within two degrees of straight, as the tees look for
// their run.
constexpr double kStraight = 3.1066860685499065;
bool NearlyStraight(const AcGePoint3d& x, const AcGePoint3d& y, const AcGePoint3d& z);
// Where the two segments meet within the tolerance (on the first one's
// infinite line); false for parallel or apart segments.
bool SegmentsMeet(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2,
                  double tolerance, AcGePoint3d& at);
// Where the two infinite lines meet within the tolerance.
bool InfiniteLinesMeet(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2,
                       double tolerance, AcGePoint3d& at);

// AcGeMatrix3d::alignCoordSys from the world axes at p to the axes x, y, z
// at p. The inverse of the world axes at p is the translation by -p, and
// the library's elimination gives exactly that (a zero offset stays +0);
// built here, it spares a general inversion per fitting. The product is the
// library's own. Where the inversion would refuse (far from the origin) or
// p is no finite point, the library answers.
AcGeMatrix3d AlignFromWorldAxesAt(const AcGePoint3d& p, const AcGeVector3d& x, const AcGeVector3d& y,
                                  const AcGeVector3d& z);

// An angle with its cosine and sine, taken once for the many turns by it.
struct Turn {
    explicit Turn(double angle) : Angle(angle), Cos(std::cos(angle)), Sin(std::sin(angle)) {}
    double Angle;
    double Cos;
    double Sin;
};
// v turned about the axis by the angle and made a unit vector: what
// AcGeVector3d::rotateBy and normal give, by the same operations (a zero
// axis leaves v as it is).
AcGeVector3d TurnedBy(AcGeVector3d v, const Turn& turn, const AcGeVector3d& axis);
// The turns of a pass by angle (bit for bit: a zero's sign changes its
// sine); a pass turns by few angles.
class Turns {
public:
    const Turn& Of(double angle);

private:
    std::vector<Turn> m_known;
};

// The bend angle a fitting exists for (degrees in, degrees out).
double SnapBendAngle(double degrees, bool specialAngles);

// A fitting block for a meeting angle: its name and standard angle
// (degrees); an empty name when no block applies.
struct Choice {
    CString Block;
    double StandardAngle = 0.0;
};
Choice ChooseBend(double degrees, bool specialAngles);
Choice ChooseTee(double degrees);
Choice ChooseCrossTee(double degrees);

// The short-line check by the shortest of a fitting's lines, with fitting
// size s and drawing unit u: an error (no fitting), a warning, and the
// fitting's size.
struct SizeCheck {
    bool Error = false;
    bool Warning = false;
    double Size = 0.0;
};
SizeCheck CheckShortLines(double shortest, double s, double u);

} // namespace Fittings
