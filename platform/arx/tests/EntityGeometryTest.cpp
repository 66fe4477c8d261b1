// Entity geometry against values worked out by hand: transforms, extents,
// curve parameters, splitting, explode and intersections.
#include "ArxTestSupport.h"

#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/base/AcGePlane.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9)
{
    // A coordinate that is no number makes the comparison false and so counts as a failure.
    // Returning an assertion result lets EXPECT_TRUE print both points.
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// Explode and split hand over new entities that the caller owns. The cast is needed because
// deleting a void pointer would run no destructor. The array is emptied so that it can be filled
// again.
void freeAll(AcDbVoidPtrArray& ents)
{
    for (void* p : ents) delete static_cast<AcDbEntity*>(p);
    ents.removeAll();
}

} // namespace

TEST(EntityTransforms, LinesCirclesAndArcsFollowTheMatrix)
{
    struct Case {
        const char* what;
        AcGeMatrix3d m;
        AcGePoint3d lineStart, lineEnd;   // of the line (0,0,0)-(2,0,0)
        AcGePoint3d center;               // of the circle about (1,1,0), radius 1
        double radius;
        double arcStart, arcEnd;          // of the arc 0..pi/2 about the circle's centre
    };
    AcGeMatrix3d mirrorX;
    // The plane goes through the origin with its normal along x, so x changes sign and y and z
    // stay.
    mirrorX.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    // The expected values are worked out by hand. Scaling by 3 about (1,0,0) takes x to 1 + 3 * (x
    // - 1): the line's ends 0 and 2 go to -2 and 4, the centre (1,1) to (1,3), and the radius
    // grows to 3.
    const Case cases[] = {
        {"translation", AcGeMatrix3d::translation(AcGeVector3d(10, 20, 30)), {10, 20, 30}, {12, 20, 30}, {11, 21, 30},
         1.0, 0.0, kPi / 2},
        {"quarter turn about z", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis), {0, 0, 0}, {0, 2, 0},
         {-1, 1, 0}, 1.0, kPi / 2, kPi},
        {"scaling by 3 about (1,0,0)", AcGeMatrix3d::scaling(3.0, AcGePoint3d(1, 0, 0)), {-2, 0, 0}, {4, 0, 0},
         {1, 3, 0}, 3.0, 0.0, kPi / 2},
        {"mirror in the yz plane", mirrorX, {0, 0, 0}, {-2, 0, 0}, {-1, 1, 0}, 1.0, 0.0, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
        ASSERT_EQ(line.transformBy(c.m), Acad::eOk);
        EXPECT_TRUE(near(line.startPoint(), c.lineStart));
        EXPECT_TRUE(near(line.endPoint(), c.lineEnd));
        AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 1.0);
        ASSERT_EQ(circle.transformBy(c.m), Acad::eOk);
        EXPECT_TRUE(near(circle.center(), c.center));
        EXPECT_NEAR(circle.radius(), c.radius, 1e-12);
        AcDbArc arc(AcGePoint3d(1, 1, 0), 1.0, 0.0, kPi / 2);
        AcGePoint3d s0, e0;
        arc.getStartPoint(s0);
        arc.getEndPoint(e0);
        ASSERT_EQ(arc.transformBy(c.m), Acad::eOk);
        // The arc's end points are the images of the old ones (as a set: a
        // mirror swaps them).
        AcGePoint3d s1, e1;
        arc.getStartPoint(s1);
        arc.getEndPoint(e1);
        const AcGePoint3d is = c.m * s0, ie = c.m * e0;
        EXPECT_TRUE((near(s1, is) && near(e1, ie)) || (near(s1, ie) && near(e1, is)));
        // The midpoint stays on the image of the old arc.
        AcGePoint3d mid;
        // If the end angle is below the start angle, the arc passes through zero and a full turn
        // is added before halving. From 3/2 pi to 0 this gives 7/4 pi, on the arc, where the plain
        // mean 3/4 pi would lie opposite.
        arc.getPointAtParam((arc.startAngle() + (arc.startAngle() < arc.endAngle() ? arc.endAngle() : arc.endAngle() + 2 * kPi)) / 2, mid);
        EXPECT_TRUE(near(mid, c.m * AcGePoint3d(1 + std::cos(kPi / 4), 1 + std::sin(kPi / 4), 0)));
    }
    // Non-uniform scaling cannot keep a circle a circle.
    AcGeMatrix3d squash;
    // A new matrix is the identity, so this halves y and nothing else.
    squash.entry[1][1] = 0.5;
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    EXPECT_EQ(circle.transformBy(squash), Acad::eDegenerateGeometry);
    // The refusal must come before any change, or a half-transformed circle would remain.
    EXPECT_EQ(circle.radius(), 1.0);
    // A transformed copy becomes an ellipse instead.
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(circle.getTransformedCopy(squash, copy), Acad::eOk);
    // The copy belongs to the caller; held here, it is freed even if a check below ends the test.
    std::unique_ptr<AcDbEntity> owned(copy);
    auto* ellipse = AcDbEllipse::cast(copy);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_NEAR(ellipse->majorAxis().length(), 1.0, 1e-12);
    EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
}

