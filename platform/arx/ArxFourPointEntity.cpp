/*
 * Keeps four corner points in world coordinates, while the drawing file holds them in the plane
 * system of the normal. Writing converts them on the way out; reading stores the file's numbers as
 * they come and converts them once the items are in. Setters and the transform ask for write
 * access before they change a field.
 */
#include "platform/arx/ArxFourPointEntity.h"

#include "platform/arx/ArxEntityGeometry.h"

Acad::ErrorStatus ArxFourPointEntity::getPointAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const
{
    if (idx > 3) return Acad::eInvalidIndex;
    pntRes = m_pts[idx];
    return Acad::eOk;
}

Acad::ErrorStatus ArxFourPointEntity::setPointAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (idx > 3) return Acad::eInvalidIndex;
    m_pts[idx] = pntVal;
    return Acad::eOk;
}

Acad::ErrorStatus ArxFourPointEntity::setThickness(double value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_thickness = value;
    return Acad::eOk;
}

Acad::ErrorStatus ArxFourPointEntity::setNormal(const AcGeVector3d& value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (value.isZeroLength()) return Acad::eInvalidInput;
    m_normal = value.normal();
    return Acad::eOk;
}

Acad::ErrorStatus ArxFourPointEntity::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The new normal comes from the plane's two transformed axes, so a transform that flattens the
    // plane is refused before a point has moved.
    const AcGeVector3d ax = arxOcsXAxis(m_normal);
    const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
    AcGeVector3d n = (xform * ax).crossProduct(xform * ay);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    for (AcGePoint3d& p : m_pts) p.transformBy(xform);
    // Measured along the old normal, so this must come before m_normal is replaced: under a
    // uniform scale of 2 a thickness of 3 becomes 6.
    m_thickness *= (xform * m_normal).length();
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus ArxFourPointEntity::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_pts) {
        extents.addPoint(p);
        if (m_thickness != 0.0) extents.addPoint(p + m_normal * m_thickness);
    }
    return Acad::eOk;
}

Acad::ErrorStatus ArxFourPointEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbTrace");
    for (int i = 0; i < 4; ++i) filer->writePoint3d(10 + i, arxWorldToOcs(m_normal, m_pts[i]));
    // Thickness and normal are left out at the values a new entity starts with.
    if (m_thickness != 0.0) filer->writeReal(39, m_thickness);
    if (!arxIsZAxis(m_normal)) filer->writeVector3d(210, m_normal);
    return Acad::eOk;
}

bool ArxFourPointEntity::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    const int c = item.code;
    // The tens digit picks the coordinate and the units digit the corner: code 23 is the y of
    // m_pts[3].
    if (c >= 10 && c <= 33 && c % 10 <= 3) {
        m_pts[c % 10][c / 10 - 1] = filer->realOf(item);
        return true;
    }
    switch (c) {
    case 39: m_thickness = filer->realOf(item); return true;
    case 210: m_normal.x = filer->realOf(item); return true;
    case 220: m_normal.y = filer->realOf(item); return true;
    case 230: m_normal.z = filer->realOf(item); return true;
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

void ArxFourPointEntity::dxfInDone(AcDbDxfFiler* filer)
{
    m_normal = arxUnitNormal(m_normal);
    // Needs the finished normal, which the file may give after the points; until here m_pts holds
    // plane coordinates.
    for (AcGePoint3d& p : m_pts) p = arxOcsToWorld(m_normal, p);
    AcDbEntity::dxfInDone(filer);
}

bool ArxFourPointEntity::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbTrace" || AcDbEntity::isOwnSubclassMarker(marker);
}
