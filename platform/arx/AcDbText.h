#pragma once
// A single line of text: insertion point, alignment point (used by every
// alignment but left/base), height, width factor, rotation and obliquing
// angle (radians), text style, plane normal and thickness.
//
// There are no fonts here: the extents are estimated from the height, the
// width factor and the number of characters (0.6 of the height per
// character), and a changed alignment does not move the insertion point.

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ArxTextFrames.h"

#include <string>

class AcDbText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbText);
    AcDbText();
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0.0, double rotation = 0.0);
    ~AcDbText() override;

    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    // Asks memory ahead for the position (its cache lines), for a caller
    // that reads the positions of many texts lying apart; changes nothing.
    // (Inline at once: a call that only asks ahead would be dropped.)
    [[gnu::always_inline]] void askForPosition() const
    {
        __builtin_prefetch(&m_position);
        __builtin_prefetch(&m_position.z);
    }
    AcGePoint3d alignmentPoint() const { return m_alignment; }
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& pt);
    bool isDefaultAlignment() const { return m_horz == AcDb::kTextLeft && m_vert == AcDb::kTextBase; }
    double height() const { return m_height; }
    Acad::ErrorStatus setHeight(double height);
    double widthFactor() const { return m_widthFactor; }
    Acad::ErrorStatus setWidthFactor(double factor);
    double rotation() const { return m_rotation; }
    Acad::ErrorStatus setRotation(double angle);
    double oblique() const { return m_oblique; }
    Acad::ErrorStatus setOblique(double angle);
    double thickness() const { return m_thickness; }
    Acad::ErrorStatus setThickness(double value);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& value);
    // A copy for the caller (free with acutDelString).
    ACHAR* textString() const;
    const ACHAR* textStringConst() const { return m_text.c_str(); }
    Acad::ErrorStatus setTextString(const ACHAR* text);
    AcDbObjectId textStyle() const { return m_style; }
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    AcDb::TextHorzMode horizontalMode() const { return m_horz; }
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const { return m_vert; }
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
    bool isMirroredInX() const { return (m_generation & 2) != 0; }
    Acad::ErrorStatus mirroredInX(bool mirror);
    bool isMirroredInY() const { return (m_generation & 4) != 0; }
    Acad::ErrorStatus mirroredInY(bool mirror);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The same transform, its frame taken from frames where this text's
    // normal and rotation were met before (and kept there when not);
    // frames is what ArxTextFrames::under(xform) gave for this matrix.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform, ArxTextFrames::Under& frames);
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

protected:
    // A new text with the other's placement, string, style, sizes, angles,
    // modes and properties; not its mirroring (a text made from a
    // definition starts unmirrored).
    struct BodyOf {
        const AcDbText& text;
    };
    explicit AcDbText(BodyOf from);

    // A copy of a text string as its c_str() reads: up to a first NUL (a
    // file's "^@"); a string without one is copied whole, as a string.
    static void copyCString(std::u16string& to, const std::u16string& from);
    // The other text's string, as copied through textStringConst().
    void copyTextStringFrom(const AcDbText& other) { copyCString(m_text, other.m_text); }

    // The common text groups (the first "AcDbText" part).
    void writeTextBody(AcDbDxfFiler* filer) const;
    bool readTextBody(AcDbDxfFiler* filer, const AcDbDxfItem& item);

    AcGePoint3d m_position;
    AcGePoint3d m_alignment;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    std::u16string m_text;
    AcDbObjectId m_style;
    double m_height = 0.0;
    double m_widthFactor = 1.0;
    double m_rotation = 0.0;
    double m_oblique = 0.0;
    double m_thickness = 0.0;
    AcDb::TextHorzMode m_horz = AcDb::kTextLeft;
    AcDb::TextVertMode m_vert = AcDb::kTextBase;
    Adesk::Int16 m_generation = 0;
    bool m_alignmentRead = false;

private:
    ArxTextFrames::Frame frameUnder(const AcGeMatrix3d& xform) const;
    ArxTextFrames::Frame turnedFrameUnder(const AcGeMatrix3d& xform) const;
    static ArxTextFrames::Frame frameOf(const AcGeMatrix3d& xform, const AcGeVector3d& dirX, const AcGeVector3d& dirY,
                                        const AcGeVector3d& normal);
    Acad::ErrorStatus applyFrame(const AcGeMatrix3d& xform, const ArxTextFrames::Frame& frame);
};