TEST(EntityTransforms, EllipseUnderNonUniformScaling)
{
    // A circle of radius 2 as an ellipse, squashed to half its height: major
    // radius 2 along x, ratio 0.5.
    AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 2, 0), 1.0);
    AcGeMatrix3d squash;
    squash.entry[1][1] = 0.5;
    ASSERT_EQ(e.transformBy(squash), Acad::eOk);
    EXPECT_NEAR(e.majorAxis().length(), 2.0, 1e-12);
    // Either direction along x describes the same ellipse, so the sign is left open.
    EXPECT_NEAR(std::fabs(e.majorAxis().normal().x), 1.0, 1e-12);
    EXPECT_NEAR(e.radiusRatio(), 0.5, 1e-12);
    AcDbExtents ext;
    ASSERT_EQ(e.getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(near(ext.minPoint(), AcGePoint3d(-2, -1, 0)));
    EXPECT_TRUE(near(ext.maxPoint(), AcGePoint3d(2, 1, 0)));
}

TEST(EntityTransforms, TextTurnsAndScalesWithTheMatrix)
{
    AcDbText text(AcGePoint3d(1, 0, 0), u"TWW", AcDbObjectId::kNull, 2.5, 0.0);
    // The right-hand matrix acts first: (1,0) is scaled to (2,0) and then turned to (0,2). The
    // height doubles to 5, and the width factor stays 1 because the scaling is uniform.
    ASSERT_EQ(text.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.0)),
              Acad::eOk);
    EXPECT_TRUE(near(text.position(), AcGePoint3d(0, 2, 0)));
    EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(text.height(), 5.0, 1e-12);
    EXPECT_NEAR(text.widthFactor(), 1.0, 1e-12);
}

// The world plane's normal takes a short way to its x axis; it must give
// exactly what the arbitrary axis rule gives, signs of zeros included,
// and normals beside it must still take the rule.
TEST(EntityTransforms, TheOcsXAxisOfEveryNormalIsTheArbitraryAxisRulesOne)
{
    // The arbitrary axis rule crosses the world y axis with the normal while its x and y are both
    // below 1/64, and the world z axis otherwise. 1e-3 lies under that limit and 0.6 above it, so
    // both branches are taken.
    const AcGeVector3d normals[] = {{0.0, 0.0, 1.0}, {-0.0, 0.0, 1.0}, {0.0, -0.0, 1.0}, {0.0, 0.0, 2.0},
                                    {0.0, 0.0, -1.0}, {1e-3, 0.0, 1.0}, {0.0, 1e-300, 1.0}, {0.6, 0.0, 0.8}};
    for (const AcGeVector3d& n : normals) {
        const AcGeVector3d fast = arxOcsXAxis(n);
        const AcGeVector3d rule = n.perpVector();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fast[i], rule[i]) << n.x << ' ' << n.y << ' ' << n.z << " axis " << i;
            // Needed besides the comparison above, because 0.0 and -0.0 compare equal.
            EXPECT_EQ(std::signbit(fast[i]), std::signbit(rule[i])) << n.x << ' ' << n.y << ' ' << n.z << " axis " << i;
        }
    }
    const AcGeVector3d world = arxOcsXAxis(AcGeVector3d::kZAxis);
    EXPECT_EQ(world.x, 1.0);
    EXPECT_FALSE(std::signbit(world.y));
    EXPECT_FALSE(std::signbit(world.z));
}

