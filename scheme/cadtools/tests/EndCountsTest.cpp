// The fittings engine's count of line ends near a point: it is an upper
// bound, so it may never answer "fewer" where that many ends lie within the
// tolerance, also right at the tolerance, across cell edges and far from the
// origin; where it has no cells it must answer "enough".
#include "scheme/cadtools/FittingsEndCounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

TEST(EndCounts, NeverAnswersFewerThanTheEndsWithinTheTolerance)
{
    std::mt19937 random(4);
    const double t = 0.5;
    for (const double centre : {0.0, 1.0e6, -3.7e8}) {
        // Clusters of ends in and around points, some right at the tolerance
        // in each direction, many across the cells' edges.
        std::uniform_real_distribution<double> where(centre - 200.0, centre + 200.0), off(-t, t);
        std::vector<AcGePoint3d> ends, points;
        for (int i = 0; i < 400; ++i) {
            const AcGePoint3d p(std::round(where(random)), std::round(where(random)) + 0.5, 0.0);
            points.push_back(p);
            const int around = i % 5;
            for (int k = 0; k < around; ++k) {
                const double a = off(random), b = off(random);
                // Odd ones right at the tolerance and at another height.
                ends.push_back(k % 2 ? AcGePoint3d(p.x + t, p.y, 7.0) : AcGePoint3d(p.x + a * 0.7, p.y + b * 0.7, 0.0));
            }
        }
        Fittings::EndCounts counts;
        counts.Reset(t);
        for (const AcGePoint3d& e : ends) counts.Add(e);
        for (const AcGePoint3d& p : points) {
            unsigned within = 0;
            for (const AcGePoint3d& e : ends)
                if (std::hypot(e.x - p.x, e.y - p.y) <= t) ++within;
            for (unsigned n = 1; n <= within; ++n) EXPECT_TRUE(counts.MayHold(p, n)) << p.x << ' ' << p.y << ' ' << n;
        }
        // Far from every end the bound is tight: nothing lies there.
        EXPECT_FALSE(counts.MayHold(AcGePoint3d(centre + 1000.0, centre + 1000.0, 0.0), 1));
    }
}

TEST(EndCounts, FewEndsNearAPointAnswerFewer)
{
    Fittings::EndCounts counts;
    counts.Reset(1.0);
    // A bend (two ends) at the origin and a tee (three ends) at (100, 0).
    for (const AcGePoint3d& e : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0),
                                 AcGePoint3d(100, 0, 0), AcGePoint3d(100.5, 0, 0)})
        counts.Add(e);
    EXPECT_TRUE(counts.MayHold(AcGePoint3d(0, 0, 0), 2));
    EXPECT_FALSE(counts.MayHold(AcGePoint3d(0, 0, 0), 3));
    EXPECT_TRUE(counts.MayHold(AcGePoint3d(100, 0, 0), 3));
    EXPECT_FALSE(counts.MayHold(AcGePoint3d(100, 0, 0), 4));
    EXPECT_FALSE(counts.MayHold(AcGePoint3d(50, 0, 0), 1));
}

// The capped bound answers every question as MayHold does: at least n
// exactly when MayHold(n), for every n up to the cap, and never above it.
TEST(EndCounts, TheCappedBoundAnswersAsMayHold)
{
    std::mt19937 random(23);
    const double t = 0.25;
    std::uniform_real_distribution<double> where(-30.0, 30.0), off(-0.3, 0.3);
    Fittings::EndCounts counts;
    counts.Reset(t);
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < 300; ++i) {
        const AcGePoint3d p(where(random), where(random), 0.0);
        points.push_back(p);
        for (int k = 0; k < i % 6; ++k) counts.Add(AcGePoint3d(p.x + off(random), p.y + off(random), 0.0));
    }
    for (int i = 0; i < 1000; ++i) points.push_back(AcGePoint3d(where(random), where(random), 0.0));
    int capped = 0, below = 0;
    for (const AcGePoint3d& p : points)
        for (unsigned cap = 1; cap <= 6; ++cap) {
            const unsigned bound = counts.BoundNear(p, cap);
            EXPECT_LE(bound, cap);
            (bound == cap ? capped : below)++;
            for (unsigned n = 1; n <= cap; ++n)
                EXPECT_EQ(bound >= n, counts.MayHold(p, n)) << p.x << ' ' << p.y << " cap " << cap << " n " << n;
        }
    EXPECT_GT(capped, 500);
    EXPECT_GT(below, 300);
    // Without cells every bound is the cap.
    Fittings::EndCounts none;
    none.Reset(0.0);
    EXPECT_EQ(none.BoundNear(AcGePoint3d(0, 0, 0), 4), 4u);
}

TEST(EndCounts, WithoutCellsEveryQuestionAnswersEnough)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double Tolerance;
        AcGePoint3d End;
        AcGePoint3d Asked;
    };
    const Case cases[] = {
        {0.0, AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)},     // no tolerance
        {-1.0, AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)},    // a negative one
        {nan, AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)},     // none at all
        {1.0, AcGePoint3d(nan, 0, 0), AcGePoint3d(5, 5, 0)},   // an end that is no number
        {1.0, AcGePoint3d(1e300, 0, 0), AcGePoint3d(5, 5, 0)}, // an end beyond the cells
        {1.0, AcGePoint3d(0, 0, 0), AcGePoint3d(inf, 5, 0)},   // a point beyond them
        {1.0, AcGePoint3d(0, 0, 0), AcGePoint3d(5, nan, 0)},   // a point that is no number
    };
    for (const Case& c : cases) {
        Fittings::EndCounts counts;
        counts.Reset(c.Tolerance);
        counts.Add(c.End);
        EXPECT_TRUE(counts.MayHold(c.Asked, 4)) << c.Tolerance << ' ' << c.End.x << ' ' << c.Asked.x;
    }
}

// Room made beforehand changes no answer: counts with a table made large at
// once answer every question as counts whose table grew step by step.
TEST(EndCounts, RoomMadeBeforehandChangesNoAnswer)
{
    std::mt19937 random(40);
    std::uniform_real_distribution<double> where(-5000.0, 5000.0);
    std::vector<AcGePoint3d> ends;
    for (int i = 0; i < 3000; ++i) {
        const AcGePoint3d p(std::round(where(random)), std::round(where(random)), 0.0);
        for (int k = 0; k <= i % 4; ++k) ends.push_back(p);
    }
    for (size_t room : {size_t(0), size_t(10), ends.size(), size_t(1) << 20}) {
        Fittings::EndCounts grown, reserved;
        grown.Reset(1.0);
        reserved.Reset(1.0);
        reserved.Reserve(room);
        for (size_t i = 0; i < ends.size(); ++i) {
            grown.Add(ends[i]);
            reserved.Add(ends[i]);
            // Room asked for once ends are counted keeps them.
            if (i == ends.size() / 2) reserved.Reserve(4 * room + 64);
        }
        for (size_t i = 0; i < ends.size(); i += 7)
            for (unsigned n = 1; n <= 5; ++n) {
                const AcGePoint3d q(ends[i].x + 0.5, ends[i].y - 0.25, 0.0);
                EXPECT_EQ(reserved.MayHold(q, n), grown.MayHold(q, n)) << room << ' ' << i << ' ' << n;
            }
    }
}
