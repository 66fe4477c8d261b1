/*
 * Implements a polyline whose vertices are entities of their own, kept in m_vertices. Curve
 * queries, exploding and extents build a temporary AcDbPolyline with asLightweight and pass the
 * call on to it; transformBy does the same and then copies the result back into the header fields
 * and vertices. The setters for type, closure, elevation, normal and thickness ask checkWrite
 * first and change nothing if it refuses. In DXF reading, dxfInItem collects the header values one
 * at a time and dxfInDone finishes the normal, while vertices are made by newSubEntity and taken
 * in by adoptSubEntity.
 */
#include "platform/arx/AcDb2dPolyline.h"

#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/arx/ArxEntityGeometry.h"

#include <memory>

ACRX_HVAC_DXF_MEMBERS(AcDb2dPolyline, AcDbCurve, u"")

AcDb2dPolyline::AcDb2dPolyline() = default;

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               bool closed, double defStartWidth, double defEndWidth, const AcGeDoubleArray* bulges)
    : m_elevation(elevation), m_startWidth(defStartWidth), m_endWidth(defEndWidth), m_type(type), m_closed(closed)
{
    for (int i = 0; i < vertices.length(); ++i) {
        // A missing or short bulge array leaves the remaining segments straight: with 4 vertices
        // and 2 bulges, vertices 2 and 3 get 0.0.
        const double bulge = bulges && i < bulges->length() ? bulges->at(i) : 0.0;
        auto* v = new AcDb2dVertex(AcGePoint3d(vertices[i].x, vertices[i].y, elevation), bulge, defStartWidth,
                                   defEndWidth);
        AcDbObjectId none;
        m_vertices.append(this, v, none);
    }
}

AcDb2dPolyline::~AcDb2dPolyline() = default;

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex)
{
    // For callers that don't need the new vertex's id; it is filled in and dropped.
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& objId, AcDb2dVertex* vertex)
{
    return m_vertices.append(this, vertex, objId);
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const { return new AcDbObjectIterator(m_vertices.stubs()); }

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vert) const
{
    const AcGePoint3d p = vert.position();
    // The polyline's elevation replaces the vertex's own z: a vertex at (2, 3, 9) with elevation 5
    // is converted as (2, 3, 5).
    return arxOcsToWorld(m_normal, AcGePoint3d(p.x, p.y, m_elevation));
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_type = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed()
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_closed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen()
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_closed = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A zero vector has no direction to normalise, so it is refused and the old normal stays. A
    // vector such as (0, 0, 5) is stored as (0, 0, 1).
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = thickness;
    return Acad::eOk;
}

AcDbPolyline* AcDb2dPolyline::asLightweight() const
{
    // The caller owns the result. It is built anew on each call, so changes to vertices show at
    // once, but every geometry query costs a pass over all of them.
    auto* pl = new AcDbPolyline;
    unsigned int i = 0;
    for (AcDbEntity* e : m_vertices.entities()) {
        auto* v = AcDb2dVertex::cast(e);
        // Control vertices don't lie on the curve. The index i moves only for vertices that are
        // kept, so control, fit, fit gives indices 0 and 1. transformBy repeats this test and must
        // stay in step with it.
        if (!v || v->vertexType() == AcDb::k2dSplineCtlVertex) continue;
        pl->addVertexAt(i++, AcGePoint2d(v->position().x, v->position().y), v->bulge(), v->startWidth(),
                        v->endWidth());
    }
    pl->setClosed(m_closed);
    pl->setElevation(m_elevation);
    pl->setNormal(m_normal);
    pl->setThickness(m_thickness);
    return pl;
}

Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const
{
    // The temporary lives until the end of the full expression, so it is deleted only after the
    // call has returned its result. The other forwarding methods rely on the same.
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getStartParam(param);
}

Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getEndParam(param);
}

Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getPointAtParam(param, point);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getParamAtPoint(point, param);
}

Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtDist(double dist, double& param) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getParamAtDist(dist, param);
}

bool AcDb2dPolyline::getCurvePieces(std::vector<ArxCurvePiece>& out) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getCurvePieces(out);
}

