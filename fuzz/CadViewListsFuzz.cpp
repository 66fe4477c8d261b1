// Fuzz entry of the CAD view's lists: any drawing that reads becomes a
// display list whose extents hold every primitive, and device lists (the
// whole drawing, zoomed in, a poster sheet) whose points are finite and lie
// in their target.
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/DxfReader.h"
#include "platform/storeymgr/DeviceList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void checkDevice(const DisplayList& list, const ViewTransform& view, const DlRect& target)
{
    DeviceList dev;
    dev.build(list, view, target);
    for (const DeviceItem& item : dev.items) {
        if (item.first + item.count > dev.points.size()) std::abort();
        // Texts and pictures are culled by their box only; lines and fills are cut.
        const bool cut = item.source->kind == DlPrimitive::Polyline || item.source->kind == DlPrimitive::Fill;
        for (std::uint32_t i = 0; i < item.count; ++i) {
            const DlPoint& p = dev.points[item.first + i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
            const double slack = 1e-6 * (1.0 + std::fabs(p.x) + std::fabs(p.y));
            if (cut && (p.x < target.left - slack || p.x > target.right + slack || p.y < target.top - slack ||
                        p.y > target.bottom + slack))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AcDbDatabase db;
    DxfReadReport report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (dxfReadFromString(db, text, report) != Acad::eOk) return 0;
    DisplayList list;
    list.build(&db);
    for (const DlPrimitive& prim : list.primitives) {
        if (prim.box.isEmpty() || list.extents.isEmpty()) std::abort();
        if (prim.box.min.x < list.extents.min.x || prim.box.max.x > list.extents.max.x) std::abort();
        for (const DlPoint& p : prim.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    }
    const DlRect screen{0, 0, 1280, 960};
    ViewTransform view = ViewTransform::fit(list.extents, screen, 0.05);
    checkDevice(list, view, screen);
    view.scale *= 100.0;
    checkDevice(list, view, screen);
    const DlRect page{10, 10, 784, 1113};
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const PosterSheet s = posterSheet(list.extents, page, 2, sheet);
        checkDevice(list, s.view, s.clip);
    }
    return 0;
}
