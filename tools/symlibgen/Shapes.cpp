/*
 * Draws symbols by name: a table maps each shape name to a small function that appends primitives,
 * and for some shapes connection points, through a Pen. BuildShape looks the name up, runs the
 * function and then applies the common parameters "scale" and "rot", in that order. The transform
 * and extents functions work on finished primitives of any origin, so they also serve callers that
 * never build a shape here. Bulges follow the DXF convention: the value at vertex i bends the
 * segment to the next vertex, 1 is a half circle, and positive runs counter-clockwise.
 */
#include "tools/symlibgen/Shapes.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace symlib {
namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }

// Appends to a ShapeOut that it only refers to, so that object must outlive the Pen. Primitives
// keep the order of the calls, and their layer stays empty.
class Pen {
public:
    explicit Pen(ShapeOut& out) : m_out(out) {}
    void line(Pt a, Pt b) { m_out.prims.push_back({Prim::Line, {a, b}, {}, false, 0, 0, 0, {}}); }
    void poly(std::vector<Pt> pts, bool closed, std::vector<double> bulges = {})
    {
        // Brings the list to one bulge per vertex, with 0 (straight) for those not given.
        // PrimExtents reads bulges[i] for each vertex without a check of its own and relies on
        // this.
        bulges.resize(pts.size(), 0.0);
        m_out.prims.push_back({Prim::Polyline, std::move(pts), std::move(bulges), closed, 0, 0, 0, {}});
    }
    void box(double x0, double y0, double x1, double y1) { poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true); }
    void circle(Pt c, double r) { m_out.prims.push_back({Prim::Circle, {c}, {}, false, r, 0, 0, {}}); }
    void arc(Pt c, double r, double a1, double a2) { m_out.prims.push_back({Prim::Arc, {c}, {}, false, r, a1, a2, {}}); }
    void solid(Pt a, Pt b, Pt c) { m_out.prims.push_back({Prim::Solid, {a, b, c}, {}, false, 0, 0, 0, {}}); }
    void point(Pt p) { m_out.prims.push_back({Prim::Point, {p}, {}, false, 0, 0, 0, {}}); }
    void autoPoint(const QString& tag, Pt p) { m_out.points.push_back({tag, p.x, p.y, QString()}); }
    // A leg of a fitting from the origin, with its joint tick.
    void leg(double angle, double length = 1.0)
    {
        const Pt e{length * std::cos(rad(angle)), length * std::sin(rad(angle))};
        // The leg's direction turned by 90 degrees, at length 0.2, so the tick crosses the leg's
        // end at a right angle. For angle 0 and length 1, the tick runs from (1, -0.2) to (1,
        // 0.2).
        const Pt n{-0.2 * std::sin(rad(angle)), 0.2 * std::cos(rad(angle))};
        line({0, 0}, e);
        line({e.x - n.x, e.y - n.y}, {e.x + n.x, e.y + n.y});
    }
    // Draws the pipe on both sides and leaves the middle free for the body. With half 3.125 and
    // body 1.25 each stub is 1.875 long.
    void stubs(double half, double body)
    {
        line({-half, 0}, {-body, 0});
        line({body, 0}, {half, 0});
    }

private:
    ShapeOut& m_out;
};

using Params = std::map<QString, double>;
// The default applies only when the key is absent; a key given as 0 yields 0.
double param(const Params& p, const char* name, double def)
{
    const auto it = p.find(name);
    return it == p.end() ? def : it->second;
}

// The two triangles meet with their tips at the origin, which is where stems and drains of the
// valves start.
void bowTie(Pen& pen, double half)
{
    pen.stubs(half, 1.25);
    pen.poly({{-1.25, -1}, {-1.25, 1}, {0, 0}}, true);
    pen.poly({{1.25, -1}, {1.25, 1}, {0, 0}}, true);
}

using Builder = std::function<bool(Pen&, const Params&, QString&)>;

