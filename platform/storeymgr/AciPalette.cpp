/*
 * Turns a drawing colour index into a packed 0xRRGGBB value. The table is computed on the first
 * call from fixed colours, a sweep of hues and a short grey ramp; later calls only check the range
 * and read it.
 */
#include "platform/storeymgr/AciPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::uint32_t pack(double r, double g, double b)
{
    // Clamping keeps each channel within 8 bits, so it cannot spill into its neighbour when
    // shifted. 0.5 becomes 127.5 and rounds to 128.
    auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Hue in degrees, value and saturation in [0, 1].
std::uint32_t fromHsv(double hue, double sat, double val)
{
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double c = val * sat;
    // The channel that rises or falls within a 60-degree sector: at hue 30, h is 0.5 and x is half
    // of c.
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = val - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    return pack(r + m, g + m, b + m);
}

// 1..9 are the named colours, 10..249 run through 24 hues in steps of 15
// degrees, each in five brightness steps, full and half saturated; 250..255
// are greys from dark to light.
std::array<std::uint32_t, 256> buildPalette()
{
    std::array<std::uint32_t, 256> p{};
    const std::uint32_t named[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                     0x0000FF, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 10; ++i) p[static_cast<size_t>(i)] = named[i];
    const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    for (int i = 10; i < 250; ++i) {
        // Index 43 gives hue 45, step 3, saturation 0.5 and value 0.65, which packs to 0xA69153.
        const double hue = (i / 10 - 1) * 15.0;
        const int step = i % 10;
        const double sat = step % 2 == 0 ? 1.0 : 0.5;
        p[static_cast<size_t>(i)] = fromHsv(hue, sat, values[step / 2]);
    }
    const double greys[6] = {0.2, 0.31, 0.41, 0.51, 0.75, 1.0};
    for (int i = 0; i < 6; ++i) p[static_cast<size_t>(250 + i)] = pack(greys[i], greys[i], greys[i]);
    return p;
}

} // namespace

std::uint32_t aciToRgb(int index)
{
    static const std::array<std::uint32_t, 256> palette = buildPalette();
    // Also keeps negative and too large indexes out of the array.
    if (index < 1 || index > 255) return 0x000000;
    return palette[static_cast<size_t>(index)];
}
