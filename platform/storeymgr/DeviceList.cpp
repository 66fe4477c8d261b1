/*
 * Maps drawing primitives from world to device coordinates and cuts lines and fills to a target
 * rectangle. The transform comes either from fitting a box into a rectangle or from posterSheet,
 * which lays a drawing over pages side by side; build then applies it and fills items that refer
 * to ranges of one shared point array. World y runs up and device y down, hence the opposite signs
 * in y. Items keep pointers to their primitives, so the display list must stay alive and unchanged
 * while they are used.
 */
#include "platform/storeymgr/DeviceList.h"

#include <algorithm>
#include <cmath>

ViewTransform ViewTransform::fit(const DlBox& world, const DlRect& device, double margin)
{
    ViewTransform t;
    const double cx = (device.left + device.right) / 2.0, cy = (device.top + device.bottom) / 2.0;
    if (world.isEmpty()) {
        t.offsetX = cx;
        t.offsetY = cy;
        return t;
    }
    const double ew = world.max.x - world.min.x, eh = world.max.y - world.min.y;
    // The margin is a fraction taken off on both sides: 0.1 leaves 80 percent of the width and
    // height.
    const double w = device.width() * (1.0 - 2.0 * margin), h = device.height() * (1.0 - 2.0 * margin);
    double scale = 0.0;
    // The smaller ratio lets both directions fit: a 100 by 50 world in 800 by 600 without margin
    // gives min(8, 12) = 8. A level or upright line has one zero extent and is scaled by the other
    // alone.
    if (ew > 0.0 && eh > 0.0) scale = std::min(w / ew, h / eh);
    else if (ew > 0.0) scale = w / ew;
    else if (eh > 0.0) scale = h / eh;
    // Written as a negation so that NaN is caught too. A single point, an empty device or a margin
    // of one half or more ends up here.
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
    t.scale = scale;
    const double wx = (world.min.x + world.max.x) / 2.0, wy = (world.min.y + world.max.y) / 2.0;
    t.offsetX = cx - wx * scale;
    t.offsetY = cy + wy * scale;
    return t;
}