// Built once, on the first call, and shared from then on. IsKnownShape and BuildShape both look
// here, so a new entry is at once known to both. A builder returns false with a reason in its last
// argument when a parameter is out of range; one that cannot fail leaves that argument unnamed.
const std::map<QString, Builder>& builders()
{
    static const std::map<QString, Builder> table = {
        {"none", [](Pen&, const Params&, QString&) { return true; }},
        {"valve",
         [](Pen& pen, const Params& p, QString&) {
             // "l" is measured from the centre to one connection, so the default makes a straight
             // valve 6.25 units long.
             const double half = param(p, "l", 3.125);
             // This branch returns early, so "drain" and "third" have no effect on a corner valve.
             if (param(p, "corner", 0) != 0) {
                 // A corner valve: in from the left, out downwards.
                 pen.line({-half, 0}, {-1.25, 0});
                 pen.poly({{-1.25, -1}, {-1.25, 1}, {0, 0}}, true);
                 pen.poly({{-1, -1.25}, {1, -1.25}, {0, 0}}, true);
                 pen.line({0, -1.25}, {0, -half});
                 return true;
             }
             bowTie(pen, half);
             if (param(p, "drain", 0) != 0) pen.line({0, 0}, {0, -1.5});
             if (param(p, "third", 0) != 0) {
                 // A three-way valve: the third triangle and its stub below.
                 pen.poly({{-1, -1.25}, {1, -1.25}, {0, 0}}, true);
                 pen.line({0, -1.25}, {0, -param(p, "l", 3.125)});
             }
             return true;
         }},
        {"nonreturn",
         [](Pen& pen, const Params& p, QString&) {
             pen.stubs(param(p, "l", 3.125), 1.25);
             // Only the left triangle is filled, which keeps the two sides distinguishable.
             pen.solid({-1.25, -1}, {-1.25, 1}, {0, 0});
             pen.poly({{1.25, -1}, {1.25, 1}, {0, 0}}, true);
             return true;
         }},
        {"controlvalve",
         [](Pen& pen, const Params& p, QString&) {
             bowTie(pen, param(p, "l", 3.125));
             pen.line({0, 0}, {0, 1.5});
             // Circle and box both span 1.5 to 2.5 in height, so the same stem fits either head.
             if (param(p, "thermo", 0) != 0) pen.circle({0, 2}, 0.5);
             else pen.box(-0.5, 1.5, 0.5, 2.5);
             return true;
         }},
        {"pump",
         [](Pen& pen, const Params& p, QString&) {
             const double r = 1.25;
             pen.stubs(param(p, "l", 3.125), r);
             pen.circle({0, 0}, r);
             // The corners lie on the circle at 0, 120 and 240 degrees, so the triangle points to
             // the right with its tip at (1.25, 0).
             pen.poly({{r, 0}, {r * std::cos(rad(120)), r * std::sin(rad(120))},
                       {r * std::cos(rad(240)), r * std::sin(rad(240))}},
                      true);
             return true;
         }},
        {"meter",
         [](Pen& pen, const Params& p, QString&) {
             pen.stubs(param(p, "l", 3.125), 1.5);
             pen.box(-1.5, -1, 1.5, 1);
             pen.circle({0, 0}, 0.7);
             return true;
         }},
        {"filter",
         [](Pen& pen, const Params& p, QString&) {
             pen.stubs(param(p, "l", 3.125), 1.25);
             pen.poly({{-1.25, 0}, {0, -1.25}, {1.25, 0}, {0, 1.25}}, true);
             // The ends are the midpoints of two opposite sides of the diamond, for example
             // halfway between (-1.25, 0) and (0, -1.25).
             pen.line({-0.625, -0.625}, {0.625, 0.625});
             return true;
         }},
        {"vessel",
         [](Pen& pen, const Params&, QString&) {
             pen.line({0, 0}, {0, 0.5});
             const Pt c{0, 1.75};
             pen.circle(c, 1.25);
             // Eight slices of 22.5 degrees starting at 180 fill the lower half of the circle,
             // since a solid has only three corners and cannot be round.
             for (int i = 0; i < 8; ++i) {
                 const double a = 180 + 22.5 * i, b = a + 22.5;
                 pen.solid(c, {c.x + 1.25 * std::cos(rad(a)), c.y + 1.25 * std::sin(rad(a))},
                           {c.x + 1.25 * std::cos(rad(b)), c.y + 1.25 * std::sin(rad(b))});
             }
             return true;
         }},
        {"tank",
         [](Pen& pen, const Params& p, QString&) {
             const double w = param(p, "w", 3), h = param(p, "h", 5), r = w / 2;
             // The bulges of 1 sit on the second and fourth vertices and turn the top and bottom
             // edges into half circles, so the outline spans exactly 0 to h. With w 3 and h 5 the
             // straight sides run from 1.5 to 3.5.
             pen.poly({{r, r}, {r, h - r}, {-r, h - r}, {-r, r}}, true, {0, 1, 0, 1});
             return true;
         }},
        {"boiler",
         [](Pen& pen, const Params& p, QString&) {
             const double w = param(p, "w", 4), h = param(p, "h", 5), y0 = param(p, "y", 0);
             pen.box(-w / 2, y0, w / 2, y0 + h);
             // The inner zig-zag scales with the body. For w 4, h 5 and y 0 it starts at (-1, 1),
             // peaks at 3.25, dips to 1.9 in the middle and ends at (1, 1).
             const double fy = y0 + h * 0.2, fh = h * 0.45, fw = w * 0.5;
             pen.poly({{-fw / 2, fy}, {-fw / 4, fy + fh}, {0, fy + fh * 0.4}, {fw / 4, fy + fh}, {fw / 2, fy}}, false);
             return true;
         }},
        {"outlet",
         [](Pen& pen, const Params&, QString&) {
             pen.line({0, 0}, {0, 1});
             pen.poly({{-1, 1}, {1, 1}, {0, 2.5}}, true);
             pen.poly({{0, 2.5}, {1, 2.5}, {1, 2.1}}, false);
             return true;
         }},
        {"basin",
         [](Pen& pen, const Params&, QString&) {
             pen.line({-0.75, 0}, {-0.75, 1.2});
             pen.line({0.75, 0}, {0.75, 1.2});
             pen.line({0, 0}, {0, 1});
             // The bulge of 0.5 on the lower edge sags by 0.5 * 4 / 2 = 1, so the bowl's lowest
             // point is (0, 1), just where the middle line ends. Changing the width or the bulge
             // parts the two.
             pen.poly({{-2, 3}, {-2, 2}, {2, 2}, {2, 3}}, false, {0, 0.5, 0, 0});
             pen.line({-2.3, 3}, {2.3, 3});
             return true;
         }},
        {"wc",
         [](Pen& pen, const Params&, QString&) {
             pen.line({0, 0}, {0, 1});
             pen.poly({{-1.5, 2}, {1.5, 2}}, false, {0.6, 0});
             pen.line({-1.5, 2}, {1.5, 2});
             pen.box(-1.5, 2.2, 1.5, 3.4);
             return true;
         }},
        {"chamber",
         [](Pen& pen, const Params&, QString&) {
             pen.line({0, 0}, {0, 0.5});
             pen.box(-1.5, 0.5, 1.5, 3.5);
             pen.line({-1.5, 0.5}, {1.5, 3.5});
             return true;
         }},
        {"hood",
         [](Pen& pen, const Params&, QString&) {
             pen.line({0, 0}, {0, 2});
             // The edge runs from left to right, so the negative bulge is what makes it arch
             // upwards, to y = 3; a positive one would sag.
             pen.poly({{-1, 1}, {-1, 2}, {1, 2}, {1, 1}}, false, {0, -1, 0, 0});
             return true;
         }},
        {"seal",
         [](Pen& pen, const Params&, QString&) {
             pen.box(-5, -1.5, 5, 1.5);
             pen.line({-5, -1.5}, {5, 1.5});
             pen.line({-5, 1.5}, {5, -1.5});
             return true;
         }},
        {"socket",
         [](Pen& pen, const Params&, QString&) {
             const double h = 13.125;
             pen.line({-h, 0}, {h, 0});
             pen.box(-h * 0.6, -3, h * 0.6, 3);
             pen.line({-h, -2}, {-h, 2});
             pen.line({h, -2}, {h, 2});
             return true;
         }},
        {"bend",
         [](Pen& pen, const Params& p, QString& why) {
             const double a = param(p, "angle", 0);
             // A missing angle reads as 0 and is refused here. The negated test also refuses NaN,
             // which a plain pair of comparisons for the bad range would let through.
             if (!(a > 0 && a < 180)) {
                 why = QStringLiteral("Ein Bogen braucht einen Winkel zwischen 0 und 180 Grad.");
                 return false;
             }
             pen.leg(0);
             pen.leg(a);
             pen.autoPoint("P1", {1, 0});
             pen.autoPoint("P2", {std::cos(rad(a)), std::sin(rad(a))});
             return true;
         }},
        {"tee",
         [](Pen& pen, const Params& p, QString& why) {
             const double a = param(p, "angle", 90);
             if (!(a > 0 && a < 180)) {
                 why = QStringLiteral("Ein T-Stück braucht einen Abzweigwinkel zwischen 0 und 180 Grad.");
                 return false;
             }
             // Added after the range check, so the limits hold for the branch angle alone and not
             // for the sum.
             const double slant = param(p, "iso", 0);
             pen.leg(180);
             pen.leg(0);
             pen.leg(a + slant);
             // The points are numbered left, branch, right, which differs from the order in which
             // the legs are drawn.
             pen.autoPoint("P1", {-1, 0});
             pen.autoPoint("P2", {std::cos(rad(a + slant)), std::sin(rad(a + slant))});
             pen.autoPoint("P3", {1, 0});
             return true;
         }},
        {"cross",
         [](Pen& pen, const Params&, QString&) {
             const double angles[] = {180, 0, 90, 270};
             for (int i = 0; i < 4; ++i) {
                 pen.leg(angles[i]);
                 // Rounding removes the tiny remainder that cos(90 degrees) leaves in floating
                 // point, so the coordinates are exactly 0, 1 or -1. P1 is left, P2 right, P3 up
                 // and P4 down.
                 pen.autoPoint(QStringLiteral("P%1").arg(i + 1), {std::round(std::cos(rad(angles[i]))),
                                                                  std::round(std::sin(rad(angles[i])))});
             }
             return true;
         }},
        {"doublebranch",
         [](Pen& pen, const Params&, QString&) {
             const double angles[] = {180, 0, 135, -135};
             for (int i = 0; i < 4; ++i) {
                 pen.leg(angles[i]);
                 // Not rounded as in the cross: the slanted legs end near (-0.707, 0.707) and
                 // (-0.707, -0.707), and rounding would move those points off the legs.
                 pen.autoPoint(QStringLiteral("P%1").arg(i + 1), {std::cos(rad(angles[i])), std::sin(rad(angles[i]))});
             }
             return true;
         }},
        {"arcbend",
         [](Pen& pen, const Params&, QString&) {
             // From centre (1, 1) the angle 180 lies at (0, 1) and 270 at (1, 0), so the two
             // points below are exactly the arc's ends.
             pen.arc({1, 1}, 1, 180, 270);
             pen.autoPoint("P1", {1, 0});
             pen.autoPoint("P2", {0, 1});
             return true;
         }},
        {"manifold",
         [](Pen& pen, const Params& p, QString& why) {
             // The fraction is cut off, so 3.9 counts as 3, and a missing "n" becomes 0 and is
             // refused below.
             const int n = int(param(p, "n", 0));
             if (n < 1 || n > 32) {
                 why = QStringLiteral("Ein Verteiler braucht 1 bis 32 Abgänge (n).");
                 return false;
             }
             // Outlets stand 50 apart with the same distance free at both ends. For n = 3 the bar
             // is 200 long, with outlets at 50, 100 and 150.
             const double end = (n + 1) * 50.0;
             pen.line({0, 0}, {end, 0});
             pen.line({0, -6}, {0, 6});
             pen.line({end, -6}, {end, 6});
             pen.autoPoint("P1", {0, 0});
             pen.autoPoint("P2", {end, 0});
             for (int k = 1; k <= n; ++k) {
                 pen.line({50.0 * k, 0}, {50.0 * k, -30});
                 pen.circle({50.0 * k, -15}, 4);
                 // P1 and P2 are the bar's ends, so the outlets are numbered from P3 on.
                 pen.autoPoint(QStringLiteral("P%1").arg(k + 2), {50.0 * k, -30});
             }
             return true;
         }},
        {"gauge",
         [](Pen& pen, const Params&, QString&) {
             pen.line({0, 0}, {0, 0.5});
             pen.circle({0, 1.5}, 1);
             pen.line({0, 1.5}, {0.6, 2.1});
             return true;
         }},
        {"box",
         [](Pen& pen, const Params& p, QString&) {
             const double w = param(p, "w", 4), h = param(p, "h", 4);
             pen.box(-w / 2, 0, w / 2, h);
             // A heat exchanger's zig-zag across the body.
             pen.poly({{-w / 2, h * 0.2}, {-w / 4, h * 0.8}, {0, h * 0.2}, {w / 4, h * 0.8}, {w / 2, h * 0.2}}, false);
             return true;
         }},
        {"panel",
         [](Pen& pen, const Params& p, QString&) {
             const double w = param(p, "w", 6), h = param(p, "h", 6);
             pen.box(-w / 2, 0, w / 2, h);
             return true;
         }},
        {"fhmanifold",
         [](Pen& pen, const Params& p, QString& why) {
             const int n = int(param(p, "n", 0));
             if (n < 1 || n > 32) {
                 why = QStringLiteral("Ein Heizkreisverteiler braucht 1 bis 32 Heizkreise (n).");
                 return false;
             }
             // Supply header above, return header below, a stub of each
             // circuit on both; the connections at the headers' left ends.
             const double end = (n + 1) * 50.0;
             pen.line({0, 0}, {end, 0});
             pen.line({0, -30}, {end, -30});
             for (int k = 1; k <= n; ++k) {
                 pen.line({50.0 * k, 0}, {50.0 * k, 15});
                 // Shifted by 10 against the upper stubs, so the two stubs of one circuit do not
                 // share a line: the first pair stands at 50 and 60.
                 pen.line({50.0 * k + 10, -30}, {50.0 * k + 10, -45});
             }
             return true;
         }},
        {"heater",
         [](Pen& pen, const Params&, QString&) {
             pen.line({-0.75, 0}, {-0.75, 0.5});
             pen.line({0.75, 0}, {0.75, 0.5});
             pen.box(-2, 0.5, 2, 2.5);
             // The limit lies between 1.5 and the next step, so seven lines are drawn and none
             // falls on the box's sides at -2 and 2.
             for (double x = -1.5; x < 1.6; x += 0.5) pen.line({x, 0.5}, {x, 2.5});
             return true;
         }},
        {"frame",
         [](Pen& pen, const Params& p, QString&) {
             // Here x and y give the lower left corner, whereas "box" and "panel" are centred on x
             // = 0.
             const double w = param(p, "w", 10), h = param(p, "h", 2), x0 = param(p, "x", 0), y0 = param(p, "y", 0);
             pen.box(x0, y0, x0 + w, y0 + h);
             if (param(p, "split", 0) != 0) pen.line({x0, y0 + h / 2}, {x0 + w, y0 + h / 2});
             return true;
         }},
        {"titleblock",
         [](Pen& pen, const Params&, QString&) {
             // The first two entities mark the logo frame.
             pen.point({-180, 40});
             // Both points are opposite corners of the cell that the lines below cut out at the
             // upper left. Moving those lines means moving the points as well, and nothing may be
             // drawn before them.
             pen.point({-130, 60});
             pen.box(-180, 0, 0, 60);
             pen.line({-130, 40}, {-130, 60});
             pen.line({-180, 40}, {0, 40});
             pen.line({-180, 20}, {0, 20});
             pen.line({-90, 0}, {-90, 40});
             return true;
         }},
        {"marker",
         [](Pen& pen, const Params&, QString&) {
             pen.circle({0, 0}, 0.5);
             pen.line({-0.35, -0.35}, {0.35, 0.35});
             pen.line({-0.35, 0.35}, {0.35, -0.35});
             return true;
         }},
    };
    return table;
}

