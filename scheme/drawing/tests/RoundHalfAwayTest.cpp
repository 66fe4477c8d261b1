// The in-line rounding of the riser passes against the library's llround:
// halves, the values next to them, both signs and the ends of the range
// where the quick path hands over.
#include "scheme/drawing/RoundHalfAway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RoundHalfAway, GivesWhatLlroundGives)
{
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            std::nextafter(0.5, 1.0),
                            std::nextafter(-0.5, -1.0),
                            1e-300,
                            3.4999999999999996,
                            -7.000000000000001,
                            123456.5,
                            -98765.49999,
                            4503599627370495.5,
                            -4503599627370495.5,
                            0x1p52,
                            -0x1p52,
                            0x1p52 + 1.0,
                            1e15 + 0.5,
                            -1e17};
    for (const double v : cases) EXPECT_EQ(RoundHalfAway(v), std::llround(v)) << v;
}

TEST(RoundHalfAway, AgreesOverASweepOfTolerancesSteps)
{
    // The bucket keys of line ends: coordinates in drawing units over the
    // tolerance, met at every fraction of a step.
    for (int k = -4000; k <= 4000; ++k) {
        const double v = k * 0.125 + k * 1e-7;
        EXPECT_EQ(RoundHalfAway(v), std::llround(v)) << v;
        EXPECT_EQ(RoundHalfAway(v / 1e-3), std::llround(v / 1e-3)) << v;
    }
}