Acad::ErrorStatus AcDb2dPolyline::explode(AcDbVoidPtrArray& entitySet) const
{
    std::unique_ptr<AcDbPolyline> pl(asLightweight());
    // The temporary is the entity that gets exploded and asLightweight copies only geometry, so it
    // needs this entity's properties beforehand.
    pl->setPropertiesFrom(this, false);
    return pl->explode(entitySet);
}

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    std::unique_ptr<AcDbPolyline> pl(asLightweight());
    // The temporary takes the transform first: if it refuses, the method returns before the
    // polyline or a vertex has changed.
    const Acad::ErrorStatus es = pl->transformBy(xform);
    if (es != Acad::eOk) return es;
    m_normal = pl->normal();
    m_elevation = pl->elevation();
    m_thickness = pl->thickness();
    unsigned int i = 0;
    // The length of the transformed x axis is the scale factor, which holds for all directions
    // only under uniform scaling. A uniform scale of 2 passes 2 to the widths; stretching x by 2
    // and y by 3 passes 1.0.
    const double scale = (xform * AcGeVector3d::kXAxis).length();
    for (AcDbEntity* e : m_vertices.entities()) {
        auto* v = AcDb2dVertex::cast(e);
        // Same test as in asLightweight, so that i finds the point made from this very vertex.
        if (!v || v->vertexType() == AcDb::k2dSplineCtlVertex) continue;
        AcGePoint2d p;
        pl->getPointAt(i++, p);
        v->setPositionInternal(AcGePoint3d(p.x, p.y, m_elevation));
        v->scaleWidthsInternal(xform.isUniScaledOrtho() ? scale : 1.0);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& extents) const
{
    return std::unique_ptr<AcDbPolyline>(asLightweight())->getGeomExtents(extents);
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDb2dPolyline");
    // Group 66 announces that vertex entities follow the header.
    filer->writeInteger(66, 1);
    // Only z carries information, the elevation; dxfInItem accepts x and y and drops them.
    filer->writePoint3d(10, AcGePoint3d(0, 0, m_elevation));
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    // A closed cubic spline polyline writes 1 + 4 = 5 here and 6 in group 75.
    int flags = m_closed ? 1 : 0;
    if (m_type == AcDb::k2dFitCurvePoly) flags |= 2;
    if (m_type == AcDb::k2dQuadSplinePoly || m_type == AcDb::k2dCubicSplinePoly) flags |= 4;
    filer->writeInteger(70, flags);
    // Zero widths are left out, as is a normal along z below; a reader starting from a new object
    // already has these defaults.
    if (m_startWidth != 0.0) filer->writeReal(40, m_startWidth);
    if (m_endWidth != 0.0) filer->writeReal(41, m_endWidth);
    if (m_type == AcDb::k2dQuadSplinePoly) filer->writeInteger(75, 5);
    if (m_type == AcDb::k2dCubicSplinePoly) filer->writeInteger(75, 6);
    if (m_type == AcDb::k2dFitCurvePoly) filer->writeInteger(75, 8);
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    return Acad::eOk;
}

bool AcDb2dPolyline::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 66:
    case 10:
    case 20:
        return true;
    case 30: m_elevation = filer->realOf(item); return true;
    case 39: m_thickness = filer->realOf(item); return true;
    // Bit 1 alone decides closure: 5 is closed, 4 is open.
    case 70: m_closed = (filer->integerOf(item) & 1) != 0; return true;
    case 40: m_startWidth = filer->realOf(item); return true;
    case 41: m_endWidth = filer->realOf(item); return true;
    case 75: {
        const Adesk::Int64 t = filer->integerOf(item);
        // Reverses the numbers of dxfOutFields; a value other than 5, 6 or 8 gives a simple
        // polyline.
        m_type = t == 5 ? AcDb::k2dQuadSplinePoly
                        : t == 6 ? AcDb::k2dCubicSplinePoly : t == 8 ? AcDb::k2dFitCurvePoly : AcDb::k2dSimplePoly;
        return true;
    }
    // The components arrive as separate items, so the normal may not have unit length until
    // dxfInDone has run.
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

void AcDb2dPolyline::dxfInDone(AcDbDxfFiler* filer)
{
    // Has to wait until all three components are in; normalising after each one would distort the
    // direction.
    m_normal = arxUnitNormal(m_normal);
    AcDbCurve::dxfInDone(filer);
}

bool AcDb2dPolyline::isOwnSubclassMarker(std::string_view marker) const
{
    // Base class markers must be accepted too, since an entity's data is split into one section
    // per class.
    return marker == "AcDb2dPolyline" || AcDbEntity::isOwnSubclassMarker(marker);
}

void AcDb2dPolyline::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    // Hands out the stubs, while getSubEntities hands out the entity pointers.
    out.insert(out.end(), m_vertices.stubs().begin(), m_vertices.stubs().end());
}

void AcDb2dPolyline::getSubEntities(std::vector<AcDbEntity*>& out) const
{
    for (AcDbEntity* e : m_vertices.entities()) out.push_back(e);
}

bool AcDb2dPolyline::adoptSubEntity(AcDbStub* sub)
{
    // A null stub, one without a loaded object or one holding another type is refused with false,
    // and the vertex list stays as it was.
    if (!sub || !sub->object || !AcDb2dVertex::cast(sub->object)) return false;
    m_vertices.adopt(sub);
    return true;
}

AcDbEntity* AcDb2dPolyline::newSubEntity(int) const { return new AcDb2dVertex; }

void AcDb2dPolyline::onAddedToDatabase()
{
    // The base class handles the polyline itself before its vertices are told that their owner was
    // added.
    AcDbCurve::onAddedToDatabase();
    m_vertices.ownerAdded(this);
}
