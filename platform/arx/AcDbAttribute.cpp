/*
 * Implements a text with a tag, a set of switch bits and a field length, normally filled from an
 * attribute definition. takeFromDefinition copies the definition's data in the block's own
 * coordinates, and a transform then places it; setAttributeFromBlock does both in that order. The
 * constructor from a prepared attribute skips the reading of the definition and leaves the placing
 * to the caller. For DXF the text part is left to AcDbText, and the attribute's own groups go
 * through AttributeDxfFields, which attribute definitions use too.
 */
#include "platform/arx/AcDbAttribute.h"

#include "platform/arx/AttributeDxfFields.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/ArxText.h"

ACRX_HVAC_DXF_MEMBERS(AcDbAttribute, AcDbText, u"ATTRIB")

AcDbAttribute::AcDbAttribute() = default;

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(arxText(tag))
{
}

// Exactly the fields takeFromDefinition sets, as it left them in the
// prepared one (its strings are cut at a first NUL already, so a plain
// copy gives what the cut copy gives); the others as a new one has them.
AcDbAttribute::AcDbAttribute(FromPrepared from)
    : AcDbText(BodyOf{from.prepared}), m_flags(from.prepared.m_flags), m_fieldLength(from.prepared.m_fieldLength),
      m_tag(from.prepared.m_tag)
{
}

AcDbAttribute::~AcDbAttribute() = default;

ACHAR* AcDbAttribute::tag() const { return arxNewString(m_tag); }

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Null and empty tags are refused, as is a tag with a space or a control character below 32,
    // such as a tab. The old tag then stays.
    if (!tag || !*tag) return Acad::eInvalidInput;
    for (const ACHAR* p = tag; *p; ++p)
        if (*p == u' ' || *p < 32) return Acad::eInvalidInput;
    m_tag = tag;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(bool value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Only bit 1 changes: flags 12 (verify and preset) become 13 when set and 12 again when
    // cleared.
    m_flags = static_cast<Adesk::Int16>(value ? (m_flags | 1) : (m_flags & ~1));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_fieldLength = length;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* pAttdef,
                                                       const AcGeMatrix3d& blkXform)
{
    // The position is overwritten from the definition before the transform runs, so repeated calls
    // do not add up their transforms. If the transform fails, the data already taken stays in
    // place.
    if (const Acad::ErrorStatus es = takeFromDefinition(pAttdef); es != Acad::eOk) return es;
    return transformBy(blkXform);
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* pAttdef,
                                                       const AcGeMatrix3d& blkXform, ArxTextFrames::Under& frames)
{
    if (const Acad::ErrorStatus es = takeFromDefinition(pAttdef); es != Acad::eOk) return es;
    return transformBy(blkXform, frames);
}

Acad::ErrorStatus AcDbAttribute::takeFromDefinition(const AcDbAttributeDefinition* pAttdef)
{
    if (!pAttdef) return Acad::eNullObjectPointer;
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A field added to this list must also be copied by the FromPrepared constructor, or the two
    // ways of making an attribute would give different results. m_lockPosition is not taken and
    // keeps its value.
    m_position = pAttdef->position();
    m_alignment = pAttdef->alignmentPoint();
    m_normal = pAttdef->normal();
    // The strings copied as strings (a plain copy into the string's own
    // room) rather than through the general replace of a pointer's copy.
    copyTextStringFrom(*pAttdef);
    m_style = pAttdef->textStyle();
    m_height = pAttdef->height();
    m_widthFactor = pAttdef->widthFactor();
    m_rotation = pAttdef->rotation();
    m_oblique = pAttdef->oblique();
    m_thickness = pAttdef->thickness();
    m_horz = pAttdef->horizontalMode();
    m_vert = pAttdef->verticalMode();
    copyCString(m_tag, pAttdef->tagString());
    // Built from the four switches, so no other bit of the definition carries over. Invisible and
    // preset together give 1 | 8 = 9.
    m_flags = static_cast<Adesk::Int16>((pAttdef->isInvisible() ? 1 : 0) | (pAttdef->isConstant() ? 2 : 0) |
                                        (pAttdef->isVerifiable() ? 4 : 0) | (pAttdef->isPreset() ? 8 : 0));
    m_fieldLength = pAttdef->fieldLength();
    setPropertiesFrom(pAttdef, false);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const
{
    // Calls the entity's version directly, not AcDbText's, so that the text body is followed by
    // this class's marker and groups.
    AcDbEntity::dxfOutFields(filer);
    writeTextBody(filer);
    filer->writeAscii(100, "AcDbAttribute");
    filer->writeInteger(280, 0);
    AttributeDxfFields::write(filer, m_tag, m_flags, m_fieldLength, m_vert, m_lockPosition);
    return Acad::eOk;
}

bool AcDbAttribute::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (subclass == "AcDbAttribute") {
        if (AttributeDxfFields{m_tag, m_flags, m_fieldLength, m_vert, m_lockPosition}.read(filer, item)) return true;
    }
    // In a plain text, group 73 is the vertical mode. Here it is swallowed before AcDbText sees
    // it, and m_vert is handed to AttributeDxfFields instead.
    if (item.code == 73 && subclass == "AcDbText") return true;
    return AcDbText::dxfInItem(filer, item, subclass);
}

bool AcDbAttribute::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbAttribute" || AcDbText::isOwnSubclassMarker(marker);
}
