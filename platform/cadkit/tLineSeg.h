#pragma once
// A straight pipe piece as the drawing code handles it: start point, end
// point and the line entity it stands for (null before it is drawn). Edge 0
// is the start, edge 1 the end.
//
// tCurve is the same for lines and lightweight polylines: its points are
// the curve's first and last point, and writing moves those.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3dArray.h"
#include "platform/arx/base/AcGeContext.h"
#include "platform/mfc/CString.h"

class tLineSeg {
public:
    tLineSeg() = default;
    tLineSeg(const AcGePoint3d& s, const AcGePoint3d& e, AcDbObjectId lineId = AcDbObjectId::kNull)
        : start(s), end(e), id(lineId)
    {
    }

    // Takes the points of the line, or the first and last vertex of a
    // lightweight polyline of two or more; FALSE (nothing changed) for
    // anything else.
    BOOL Read(AcDbObjectId lineId);
    // Moves the drawn line to the segment's points; FALSE when there is none
    // (a polyline is written through tCurve).
    BOOL Write() const;
    // Draws the segment as a new line (colour index, lineweight in
    // hundredths of a millimetre) on the layer of that name (the current
    // layer when empty) into model space, or on the layer id into the
    // owner block (model space when null); the new line's id is kept. Null
    // when it cannot be drawn.
    AcDbObjectId Draw(int colour, int lineWeight, const CString& layer);
    AcDbObjectId Draw(int colour, int lineWeight, AcDbObjectId layerId, AcDbObjectId ownerId = AcDbObjectId::kNull);

    void Reverse();
    AcGePoint3d GetEdgePoint(int edge) const { return edge == 0 ? start : end; }
    void SetEdgePoint(int edge, const AcGePoint3d& point) { (edge == 0 ? start : end) = point; }
    // The edge nearer to the point (the start on a tie).
    int GetNearestEdge(const AcGePoint3d& point) const;
    // The edge at the point within the tolerance; -1 when neither is.
    int GetEdgeAtPoint(const AcGePoint3d& point, double tolerance = AcGeContext::gTol.equalPoint()) const;
    // Start and end differ.
    BOOL IsValid() const;
    double Length() const { return start.distanceTo(end); }

    AcGePoint3d start;
    AcGePoint3d end;
    AcDbObjectId id;
};

class tCurve : public tLineSeg {
public:
    using tLineSeg::tLineSeg;
    // Lines and lightweight polylines.
    BOOL Read(AcDbObjectId curveId);
    BOOL Write() const;
    // A new lightweight polyline through the points (at their plane z = the
    // first point's z), as Draw does for lines; the segment takes its first
    // and last point and its id. Null for fewer than two points.
    AcDbObjectId DrawPolyline(const AcGePoint3dArray& points, int colour, int lineWeight, const CString& layer);
};

namespace LineUtils {
// The other edge of a curve (0 the start, 1 the end); -1 for no edge.
int GetOppLineEdge(int edge);
} // namespace LineUtils
