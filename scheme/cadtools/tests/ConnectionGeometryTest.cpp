// The vertices of connecting polylines, as plain arithmetic.
#include "scheme/cadtools/ConnectionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The bulge of a quarter circle: the tangent of a quarter of its angle, tan(90° ÷ 4) = 0.4142. It
// is positive for a counter-clockwise arc and negative for a clockwise one.
const double b = std::sqrt(2.0) - 1.0;

void ExpectVertices(const std::vector<PolyVertex>& actual, const std::vector<PolyVertex>& expected,
                    const char* what)
{
    // A different count ends the helper here, since the loop indexes both lists by the same
    // position.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].X, expected[i].X, 1e-9) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-9) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].Bulge, expected[i].Bulge, 1e-12) << what << " bulge " << i;
    }
}

// The path leaves the first point vertically, runs across at the given level and goes vertically
// to the second point. A rounded corner takes two vertices with the bulge on the first; a plain
// one takes a single vertex.
TEST(LevelConnection, Vertices)
{
    // A corner's radius is 50 units, cut down to the outer leg's length and to half the middle
    // leg; at 10 units or less it stays sharp. In the first case the last leg runs from -60 to
    // -100, so its corner gets 40. Inside the vertex lists b is the bulge constant, not the end
    // point of the same name.
    const struct {
        const char* what;
        AcGePoint3d a, b;
        double level, unit;
        std::vector<PolyVertex> vertices;
    } cases[] = {
        {"the long first corner, the second shortened to 40",
         {0, 0, 0}, {100, -100, 0}, -60, 1,
         {{0, 0, 0}, {0, -10, b}, {50, -60, 0}, {60, -60, -b}, {100, -100, 0}, {100, -100, 0}}},
        {"both points on the level", {0, 0, 0}, {200, 0, 0}, 0, 1,
         {{0, 0, 0}, {0, 0, 0}, {200, 0, 0}, {200, 0, 0}}},
        {"a short middle leg halves both corners", {0, 0, 0}, {30, -200, 0}, -100, 1,
         {{0, 0, 0}, {0, -85, b}, {15, -100, 0}, {15, -100, -b}, {30, -115, 0}, {30, -200, 0}}},
        {"halves not above 10 u are not rounded", {0, 0, 0}, {15, -200, 0}, -100, 1,
         {{0, 0, 0}, {0, -100, 0}, {15, -100, 0}, {15, -200, 0}}},
        {"up and to the left", {500, 0, 0}, {0, 300, 0}, 200, 1,
         {{500, 0, 0}, {500, 150, b}, {450, 200, 0}, {50, 200, -b}, {0, 250, 0}, {0, 300, 0}}},
        {"the radius follows the drawing unit", {0, 0, 0}, {1000, -1000, 0}, -500, 2,
         {{0, 0, 0}, {0, -400, b}, {100, -500, 0}, {900, -500, -b}, {1000, -600, 0}, {1000, -1000, 0}}},
        {"a short first leg rounds with its length", {0, 0, 0}, {300, -300, 0}, -20, 1,
         {{0, 0, 0}, {0, 0, b}, {20, -20, 0}, {250, -20, -b}, {300, -70, 0}, {300, -300, 0}}},
        {"a first leg not above 10 u is a plain corner", {0, 0, 0}, {300, -300, 0}, -8, 1,
         {{0, 0, 0}, {0, -8, 0}, {250, -8, -b}, {300, -58, 0}, {300, -300, 0}}},
    };
    for (const auto& c : cases) ExpectVertices(LevelConnectionVertices(c.a, c.b, c.level, c.unit), c.vertices, c.what);
}

// Five legs with four corners between them: to the level, across to xLevel, to level2, across
// again and on to the end point. With all corners rounded that makes 1 + 4 × 2 + 1 = 10 vertices.
TEST(JogConnection, VerticesAndTurns)
{
    ExpectVertices(JogConnectionVertices({0, 0, 0}, {600, -400, 0}, -100, 300, 100, 1),
                   {{0, 0, 0}, {0, -50, b}, {50, -100, 0}, {250, -100, b}, {300, -50, 0}, {300, 50, -b},
                    {350, 100, 0}, {550, 100, -b}, {600, 50, 0}, {600, -400, 0}},
                   "down, across, up, across, down");
    // Only the turning directions matter here, so every leg is at least 100 long and no corner is
    // reduced. Going left instead of right mirrors the path and reverses each sign.
    const struct {
        const char* what;
        AcGePoint3d a, b;
        double level, xLevel, level2;
        double bulges[4];
    } cases[] = {
        {"down, right, up, right, down", {0, 0, 0}, {600, -400, 0}, -100, 300, 100, {b, b, -b, -b}},
        {"the same to the left", {600, 0, 0}, {0, -400, 0}, -100, 300, 100, {-b, -b, b, b}},
        {"down, right, down, right, down", {0, 0, 0}, {600, -600, 0}, -100, 300, -300, {b, -b, b, -b}},
        {"up, right, up, right, up", {0, -600, 0}, {600, 0, 0}, -400, 300, -200, {-b, b, -b, b}},
    };
    for (const auto& c : cases) {
        const auto v = JogConnectionVertices(c.a, c.b, c.level, c.xLevel, c.level2, 1);
        // Guards the indexing below: the bulges sit at vertices 1, 3, 5 and 7, which holds only if
        // no corner was left sharp.
        ASSERT_EQ(v.size(), 10u) << c.what;
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(v[1 + 2 * corner].Bulge, c.bulges[corner], 1e-12) << c.what << " corner " << corner;
        EXPECT_NEAR(v.back().X, c.b.x, 1e-9) << c.what;
        EXPECT_NEAR(v.back().Y, c.b.y, 1e-9) << c.what;
    }
    // A middle leg too short for its two corners gives each half of it.
    const auto shortV = JogConnectionVertices({0, 0, 0}, {600, -400, 0}, -100, 300, -60, 1);
    // The middle leg runs from -100 to -60, so each corner gets 20. That is still above 10, which
    // keeps both rounded, and their arcs meet at -80.
    ASSERT_EQ(shortV.size(), 10u);
    EXPECT_NEAR(shortV[4].Y, -80, 1e-9) << "after the second corner, 20 along the 40 of the middle leg";
    EXPECT_NEAR(shortV[5].Y, -80, 1e-9) << "before the third corner";
}

} // namespace