// Takes the cosine and sine so that a loop can compute them once. Both new coordinates come from
// the old ones before p is overwritten.
void turn(Pt& p, double c, double s)
{
    const Pt q{p.x * c - p.y * s, p.x * s + p.y * c};
    p = q;
}

// The first point sets both corners, whatever they held before. The caller starts with `any` false
// and passes the same variable each time.
void addBox(Pt& lo, Pt& hi, bool& any, Pt p)
{
    if (!any) {
        lo = hi = p;
        any = true;
    }
    lo.x = std::min(lo.x, p.x);
    lo.y = std::min(lo.y, p.y);
    hi.x = std::max(hi.x, p.x);
    hi.y = std::max(hi.y, p.y);
}

} // namespace

bool IsKnownShape(const QString& shape) { return builders().count(shape) != 0; }

// Clears `out` first, so nothing of an earlier shape remains. After a refused scale it still holds
// the drawn primitives, so use it only when the result is TRUE.
bool BuildShape(const QString& shape, const std::map<QString, double>& params, ShapeOut& out, QString& why)
{
    out = ShapeOut();
    const auto it = builders().find(shape);
    if (it == builders().end()) {
        why = QStringLiteral("Unbekannte Form „%1“.").arg(shape);
        return false;
    }
    Pen pen(out);
    if (!it->second(pen, params, why)) return false;
    const double scale = param(params, "scale", 1);
    if (!(scale > 0)) {
        why = QStringLiteral("Der Maßstab einer Form muss positiv sein.");
        return false;
    }
    if (scale != 1) TransformPrims(out.prims, 0, 0, 0, scale);
    const double rot = param(params, "rot", 0);
    // The connection points are kept apart from the primitives, so they need the same turn about
    // the origin to stay on their legs. With rot 90 the point (1, 0) moves to (0, 1).
    if (rot != 0) {
        TransformPrims(out.prims, 0, 0, rot, 1);
        for (PointDef& p : out.points) {
            Pt q{p.x, p.y};
            turn(q, std::cos(rad(rot)), std::sin(rad(rot)));
            p.x = q.x;
            p.y = q.y;
        }
    }
    return true;
}

