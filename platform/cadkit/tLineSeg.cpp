#include "platform/cadkit/tLineSeg.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxEntityGeometry.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"

namespace {

// The drawing a new entity goes to: the layer's, or the working one when no
// layer is given.
AcDbDatabase* drawingOf(AcDbObjectId layerId)
{
    return layerId.isNull() ? acdbHostApplicationServices()->workingDatabase() : layerId.database();
}

// Colour, lineweight and layer for a new line or polyline of that drawing;
// false when the colour is no index or the layer is refused. Neither kind
// has sub-entities, so the setters are not asked to look for any.
bool dress(AcDbEntity* ent, int colour, int lineWeight, AcDbObjectId layerId, AcDbDatabase* db)
{
    ent->setDatabaseDefaults(db);
    // Nearly every pipe is drawn by layer, as the defaults already are: a
    // colour or lineweight the new entity has is not set again.
    AcCmColor wanted;
    if (wanted.setColorIndex(static_cast<Adesk::UInt16>(colour)) != Acad::eOk) return false;
    const AcCmColor has = ent->color();
    if (!(has == wanted && has.rgb() == wanted.rgb()) && ent->setColor(wanted, false) != Acad::eOk) return false;
    const auto weight = static_cast<AcDb::LineWeight>(lineWeight);
    if (ent->lineWeight() != weight && ent->setLineWeight(weight, false) != Acad::eOk) return false;
    return layerId.isNull() || ent->setLayer(layerId, false) == Acad::eOk;
}

AcDbObjectId layerNamed(const CString& layer)
{
    return layer.IsEmpty() ? AcDbObjectId::kNull : tvkLayerUtil::getLayerId(layer, 257);
}

// Into the owner block, or model space of the entity's drawing.
AcDbObjectId place(AcDbEntity* ent, AcDbObjectId ownerId, AcDbDatabase* db)
{
    return appendAcDbEntity(ent, ownerId.isNull() ? db->modelSpaceId() : ownerId);
}

} // namespace

BOOL tLineSeg::Read(AcDbObjectId lineId)
{
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, lineId, AcDb::kForRead) == Acad::eOk) {
        start = line->startPoint();
        end = line->endPoint();
        id = lineId;
        line->close();
        return TRUE;
    }
    // A polyline pipe reads as its first and last vertex.
    AcDbPolyline* poly = nullptr;
    if (acdbOpenObject(poly, lineId, AcDb::kForRead) != Acad::eOk) return FALSE;
    AcGePoint3d s;
    AcGePoint3d e;
    const bool ok = poly->numVerts() >= 2 && poly->getStartPoint(s) == Acad::eOk && poly->getEndPoint(e) == Acad::eOk;
    poly->close();
    if (!ok) return FALSE;
    start = s;
    end = e;
    id = lineId;
    return TRUE;
}

BOOL tLineSeg::Write() const
{
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const bool ok = line->setStartPoint(start) == Acad::eOk && line->setEndPoint(end) == Acad::eOk;
    line->close();
    return ok ? TRUE : FALSE;
}

AcDbObjectId tLineSeg::Draw(int colour, int lineWeight, const CString& layer)
{
    const AcDbObjectId layerId = layerNamed(layer);
    if (!layer.IsEmpty() && layerId.isNull()) return AcDbObjectId::kNull;
    return Draw(colour, lineWeight, layerId);
}

AcDbObjectId tLineSeg::Draw(int colour, int lineWeight, AcDbObjectId layerId, AcDbObjectId ownerId)
{
    AcDbDatabase* db = drawingOf(layerId);
    if (!db) return AcDbObjectId::kNull;
    auto* line = new AcDbLine(start, end);
    if (!dress(line, colour, lineWeight, layerId, db)) {
        delete line;
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId drawn = place(line, ownerId, db);
    if (!drawn.isNull()) id = drawn;
    return drawn;
}

void tLineSeg::Reverse() { std::swap(start, end); }

namespace LineUtils {

int GetOppLineEdge(int edge)
{
    return edge == 0 || edge == 1 ? 1 - edge : -1;
}

} // namespace LineUtils

int tLineSeg::GetNearestEdge(const AcGePoint3d& point) const
{
    return point.distanceTo(end) < point.distanceTo(start) ? 1 : 0;
}

int tLineSeg::GetEdgeAtPoint(const AcGePoint3d& point, double tolerance) const
{
    const double ds = point.distanceTo(start);
    const double de = point.distanceTo(end);
    if (ds <= tolerance && ds <= de) return 0;
    if (de <= tolerance) return 1;
    return -1;
}

BOOL tLineSeg::IsValid() const { return start.isEqualTo(end) ? FALSE : TRUE; }

BOOL tCurve::Read(AcDbObjectId curveId)
{
    return tLineSeg::Read(curveId);
}

BOOL tCurve::Write() const
{
    if (id.objectClass() && id.objectClass()->isDerivedFrom(AcDbLine::desc())) return tLineSeg::Write();
    AcDbPolyline* poly = nullptr;
    if (acdbOpenObject(poly, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // The polyline's own plane keeps its elevation; the ends move within it.
    const unsigned int last = poly->numVerts() - 1;
    bool ok = poly->numVerts() >= 2;
    if (ok) {
        const AcGePoint3d s = arxWorldToOcs(poly->normal(), start);
        const AcGePoint3d e = arxWorldToOcs(poly->normal(), end);
        ok = poly->setPointAt(0, AcGePoint2d(s.x, s.y)) == Acad::eOk &&
             poly->setPointAt(last, AcGePoint2d(e.x, e.y)) == Acad::eOk;
    }
    poly->close();
    return ok ? TRUE : FALSE;
}

AcDbObjectId tCurve::DrawPolyline(const AcGePoint3dArray& points, int colour, int lineWeight, const CString& layer)
{
    if (points.length() < 2) return AcDbObjectId::kNull;
    const AcDbObjectId layerId = layerNamed(layer);
    if (!layer.IsEmpty() && layerId.isNull()) return AcDbObjectId::kNull;
    AcDbDatabase* db = drawingOf(layerId);
    if (!db) return AcDbObjectId::kNull;
    auto* poly = new AcDbPolyline;
    for (int i = 0; i < points.length(); ++i)
        poly->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    poly->setElevation(points[0].z);
    if (!dress(poly, colour, lineWeight, layerId, db)) {
        delete poly;
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId drawn = place(poly, AcDbObjectId::kNull, db);
    if (drawn.isNull()) return drawn;
    start = AcGePoint3d(points[0].x, points[0].y, points[0].z);
    end = AcGePoint3d(points.last().x, points.last().y, points[0].z);
    id = drawn;
    return drawn;
}
