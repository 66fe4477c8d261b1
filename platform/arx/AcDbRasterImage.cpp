/*
 * Places a raster image in a drawing as an origin plus two vectors that each span one pixel, and
 * carries that state through transforms, extents and DXF. The pixel size links the stored vectors
 * to the full ones: setOrientation divides by it and getOrientation multiplies by it. The size
 * comes from the linked definition when that can be reached, otherwise from a copy kept in the
 * image. The definition should therefore be set before the orientation, since a later change of
 * pixel size rescales the picture.
 */
#include "platform/arx/AcDbRasterImage.h"

#include "platform/arx/AcDbRasterImageDef.h"
#include "platform/arx/AcDbStub.h"

ACRX_HVAC_DXF_MEMBERS(AcDbRasterImage, AcDbEntity, u"IMAGE")

AcDbRasterImage::AcDbRasterImage() = default;
AcDbRasterImage::~AcDbRasterImage() = default;

Acad::ErrorStatus AcDbRasterImage::setImageDefId(AcDbObjectId imageId)
{
    // The stub must already hold an object of the definition class, so a null id or one whose
    // object is not in memory is refused and the old link stays.
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    AcDbStub* s = imageId.stub();
    if (!s || !s->object || !AcDbRasterImageDef::cast(s->object)) return Acad::eInvalidInput;
    m_def = imageId;
    const AcGeVector2d size = static_cast<AcDbRasterImageDef*>(s->object)->size();
    // A definition without a usable size leaves the last known size in place.
    if (size.x > 0 && size.y > 0) m_pixels = size;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::setOrientation(const AcGePoint3d& origin, const AcGeVector3d& uCorner,
                                                  const AcGeVector3d& vOnPlane)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (uCorner.isZeroLength() || vOnPlane.isZeroLength() || uCorner.isParallelTo(vOnPlane))
        return Acad::eInvalidInput;
    // With an image of 200 by 100 pixels, a uCorner of (10, 0, 0) is stored as (0.05, 0, 0). With
    // no definition and the default size of 1 by 1 it is stored undivided, and linking the 200
    // pixel definition afterwards would make the image 2000 wide.
    const AcGeVector2d px = imageSize();
    m_origin = origin;
    m_u = uCorner / px.x;
    m_v = vOnPlane / px.y;
    return Acad::eOk;
}

void AcDbRasterImage::getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const
{
    const AcGeVector2d px = imageSize();
    origin = m_origin;
    u = m_u * px.x;
    v = m_v * px.y;
}

AcGeVector2d AcDbRasterImage::imageSize(bool) const
{
    // The definition wins over the copy, so reloading it with another size shows up here at once.
    // The argument is ignored.
    if (AcDbStub* s = m_def.stub(); s && s->object)
        if (auto* def = AcDbRasterImageDef::cast(s->object); def && def->size().x > 0) return def->size();
    return m_pixels;
}

void AcDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool bValue)
{
    if (!writeAllowed()) return;
    // Clearing kShowUnAligned (2) from the default 3 leaves 1; the other options keep their bits.
    m_display = static_cast<Adesk::Int16>(bValue ? (m_display | option) : (m_display & ~option));
}

Acad::ErrorStatus AcDbRasterImage::transformBy(const AcGeMatrix3d& xform)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // The new vectors are tested before any member is assigned, so a transform that flattens the
    // image leaves it unchanged.
    const AcGeVector3d u = xform * m_u, v = xform * m_v;
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return Acad::eDegenerateGeometry;
    m_origin.transformBy(xform);
    m_u = u;
    m_v = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::getGeomExtents(AcDbExtents& extents) const
{
    extents = AcDbExtents();
    AcGePoint3d o;
    AcGeVector3d u, v;
    getOrientation(o, u, v);
    extents.addPoint(o);
    extents.addPoint(o + u);
    extents.addPoint(o + v);
    // The fourth corner is needed because the image may be rotated or skewed, where two opposite
    // corners would not bound it.
    extents.addPoint(o + u + v);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbRasterImage");
    filer->writeInteger(90, 0);
    const AcGeVector2d px = imageSize();
    filer->writePoint3d(10, m_origin);
    // The vectors go out per pixel, as stored, so a reader needs the size in group 13 to get the
    // full extent.
    filer->writeVector3d(11, m_u);
    filer->writeVector3d(12, m_v);
    filer->writeCoords(13, px.x, px.y, 0.0, false);
    filer->writeReference(340, m_def);
    filer->writeInteger(70, m_display);
    filer->writeInteger(280, m_clipping ? 1 : 0);
    filer->writeInteger(281, m_brightness);
    filer->writeInteger(282, m_contrast);
    filer->writeInteger(283, m_fade);
    // The clip boundary is the whole image (pixel centres of two corners).
    filer->writeInteger(71, 1);
    filer->writeInteger(91, 2);
    filer->writeCoords(14, -0.5, -0.5, 0.0, false);
    // Pixel centres have whole coordinates, so the edges lie half a pixel outside: 200 pixels run
    // from -0.5 to 199.5.
    filer->writeCoords(14, px.x - 0.5, px.y - 0.5, 0.0, false);
    return Acad::eOk;
}

bool AcDbRasterImage::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 90: return true;
    case 10: m_origin.x = filer->realOf(item); return true;
    case 20: m_origin.y = filer->realOf(item); return true;
    case 30: m_origin.z = filer->realOf(item); return true;
    case 11: m_u.x = filer->realOf(item); return true;
    case 21: m_u.y = filer->realOf(item); return true;
    case 31: m_u.z = filer->realOf(item); return true;
    case 12: m_v.x = filer->realOf(item); return true;
    case 22: m_v.y = filer->realOf(item); return true;
    case 32: m_v.z = filer->realOf(item); return true;
    // This fills only the copy of the size, which imageSize uses until the definition can be
    // reached.
    case 13: m_pixels.x = filer->realOf(item); return true;
    case 23: m_pixels.y = filer->realOf(item); return true;
    case 33: return true;
    case 340: m_def = filer->referenceOf(item); return true;
    case 360: filer->referenceOf(item); return true; // the definition's reactor, not kept
    case 70: m_display = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 280: m_clipping = filer->integerOf(item) != 0; return true;
    case 281: m_brightness = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 282: m_contrast = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 283: m_fade = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 71:
    case 91:
    case 14:
    case 24:
        return true; // the clip boundary is the whole image
    default: return AcDbEntity::dxfInItem(filer, item, subclass);
    }
}

bool AcDbRasterImage::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbRasterImage" || AcDbEntity::isOwnSubclassMarker(marker);
}