// Only the first two characters count, and case matters: "VL1" gives "VL" and "KW2" gives "TWK".
// For gas the underscore is part of the key.
QString MediumLayerOfTag(const QString& tag)
{
    static const std::map<QString, QString> layers = {{"VL", "VL"},   {"RL", "RL"},   {"KW", "TWK"},
                                                      {"WW", "TWW"}, {"ZK", "TWZ"}, {"G_", "GAS"}};
    const auto it = layers.find(tag.left(2));
    return it == layers.end() ? QString() : it->second;
}

// Each point is scaled, then turned about the origin, then moved; another order gives other
// places. With scale 2, rotation 90 and dx 10, (1, 0) becomes (2, 0), (0, 2) and at last (10, 2).
void TransformPrims(std::vector<Prim>& prims, double dx, double dy, double rotation, double scale)
{
    const double c = std::cos(rad(rotation)), s = std::sin(rad(rotation));
    for (Prim& p : prims) {
        for (Pt& q : p.pts) {
            q.x *= scale;
            q.y *= scale;
            turn(q, c, s);
            q.x += dx;
            q.y += dy;
        }
        // Bulges need no change: they are a ratio independent of size, and a uniform scale, even a
        // negative one, does not mirror. Angles are left unnormalised and may pass 360.
        p.radius *= std::abs(scale);
        p.startAngle += rotation;
        p.endAngle += rotation;
        if (scale < 0) {
            // A negative uniform scale turns by 180 degrees more.
            p.startAngle += 180;
            p.endAngle += 180;
        }
    }
}

