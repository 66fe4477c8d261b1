/*
 * Implements the vertex entities of polylines and polyface meshes, and the face records that join
 * mesh vertices. The shared base keeps the position and supplies writeVertexStart() and
 * readPosition(); the derived classes add their own groups and flag values. On reading, a class
 * tries its own codes and passes the rest to AcDbEntity. Each isOwnSubclassMarker() compares its
 * own marker and then asks its base, so a marker is matched along the whole chain.
 */
#include "platform/arx/AcDbVertex.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)
ACRX_HVAC_DXF_MEMBERS(AcDb2dVertex, AcDbVertex, u"")
ACRX_HVAC_DXF_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, u"")
ACRX_HVAC_DXF_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, u"")
ACRX_HVAC_DXF_MEMBERS(AcDbFaceRecord, AcDbVertex, u"")

Acad::ErrorStatus AcDbVertex::setPosition(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbVertex::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_position.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbVertex::getGeomExtents(AcDbExtents& extents) const
{
    // Resets the caller's box first, so the result is this one point and not a union with what the
    // box held before.
    extents = AcDbExtents();
    extents.addPoint(m_position);
    return Acad::eOk;
}

void AcDbVertex::writeVertexStart(AcDbDxfFiler* filer, const char* marker) const
{
    // The order matters: entity groups, the shared marker, the concrete class's marker, then the
    // position. Callers add their own groups after this, so that those fall under the concrete
    // marker.
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbVertex");
    filer->writeAscii(100, marker);
    filer->writePoint3d(10, m_position);
}

bool AcDbVertex::readPosition(AcDbDxfFiler* filer, const AcDbDxfItem& item)
{
    // A point arrives as three separate groups and each call stores one coordinate. False tells
    // the caller to try its own codes.
    switch (item.code) {
    case 10: m_position.x = filer->realOf(item); return true;
    case 20: m_position.y = filer->realOf(item); return true;
    case 30: m_position.z = filer->realOf(item); return true;
    default: return false;
    }
}

bool AcDbVertex::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbVertex" || AcDbEntity::isOwnSubclassMarker(marker);
}

// ---- 2D

AcDb2dVertex::AcDb2dVertex() = default;

AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth)
    : AcDbVertex(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth)
{
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double w)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_startWidth = w;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double w)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_endWidth = w;
    return Acad::eOk;
}

// Refuses even when the vertex is open for write. setPositionInternal() and scaleWidthsInternal()
// in the header are the way to apply a change worked out for the whole polyline.
Acad::ErrorStatus AcDb2dVertex::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    writeVertexStart(filer, "AcDb2dVertex");
    // Zero widths and bulge are left out; a new vertex starts with zeros, so a missing group reads
    // back as the same value.
    if (m_startWidth != 0.0) filer->writeReal(40, m_startWidth);
    if (m_endWidth != 0.0) filer->writeReal(41, m_endWidth);
    if (m_bulge != 0.0) filer->writeReal(42, m_bulge);
    filer->writeInteger(70, m_flags);
    // Bit 2 says that a tangent is present; without it the stored angle is not written.
    if (m_flags & 2) filer->writeReal(50, m_tangent);
    return Acad::eOk;
}

bool AcDb2dVertex::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (readPosition(filer, item)) return true;
    switch (item.code) {
    case 40: m_startWidth = filer->realOf(item); return true;
    case 41: m_endWidth = filer->realOf(item); return true;
    case 42: m_bulge = filer->realOf(item); return true;
    case 50: m_tangent = filer->realOf(item); return true;
    case 70: {
        m_flags = static_cast<Adesk::Int16>(filer->integerOf(item));
        // The first matching bit decides the type: flags 24 (16 + 8) give a spline control vertex,
        // 9 (8 + 1) a spline fit vertex, and 2 a plain vertex. m_flags keeps all the bits, so they
        // are written back unchanged.
        m_type = (m_flags & 16) ? AcDb::k2dSplineCtlVertex
                                : (m_flags & 8) ? AcDb::k2dSplineFitVertex
                                                : (m_flags & 1) ? AcDb::k2dCurveFitVertex : AcDb::k2dVertex;
        return true;
    }
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDb2dVertex::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDb2dVertex" || AcDbVertex::isOwnSubclassMarker(marker);
}

