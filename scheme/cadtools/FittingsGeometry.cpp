#include "scheme/cadtools/FittingsGeometry.h"

#include "platform/arx/base/AcGeContext.h"
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGeVector3d.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <cmath>
#include <vector>

namespace {

// The geometry library's length, unit vector and parallel test, here where
// the detectors call them for every pair of near lines: the same operations
// in the same order, so every answer stays exactly what the library gives.
double Len(const AcGeVector3d& v) { return std::sqrt(v.lengthSqrd()); }

// Whether two vectors longer than the zero tolerance ev are parallel, as
// AcGeVector3d::isParallelTo decides it.
bool UnitsParallel(const AcGeVector3d& a, double la, const AcGeVector3d& b, double lb, double ev)
{
    const AcGeVector3d na(a.x / la, a.y / la, a.z / la);
    const AcGeVector3d nb(b.x / lb, b.y / lb, b.z / lb);
    return Len(na.crossProduct(nb)) <= ev;
}

// The block names of the bends by whole degrees (0 to 180), formatted once:
// a name formatted for every bend cost more than the rest of its choice.
const CString* BendBlockName(double degrees)
{
    static const std::vector<CString> names = [] {
        std::vector<CString> all(181);
        for (size_t i = 0; i < all.size(); ++i) all[i].Format(u"FIT_R%.0f", static_cast<double>(i));
        return all;
    }();
    if (!(degrees >= 0.0 && degrees <= 180.0) || degrees != std::floor(degrees)) return nullptr;
    return &names[static_cast<size_t>(degrees)];
}

} // namespace

namespace Fittings {

double DistanceToSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e)
{
    const AcGeVector3d v = e - s;
    const double len2 = v.lengthSqrd();
    if (len2 <= 0.0) return Distance(p, s);
    const double t = std::clamp((p - s).dotProduct(v) / len2, 0.0, 1.0);
    return Distance(p, s + v * t);
}

int PointOnSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d)
{
    return PointOnSegment(p, s, e, d, Distance(s, e));
}

namespace {

int PointOnSegmentWithin(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d)
{
    if (!(DistanceToSegment(p, s, e) <= d)) return 0;
    if (Distance(p, s) < d) return 2;
    if (Distance(p, e) < d) return 3;
    return 1;
}

double LargestOf(const AcGeVector3d& v) { return std::max(std::max(std::fabs(v.x), std::fabs(v.y)), std::fabs(v.z)); }

} // namespace

namespace {

// std::atan2(y, x) < 0.0001 for y >= 0 and x not below zero: an angle far
// above the bound (y beyond a thousandth of x) or far below it (under a
// hundred-thousandth) is known without the arc tangent, which every near
// pair of lines asks for. Each product is within half a subnormal step of
// its value, so from the smallest y on the ratio lies well beyond the
// bound on the side the comparison says. Where neither comparison holds
// (both zero or both infinite, no number) the arc tangent answers.
bool AngleBelowATenThousandth(double y, double x)
{
    if (y > x * 1e-3) return false;
    if (y < x * 1e-5) return true;
    return std::atan2(y, x) < 0.0001;
}

} // namespace

int PointOnSegmentInFull(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d, double length)
{
    if (d > length) d = AcGeContext::gTol.equalPoint();
    return PointOnSegmentWithin(p, s, e, d);
}

int PointOnSegment(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d, double length)
{
    if (d > length) d = AcGeContext::gTol.equalPoint();
    // Lines drawn end to end meet exactly, so many points asked about are an
    // end of the segment, and the distances' answer is known without them
    // while e - s is finite (then s and e are):
    // - p at s: the nearest point's parameter is a zero, the nearest point s
    //   itself, at distance 0: within any positive d, of s first;
    // - p at e: the parameter is exactly 1, the nearest point s + (e - s)
    //   within a few units in the last place of the largest coordinate (at
    //   most |e| + |e - s|) from e, so within a d well above that; then p is
    //   within d of e, and of s when Distance(p, s) is.
    // Anything else takes the distances.
    if (d > 0.0) {
        const bool atStart = p.x == s.x && p.y == s.y && p.z == s.z;
        if (atStart || (p.x == e.x && p.y == e.y && p.z == e.z)) {
            const AcGeVector3d v = e - s;
            if (v.lengthSqrd() <= std::numeric_limits<double>::max()) {
                if (atStart) return 2;
                if (d > 1e-13 * (LargestOf(e.asVector()) + LargestOf(v)) + 1e-300) return Distance(p, s) < d ? 2 : 3;
            }
        }
    }
    return PointOnSegmentWithin(p, s, e, d);
}