// A transform that flattens a text or a reference is refused and changes
// nothing; a mirror is taken (a reference shows it as a negative x factor).
TEST(EntityTransforms, FlatteningTransformsAreRefusedMirrorsTaken)
{
    // Each turn flattens one world direction by zeroing its entry on the diagonal of an identity
    // matrix.
    for (const int axis : {0, 1, 2}) {
        AcGeMatrix3d flat;
        flat.entry[axis][axis] = 0.0;
        AcDbText text(AcGePoint3d(1, 2, 0), u"Vorlauf", AcDbObjectId::kNull, 2.5, 0.5);
        const Acad::ErrorStatus es = text.transformBy(flat);
        // The text lies in the xy plane at z 0, so losing z costs it nothing, while losing x or y
        // would collapse its letters.
        if (axis == 2) {
            // Squashing the text's own plane onto itself keeps a text.
            EXPECT_EQ(es, Acad::eOk);
            EXPECT_DOUBLE_EQ(text.height(), 2.5);
        } else {
            EXPECT_EQ(es, Acad::eDegenerateGeometry) << axis;
            EXPECT_EQ(text.height(), 2.5);
            EXPECT_EQ(text.rotation(), 0.5);
            EXPECT_EQ(text.position().x, 1.0);
        }
        AcDbBlockReference ref(AcGePoint3d(4, 5, 6), AcDbObjectId::kNull);
        ref.setRotation(0.25);
        // A reference is refused along all three axes, z included: its block may have depth, and a
        // matrix with a zero factor can't be undone.
        EXPECT_EQ(ref.setBlockTransform(flat), Acad::eDegenerateGeometry) << axis;
        EXPECT_EQ(ref.rotation(), 0.25);
        EXPECT_EQ(ref.position().x, 4.0);
    }
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    AcDbBlockReference ref(AcGePoint3d(4, 5, 6), AcDbObjectId::kNull);
    ASSERT_EQ(ref.transformBy(mirror), Acad::eOk);
    EXPECT_EQ(ref.scaleFactors().sx, -1.0);
    EXPECT_EQ(ref.scaleFactors().sy, 1.0);
    EXPECT_TRUE(near(ref.position(), AcGePoint3d(-4, 5, 6)));
    // The mirror goes into the x factor alone. The normal must not turn over as well, or the
    // reflection would be counted twice.
    EXPECT_TRUE(near(AcGePoint3d::kOrigin + ref.normal(), AcGePoint3d(0, 0, 1)));
}

