// The in-line rounding against the library's, value for value.
#include "scheme/cadtools/ExactRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Whole values, halves, the steps beside them, tiny and huge magnitudes of
// both signs, and a sweep over every magnitude from 1e-6 to 1e18.
std::vector<double> Values()
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> v = {0.0, 1e-300, -1e-300, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5, 1.5, -1.5,
                             2.5, -2.5, 1.0, -1.0, 0x1p52, -0x1p52, 0x1p52 - 0.5, -0x1p52 + 0.5, 0x1p52 + 1,
                             0x1p53, -0x1p53, 4503599627370495.5, -4503599627370495.5, 9.0e18, -9.0e18, inf, -inf,
                             3.4999999999999996, -7.000000000000001, 123456.5, -98765.49999, 1e15 + 0.5, -1e17,
                             1e19, -1e300};
    for (const double x : {0.5, 1.0, 2.5, 1e6 + 0.5, 0x1p51 + 0.5})
        for (const double s : {1.0, -1.0}) {
            v.push_back(std::nextafter(s * x, 0.0));
            v.push_back(std::nextafter(s * x, s * inf));
        }
    // The riser passes' bucket keys: coordinates over the tolerance, met at
    // every fraction of a step.
    for (int k = -4000; k <= 4000; ++k) {
        v.push_back(k * 0.125 + k * 1e-7);
        v.push_back((k * 0.125 + k * 1e-7) / 1e-3);
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const double scale = std::pow(10.0, std::uniform_real_distribution<double>(-6, 18)(random));
        const double x = std::uniform_real_distribution<double>(-scale, scale)(random);
        v.push_back(x);
        v.push_back(std::round(x * 2) / 2); // halves
    }
    return v;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ExactRounding, FloorIsTheLibrarysButForANegativeZero)
{
    int wrong = 0;
    for (const double w : Values()) {
        if (w == 0.0 && std::signbit(w)) continue; // the one difference, below
        if (!SameBits(FloorInLine(w), std::floor(w)) && ++wrong <= 5) ADD_FAILURE() << w;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(std::isnan(FloorInLine(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(FloorInLine(-0.0), 0.0);
    EXPECT_FALSE(std::signbit(FloorInLine(-0.0)));
}

TEST(ExactRounding, RoundIsTheLibrarysLlround)
{
    int wrong = 0;
    for (const double v : Values())
        if (std::isfinite(v) && RoundInLine(v) != std::llround(v) && ++wrong <= 5)
            ADD_FAILURE() << v;
    EXPECT_EQ(wrong, 0);
}

} // namespace
