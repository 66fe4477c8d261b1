// What an entity is, which symbol it stands for, where it sits and where it
// connects: layer, type name, insert name, insertion point, vertices,
// connection records and points. The connected 3D objects are told apart by
// Adapter::IsConnectedObject; their type and insert names come from the
// classifier (NetElementClassifier.h).
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/NetElementClassifier.h"
#include "cadadapter/NetElementPorts.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/arx/AcRxClass.h"
#include "platform/arx/base/AcutWcMatch.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/ConnectedObjects.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Adapter::Opened;

tvkBasePoint3d ToPoint(const AcGePoint3d& p) { return tvkBasePoint3d(p.x, p.y, p.z); }

// The vertex positions of a 2D or 3D polyline; the 2D ones in the world.
template <typename Polyline, typename Vertex>
void AddVertices(const Polyline* polyline, CArray<tvkBasePoint3d>& points)
{
    std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
    for (; it && !it->done(); it->step()) {
        Opened<Vertex> vertex(it->objectId(), AcDb::kForRead);
        if (!vertex) continue;
        if constexpr (std::is_same_v<Polyline, AcDb2dPolyline>)
            points.Add(ToPoint(polyline->vertexPosition(*vertex.get())));
        else
            points.Add(ToPoint(vertex->position()));
    }
}

// The sort number of a connection tag: "P<n>" gives n, anything else 99.
int TagNumber(const CString& tag)
{
    if (tag.GetLength() < 2 || (tag[0] != u'P' && tag[0] != u'p') || tag[1] < u'0' || tag[1] > u'9') return 99;
    int number = 0;
    for (int i = 1; i < tag.GetLength() && tag[i] >= u'0' && tag[i] <= u'9' && number < 100000000; ++i)
        number = number * 10 + (tag[i] - u'0');
    return number;
}

struct TaggedAttribute {
    AcDbObjectId id;
    int number;
};

// Records of a block reference's attributes whose tags match the pattern,
// in the order of their tag numbers (an exchange sort, so equal numbers can
// change places). False when none matched; the array is then unchanged.
bool BlockConnections(const AcDbObjectIdArray& attributeIds, const CString& pattern, CArray<tvkNetAnschluss*>& records)
{
    std::vector<TaggedAttribute> matched;
    for (int i = 0; i < attributeIds.length(); ++i) {
        Opened<AcDbAttribute> attribute(attributeIds[i], AcDb::kForRead);
        if (!attribute || acutWcMatch(attribute->tagConst(), pattern.GetString()) != RTNORM) continue;
        matched.push_back({attributeIds[i], TagNumber(CString(attribute->tagConst()))});
    }
    for (size_t i = 0; i + 1 < matched.size(); ++i)
        for (size_t j = i + 1; j < matched.size(); ++j)
            if (matched[j].number < matched[i].number) std::swap(matched[i], matched[j]);
    for (const TaggedAttribute& t : matched) {
        Opened<AcDbAttribute> attribute(t.id, AcDb::kForRead);
        if (!attribute) continue;
        auto* record = new tvkNetAnschluss;
        record->position = ToPoint(attribute->position());
        const CString text(attribute->textStringConst());
        if (!text.IsEmpty()) record->text = text;
        records.Add(record);
    }
    return !matched.empty();
}

// The two ends of a curve, as connection points: a line start then end, a
// polyline end then start; none when they coincide or for another curve.
bool CurveEnds(const AcDbEntity* entity, CArray<tvkBasePoint3d>& points)
{
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        if (line->startPoint().distanceTo(line->endPoint()) <= 1e-10) return false;
        points.Add(ToPoint(line->startPoint()));
        points.Add(ToPoint(line->endPoint()));
        return true;
    }
    if (!AcDbPolyline::cast(entity) && !AcDb2dPolyline::cast(entity) && !AcDb3dPolyline::cast(entity)) return false;
    const AcDbCurve* curve = AcDbCurve::cast(entity);
    AcGePoint3d start, end;
    if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk) return false;
    if (start.isEqualTo(end)) return false;
    points.Add(ToPoint(end));
    points.Add(ToPoint(start));
    return true;
}

// What an entity offers to connect to.
enum class ConnectionKind { None, Curve, BlockReference, Connected };

ConnectionKind KindOf(const AcDbEntity* entity)
{
    if (Adapter::IsConnectedObject(entity)) return ConnectionKind::Connected;
    if (AcDbBlockReference::cast(entity)) return ConnectionKind::BlockReference;
    if (AcDbCurve::cast(entity)) return ConnectionKind::Curve;
    return ConnectionKind::None;
}

} // namespace

CString CadWrapperImpl::GetLayerName(const CString& handle)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    return entity ? tvkLayerUtil::getLayername(entity->layerId()) : CString();
}

CString CadWrapperImpl::GetEntityTypeName(const CString& handle)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return CString();
    if (const tvkDbConnectedObject* connected = tvkDbConnectedObject::cast(entity.get()))
        return NetElements::TypeName(*connected);
    // Both heavy polylines are "POLYLINE" in a drawing file; their classes
    // carry no file name of their own.
    if (AcDb2dPolyline::cast(entity.get()) || AcDb3dPolyline::cast(entity.get())) return CString("POLYLINE");
    return CString(entity->isA()->dxfName());
}

