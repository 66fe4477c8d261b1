// The fittings engine computes some of the geometry library's answers its
// own way, to spare work in its inner loops. The drawing must not change by
// a bit, so each is compared with the library's answer bit for bit (signs of
// zeros included), over ordinary, degenerate and far-out input.
#include "scheme/cadtools/FittingsGeometry.h"

#include "platform/arx/base/AcGeContext.h"
#include "platform/arx/base/AcGeLine3d.h"
#include "platform/arx/base/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// A number that is none compares as any other: its sign and payload follow
// which operand of a sum the compiled code hands the processor first, which
// differs between builds (the sanitizer build's among them) and means nothing.
bool SameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// The library's own tests, as the engine asked them before.
bool LibraryParallel(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2)
{
    const AcGeVector3d a = e1 - s1;
    const AcGeVector3d b = e2 - s2;
    if (a.isZeroLength() || b.isZeroLength()) return true;
    return a.isParallelTo(b);
}

bool LibraryAligned(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2)
{
    const AcGeVector3d a = e1 - s1;
    const AcGeVector3d b = e2 - s2;
    if (!a.isZeroLength() && !b.isZeroLength() && a.angleTo(b) < 0.0001) return true;
    if (a.isZeroLength() || b.isZeroLength()) return false;
    const AcGeLine3d la(s1, a);
    const double tol = AcGeContext::gTol.equalPoint();
    return a.isParallelTo(b) && la.distanceTo(s2) <= tol && la.distanceTo(e2) <= tol;
}

} // namespace

