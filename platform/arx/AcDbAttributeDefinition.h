#pragma once
// An attribute definition in a block: the tag, the prompt and the default
// text that block references copy into their attributes, with the switches
// invisible, constant, verify and preset.

#include "platform/arx/AcDbText.h"

class AcDbAttributeDefinition : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
    AcDbAttributeDefinition();
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                            AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttributeDefinition() override;

    // Copies for the caller (free with acutDelString).
    ACHAR* prompt() const;
    const ACHAR* promptConst() const { return m_prompt.c_str(); }
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);
    ACHAR* tag() const;
    const ACHAR* tagConst() const { return m_tag.c_str(); }
    const std::u16string& tagString() const { return m_tag; }
    // Tags have no spaces; eInvalidInput for an empty tag or one with a space.
    Acad::ErrorStatus setTag(const ACHAR* tag);
    bool isInvisible() const { return (m_flags & 1) != 0; }
    Acad::ErrorStatus setInvisible(bool value);
    bool isConstant() const { return (m_flags & 2) != 0; }
    Acad::ErrorStatus setConstant(bool value);
    bool isVerifiable() const { return (m_flags & 4) != 0; }
    Acad::ErrorStatus setVerifiable(bool value);
    bool isPreset() const { return (m_flags & 8) != 0; }
    Acad::ErrorStatus setPreset(bool value);
    Adesk::UInt16 fieldLength() const { return m_fieldLength; }
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    Acad::ErrorStatus setFlag(int bit, bool value);
    std::u16string m_prompt;
    std::u16string m_tag;
    Adesk::Int16 m_flags = 0;
    Adesk::UInt16 m_fieldLength = 0;
    bool m_lockPosition = false;
};
