/*
 * Implements the text in a block that serves as the pattern for attributes, adding a prompt, a
 * tag, switch bits and a field length to AcDbText. The public switch setters all go through
 * setFlag, and every setter checks for write access before it looks at its value.
 * AcDbAttribute::takeFromDefinition later reads these fields through the accessors. In DXF the
 * prompt is handled here, while AttributeDxfFields handles the groups shared with attributes.
 */
#include "platform/arx/AcDbAttributeDefinition.h"

#include "platform/arx/AttributeDxfFields.h"

#include "platform/arx/ArxText.h"

ACRX_HVAC_DXF_MEMBERS(AcDbAttributeDefinition, AcDbText, u"ATTDEF")

namespace {

bool validTag(const ACHAR* tag)
{
    // The null test must come first, since the second one reads the character. Beyond empty tags,
    // spaces and codes below 32 are refused; other characters pass.
    if (!tag || !*tag) return false;
    for (const ACHAR* p = tag; *p; ++p)
        if (*p == u' ' || *p < 32) return false;
    return true;
}

} // namespace

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), m_prompt(arxText(prompt)), m_tag(arxText(tag))
{
}

AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

ACHAR* AcDbAttributeDefinition::prompt() const { return arxNewString(m_prompt); }

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Unlike a tag, a prompt may be empty or contain spaces, so nothing is refused here.
    m_prompt = arxText(prompt);
    return Acad::eOk;
}

ACHAR* AcDbAttributeDefinition::tag() const { return arxNewString(m_tag); }

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A refused tag leaves the old one in place.
    if (!validTag(tag)) return Acad::eInvalidInput;
    m_tag = tag;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setFlag(int bit, bool value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // bit is a mask, not a bit number: flags 1 with mask 2 set give 3, and clearing mask 1 then
    // leaves 2. The masks match those AcDbAttribute uses.
    m_flags = static_cast<Adesk::Int16>(value ? (m_flags | bit) : (m_flags & ~bit));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool value) { return setFlag(1, value); }
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool value) { return setFlag(2, value); }
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool value) { return setFlag(4, value); }
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool value) { return setFlag(8, value); }

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_fieldLength = length;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbEntity::dxfOutFields(filer);
    writeTextBody(filer);
    filer->writeAscii(100, "AcDbAttributeDefinition");
    filer->writeInteger(280, 0);
    // The prompt is the one group here that an attribute does not have, so it is written apart
    // from the shared fields.
    filer->writeText(3, m_prompt);
    AttributeDxfFields::write(filer, m_tag, m_flags, m_fieldLength, m_vert, m_lockPosition);
    return Acad::eOk;
}

bool AcDbAttributeDefinition::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // These codes have this meaning only below the class's own marker; elsewhere they fall through
    // to the text.
    if (subclass == "AcDbAttributeDefinition") {
        if (item.code == 3) { m_prompt = filer->textOf(item); return true; }
        if (AttributeDxfFields{m_tag, m_flags, m_fieldLength, m_vert, m_lockPosition}.read(filer, item)) return true;
    }
    if (item.code == 73 && subclass == "AcDbText") return true; // field length of older writers
    return AcDbText::dxfInItem(filer, item, subclass);
}

bool AcDbAttributeDefinition::isOwnSubclassMarker(std::string_view marker) const
{
    // Accepts the base classes' markers too, because the object's data is spread over several
    // subclass sections.
    return marker == "AcDbAttributeDefinition" || AcDbText::isOwnSubclassMarker(marker);
}