TEST(FittingsGeometryExact, AlignedParallelAndDistanceAnswerAsTheLibrary)
{
    std::mt19937 random(39);
    std::uniform_real_distribution<double> where(-100.0, 100.0);
    std::uniform_int_distribution<int> kind(0, 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int aligned = 0, parallel = 0;
    for (int i = 0; i < 20000; ++i) {
        const AcGePoint3d s1(std::round(where(random)), std::round(where(random)), 0.0);
        AcGePoint3d e1(s1.x + std::round(where(random)), s1.y + std::round(where(random)), 0.0);
        AcGePoint3d s2 = e1, e2;
        switch (kind(random)) {
        case 0: e2 = e1 + (e1 - s1) * 2.0; break;                     // straight on
        case 1: e2 = s1; break;                                        // back again
        case 2: e2 = AcGePoint3d(e1.x + 1e-7, e1.y + where(random), 0.0); break; // nearly along an axis
        case 3: e1 = s1; e2 = AcGePoint3d(where(random), where(random), 0.0); break; // a point
        case 4: s2 = AcGePoint3d(s1.x, s1.y + 1e-12, 0.0); e2 = AcGePoint3d(e1.x, e1.y + 1e-12, 0.0); break;
        default: e2 = AcGePoint3d(where(random), i % 97 == 0 ? nan : where(random), where(random)); break;
        }
        const bool al = Fittings::Aligned(s1, e1, s2, e2);
        EXPECT_EQ(al, LibraryAligned(s1, e1, s2, e2)) << i;
        const bool par = Fittings::Parallel(s1, e1, s2, e2);
        EXPECT_EQ(par, LibraryParallel(s1, e1, s2, e2)) << i;
        EXPECT_TRUE(SameBits(Fittings::Distance(s1, e2), s1.distanceTo(e2))) << i;
        aligned += al;
        parallel += par;
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(aligned, 2000);
    EXPECT_GT(parallel, 4000);
    EXPECT_LT(aligned, 18000);
}

// The angle bound is decided without the arc tangent far from it, and the
// parallel test without the unit vectors far above its tolerance: lines
// meeting at angles all around the bound, just above and below it, down to
// the parallel tolerance, on and against each other and at every size
// answer as the library does.
TEST(FittingsGeometryExact, AlignedAnswersAsTheLibraryAtAnglesAroundItsBound)
{
    std::mt19937 random(47);
    std::uniform_real_distribution<double> exponent(-14.0, -1.0);
    std::uniform_int_distribution<int> power(-30, 150);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    int aligned = 0;
    for (int i = 0; i < 40000; ++i) {
        double angle = std::pow(10.0, exponent(random));
        if (i % 5 == 0) angle = i % 10 == 0 ? std::nextafter(0.0001, 0.0) : std::nextafter(0.0001, 1.0);
        if (i % 7 == 0) angle = 0.0;
        const double scale = std::ldexp(1.0, power(random)), along = turn(random);
        const AcGeVector3d a(std::cos(along) * scale, std::sin(along) * scale, (i % 3) * 0.25 * scale);
        const AcGeVector3d axis = i % 2 == 0 ? AcGeVector3d::kZAxis : AcGeVector3d(0.3, -0.4, 1.0);
        const AcGeVector3d b = AcGeVector3d(a).rotateBy(angle, axis) * std::ldexp(1.0, power(random) % 8);
        const AcGePoint3d s1(1.0, 2.0, 3.0), e1 = s1 + a, e2 = e1 + (i % 3 == 0 ? -b : b);
        const bool al = Fittings::Aligned(s1, e1, e1, e2);
        EXPECT_EQ(al, LibraryAligned(s1, e1, e1, e2)) << i << " angle " << angle << " scale " << scale;
        aligned += al;
    }
    EXPECT_GT(aligned, 8000);
    EXPECT_LT(aligned, 32000);
}

TEST(FittingsGeometryExact, AFittingsPlacementIsTheLibrarysAlignment)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AcGeVector3d x = AcGeVector3d(0.6, 0.8, 0.0), y = AcGeVector3d(-0.8, 0.6, 0.0);
    const AcGeVector3d z = x.crossProduct(y);
    const AcGePoint3d points[] = {
        {0.0, 0.0, 0.0},     {-0.0, 12.5, -0.0},  {1234.5, -0.1, 3.0}, {-7e5, 3e-300, 1e-5},
        {1e13, 1.0, 0.0},    {1e15, 0.0, 0.0},    {0.0, -2e14, 5.0},  {nan, 1.0, 1.0},
        {1.0, std::numeric_limits<double>::infinity(), 0.0},
    };
    for (const AcGePoint3d& p : points) {
        const AcGeMatrix3d mine = Fittings::AlignFromWorldAxesAt(p, x, y, z);
        const AcGeMatrix3d library =
            AcGeMatrix3d::alignCoordSys(p, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, p, x, y, z);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_TRUE(SameBits(mine.entry[i][j], library.entry[i][j]))
                    << p.x << ' ' << p.y << ' ' << p.z << " entry " << i << j << ": " << mine.entry[i][j] << " against "
                    << library.entry[i][j];
    }
}

// The placement's product with the translation is written out; it must be
// the library's alignment bit for bit for axes with signed zeros, tiny,
// huge and non-finite entries as well as for the fittings' unit axes.
TEST(FittingsGeometryExact, APlacementOnAnyAxesIsTheLibrarysAlignment)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const AcGeVector3d axes[][3] = {
        {{1.0, -0.0, 0.0}, {-0.0, 1.0, -0.0}, {0.0, -0.0, 1.0}},
        {{-0.0, -0.0, -0.0}, {-0.0, -0.0, -0.0}, {-0.0, -0.0, -0.0}},
        {{0.6, -0.8, -0.0}, {0.8, 0.6, 0.0}, {-0.0, 0.0, -1.0}},
        {{tiny, -tiny, 1.0}, {1e-300, 1.0, -1e-300}, {1.0, 1e300, -1e300}},
        {{0.7071067811865476, 0.7071067811865475, 0.0}, {-0.7071067811865475, 0.7071067811865476, -0.0},
         {0.0, 0.0, 1.0}},
        {{nan, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}},
        {{1.0, 0.0, 0.0}, {0.0, -inf, 0.0}, {0.0, -0.0, 1.0}},
        {{1.0, 0.0, -0.0}, {0.0, 1.0, 0.0}, {inf, 0.0, nan}},
    };
    const AcGePoint3d points[] = {
        {0.0, 0.0, 0.0}, {-0.0, 12.5, -0.0}, {1234.5, -0.1, 3.0}, {-7e5, 3e-300, 1e-5}, {1e13, 1.0, -0.0},
        {-0.0, -0.0, -0.0}, {tiny, -tiny, 2.5},
    };
    int compared = 0;
    for (const auto& axis : axes)
        for (const AcGePoint3d& p : points) {
            const AcGeMatrix3d mine = Fittings::AlignFromWorldAxesAt(p, axis[0], axis[1], axis[2]);
            const AcGeMatrix3d library = AcGeMatrix3d::alignCoordSys(p, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                                     AcGeVector3d::kZAxis, p, axis[0], axis[1], axis[2]);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    EXPECT_TRUE(SameBits(mine.entry[i][j], library.entry[i][j]))
                        << "axes " << (&axis - axes) << " point " << p.x << ' ' << p.y << ' ' << p.z << " entry " << i
                        << j << ": " << mine.entry[i][j] << " against " << library.entry[i][j];
                    ++compared;
                }
        }
    EXPECT_EQ(compared, 8 * 7 * 16);
}

