#include "scheme/cadtools/ConnectionGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec {
    double x;
    double y;
    double length() const { return std::hypot(x, y); }
};

// The path through the corners (start, corners..., end) with the radius of
// each corner; a corner whose radius is not above the least radius is a
// plain vertex. The bulge turns left (+) or right (−) with the path.
std::vector<PolyVertex> RoundedPath(const std::vector<Vec>& points, std::vector<double> radii, double least)
{
    const double b = std::sqrt(2.0) - 1.0;
    std::vector<PolyVertex> out;
    out.push_back({points.front().x, points.front().y, 0.0});
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec in{points[i].x - points[i - 1].x, points[i].y - points[i - 1].y};
        const Vec outLeg{points[i + 1].x - points[i].x, points[i + 1].y - points[i].y};
        const double r = radii[i - 1];
        if (!(r > least) || in.length() == 0.0 || outLeg.length() == 0.0) {
            out.push_back({points[i].x, points[i].y, 0.0});
            continue;
        }
        const double li = in.length();
        const double lo = outLeg.length();
        const double turn = in.x * outLeg.y - in.y * outLeg.x;
        out.push_back({points[i].x - in.x / li * r, points[i].y - in.y / li * r, turn >= 0 ? b : -b});
        out.push_back({points[i].x + outLeg.x / lo * r, points[i].y + outLeg.y / lo * r, 0.0});
    }
    out.push_back({points.back().x, points.back().y, 0.0});
    return out;
}

// Two rounded corners that share a leg too short for both take half of it
// each.
void CapShared(double& r1, double& r2, double leg, double least)
{
    if (r1 > least && r2 > least && r1 + r2 > leg) {
        r1 = std::min(r1, leg / 2);
        r2 = std::min(r2, leg / 2);
    }
}

} // namespace

std::vector<PolyVertex> LevelConnectionVertices(const AcGePoint3d& a, const AcGePoint3d& b, double level,
                                                double unit)
{
    const double R = 50 * unit;
    const double least = 10 * unit;
    const double v1 = std::fabs(level - a.y);
    const double h = std::fabs(b.x - a.x);
    const double v2 = std::fabs(b.y - level);
    double r1 = R > v1 || R > h ? std::min(h, v1) : R;
    double r2 = R > h || R > v2 ? std::min(h, v2) : R;
    CapShared(r1, r2, h, least);
    return RoundedPath({{a.x, a.y}, {a.x, level}, {b.x, level}, {b.x, b.y}}, {r1, r2}, least);
}

std::vector<PolyVertex> JogConnectionVertices(const AcGePoint3d& a, const AcGePoint3d& b, double level,
                                              double xLevel, double level2, double unit)
{
    const double R = 50 * unit;
    const double least = 10 * unit;
    const double v1 = std::fabs(level - a.y);
    const double h1 = std::fabs(xLevel - a.x);
    const double v = std::fabs(level2 - level);
    const double h2 = std::fabs(b.x - xLevel);
    const double v2 = std::fabs(b.y - level2);
    // Each corner as the three-leg form rounds it: no larger than either
    // of its legs, halves of a middle leg shared with a rounded corner.
    double r[4] = {std::min({R, v1, h1}), std::min({R, h1, v}), std::min({R, v, h2}), std::min({R, h2, v2})};
    CapShared(r[0], r[1], h1, least);
    CapShared(r[1], r[2], v, least);
    CapShared(r[2], r[3], h2, least);
    return RoundedPath({{a.x, a.y}, {a.x, level}, {xLevel, level}, {xLevel, level2}, {b.x, level2}, {b.x, b.y}},
                       {r[0], r[1], r[2], r[3]}, least);
}