bool PrimExtents(const std::vector<Prim>& prims, Pt& lo, Pt& hi)
{
    bool any = false;
    for (const Prim& p : prims) {
        switch (p.kind) {
        case Prim::Circle:
            addBox(lo, hi, any, {p.pts[0].x - p.radius, p.pts[0].y - p.radius});
            addBox(lo, hi, any, {p.pts[0].x + p.radius, p.pts[0].y + p.radius});
            break;
        case Prim::Arc: {
            // The end is raised by whole turns until it lies past the start, so 270 to 90 is
            // walked as 270 to 450. Equal angles become a full circle.
            double a2 = p.endAngle;
            while (a2 <= p.startAngle) a2 += 360;
            // Sampling in 64 steps hits both ends exactly. An extreme between two samples is
            // missed by at most about 0.12 percent of the radius, the case of a full circle.
            for (int i = 0; i <= 64; ++i) {
                const double a = rad(p.startAngle + (a2 - p.startAngle) * i / 64.0);
                addBox(lo, hi, any, {p.pts[0].x + p.radius * std::cos(a), p.pts[0].y + p.radius * std::sin(a)});
            }
            break;
        }
        case Prim::Polyline:
            for (size_t i = 0; i < p.pts.size(); ++i) {
                addBox(lo, hi, any, p.pts[i]);
                const size_t j = (i + 1) % p.pts.size();
                // For the last vertex j wraps to 0, and that segment exists only when the polyline
                // is closed.
                if (p.bulges[i] != 0 && (j != 0 || p.closed)) {
                    // The bulge's arc bulges out by its sagitta at the middle.
                    const Pt a = p.pts[i], b = p.pts[j];
                    // A positive bulge moves the middle to the right of the direction from a to b.
                    // From (-2, 2) to (2, 2) with bulge 0.5 the sagitta is 1 and the added point
                    // (0, 1).
                    const double sag = p.bulges[i] * std::hypot(b.x - a.x, b.y - a.y) / 2;
                    const double len = std::hypot(b.x - a.x, b.y - a.y);
                    addBox(lo, hi, any, {(a.x + b.x) / 2 + sag * (b.y - a.y) / len, (a.y + b.y) / 2 - sag * (b.x - a.x) / len});
                }
            }
            break;
        default:
            for (const Pt& q : p.pts) addBox(lo, hi, any, q);
        }
    }
    // Size in one direction is enough, so a level line passes while a lone point fails.
    // PrimsToSlide divides by the larger side and depends on this.
    return any && (hi.x > lo.x || hi.y > lo.y);
}

} // namespace symlib