bool CadWrapperImpl::GetInsertName(int netType, const CString& handle, CString& name)
{
    bool connected = false;
    {
        Opened<AcDbEntity> entity(handle, AcDb::kForRead);
        if (!entity) return false;
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(entity.get())) {
            name = getBlockname(ref);
            return !name.IsEmpty();
        }
        connected = Adapter::IsConnectedObject(entity.get());
    }
    if (!connected) return false;
    // The classifier may complete the object, so it is closed here.
    name = NetElements::InsertName(Adapter::ToId(handle), netType);
    return !name.IsEmpty();
}

// The current-net record is never set, so the net type is 0.
CString CadWrapperImpl::GetInsertNameOf(const CString& handle)
{
    CString name;
    return GetInsertName(0, handle, name) ? name : CString();
}

CString CadWrapperImpl::GetInsertNameOfEx(const CString& handle, int, int) { return GetInsertNameOf(handle); }

bool CadWrapperImpl::GetInsertionPoint(const CString& handle, tvkBasePoint3d& point)
{
    double angle = 0.0;
    return GetInsertionPointAndRotation(handle, point, angle);
}

bool CadWrapperImpl::GetInsertionPointAndRotation(const CString& handle, tvkBasePoint3d& point, double& angle)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return false;
    angle = 0.0;
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(entity.get())) {
        point = ToPoint(ref->position());
        angle = ref->rotation();
        return true;
    }
    if (const tvkDbConnectedObject* connected = tvkDbConnectedObject::cast(entity.get())) {
        AcGePoint3d origin = AcGePoint3d::kOrigin;
        point = ToPoint(origin.transformBy(connected->getCoordSystem()));
        return true;
    }
    if (const AcDbPoint* p = AcDbPoint::cast(entity.get())) {
        point = ToPoint(p->position());
        return true;
    }
    point = tvkBasePoint3d();
    return false;
}

int CadWrapperImpl::GetVertices(const CString& handle, CArray<tvkBasePoint3d>& points)
{
    points.RemoveAll();
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return 0;
    if (const AcDbLine* line = AcDbLine::cast(entity.get())) {
        points.Add(ToPoint(line->startPoint()));
        points.Add(ToPoint(line->endPoint()));
    } else if (const AcDbPolyline* pline = AcDbPolyline::cast(entity.get())) {
        for (unsigned int i = 0; i < pline->numVerts(); ++i) {
            AcGePoint3d p;
            if (pline->getPointAt(i, p) == Acad::eOk) points.Add(ToPoint(p));
        }
    } else if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(entity.get())) {
        AddVertices<AcDb2dPolyline, AcDb2dVertex>(p2, points);
    } else if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(entity.get())) {
        AddVertices<AcDb3dPolyline, AcDb3dPolylineVertex>(p3, points);
    } else if (Adapter::IsConnectedObject(entity.get())) {
        entity.close();
        NetElements::PipeVertices(Adapter::ToId(handle), points);
    }
    return static_cast<int>(points.GetSize());
}

bool CadWrapperImpl::GetConnections(const CString& handle, const CString& tagPattern, int,
                                    CArray<tvkNetAnschluss*>& records)
{
    Opened<AcDbEntity> entity(handle, AcDb::kForRead);
    if (!entity) return false;
    switch (KindOf(entity.get())) {
    case ConnectionKind::BlockReference: {
        entity.close();
        return BlockConnections(Adapter::AttributeIds(handle), tagPattern, records);
    }
    case ConnectionKind::Curve: {
        CArray<tvkBasePoint3d> points;
        const bool found = CurveEnds(entity.get(), points);
        for (INT_PTR i = 0; i < points.GetSize(); ++i) {
            auto* record = new tvkNetAnschluss;
            record->position = points[i];
            records.Add(record);
        }
        return found;
    }
    case ConnectionKind::Connected:
        entity.close();
        return NetElements::ConnectionRecords(Adapter::ToId(handle), records);
    case ConnectionKind::None:
        return false;
    }
    return false;
}

bool CadWrapperImpl::GetConnectionPoints(const CString& handle, const CString& tagPattern, int unused,
                                         CArray<tvkBasePoint3d>& points)
{
    points.RemoveAll();
    ConnectionKind kind = ConnectionKind::None;
    {
        Opened<AcDbEntity> entity(handle, AcDb::kForRead);
        if (!entity) return false;
        kind = KindOf(entity.get());
        if (kind == ConnectionKind::Curve) return CurveEnds(entity.get(), points);
    }
    if (kind == ConnectionKind::None) return false;
    CArray<tvkNetAnschluss*> records;
    GetConnections(handle, tagPattern, unused, records);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        points.Add(records[i]->position);
        delete records[i];
    }
    return true; // the points of its records, also when there are none
}

// Shapes and dimensions belong to connected objects only.
bool CadWrapperImpl::GetCrossSection(const CString& handle, int, int, CMap<int, int, CString, const CString&>& texts)
{
    return NetElements::CrossSection(Adapter::ToId(handle), texts);
}
