/*
 * Implements a point entity whose setters and transformBy first ask checkWrite and change nothing
 * when it refuses. Position and normal are held in world coordinates, so extents, transformation
 * and DXF output use them directly. Reading goes the other way: dxfInItem receives one group at a
 * time and fills a single coordinate or value, passing groups it does not know to AcDbEntity.
 */
#include "platform/arx/AcDbPoint.h"

#include "platform/arx/ArxEntityGeometry.h"
#include "platform/arx/DxfNumbers.h"

ACRX_HVAC_DXF_MEMBERS(AcDbPoint, AcDbEntity, u"POINT")

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
AcDbPoint::~AcDbPoint() = default;

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setThickness(double t)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A zero vector has no direction to normalise, so it is refused and the old normal stays.
    if (n.isZeroLength()) return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setEcsRotation(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_rotation = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_position.transformBy(xform);
    const AcGeVector3d n = xform * m_normal;
    // A matrix that flattens the normal to nothing leaves the old direction in place, so m_normal
    // does not become a zero vector.
    if (!n.isZeroLength()) m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    extents.addPoint(m_position);
    // Thickness extrudes the point along the normal: at the origin with normal Z and thickness 5
    // the box runs from z 0 to z 5. A negative thickness extends it the other way.
    if (m_thickness != 0.0) extents.addPoint(m_position + m_normal * m_thickness);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbPoint");
    filer->writePoint3d(10, m_position);
    // Thickness, normal and angle are written only when they differ from the member defaults, so a
    // reader that finds no such group keeps the right value.
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    if (m_rotation != 0.0) filer->writeReal(50, dxfRadiansToDegrees(m_rotation));
    return Acad::eOk;
}

bool AcDbPoint::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 10: m_position.x = filer->realOf(item); return true;
    case 20: m_position.y = filer->realOf(item); return true;
    case 30: m_position.z = filer->realOf(item); return true;
    case 39: m_thickness = filer->realOf(item); return true;
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    // The file holds degrees while m_rotation is in radians; dxfOutFields converts the other way.
    case 50: m_rotation = dxfDegreesToRadians(filer->realOf(item)); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDbPoint::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbPoint" || AcDbEntity::isOwnSubclassMarker(marker);
}
