/*
 * Changes, reads and compares a colour made of a method, a palette index and an RGB value. The
 * method decides which of the other two counts in a comparison: the RGB value for a true colour,
 * the index for the rest.
 */
#include "platform/arx/AcCmColor.h"

Acad::ErrorStatus AcCmColor::setColorMethod(AcCm::ColorMethod method)
{
    switch (method) {
    case AcCm::kByLayer:
        m_index = 256;
        break;
    case AcCm::kByBlock:
        m_index = 0;
        break;
    case AcCm::kForeground:
        m_index = 7;
        break;
    case AcCm::kNone:
        m_index = 257;
        break;
    case AcCm::kByACI:
        // An index left over from by layer (256), by block (0) or none (257) is no palette entry
        // and becomes 7; one such as 30 is kept.
        if (m_index < 1 || m_index > 255) m_index = 7;
        break;
    case AcCm::kByColor:
        break;
    default:
        return Acad::eInvalidInput;
    }
    m_method = method;
    return Acad::eOk;
}

Adesk::UInt16 AcCmColor::colorIndex() const
{
    // setRGB leaves m_index alone, so a colour that was by layer still holds 256 here and reports
    // 7.
    if (m_method == AcCm::kByColor) return (m_index >= 1 && m_index <= 255) ? m_index : 7;
    return m_index;
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index)
{
    if (index == 256) m_method = AcCm::kByLayer;
    else if (index == 0) m_method = AcCm::kByBlock;
    else if (index == 257) m_method = AcCm::kNone;
    else if (index <= 255) m_method = AcCm::kByACI;
    else return Acad::eInvalidInput;
    m_index = index;
    m_rgb = 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b)
{
    m_method = AcCm::kByColor;
    // Red 255, green 128, blue 0 packs to 0x00FF8000. The casts widen each byte before it is
    // shifted.
    m_rgb = (static_cast<Adesk::UInt32>(r) << 16) | (static_cast<Adesk::UInt32>(g) << 8) | b;
    return Acad::eOk;
}

bool AcCmColor::operator==(const AcCmColor& o) const
{
    if (m_method != o.m_method) return false;
    if (m_method == AcCm::kByColor) return m_rgb == o.m_rgb;
    return m_index == o.m_index;
}