bool Parallel(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2)
{
    const AcGeVector3d a = e1 - s1;
    const AcGeVector3d b = e2 - s2;
    const double ev = AcGeContext::gTol.equalVector();
    const double la = Len(a), lb = Len(b);
    if (la <= ev || lb <= ev) return true;
    return UnitsParallel(a, la, b, lb, ev);
}

bool Aligned(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2)
{
    const AcGeVector3d a = e1 - s1;
    const AcGeVector3d b = e2 - s2;
    const double ev = AcGeContext::gTol.equalVector();
    const double la = Len(a), lb = Len(b);
    if (la <= ev || lb <= ev) return false;
    // The angle between them (AcGeVector3d::angleTo); against each other
    // (a negative dot product) it is above a right angle.
    const double dot = a.dotProduct(b);
    const double cross = Len(a.crossProduct(b));
    if (!(dot < 0.0) && AngleBelowATenThousandth(cross, dot)) return true;
    // The sine of the angle, as the cross product's length over the
    // lengths, lies within a few units in the last place of the unit
    // vectors' cross product that the parallel test measures: far above the
    // tolerance, they are not parallel (where the lengths' product is too
    // small or too large for that, or no number, the test answers).
    const double lengths = la * lb;
    if (lengths > 1e-200 && cross > (ev + 1e-13) * lengths) return false;
    if (!UnitsParallel(a, la, b, lb, ev)) return false;
    const AcGeLine3d line(s1, a);
    const double tol = AcGeContext::gTol.equalPoint();
    return line.distanceTo(s2) <= tol && line.distanceTo(e2) <= tol;
}

bool AngleAt(const AcGePoint3d& x, const AcGePoint3d& y, const AcGePoint3d& z, double& angle)
{
    const AcGeVector3d a = y - x;
    const AcGeVector3d b = z - x;
    if (a.length() < 1e-10 || b.length() < 1e-10) return false;
    angle = a.angleTo(b);
    return true;
}

bool NearlyStraight(const AcGePoint3d& x, const AcGePoint3d& y, const AcGePoint3d& z)
{
    // The angle is atan2(cross, dot) (AcGeVector3d::angleTo): at most a
    // right angle where dot is not below zero (no number where dot is none,
    // and so not above the bound); with dot < 0 it is pi - atan(cross /
    // -dot), below pi - atan(0.1) = 3.042 where the ratio is above a tenth
    // and above pi - atan(0.0349) = kStraight + 2e-5 where it is below
    // 0.0349. The rounding of the products and of the arc tangent moves the
    // angle by far less than those margins. A cross that is no number fails
    // both comparisons and takes the full test.
    const AcGeVector3d a = y - x;
    const AcGeVector3d b = z - x;
    const double dot = a.dotProduct(b);
    if (!(dot < 0.0)) return false;
    const double cross = a.crossProduct(b).length();
    if (cross > -dot * 0.1) return false;
    if (cross < -dot * 0.0349) return !(a.length() < 1e-10) && !(b.length() < 1e-10);
    double angle = 0.0;
    return AngleAt(x, y, z, angle) && angle > kStraight;
}

bool InfiniteLinesMeet(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2,
                       double tolerance, AcGePoint3d& at)
{
    // The closest points of the two lines; they meet when those are within
    // the tolerance.
    const AcGeVector3d d1 = e1 - s1;
    const AcGeVector3d d2 = e2 - s2;
    const AcGeVector3d r = s1 - s2;
    const double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
    const double d = d1.dotProduct(r), e = d2.dotProduct(r);
    const double den = a * c - b * b;
    if (!(a > 0.0) || !(c > 0.0) || !(std::fabs(den) > 1e-24 * a * c)) return false;
    const double t1 = (b * e - c * d) / den;
    const double t2 = (a * e - b * d) / den;
    const AcGePoint3d p1 = s1 + d1 * t1;
    const AcGePoint3d p2 = s2 + d2 * t2;
    if (!(Distance(p1, p2) <= tolerance)) return false;
    at = p1;
    return true;
}

bool SegmentsMeet(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2,
                  double tolerance, AcGePoint3d& at)
{
    if (Parallel(s1, e1, s2, e2)) return false;
    AcGePoint3d x;
    if (!InfiniteLinesMeet(s1, e1, s2, e2, tolerance, x)) return false;
    if (!(DistanceToSegment(x, s1, e1) <= tolerance) || !(DistanceToSegment(x, s2, e2) <= tolerance)) return false;
    at = x;
    return true;
}

