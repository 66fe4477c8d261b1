#pragma once
// The display list on a device: world points through the view's transform
// (device y runs down), in doubles, culled and clipped to the target
// rectangle. What falls outside is left out, so a zoomed-in view paints
// only the little it shows.

#include "platform/storeymgr/DisplayList.h"

#include <cstdint>
#include <vector>

struct DlRect {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// device = (x * scale + offsetX, offsetY - y * scale)
struct ViewTransform {
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    DlPoint worldToDevice(const DlPoint& w) const { return {w.x * scale + offsetX, offsetY - w.y * scale}; }
    DlPoint deviceToWorld(const DlPoint& d) const { return {(d.x - offsetX) / scale, (offsetY - d.y) / scale}; }
    // The extents centred in the rectangle with `margin` (a fraction of its
    // size) free on every side; an empty or point-sized box keeps scale 1.
    static ViewTransform fit(const DlBox& world, const DlRect& device, double margin);
};

struct DeviceItem {
    const DlPrimitive* source = nullptr; // colour, weight, text, picture
    std::uint32_t first = 0, count = 0;  // into DeviceList::points
    DlPoint xAxis, yAxis;                // texts: the frame's units on the device
};

struct DeviceList {
    std::vector<DeviceItem> items;
    std::vector<DlPoint> points;
    DlRect target;
    void build(const DisplayList& list, const ViewTransform& view, const DlRect& target);
    const DlPoint* pointsOf(const DeviceItem& item) const { return points.data() + item.first; }
};

// One sheet of a poster: the drawing cut into `pages` slices side by side,
// all at one scale that fits a slice's width and the drawing's height into
// the printable area; slice `page` (1-based) stands at its top left.
struct PosterSheet {
    ViewTransform view;
    DlRect clip; // the slice on the device
};
PosterSheet posterSheet(const DlBox& extents, const DlRect& printable, int pages, int page);