// The fittings' turns take each angle's cosine and sine once; the turned
// vector must be the library's rotateBy and normal bit for bit, for the
// fittings' angles and others, zero and non-finite axes and vectors, and
// the signed zeros whose sines differ.
TEST(FittingsGeometryExact, ATurnByAKnownAngleIsTheLibrarysRotation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double pi = 3.14159265358979323846;
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> angles = {0.0, -0.0, pi / 2.0, -pi / 2.0, pi, 2.0 * pi, 1e-300, nan, inf};
    for (double degrees = 15.0; degrees <= 165.0; degrees += 15.0) angles.push_back(degrees * pi / 180.0);
    angles.push_back(158.0 * pi / 180.0);
    angles.push_back(169.0 * pi / 180.0);
    std::vector<AcGeVector3d> vectors = {{1, 0, 0}, {0, 0, 0}, {-0.0, 1, -0.0}, {1e-300, 0, 0}, {nan, 1, 0},
                                         {inf, 0, 0}, {3, 4, 12}, {1e300, -1e300, 0}};
    std::vector<AcGeVector3d> axes = {{0, 0, 1}, {0, 0, -1}, {0, 0, 0}, {1e-13, 0, 0}, {1, 1, 1}, {nan, 0, 1},
                                      {0, inf, 0}, {-0.0, -0.0, 1}};
    for (int i = 0; i < 300; ++i) {
        vectors.emplace_back(unit(random) * 1000.0, unit(random) * 1000.0, i % 2 ? 0.0 : unit(random));
        axes.emplace_back(unit(random), unit(random), unit(random));
    }
    Fittings::Turns turns;
    int compared = 0;
    for (int round = 0; round < 2; ++round) // the second round reads every angle's kept cosine and sine
        for (double angle : angles)
            for (size_t i = 0; i < vectors.size(); ++i) {
                const AcGeVector3d& v = vectors[i];
                const AcGeVector3d& axis = axes[(i * 7 + round) % axes.size()];
                AcGeVector3d expected = v;
                expected.rotateBy(angle, axis);
                expected = expected.normal();
                const AcGeVector3d got = Fittings::TurnedBy(v, turns.Of(angle), axis);
                for (int c = 0; c < 3; ++c)
                    EXPECT_TRUE(SameBits(got[c], expected[c]) || (std::isnan(got[c]) && std::isnan(expected[c])))
                        << "angle " << angle << " vector " << i << " component " << c << ": " << got[c] << " vs "
                        << expected[c];
                ++compared;
            }
    EXPECT_EQ(compared, 2 * static_cast<int>(angles.size() * vectors.size()));
    // The sine of -0 is -0: the two zeros are kept apart.
    EXPECT_TRUE(SameBits(turns.Of(-0.0).Sin, -0.0));
    EXPECT_TRUE(SameBits(turns.Of(0.0).Sin, 0.0));
}

