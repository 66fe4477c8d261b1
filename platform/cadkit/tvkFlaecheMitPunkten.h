#pragma once
// An area given by the points of its contour (a closed polygon; the last
// point joins the first). Areas and the inside test work in the x-y plane.

#include "platform/arx/base/AcGePoint3dArray.h"
#include "platform/mfc/Types.h"

class tvkFlaecheMitPunkten {
public:
    tvkFlaecheMitPunkten() = default;
    explicit tvkFlaecheMitPunkten(const AcGePoint3dArray& contour) : m_points(contour) {}

    void setKontur(const AcGePoint3dArray& contour) { m_points = contour; }
    int getKonturPointCount() const { return m_points.length(); }
    // The n-th contour point; the origin for an n outside the contour.
    AcGePoint3d getKonturPoint(int n) const;

    // The enclosed area; signed (positive counter-clockwise) unless
    // `absolute`. 0 for fewer than three points.
    double getArea(bool absolute = true) const;

    // Whether the point lies inside the contour: with `boundaryInside` a
    // point on an edge (within the tolerance) counts as inside; with
    // `ignoreZ` only x and y count, otherwise the point must also lie
    // between the contour's lowest and highest z; `closed` joins the last
    // point to the first (an open contour has no inside: always false).
    bool isPointInside(const AcGePoint3d& point, bool boundaryInside = false, bool ignoreZ = true, bool closed = true,
                       double tolerance = 1e-9) const;

private:
    AcGePoint3dArray m_points;
};
