/*
 * Setters change a record only once write access is confirmed, and the two DXF methods write it as
 * a flat list of group codes and rebuild it from such a list. Dashes carry no index in that list:
 * group 49 begins a dash and the groups after it fill in the newest one, so 49 has to be written
 * first for each dash. Codes not handled here go on to AcDbSymbolTableRecord.
 */
#include "platform/arx/AcDbLinetypeTable.h"

#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"

#include <algorithm>

ACRX_HVAC_DXF_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, u"LTYPE")
ACRX_HVAC_DXF_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, u"")

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(ACHAR*& pString) const
{
    // The caller gets its own copy to free, while the const overload lends the record's buffer,
    // which lasts only until the comments change.
    pString = arxNewString(m_comments);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& pString) const
{
    pString = m_comments.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* pString)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_comments = arxText(pString);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_patternLength = length;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Both 0 and 12 are accepted. Growing adds dashes of length 0 without a shape; shrinking drops
    // dashes from the end together with their shape data.
    if (count < 0 || count > 12) return Acad::eInvalidInput;
    m_dashes.resize(static_cast<std::size_t>(count));
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    // An index out of range reads as 0.0, which is also the length of a dot, so compare with
    // numDashes() to tell them apart.
    if (index < 0 || index >= numDashes()) return 0.0;
    return m_dashes[static_cast<std::size_t>(index)].length;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    if (index < 0 || index >= numDashes()) return Acad::eInvalidIndex;
    m_dashes[static_cast<std::size_t>(index)].length = value;
    return Acad::eOk;
}

void AcDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit)
{
    // There is no status to return: without write access the old value simply stays.
    if (writeAllowed()) m_scaledToFit = scaledToFit;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbSymbolTableRecord::dxfOutFields(filer);
    filer->writeInteger(70, m_flags);
    filer->writeText(3, m_comments);
    filer->writeInteger(72, m_scaledToFit ? 'S' : 'A');
    filer->writeInteger(73, static_cast<Adesk::Int64>(m_dashes.size()));
    filer->writeReal(40, m_patternLength);
    for (const Dash& d : m_dashes) {
        filer->writeReal(49, d.length);
        filer->writeInteger(74, d.shapeFlags);
        if (d.shapeFlags != 0) {
            filer->writeInteger(75, d.shapeNumber);
            filer->writeReference(340, d.shapeStyle);
            filer->writeReal(46, d.shapeScale);
            filer->writeReal(50, d.shapeRotation);
            filer->writeReal(44, d.shapeOffsetX);
            filer->writeReal(45, d.shapeOffsetY);
            // Flags of 2 or 3 write the text, flags of 4 do not.
            if (d.shapeFlags & 2) filer->writeText(9, d.text);
        }
    }
    return Acad::eOk;
}

bool AcDbLinetypeTableRecord::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    // Points at the dash begun by the latest 49. Before the first one it is null, and shape groups
    // are then consumed without effect.
    Dash* last = m_dashes.empty() ? nullptr : &m_dashes.back();
    switch (item.code) {
    case 3:
        m_comments = filer->textOf(item);
        return true;
    case 72:
        m_scaledToFit = filer->integerOf(item) == 'S';
        return true;
    case 73:
        // Only reserves room: -5 reserves none and 500 reserves 12. The dashes themselves come
        // from the 49 groups, so a wrong count does not change the result.
        m_dashes.reserve(static_cast<std::size_t>(std::max<Adesk::Int64>(0, std::min<Adesk::Int64>(filer->integerOf(item), 12))));
        return true;
    case 40:
        m_patternLength = filer->realOf(item);
        return true;
    case 49:
        // Reading keeps up to 64 dashes, more than setNumDashes allows, which bounds the vector
        // whatever the input holds.
        if (m_dashes.size() >= 64) return true;
        m_dashes.push_back(Dash{});
        m_dashes.back().length = filer->realOf(item);
        return true;
    case 74:
        if (last) last->shapeFlags = static_cast<Adesk::Int16>(filer->integerOf(item));
        return true;
    case 75:
        if (last) last->shapeNumber = static_cast<Adesk::Int16>(filer->integerOf(item));
        return true;
    case 340:
        if (last) last->shapeStyle = filer->referenceOrDefault(item, AcDbReferenceKind::kTextStyle);
        return true;
    case 46:
        if (last) last->shapeScale = filer->realOf(item);
        return true;
    case 50:
        if (last) last->shapeRotation = filer->realOf(item);
        return true;
    case 44:
        if (last) last->shapeOffsetX = filer->realOf(item);
        return true;
    case 45:
        if (last) last->shapeOffsetY = filer->realOf(item);
        return true;
    case 9:
        if (last) last->text = filer->textOf(item);
        return true;
    default:
        return AcDbSymbolTableRecord::dxfInItem(filer, item, subclass);
    }
}
