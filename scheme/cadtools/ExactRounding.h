#pragma once
// std::floor and std::llround worked out in line, with the library's results
// to the bit: the point indexes round every point they enter or look up, and
// the library calls were most of that cost (the build has no instruction set
// that rounds). Below 2^52 a truncation is exact, and so is the fraction it
// leaves; from 2^52 on every double is whole.

#include <cmath>
#include <cstdint>

// std::floor(w), but a negative zero comes back as +0.0.
inline double FloorInLine(double w)
{
    if (!(std::fabs(w) < 0x1p52)) return w; // whole, infinite or not a number
    const double t = static_cast<double>(static_cast<std::int64_t>(w));
    return t > w ? t - 1.0 : t;
}

// std::floor(v) as an integer for |v| < 2^63, the caller's range: the
// integer part, one less for a negative fraction.
inline long long FloorToInteger(double v)
{
    const auto i = static_cast<long long>(v);
    return v < static_cast<double>(i) ? i - 1 : i;
}

// std::llround(v): halves go away from zero. From 2^52 on, and for what is
// no number, the library answers (a whole value, or one out of range).
inline long long RoundInLine(double v)
{
    if (!(std::fabs(v) < 0x1p52)) return std::llround(v);
    const auto t = static_cast<long long>(v);
    const double fraction = v - static_cast<double>(t);
    return fraction >= 0.5 ? t + 1 : fraction <= -0.5 ? t - 1 : t;
}
