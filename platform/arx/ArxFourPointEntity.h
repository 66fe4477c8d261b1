#pragma once
// What solids and traces share: four corner points in the plane of the
// normal (the third and fourth may coincide for a triangle), a thickness.

#include "platform/arx/AcDbEntity.h"

class ArxFourPointEntity : public AcDbEntity {
public:
    Acad::ErrorStatus getPointAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const;
    Acad::ErrorStatus setPointAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal);
    double thickness() const { return m_thickness; }
    Acad::ErrorStatus setThickness(double value);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& value);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

protected:
    ArxFourPointEntity() = default;
    ArxFourPointEntity(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
        : m_pts{p0, p1, p2, p3}
    {
    }
    AcGePoint3d m_pts[4];
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