// Both plane axes of every normal are what the rule and the cross product
// give, bit for bit, the short way for the world plane's normal included.
TEST(EntityTransforms, ThePlaneAxesOfEveryNormalAreTheRulesOnes)
{
    const AcGeVector3d normals[] = {{0.0, 0.0, 1.0}, {-0.0, 0.0, 1.0}, {0.0, -0.0, 1.0}, {0.0, 0.0, 2.0},
                                    {0.0, 0.0, -1.0}, {1e-3, 0.0, 1.0}, {0.0, 1e-300, 1.0}, {0.6, 0.0, 0.8},
                                    {1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}};
    for (const AcGeVector3d& n : normals) {
        AcGeVector3d x, y;
        arxOcsAxes(n, x, y);
        const AcGeVector3d ruleX = n.perpVector();
        // Normalised, because the normals include one of length 2. For (0, 0, 1) the rule gives x
        // = (1, 0, 0) and y = (0, 1, 0).
        const AcGeVector3d ruleY = n.crossProduct(ruleX).normal();
        // Compares bytes and not values, so a zero with the wrong sign fails too.
        EXPECT_EQ(std::memcmp(&x, &ruleX, sizeof x), 0) << n.x << ' ' << n.y << ' ' << n.z;
        EXPECT_EQ(std::memcmp(&y, &ruleY, sizeof y), 0) << n.x << ' ' << n.y << ' ' << n.z;
    }
}

// The short ways for zero angles and angles below a full turn give what the
// library gives, bit for bit: placements and texts are written with them.
TEST(EntityTransforms, AngleShortWaysGiveTheLibrarysValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two results that are no number count as equal whatever their bits; everything else must
    // match bit for bit, the signs of zeros included.
    const auto same = [](double a, double b) {
        return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
    };
    // The values sit on the borders of the short ways: both zeros, a full turn and its nearest
    // neighbours, several turns, and values that aren't finite.
    const double angles[] = {0.0, -0.0, 1e-300, -1e-300, kPi / 2, -kPi, 2 * kPi, std::nextafter(2 * kPi, 0.0),
                             -2 * kPi, std::nextafter(-2 * kPi, 0.0), 7.5, -13.25, 1e17, inf, -inf, nan};
    for (const double a : angles) {
        double c = 0.0, s = 0.0;
        arxCosSin(a, c, s);
        EXPECT_TRUE(same(c, std::cos(a))) << a;
        EXPECT_TRUE(same(s, std::sin(a))) << a;
        // fmod keeps the sign of the angle, so negative remainders are lifted by a full turn:
        // -13.25 leaves about -0.684 and becomes about 5.600. For -1e-300 the sum rounds to
        // exactly 2 pi, and the function must return that as well. -0.0 isn't below zero and stays
        // as it is.
        double expected = std::fmod(a, 2 * kPi);
        expected = expected < 0.0 ? expected + 2 * kPi : expected;
        EXPECT_TRUE(same(arxNormalizeAngle(a), expected)) << a;
    }
    const double coords[] = {0.0, -0.0, 1e-300, -1e-300, 1.0, -1.0, 3e8, inf, -inf, nan};
    // All 100 pairs, so that the axes, the quadrants and each mix of zeros and infinities are met.
    for (const double y : coords)
        for (const double x : coords) EXPECT_TRUE(same(arxAtan2(y, x), std::atan2(y, x))) << y << ' ' << x;
    // The signs of zero angles survive.
    double c = 0.0, s = 0.0;
    arxCosSin(-0.0, c, s);
    EXPECT_TRUE(std::signbit(s));
    EXPECT_TRUE(std::signbit(arxAtan2(-0.0, 2.0)));
    EXPECT_FALSE(std::signbit(arxNormalizeAngle(0.0)));
}

TEST(EntityExtents, CurvesReportTheirBoxes)
{
    // The top of the box comes from the quarter point (0,2), which is no end point of the arc.
    // Taking only the ends would give a flat box.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi); // upper half circle
    AcDbExtents ext;
    ASSERT_EQ(arc.getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(near(ext.minPoint(), AcGePoint3d(-2, 0, 0)));
    EXPECT_TRUE(near(ext.maxPoint(), AcGePoint3d(2, 2, 0)));
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0), 1.0); // a half circle to (2,0), bulging below
    pl.addVertexAt(1, AcGePoint2d(2, 0));
    // The box still holds the arc's extents. A minimum x of 0 where -2 stood shows that the call
    // replaces the box and doesn't widen it.
    ASSERT_EQ(pl.getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(near(ext.minPoint(), AcGePoint3d(0, -1, 0)));
    EXPECT_TRUE(near(ext.maxPoint(), AcGePoint3d(2, 0, 0)));
}