// ---- 3D

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : AcDbVertex(position) {}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    writeVertexStart(filer, "AcDb3dPolylineVertex");
    // The flags are rebuilt from the type: 48 for a control vertex, 40 for a fit vertex, 32 for a
    // simple one. dxfInItem() needs only bits 16 and 8 to restore it.
    filer->writeInteger(70, 32 | (m_type == AcDb::k3dControlVertex ? 16 : 0) | (m_type == AcDb::k3dFitVertex ? 8 : 0));
    return Acad::eOk;
}

bool AcDb3dPolylineVertex::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (readPosition(filer, item)) return true;
    if (item.code == 70) {
        const Adesk::Int64 f = filer->integerOf(item);
        m_type = (f & 16) ? AcDb::k3dControlVertex : (f & 8) ? AcDb::k3dFitVertex : AcDb::k3dSimpleVertex;
        return true;
    }
    return AcDbEntity::dxfInItem(filer, item, subclass);
}

bool AcDb3dPolylineVertex::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDb3dPolylineVertex" || AcDbVertex::isOwnSubclassMarker(marker);
}

// ---- polyface mesh

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : AcDbVertex(position) {}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    writeVertexStart(filer, "AcDbPolyFaceMeshVertex");
    // 192 is 128 + 64. A face record writes 128 alone, so bit 64 tells the two apart.
    filer->writeInteger(70, 192);
    return Acad::eOk;
}

bool AcDbPolyFaceMeshVertex::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (readPosition(filer, item)) return true;
    // Accepted but not stored, as dxfOutFields() writes a fixed value.
    if (item.code == 70) return true;
    return AcDbEntity::dxfInItem(filer, item, subclass);
}

bool AcDbPolyFaceMeshVertex::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbPolyFaceMeshVertex" || AcDbVertex::isOwnSubclassMarker(marker);
}

AcDbFaceRecord::AcDbFaceRecord() = default;

AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3)
    : m_vtx{vtx0, vtx1, vtx2, vtx3}
{
}

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 faceIdx, Adesk::Int16& vtxIdx) const
{
    // The index is unsigned, so this one test confines it to slots 0 to 3; on failure vtxIdx is
    // untouched.
    if (faceIdx > 3) return Acad::eInvalidIndex;
    vtxIdx = m_vtx[faceIdx];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIdx, Adesk::Int16 vtxIdx)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (faceIdx > 3) return Acad::eInvalidIndex;
    m_vtx[faceIdx] = vtxIdx;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbFaceRecord");
    // A face has no position of its own, so the origin is written and dxfInItem() ignores groups
    // 10, 20 and 30.
    filer->writePoint3d(10, AcGePoint3d::kOrigin);
    filer->writeInteger(70, 128);
    // Slot i goes to group 71 + i and zeros are skipped: {1, 2, -3, 0} gives 71=1, 72=2, 73=-3 and
    // no 74.
    for (int i = 0; i < 4; ++i)
        if (m_vtx[i] != 0) filer->writeInteger(71 + i, m_vtx[i]);
    return Acad::eOk;
}

bool AcDbFaceRecord::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (item.code >= 71 && item.code <= 74) {
        m_vtx[item.code - 71] = static_cast<Adesk::Int16>(filer->integerOf(item));
        return true;
    }
    if (item.code == 70 || item.code == 10 || item.code == 20 || item.code == 30) return true;
    return AcDbEntity::dxfInItem(filer, item, subclass);
}

bool AcDbFaceRecord::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbFaceRecord" || AcDbVertex::isOwnSubclassMarker(marker);
}
