#pragma once
// Multiline text: contents with the format codes of the drawing format
// ("\P" paragraph breaks and so on), insertion point, attachment, height,
// reference width, direction, text style and line spacing.

#include "platform/arx/AcDbEntity.h"

#include <string>

class AcDbMText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);
    enum AttachmentPoint {
        kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
        kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
    };
    AcDbMText();
    ~AcDbMText() override;

    AcGePoint3d location() const { return m_location; }
    Acad::ErrorStatus setLocation(const AcGePoint3d& pt);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // The text's x direction in the world.
    AcGeVector3d direction() const { return m_direction; }
    Acad::ErrorStatus setDirection(const AcGeVector3d& dir);
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    double width() const { return m_width; }
    Acad::ErrorStatus setWidth(double width);
    double textHeight() const { return m_height; }
    Acad::ErrorStatus setTextHeight(double height);
    AttachmentPoint attachment() const { return m_attachment; }
    Acad::ErrorStatus setAttachment(AttachmentPoint type);
    AcDbObjectId textStyle() const { return m_style; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    // A copy for the caller (free with acutDelString).
    ACHAR* contents() const;
    const ACHAR* contentsConst() const { return m_contents.c_str(); }
    Acad::ErrorStatus setContents(const ACHAR* text);
    double lineSpacingFactor() const { return m_spacing; }
    Acad::ErrorStatus setLineSpacingFactor(double factor);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // Estimated without fonts: 0.6 of the height per character of the
    // longest paragraph (or the reference width), one height per paragraph.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

private:
    AcGePoint3d m_location;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
    std::u16string m_contents;
    std::u16string m_pending; // chunks (group 3) before the last part (group 1)
    AcDbObjectId m_style;
    double m_height = 2.5;
    double m_width = 0.0;
    double m_spacing = 1.0;
    double m_rotationRead = 0.0;
    bool m_directionRead = false;
    bool m_rotationGiven = false;
    Adesk::Int16 m_spacingStyle = 1;
    Adesk::Int16 m_flow = 1;
    AttachmentPoint m_attachment = kTopLeft;
};