TEST(PolylineCurve, ParametersDistancesAndSplits)
{
    // A square of side 10 with one arc edge: (0,0) -> (10,0) straight,
    // (10,0) -> (10,10) a half circle bulging right (counter-clockwise),
    // then straight back.
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    pl.addVertexAt(2, AcGePoint2d(10, 10));
    pl.addVertexAt(3, AcGePoint2d(0, 10));
    AcGePoint3d p;
    // The whole part of a parameter is the vertex index and the fraction runs along the segment
    // from there. So 0.5 is the middle of the first edge, and 1.5 is the middle of the half circle
    // about (10,5) with radius 5, which is (15,5).
    ASSERT_EQ(pl.getPointAtParam(0.5, p), Acad::eOk);
    EXPECT_TRUE(near(p, AcGePoint3d(5, 0, 0)));
    ASSERT_EQ(pl.getPointAtParam(1.5, p), Acad::eOk);
    EXPECT_TRUE(near(p, AcGePoint3d(15, 5, 0)));
    double param = 0;
    ASSERT_EQ(pl.getParamAtPoint(AcGePoint3d(15, 5, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 1.5, 1e-12);
    // A point off the curve is refused and not moved to the nearest place on it.
    EXPECT_EQ(pl.getParamAtPoint(AcGePoint3d(3, 3, 0), param), Acad::eInvalidInput);
    double dist = 0;
    ASSERT_EQ(pl.getDistAtParam(3.0, dist), Acad::eOk);
    // Two straight edges of 10 and a half circle of 5 pi, about 35.71.
    EXPECT_NEAR(dist, 10 + 5 * kPi + 10, 1e-9);
    double area = 0;
    pl.setClosed(true);
    ASSERT_EQ(pl.getArea(area), Acad::eOk);
    // The square of 100 plus half a circle of radius 5, about 139.27.
    EXPECT_NEAR(area, 100 + kPi * 25 / 2, 1e-9);
    // Opened again, because the pieces below are those of the open curve and their lengths must
    // add up without the closing edge.
    pl.setClosed(false);

    AcGePoint3dArray at;
    at.append(AcGePoint3d(5, 0, 0));
    at.append(AcGePoint3d(15, 5, 0));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(pl.getSplitCurves(at, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    double total = 0;
    for (void* v : pieces) {
        auto* piece = static_cast<AcDbPolyline*>(v);
        double end = 0, len = 0;
        piece->getEndParam(end);
        piece->getDistAtParam(end, len);
        total += len;
    }
    EXPECT_NEAR(total, 10 + 5 * kPi + 10, 1e-9);
    // Runs from parameter 0.5 to 1.5, so the cut falls inside the arc. What is left of it is a
    // quarter circle, and its bulge has to be worked out anew.
    auto* middle = static_cast<AcDbPolyline*>(pieces[1]);
    AcGePoint3d s, e;
    middle->getStartPoint(s);
    middle->getEndPoint(e);
    EXPECT_TRUE(near(s, AcGePoint3d(5, 0, 0)));
    EXPECT_TRUE(near(e, AcGePoint3d(15, 5, 0)));
    freeAll(pieces);

    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcGeDoubleArray params;
    // Given in falling order on purpose: the pieces must still come in order along the line, with
    // the middle one from 2.5 to 7.5.
    params.append(7.5);
    params.append(2.5);
    ASSERT_EQ(line.getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_TRUE(near(static_cast<AcDbLine*>(pieces[1])->startPoint(), AcGePoint3d(2.5, 0, 0)));
    EXPECT_TRUE(near(static_cast<AcDbLine*>(pieces[1])->endPoint(), AcGePoint3d(7.5, 0, 0)));
    freeAll(pieces);
}

// A parameter that is no number is refused, not cast into a vertex index.
TEST(PolylineCurve, ParametersThatAreNoNumberAreRefused)
{
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(10, 0));
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(0, 0, 10));
    AcDb3dPolyline p3(AcDb::k3dSimplePoly, pts, false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AcGePoint3d untouched(7, 7, 7);
    // The list type is spelled out because the two addresses have different types and none could
    // be deduced from them.
    for (const AcDbCurve* curve : std::initializer_list<const AcDbCurve*>{&pl, &p3}) {
        // The preset outputs, here and below, show whether a refused call has written into them.
        AcGePoint3d p = untouched;
        EXPECT_EQ(curve->getPointAtParam(nan, p), Acad::eInvalidInput);
        EXPECT_EQ(p, untouched);
        double dist = -1;
        EXPECT_EQ(curve->getDistAtParam(nan, dist), Acad::eInvalidInput);
        EXPECT_EQ(dist, -1);
        double param = -1;
        EXPECT_NE(curve->getParamAtDist(nan, param), Acad::eOk);
        // Shows that the refusals are due to the parameter and not to a curve that can't be read
        // at all.
        EXPECT_EQ(curve->getPointAtParam(1.0, p), Acad::eOk); // a number still reads
    }
}

TEST(PolylineCurve, ExplodesIntoLinesAndArcs)
{
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    pl.addVertexAt(2, AcGePoint2d(10, 10));
    AcDbVoidPtrArray parts;
    ASSERT_EQ(pl.explode(parts), Acad::eOk);
    // Three vertices of an open polyline make two segments, and the parts follow their order: the
    // straight edge first, then the arc.
    ASSERT_EQ(parts.length(), 2);
    auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(parts[0]));
    auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(parts[1]));
    ASSERT_TRUE(line && arc);
    // A bulge of 1 makes the chord a diameter, so the centre is its midpoint (10,5) and the radius
    // half of its length 10.
    EXPECT_TRUE(near(arc->center(), AcGePoint3d(10, 5, 0)));
    EXPECT_NEAR(arc->radius(), 5.0, 1e-12);
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    // Counter-clockwise from (10,0) over the left side to (10,10).
    EXPECT_TRUE(near(s, AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(near(e, AcGePoint3d(10, 10, 0)));
    freeAll(parts);
}

TEST(CurveIntersections, LinesArcsAndPolylines)
{
    AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    AcDbLine b(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0));
    AcDbLine c(AcGePoint3d(20, 0, 0), AcGePoint3d(30, 1, 0));
    AcDbCircle circle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 5.0);
    AcGePoint3dArray pts;
    ASSERT_EQ(a.intersectWith(&b, AcDb::kOnBothOperands, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_TRUE(near(pts[0], AcGePoint3d(5, 5, 0)));
    // The array is emptied between the calls so that its length counts the points of one call
    // alone.
    pts.removeAll();
    a.intersectWith(&c, AcDb::kOnBothOperands, pts);
    EXPECT_EQ(pts.length(), 0);
    // Both lines have to be extended: y = x meets y = (x - 20) / 10 at x = -20 / 9, about -2.22,
    // which lies before the start of either.
    a.intersectWith(&c, AcDb::kExtendBoth, pts);
    EXPECT_EQ(pts.length(), 1);
    pts.removeAll();
    ASSERT_EQ(a.intersectWith(&circle, AcDb::kOnBothOperands, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 2);
    const double d = 5.0 / std::sqrt(2.0);
    // The line passes through the centre, so it cuts the circle 5 / sqrt(2), about 3.54, to either
    // side of 5 in x and y. The order of the two points is left open.
    EXPECT_TRUE(near(pts[0], AcGePoint3d(5 - d, 5 - d, 0)) || near(pts[1], AcGePoint3d(5 - d, 5 - d, 0)));
    pts.removeAll();
    // Only the half with y from 5 upwards remains, so the lower of the two points drops out.
    AcDbArc upper(AcGePoint3d(5, 5, 0), 5.0, 0.0, kPi);
    a.intersectWith(&upper, AcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_TRUE(near(pts[0], AcGePoint3d(5 + d, 5 + d, 0)));
}

// Adds nothing to its base; it groups the block tests and gives them the database and append.
class BlockGeometry : public ArxDbTest {};

// Follows one reference through placing, exploding, measuring, moving and mirroring. Later steps
// act on the reference as earlier ones left it, so their order can't be changed without working
// out the numbers again.
TEST_F(BlockGeometry, ReferencePlacesExplodesAndMeasuresItsBlock)
{
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(u"SYM");
    btr->setOrigin(AcGePoint3d(1, 0, 0));
    AcDbObjectId blockId;
    bt->add(blockId, btr);
    // The table can be closed here: the record stays open by itself until its entities are in.
    bt->close();
    auto* line = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
    btr->appendAcDbEntity(line);
    line->close();
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), u"x", u"TAG", u"?");
    btr->appendAcDbEntity(def);
    def->close();
    btr->close();

    // Base point (1,0,0) to (10,10,0), scale 2, turned a quarter: the line
    // runs from (10,10) to (10,14).
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), blockId);
    ref->setScaleFactors(AcGeScale3d(2.0));
    ref->setRotation(kPi / 2);
    const AcDbObjectId refId = append(ref);
    AcDbBlockReference* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, refId, AcDb::kForRead), Acad::eOk);
    // Step by step: less the base point (2,0), scaled (4,0), turned (0,4), moved to (10,14).
    EXPECT_TRUE(near(r->blockTransform() * AcGePoint3d(3, 0, 0), AcGePoint3d(10, 14, 0)));
    AcDbVoidPtrArray parts;
    ASSERT_EQ(r->explode(parts), Acad::eOk);
    // The attribute definition comes out as an entity of its own, after the line, in the order of
    // the block.
    ASSERT_EQ(parts.length(), 2);
    auto* placed = AcDbLine::cast(static_cast<AcDbEntity*>(parts[0]));
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(near(placed->startPoint(), AcGePoint3d(10, 10, 0)));
    EXPECT_TRUE(near(placed->endPoint(), AcGePoint3d(10, 14, 0)));
    EXPECT_NE(AcDbAttributeDefinition::cast(static_cast<AcDbEntity*>(parts[1])), nullptr);
    freeAll(parts);
    AcDbExtents ext;
    ASSERT_EQ(r->getGeomExtents(ext), Acad::eOk);
    // The definition at (1,1) would land at (8,10), so a minimum x of 10 shows that it isn't
    // counted. The box has no width, because the placed line is vertical.
    EXPECT_TRUE(near(ext.minPoint(), AcGePoint3d(10, 10, 0)));
    EXPECT_TRUE(near(ext.maxPoint(), AcGePoint3d(10, 14, 0)));
    // Opened for read until now; changing it needs write access.
    ASSERT_EQ(r->upgradeOpen(), Acad::eOk);
    ASSERT_EQ(r->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    EXPECT_TRUE(near(r->position(), AcGePoint3d(15, 10, 0)));
    EXPECT_NEAR(r->rotation(), kPi / 2, 1e-12);
    // A mirror shows as a negative x scale.
    AcGeMatrix3d mirror;
    // The plane x = 15 takes x to 30 - x and runs through the reference's new position, so the
    // line's end on it stays put. The point (1,1) of the block lands at (13,10) and is mirrored to
    // (17,10).
    mirror.setToMirroring(AcGePlane(AcGePoint3d(15, 0, 0), AcGeVector3d::kXAxis));
    ASSERT_EQ(r->transformBy(mirror), Acad::eOk);
    EXPECT_TRUE(near(r->blockTransform() * AcGePoint3d(3, 0, 0), AcGePoint3d(15, 14, 0)));
    EXPECT_TRUE(near(r->blockTransform() * AcGePoint3d(1, 1, 0), AcGePoint3d(17, 10, 0)));
    // Only the product is tested: a mirror in the plane needs exactly one negative factor,
    // whichever of the two it is.
    EXPECT_LT(r->scaleFactors().sx * r->scaleFactors().sy, 0.0);
    r->close();
}

// A connection attribute flagged invisible sits at a symbol's edge; it is
// drawn nowhere and must not widen the symbol, alone or nested one deeper in
// a foreign block. A visible attribute still counts.
TEST_F(BlockGeometry, InvisibleAttributesAddNoExtents)
{
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* inner = new AcDbBlockTableRecord;
    inner->setName(u"VALVE");
    AcDbObjectId innerId;
    bt->add(innerId, inner);
    auto* outer = new AcDbBlockTableRecord;
    outer->setName(u"FOREIGN");
    AcDbObjectId outerId;
    bt->add(outerId, outer);
    bt->close();
    auto* line = new AcDbLine(AcGePoint3d(-2, 0, 0), AcGePoint3d(2, 0, 0));
    inner->appendAcDbEntity(line);
    line->close();
    inner->close();

    // Returns an attribute that is open and owned by nobody yet. The caller appends it to a
    // reference, which takes it over, and then closes it.
    auto attribute = [](double x, const ACHAR* tag, bool invisible) {
        auto* att = new AcDbAttribute(AcGePoint3d(x, 0, 0), u"G_", tag);
        att->setHeight(1.0);
        att->setInvisible(invisible);
        return att;
    };
    // The foreign block holds the valve with its hidden connection at the
    // right end, where a text of height 1 would reach past the line.
    auto* nested = new AcDbBlockReference(AcGePoint3d(0, 0, 0), innerId);
    AcDbObjectId nestedId;
    outer->appendAcDbEntity(nestedId, nested);
    AcDbAttribute* hiddenInside = attribute(2.0, u"G_", true);
    nested->appendAttribute(hiddenInside);
    hiddenInside->close();
    nested->close();
    outer->close();

    // Places the block at x 100, adds the attribute and returns the reference's box. The reference
    // owns the attribute from then on, so each call needs a new one.
    auto measure = [&](AcDbObjectId block, AcDbAttribute* att) {
        auto* ref = new AcDbBlockReference(AcGePoint3d(100, 0, 0), block);
        const AcDbObjectId id = append(ref);
        AcDbBlockReference* r = nullptr;
        EXPECT_EQ(acdbOpenObject(r, id, AcDb::kForWrite), Acad::eOk);
        r->appendAttribute(att);
        att->close();
        AcDbExtents ext;
        EXPECT_EQ(r->getGeomExtents(ext), Acad::eOk);
        r->close();
        return ext;
    };
    // Both blocks must measure the same: the line from -2 to 2 gives 98 to 102, whether it lies in
    // the block itself or one level deeper beside the hidden attribute.
    for (AcDbObjectId block : {innerId, outerId}) {
        // The reference's own attributes stand where the drawing shows them.
        const AcDbExtents hidden = measure(block, attribute(102.0, u"P2", true));
        EXPECT_TRUE(near(hidden.minPoint(), AcGePoint3d(98, 0, 0)));
        EXPECT_TRUE(near(hidden.maxPoint(), AcGePoint3d(102, 0, 0)));
        const AcDbExtents shown = measure(block, attribute(102.0, u"P2", false));
        // The text starts at the line's right end, so a visible one has to reach past 102 and,
        // with height 1, above 0.5. This proves that the hidden case passes because of the flag
        // and not because attributes are ignored.
        EXPECT_GT(shown.maxPoint().x, 102.0) << "a visible attribute widens the reference";
        EXPECT_GT(shown.maxPoint().y, 0.5);
    }
}