AcGeMatrix3d AlignFromWorldAxesAt(const AcGePoint3d& p, const AcGeVector3d& x, const AcGeVector3d& y,
                                  const AcGeVector3d& z)
{
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    const double largest = std::max({1.0, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    if (!finite || 1.0 <= 1e-14 * largest)
        return AcGeMatrix3d::alignCoordSys(p, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, p,
                                           x, y, z);
    // The move by -p, a zero offset +0 as the elimination gives it.
    const auto minus = [](double v) { return v == 0.0 ? 0.0 : -v; };
    const AcGeVector3d back(minus(p.x), minus(p.y), minus(p.z));
    // A sum that is no finite number has an entry that is none (or is too
    // large for it): those take the library's product.
    const double sum = x.x + x.y + x.z + y.x + y.y + y.z + z.x + z.y + z.z;
    if (!std::isfinite(sum)) {
        AcGeMatrix3d to;
        to.setCoordSystem(p, x, y, z);
        return to.timesTranslation(back);
    }
    // The axes' product with the translation, written out: of a finite
    // entry times the translation's zero only a signed zero is left, which
    // the sum from +0.0 drops, so the axis columns are 0.0 + the entry (a
    // -0.0 made +0.0) and the last row is the world's; the offset column is
    // the library's sum in its order.
    AcGeMatrix3d r;
    r.entry[0][0] = 0.0 + x.x;
    r.entry[0][1] = 0.0 + y.x;
    r.entry[0][2] = 0.0 + z.x;
    r.entry[0][3] = 0.0 + x.x * back.x + y.x * back.y + z.x * back.z + p.x;
    r.entry[1][0] = 0.0 + x.y;
    r.entry[1][1] = 0.0 + y.y;
    r.entry[1][2] = 0.0 + z.y;
    r.entry[1][3] = 0.0 + x.y * back.x + y.y * back.y + z.y * back.z + p.y;
    r.entry[2][0] = 0.0 + x.z;
    r.entry[2][1] = 0.0 + y.z;
    r.entry[2][2] = 0.0 + z.z;
    r.entry[2][3] = 0.0 + x.z * back.x + y.z * back.y + z.z * back.z + p.z;
    return r;
}

AcGeVector3d TurnedBy(AcGeVector3d v, const Turn& turn, const AcGeVector3d& axis)
{
    // Rodrigues' formula about the unit axis, as the library writes it.
    const AcGeVector3d k = axis.normal();
    if (!k.isZeroLength()) {
        const double c = turn.Cos, s = turn.Sin;
        v = v * c + k.crossProduct(v) * s + k * (k.dotProduct(v) * (1.0 - c));
    }
    return v.normal();
}

const Turn& Turns::Of(double angle)
{
    for (const Turn& t : m_known)
        if (std::bit_cast<uint64_t>(t.Angle) == std::bit_cast<uint64_t>(angle)) return t;
    if (m_known.size() >= 16) m_known.erase(m_known.begin());
    return m_known.emplace_back(angle);
}

double SnapBendAngle(double a, bool specialAngles)
{
    if (specialAngles) {
        if (a > 168.0 && a < 170.0) return 169.0;
        if (a > 157.0 && a < 159.0) return 158.0;
    }
    const double steps = std::min(11.0, std::max(1.0, std::ceil((a + 7.5) / 15.0) - 1.0));
    return 15.0 * steps;
}

Choice ChooseBend(double degrees, bool specialAngles)
{
    Choice c;
    if (!(degrees > 1e-10 && degrees < 180.0)) return c;
    c.StandardAngle = SnapBendAngle(degrees, specialAngles);
    if (const CString* name = BendBlockName(c.StandardAngle)) c.Block = *name;
    else c.Block.Format(u"FIT_R%.0f", c.StandardAngle);
    return c;
}

// The names are made once and shared by every choice.
Choice ChooseTee(double a)
{
    static const CString t45(u"FIT_T45"), t60(u"FIT_T60"), t90(u"FIT_T");
    Choice c;
    if (a > 1e-10 && a <= 52.5) c = {t45, 45.0};
    else if (a > 52.5 && a <= 75.0) c = {t60, 60.0};
    else if (a > 75.0 && a <= 97.5) c = {t90, 90.0};
    return c;
}

Choice ChooseCrossTee(double a)
{
    static const CString cross(u"FIT_KT"), double45(u"FIT_DA45");
    Choice c;
    if (a > 82.5 && a <= 97.5) c = {cross, 90.0};
    else if ((a > 37.5 && a <= 52.5) || (a > 127.5 && a <= 142.5)) c = {double45, a};
    return c;
}

SizeCheck CheckShortLines(double shortest, double s, double u)
{
    // Every line must hold two legs of the fitting, so the shortest decides.
    SizeCheck r;
    const double leg = s + u;
    if (2.0 * leg > shortest) {
        if (4.0 * u > shortest) {
            r.Error = true;
            return r;
        }
        r.Size = (shortest - 2.0 * u) / 2.0;
        r.Warning = s * 0.5 > r.Size;
        return r;
    }
    r.Size = s;
    return r;
}

} // namespace Fittings