// A point at an end of the segment is answered without the distances; the
// answer must be the full test's, over every magnitude, the signs of zeros,
// far-out and non-finite ends, and tolerances around the ends' rounding.
TEST(FittingsGeometryExact, APointAtAnEndIsAnsweredAsTheFullTestAnswersIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::mt19937 random(40);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> power(-320, 160);
    int asked = 0, between = 0, atStart = 0, atEnd = 0;
    auto check = [&](const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e, double d, double length) {
        const int fast = Fittings::PointOnSegment(p, s, e, d, length);
        const int full = Fittings::PointOnSegmentInFull(p, s, e, d, length);
        ++asked;
        between += full == 1;
        atStart += full == 2;
        atEnd += full == 3;
        EXPECT_EQ(fast, full) << "p " << p.x << " " << p.y << " " << p.z << " s " << s.x << " " << s.y << " " << s.z
                              << " e " << e.x << " " << e.y << " " << e.z << " d " << d << " length " << length;
    };
    auto ends = [&](const AcGePoint3d& s, const AcGePoint3d& e, double d) {
        const double length = Fittings::Distance(s, e);
        for (double l : {length, 0.0, inf, nan, d})
            for (const AcGePoint3d& p : {s, e, AcGePoint3d(-s.x, s.y, s.z), AcGePoint3d(e.x, e.y, -e.z)})
                check(p, s, e, d, l);
    };
    // Table: zero signs, a collapsed segment, non-finite and far-out ends,
    // tolerances of none, below and at the rounding of the ends.
    const std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments = {
        {{0.0, 0.0, 0.0}, {-0.0, 5.0, -0.0}},
        {{-0.0, -0.0, 0.0}, {0.0, 0.0, -0.0}},
        {{3.0, 4.0, 0.0}, {3.0, 4.0, 0.0}},
        {{1.0, 2.0, 3.0}, {nan, 2.0, 3.0}},
        {{1.0, inf, 3.0}, {1.0, 2.0, 3.0}},
        {{1e150, 1.0, 0.0}, {-1e150, 1.0, 0.0}},
        {{1e154, 1.0, 0.0}, {-1e154, 1.0, 0.0}},
        {{1e300, 0.0, 0.0}, {-1e300, 1e300, 0.0}},
        {{1e300, 0.0, 0.0}, {1e300, 1.0, 0.0}},
        {{tiny, 0.0, 0.0}, {0.0, tiny, 0.0}},
        {{1e-310, -3e-310, 0.0}, {7e-311, 1e-309, 0.0}},
        {{1e-170, 0.0, 0.0}, {0.0, 1e-170, 0.0}},
        {{123456.789, -98765.4321, 0.0}, {123456.789 + 0.1, -98765.4321 - 1e-9, 0.0}},
        {{0.1, 0.2, 0.3}, {0.7, -0.4, 1e-17}},
    };
    for (const auto& [s, e] : segments) {
        const double b = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(e.x), std::fabs(e.y)});
        for (double d : {0.0, -0.0, -1.0, nan, inf, tiny, 1e-300, 1e-20, 1e-16 * b, 1e-14 * b, 1e-13 * b, 2e-13 * b,
                         1e-9, 0.1, Fittings::Distance(s, e), std::nextafter(Fittings::Distance(s, e), inf), 1e10})
            ends(s, e, d);
    }
    // Random segments over all magnitudes, many of them shorter than d.
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::ldexp(1.0, power(random)), reach = std::ldexp(1.0, power(random) / 4);
        const AcGePoint3d s(unit(random) * scale, unit(random) * scale, i % 3 ? 0.0 : unit(random) * scale);
        const AcGePoint3d e(s.x + unit(random) * scale * reach, s.y + unit(random) * scale * reach, s.z);
        const double d = std::fabs(unit(random)) * std::ldexp(1.0, power(random));
        const double length = i % 4 ? Fittings::Distance(s, e) : std::fabs(unit(random)) * scale;
        check(s, s, e, d, length);
        check(e, s, e, d, length);
    }
    EXPECT_GT(atStart, 1000);
    EXPECT_GT(atEnd, 1000);
    EXPECT_GT(between, 100) << "ends the full test finds near neither end at a tolerance of 0";
    EXPECT_GT(asked, 40000);
}