namespace {

bool inside(const DlPoint& p, const DlRect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// Liang-Barsky: the part of a-b inside r; false when none.
bool clipSegment(DlPoint& a, DlPoint& b, const DlRect& r)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    // For each side, a negative p means the segment runs inwards across it and raises t0; a
    // positive p means outwards and lowers t1. Zero is parallel, where q alone decides. From
    // (-10,5) to (10,5) in a 0..10 square, the left side gives t0 = -10 / -20 = 0.5, so a moves to
    // (0,5).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const DlPoint a0 = a;
    a = {a0.x + t0 * dx, a0.y + t0 * dy};
    b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

// Sutherland-Hodgman against one edge at a time.
std::vector<DlPoint> clipPolygon(std::vector<DlPoint> poly, const DlRect& r)
{
    // Each pass replaces poly with its cut version, which the next side then works on. The last
    // point joins back to the first, so the outline need not repeat its start.
    auto edge = [&](auto in, auto cut) {
        std::vector<DlPoint> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const DlPoint& a = poly[i];
            const DlPoint& b = poly[(i + 1) % poly.size()];
            if (in(a)) out.push_back(a);
            // A cut is computed only when the two ends lie on different sides, so the divisor in
            // lerpX or lerpY is not zero.
            if (in(a) != in(b)) out.push_back(cut(a, b));
        }
        poly.swap(out);
    };
    auto lerpX = [](const DlPoint& a, const DlPoint& b, double x) {
        return DlPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
    auto lerpY = [](const DlPoint& a, const DlPoint& b, double y) {
        return DlPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
    edge([&](const DlPoint& p) { return p.x >= r.left; }, [&](const DlPoint& a, const DlPoint& b) { return lerpX(a, b, r.left); });
    edge([&](const DlPoint& p) { return p.x <= r.right; }, [&](const DlPoint& a, const DlPoint& b) { return lerpX(a, b, r.right); });
    edge([&](const DlPoint& p) { return p.y >= r.top; }, [&](const DlPoint& a, const DlPoint& b) { return lerpY(a, b, r.top); });
    edge([&](const DlPoint& p) { return p.y <= r.bottom; }, [&](const DlPoint& a, const DlPoint& b) { return lerpY(a, b, r.bottom); });
    return poly;
}

} // namespace

void DeviceList::build(const DisplayList& list, const ViewTransform& view, const DlRect& rect)
{
    items.clear();
    points.clear();
    target = rect;
    // Because y is flipped, the device's bottom left is the lower world corner and its top right
    // the upper one.
    const DlPoint w0 = view.deviceToWorld({rect.left, rect.bottom});
    const DlPoint w1 = view.deviceToWorld({rect.right, rect.top});
    DlBox visible;
    visible.add(w0);
    visible.add(w1);
    std::vector<DlPoint> dev;
    for (const DlPrimitive& prim : list.primitives) {
        // Compared in world units, so primitives out of view are dropped before any point is
        // converted.
        if (!prim.box.intersects(visible)) continue;
        dev.clear();
        bool allInside = true;
        for (const DlPoint& p : prim.points) {
            dev.push_back(view.worldToDevice(p));
            allInside = allInside && inside(dev.back(), rect);
        }
        auto add = [&](const std::vector<DlPoint>& pts) {
            DeviceItem item;
            item.source = &prim;
            // An index and not a pointer, since points may reallocate as it grows.
            item.first = static_cast<std::uint32_t>(points.size());
            item.count = static_cast<std::uint32_t>(pts.size());
            points.insert(points.end(), pts.begin(), pts.end());
            items.push_back(item);
            // Valid only until the next add, which may move the items; use it at once.
            return &items.back();
        };
        switch (prim.kind) {
        case DlPrimitive::Polyline: {
            if (allInside) {
                add(dev);
                break;
            }
            // Cut into the runs that lie inside.
            std::vector<DlPoint> run;
            // One polyline may yield several items, one for each stretch inside the rectangle.
            for (size_t i = 1; i < dev.size(); ++i) {
                DlPoint a = dev[i - 1], b = dev[i];
                if (!clipSegment(a, b, rect)) continue;
                // A start that differs from the run's last point is a gap; joining it would draw a
                // line that the drawing does not have.
                if (!run.empty() && (run.back().x != a.x || run.back().y != a.y)) {
                    if (run.size() > 1) add(run);
                    run.clear();
                }
                if (run.empty()) run.push_back(a);
                run.push_back(b);
                // An end that no longer equals its vertex closes the run, and the next segment
                // inside starts a new one.
                if (b.x != dev[i].x || b.y != dev[i].y) {
                    add(run);
                    run.clear();
                }
            }
            if (run.size() > 1) add(run);
            break;
        }
        case DlPrimitive::Fill: {
            // The rectangle is convex, so a polygon with all its corners inside needs no cutting.
            const std::vector<DlPoint> clipped = allInside ? dev : clipPolygon(dev, rect);
            if (clipped.size() >= 3) add(clipped);
            break;
        }
        case DlPrimitive::Text: {
            // Text is stored whole even where it reaches past the rectangle. Its axes are
            // directions, so they take the scale and the y flip but not the offset.
            DeviceItem* item = add(dev);
            item->xAxis = {prim.xAxis.x * view.scale, -prim.xAxis.y * view.scale};
            item->yAxis = {prim.yAxis.x * view.scale, -prim.yAxis.y * view.scale};
            break;
        }
        case DlPrimitive::Image:
            add(dev);
            break;
        }
    }
}

PosterSheet posterSheet(const DlBox& extents, const DlRect& printable, int pages, int page)
{
    PosterSheet sheet;
    sheet.clip = printable;
    // Raised to at least 1 first, because the clamp below needs an upper bound no smaller than its
    // lower one and slice divides by it.
    pages = std::max(1, pages);
    page = std::clamp(page, 1, pages);
    if (extents.isEmpty()) {
        sheet.view.offsetX = printable.left;
        sheet.view.offsetY = printable.top;
        return sheet;
    }
    const double ew = extents.max.x - extents.min.x, eh = extents.max.y - extents.min.y;
    const double slice = ew / pages;
    double scale = 0.0;
    // One scale serves all pages. A 300 by 100 drawing on 3 pages of 200 by 150 has slices 100
    // wide, so the scale is min(2, 1.5) = 1.5 and each sheet uses a width of 150.
    if (slice > 0.0 && eh > 0.0) scale = std::min(printable.width() / slice, printable.height() / eh);
    else if (slice > 0.0) scale = printable.width() / slice;
    else if (eh > 0.0) scale = printable.height() / eh;
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
    // Pages count from 1; this slice's left edge lands on the printable left edge and the
    // drawing's top on the printable top.
    const double x0 = extents.min.x + (page - 1) * slice;
    sheet.view.scale = scale;
    sheet.view.offsetX = printable.left - x0 * scale;
    sheet.view.offsetY = printable.top + extents.max.y * scale;
    // Ends the clip at the slice, so a wider sheet does not repeat part of the next page.
    sheet.clip.right = std::min(printable.right, printable.left + slice * scale);
    sheet.clip.bottom = std::min(printable.bottom, printable.top + eh * scale);
    // A drawing without width or height still gets a strip to draw in.
    if (sheet.clip.right <= sheet.clip.left) sheet.clip.right = printable.right;
    if (sheet.clip.bottom <= sheet.clip.top) sheet.clip.bottom = printable.bottom;
    return sheet;
}
