/*
 * Guards changes to a layer record and translates it to and from DXF groups. A setter changes its
 * field only when the record may be written; some return the error, while those that return
 * nothing leave the field as it was without a word. Writing packs the frozen and locked switches
 * into group 70 and the off switch into the sign of group 62, and reading takes them apart again.
 * Groups not handled here go on to the symbol table record.
 */
#include "platform/arx/AcDbLayerTable.h"

#include "platform/arx/ArxRecords.h"

ACRX_HVAC_DXF_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, u"LAYER")
ACRX_HVAC_DXF_MEMBERS(AcDbLayerTable, AcDbSymbolTable, u"")

AcDbLayerTableRecord::AcDbLayerTableRecord() { m_color.setColorIndex(7); }

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_frozen = frozen;
    return Acad::eOk;
}

void AcDbLayerTableRecord::setIsOff(bool off)
{
    if (writeAllowed()) m_off = off;
}

void AcDbLayerTableRecord::setIsLocked(bool locked)
{
    if (writeAllowed()) m_locked = locked;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsHidden(bool hidden)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_hidden = hidden;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_plottable = plottable;
    return Acad::eOk;
}

void AcDbLayerTableRecord::setColor(const AcCmColor& color)
{
    if (writeAllowed()) m_color = color;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_linetype = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_lineWeight = weight;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbSymbolTableRecord::dxfOutFields(filer);
    // Bits 1 and 4 live in their own fields, so they are rebuilt from those. A layer read with 70
    // = 5 and then thawed writes 4.
    int flags = m_flags & ~(1 | 4);
    if (m_frozen) flags |= 1;
    if (m_locked) flags |= 4;
    filer->writeInteger(70, flags);
    // An off layer keeps its colour, negated; true colours add group 420.
    int aci = m_color.isByColor() ? 7 : m_color.colorIndex();
    // An index of 0 could not carry the minus sign, and the layer would read back as on, so
    // indexes outside 1 to 255 become 7.
    if (aci < 1 || aci > 255) aci = 7;
    filer->writeInteger(62, m_off ? -aci : aci);
    if (m_color.isByColor()) filer->writeInteger(420, static_cast<Adesk::Int64>(m_color.rgb()));
    filer->writeRecordName(6, m_linetype, u"Continuous");
    if (!m_plottable) filer->writeInteger(290, 0);
    filer->writeInteger(370, m_lineWeight);
    filer->writeReference(390, m_plotStyle);
    return Acad::eOk;
}

bool AcDbLayerTableRecord::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 70: {
        const Adesk::Int64 f = filer->integerOf(item);
        m_frozen = (f & 1) != 0;
        m_locked = (f & 4) != 0;
        // The remaining bits are kept as read so that dxfOutFields can write them back.
        m_flags = static_cast<Adesk::Int16>(f & ~(1 | 4));
        return true;
    }
    case 62: {
        const Adesk::Int64 c = filer->integerOf(item);
        m_off = c < 0;
        const Adesk::Int64 aci = c < 0 ? -c : c;
        // A true colour already read from group 420 is not replaced by the index. Otherwise -3
        // gives an off layer of colour 3, and 0 or 300 gives colour 7.
        if (!m_color.isByColor()) m_color.setColorIndex(static_cast<Adesk::UInt16>(aci >= 1 && aci <= 255 ? aci : 7));
        return true;
    }
    case 420: {
        // Red sits in bits 16 to 23, green in 8 to 15 and blue in the low byte: 0xFF8000 gives
        // 255, 128, 0.
        const auto rgb = static_cast<Adesk::UInt32>(filer->integerOf(item));
        m_color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8),
                       static_cast<Adesk::UInt8>(rgb));
        return true;
    }
    case 6:
        m_linetype = arxFindRecord(filer->database(), AcDbRecordKind::kLinetype, filer->textOf(item));
        return true;
    case 290:
        m_plottable = filer->integerOf(item) != 0;
        return true;
    case 370:
        m_lineWeight = static_cast<AcDb::LineWeight>(filer->integerOf(item));
        return true;
    case 390:
        m_plotStyle = filer->referenceOrDefault(item, AcDbReferenceKind::kPlotStyle);
        return true;
    default:
        return AcDbSymbolTableRecord::dxfInItem(filer, item, subclass);
    }
}
