/*
 * Declares a point entity that stores its values directly and hands them out as copies, so a
 * change has to go through a setter, which reports whether the object may be written. The
 * overrides connect it to the entity's transformation, extents and DXF handling.
 */
#pragma once
// A point entity: position, thickness, normal and the angle of its
// coordinate system.

#include "platform/arx/AcDbEntity.h"

class AcDbPoint : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbPoint);
    AcDbPoint();
    explicit AcDbPoint(const AcGePoint3d& position);
    ~AcDbPoint() override;

    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    double thickness() const { return m_thickness; }
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double ecsRotation() const { return m_rotation; }
    Acad::ErrorStatus setEcsRotation(double angle);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    AcGePoint3d m_position;
    // Kept at unit length by setNormal and transformBy, which getGeomExtents relies on when it
    // multiplies by the thickness.
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_thickness = 0.0;
    // In radians; only the DXF groups use degrees.
    double m_rotation = 0.0;
};