// The tee split passes a line by its box when the point lies beyond it by
// the far margin: the full test must then answer 0 for that tolerance, also
// for points just beyond the margin, on slanted and collapsed segments and
// at every magnitude.
TEST(FittingsGeometryExact, APointBeyondTheFarMarginIsOnNoSegment)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> power(-30, 60);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int outside = 0, inside = 0;
    for (int i = 0; i < 40000; ++i) {
        const double scale = std::ldexp(1.0, power(random));
        const double d = std::fabs(unit(random)) * scale * std::ldexp(1.0, -(i % 40));
        const AcGePoint3d s(unit(random) * scale, unit(random) * scale, 0.0);
        const AcGePoint3d e = i % 7 == 0 ? s : AcGePoint3d(s.x + unit(random) * scale, s.y + unit(random) * scale, 0.0);
        const double largest =
            std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(e.x), std::fabs(e.y)}) + scale + d;
        // As the split asks: d covers the global tolerance, which a short
        // segment is tested at.
        const double margin = Fittings::FarMargin(std::max(d, AcGeContext::gTol.equalPoint()), largest);
        // A point just beyond one side of the grown box, or anywhere near.
        AcGePoint3d p(unit(random) * scale, unit(random) * scale, 0.0);
        switch (i % 4) {
        case 0: p.x = std::nextafter(std::max(s.x, e.x) + margin, inf); break;
        case 1: p.y = std::nextafter(std::min(s.y, e.y) - margin, -inf); break;
        case 2: p.x = std::max(s.x, e.x) + d; break; // within the margin: not passed
        default: break;
        }
        if (!Fittings::OutsideBox(p, s, e, margin)) {
            ++inside;
            continue;
        }
        ++outside;
        const double length = Fittings::Distance(s, e);
        for (double tolerance : {d, d * 0.5, std::nextafter(d, 0.0)})
            EXPECT_EQ(Fittings::PointOnSegmentInFull(p, s, e, tolerance, length), 0)
                << p.x << " " << p.y << " s " << s.x << " " << s.y << " e " << e.x << " " << e.y << " d " << d;
    }
    EXPECT_GT(outside, 15000);
    EXPECT_GT(inside, 1000);
    // No number in a coordinate passes nothing.
    EXPECT_FALSE(Fittings::OutsideBox(AcGePoint3d(1e9, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0),
                                      Fittings::FarMargin(0.1, nan)));
    EXPECT_FALSE(Fittings::OutsideBox(AcGePoint3d(1e9, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0),
                                      Fittings::FarMargin(0.1, inf)));
}

// The tees' test for straight legs takes the arc tangent only near its
// bound; its answer must be the full test's, over angles on both sides of
// the bound and at straight, scales from tiny to huge, and degenerate and
// non-finite legs.
TEST(FittingsGeometryExact, NearlyStraightLegsAreTheAnglesAnswer)
{
    std::mt19937 random(47);
    const double pi = 3.14159265358979323846;
    std::uniform_real_distribution<double> turn(0.0, pi);
    std::uniform_real_distribution<double> offBound(-1e-4, 1e-4);
    std::uniform_real_distribution<double> nearStraight(3.0, pi);
    std::uniform_int_distribution<int> power(-300, 300);
    std::uniform_real_distribution<double> where(-1000.0, 1000.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int straight = 0;
    const auto check = [&](const AcGePoint3d& x, const AcGePoint3d& y, const AcGePoint3d& z) {
        double angle = 0.0;
        const bool full = Fittings::AngleAt(x, y, z, angle) && angle > Fittings::kStraight;
        EXPECT_EQ(Fittings::NearlyStraight(x, y, z), full)
            << x.x << ' ' << y.x << ' ' << y.y << ' ' << z.x << ' ' << z.y << " angle " << angle;
        straight += full;
    };
    for (int i = 0; i < 60000; ++i) {
        const double kinds[] = {turn(random), nearStraight(random), Fittings::kStraight + offBound(random),
                                pi - std::fabs(offBound(random)) * (i % 7 ? 1.0 : 0.0)};
        const double a = kinds[i % 4];
        const double first = std::ldexp(1.0, power(random)), second = std::ldexp(1.0, power(random) / 4);
        const AcGePoint3d x(where(random), where(random), i % 3 ? 0.0 : where(random));
        const double d = turn(random) * 2.0;
        const AcGePoint3d y = x + AcGeVector3d(std::cos(d), std::sin(d), 0.0) * first;
        const AcGePoint3d z = x + AcGeVector3d(std::cos(d + a), std::sin(d + a), i % 5 ? 0.0 : 1e-3) * second;
        check(x, y, z);
    }
    EXPECT_GT(straight, 8000);
    EXPECT_LT(straight, 45000);
    const AcGePoint3d o(0.0, 0.0, 0.0);
    const AcGePoint3d odd[] = {{0.0, 0.0, 0.0},   {1.0, 0.0, 0.0},      {-1.0, 1e-3, 0.0},       {-1.0, 0.0, 0.0},
                               {inf, 0.0, 0.0},   {-inf, 1.0, 0.0},     {nan, 1.0, 0.0},         {-1e300, 1e300, 0.0},
                               {1e-320, -1e-321, 0.0}, {-1e-320, 0.0, 0.0}, {-5e-11, 0.0, 0.0}, {2e-10, 1e-12, 0.0},
                               {-1e200, 1e180, 0.0}, {1e-200, 0.0, 0.0}};
    for (const AcGePoint3d& y : odd)
        for (const AcGePoint3d& z : odd) check(o, y, z);
}
