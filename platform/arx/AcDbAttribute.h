#pragma once
// An attribute of a block reference: a tagged text owned by the reference.

#include "platform/arx/AcDbText.h"

class AcDbAttributeDefinition;

class AcDbAttribute : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttribute);
    AcDbAttribute();
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttribute() override;

    // A copy for the caller (free with acutDelString).
    ACHAR* tag() const;
    const ACHAR* tagConst() const { return m_tag.c_str(); }
    Acad::ErrorStatus setTag(const ACHAR* tag);
    bool isInvisible() const { return (m_flags & 1) != 0; }
    Acad::ErrorStatus setInvisible(bool value);
    bool isConstant() const { return (m_flags & 2) != 0; }
    bool isVerifiable() const { return (m_flags & 4) != 0; }
    bool isPreset() const { return (m_flags & 8) != 0; }
    Adesk::UInt16 fieldLength() const { return m_fieldLength; }
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);
    // Takes the definition's text, tag, switches and properties, placed by
    // the block reference's transform.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* pAttdef, const AcGeMatrix3d& blkXform);
    // The same, the placement's frame taken from frames, what
    // ArxTextFrames::under(blkXform) gave (see AcDbText::transformBy).
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* pAttdef, const AcGeMatrix3d& blkXform,
                                            ArxTextFrames::Under& frames);
    // The definition's text, tag, switches and properties, not yet placed.
    Acad::ErrorStatus takeFromDefinition(const AcDbAttributeDefinition* pAttdef);
    // A new attribute with what a prepared one took: one (not in a drawing)
    // that took a definition with takeFromDefinition and was not changed
    // since. Bit for bit what a new attribute taking that definition
    // itself holds; not yet placed (transformBy places it).
    struct FromPrepared {
        const AcDbAttribute& prepared;
    };
    explicit AcDbAttribute(FromPrepared from);

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    // The small fields first: they fill the room the text part leaves at
    // its end.
    bool m_lockPosition = false;
    Adesk::Int16 m_flags = 0;
    Adesk::UInt16 m_fieldLength = 0;
    std::u16string m_tag;
};
