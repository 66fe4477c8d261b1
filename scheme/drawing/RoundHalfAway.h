#pragma once
// std::llround in line: the riser passes round both ends of every level line
// of a scheme into buckets, and the call into the maths library for each
// costs more than the rest of the filing.

#include <cmath>

// The nearest integer, halves away from zero, as std::llround gives it.
// Below 2^52 the part after the point is v less its integer part, exactly;
// larger values and those without a number are left to std::llround.
inline long long RoundHalfAway(double v)
{
    if (!(std::abs(v) < 0x1p52)) return std::llround(v);
    long long i = static_cast<long long>(v);
    const double rest = v - static_cast<double>(i);
    if (rest >= 0.5) ++i;
    else if (rest <= -0.5) --i;
    return i;
}
