#pragma once
// A raster image placed in a drawing: the definition it shows and its
// orientation (origin of the lower left corner, u and v vectors along the
// image's full width and height).

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/base/AcGeVector2d.h"

class AcDbRasterImage : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbRasterImage);
    enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
    AcDbRasterImage();
    ~AcDbRasterImage() override;

    AcDbObjectId imageDefId() const { return m_def; }
    Acad::ErrorStatus setImageDefId(AcDbObjectId imageId);
    Acad::ErrorStatus setOrientation(const AcGePoint3d& origin, const AcGeVector3d& uCorner,
                                     const AcGeVector3d& vOnPlane);
    void getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const;
    // Size in pixels (from the definition).
    AcGeVector2d imageSize(bool bGetCachedValue = false) const;
    bool isSetDisplayOpt(ImageDisplayOpt option) const { return (m_display & option) != 0; }
    void setDisplayOpt(ImageDisplayOpt option, bool bValue);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    AcDbObjectId m_def;
    AcGePoint3d m_origin;
    // Per pixel, as the file keeps them (the full vectors are these times
    // the size in pixels).
    AcGeVector3d m_u = AcGeVector3d::kXAxis;
    AcGeVector3d m_v = AcGeVector3d::kYAxis;
    AcGeVector2d m_pixels{1.0, 1.0};
    Adesk::Int16 m_display = kShow | kShowUnAligned;
    Adesk::Int16 m_brightness = 50;
    Adesk::Int16 m_contrast = 50;
    Adesk::Int16 m_fade = 0;
    bool m_clipping = false;
};
