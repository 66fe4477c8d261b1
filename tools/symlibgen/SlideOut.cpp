/*
 * Draws primitives as a preview picture. Their extents give one scale and one offset that centre
 * them in a unit square with a margin, without distortion, and each visible primitive then goes
 * through that mapping to the slide. Polylines are first flattened, their bulges replaced by short
 * chords.
 */
#include "tools/symlibgen/SlideOut.h"

#include "platform/designui/SlideFile.h"

#include <algorithm>
#include <cmath>

namespace symlib {
namespace {

// A bulge's arc as points, enough for a button-sized picture.
void appendBulge(std::vector<Pt>& out, Pt a, Pt b, double bulge)
{
    const double theta = 4 * std::atan(bulge);
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (chord == 0) return;
    const double radius = chord / (2 * std::sin(std::abs(theta) / 2));
    const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Signed distance from the chord's middle to the centre, to the left of a to b when positive.
    // A chord of 4 with bulge 0.5 gives radius 2.5 and distance 1.5; past a half circle the cosine
    // turns the sign.
    const double d = radius * std::cos(theta / 2) * (bulge > 0 ? 1 : -1);
    const Pt dir{(b.x - a.x) / chord, (b.y - a.y) / chord};
    const Pt c{mid.x - dir.y * d, mid.y + dir.x * d};
    const double start = std::atan2(a.y - c.y, a.x - c.x);
    const int steps = 16;
    // Adds only the 15 points between the ends, because the caller adds the vertices themselves.
    for (int i = 1; i < steps; ++i) {
        const double t = start + theta * i / steps;
        out.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
}

} // namespace

bool PrimsToSlide(const std::vector<Prim>& prims, SlideFile& slide, QString& why)
{
    slide.Clear();
    Pt lo, hi;
    if (!PrimExtents(prims, lo, hi)) {
        why = QStringLiteral("Die Vorschau hat keinen Inhalt.");
        return false;
    }
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    const double scale = (1 - 2 * kSlideMargin) / size;
    const double ox = 0.5 - (lo.x + hi.x) / 2 * scale;
    const double oy = 0.5 - (lo.y + hi.y) / 2 * scale;
    const auto map = [&](Pt p) { return SlideFile::Point{ox + p.x * scale, oy + p.y * scale}; };
    for (const Prim& p : prims) {
        switch (p.kind) {
        case Prim::Line: slide.AddLine(map(p.pts[0]), map(p.pts[1])); break;
        case Prim::Polyline: {
            std::vector<Pt> pts;
            const size_t n = p.pts.size();
            for (size_t i = 0; i < n; ++i) {
                pts.push_back(p.pts[i]);
                const size_t j = (i + 1) % n;
                if (p.bulges[i] != 0 && (j != 0 || p.closed)) appendBulge(pts, p.pts[i], p.pts[j], p.bulges[i]);
            }
            // The first vertex is repeated to draw the closing edge, after any bulge points of
            // that edge.
            if (p.closed) pts.push_back(p.pts[0]);
            std::vector<SlideFile::Point> mapped;
            for (const Pt& q : pts) mapped.push_back(map(q));
            slide.AddPolyline(mapped);
            break;
        }
        case Prim::Circle: slide.AddCircle(map(p.pts[0]), p.radius * scale); break;
        case Prim::Arc: slide.AddArc(map(p.pts[0]), p.radius * scale, p.startAngle, p.endAngle); break;
        case Prim::Solid: slide.AddPolygon({map(p.pts[0]), map(p.pts[1]), map(p.pts[2])}); break;
        case Prim::Point: break; // marks for the program, nothing to see
        }
    }
    return true;
}

} // namespace symlib
