/*
 * Holds the properties of a text style and carries them to and from DXF. The setters ask
 * checkWrite() first and change nothing unless it answers eOk. dxfOutFields() writes the members
 * as groups, and dxfInItem() takes them back one group at a time. Codes without a case there, such
 * as 70, go on to the base class, so a new field needs a line in both methods.
 */
#include "platform/arx/AcDbTextStyleTable.h"

#include "platform/arx/ArxText.h"

ACRX_HVAC_DXF_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, u"STYLE")
ACRX_HVAC_DXF_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, u"")

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& fileName) const
{
    // Lends a pointer into the member string. It is never null, and it goes stale when the name is
    // set or read again or the record is destroyed.
    fileName = m_fileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* fileName)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_fileName = arxText(fileName);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& fileName) const
{
    fileName = m_bigFontFileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* fileName)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_bigFontFileName = arxText(fileName);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Zero passes, as it stands for variable height; -1.0 is refused and the old size stays.
    if (size < 0.0) return Acad::eInvalidInput;
    m_textSize = size;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double factor)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Unlike the text size, zero is refused too: it would leave the text no width.
    if (factor <= 0.0) return Acad::eInvalidInput;
    m_xScale = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_oblique = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_priorSize = size;
    return Acad::eOk;
}

void AcDbTextStyleTableRecord::setFlagBits(Adesk::UInt8 flags)
{
    // With no status to return, a refused write simply keeps the old bits.
    if (writeAllowed()) m_flagBits = flags;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbSymbolTableRecord::dxfOutFields(filer);
    // Group 70 carries the inherited m_flags and group 71 this class's own m_flagBits; the two are
    // separate sets of bits.
    filer->writeInteger(70, m_flags);
    filer->writeReal(40, m_textSize);
    filer->writeReal(41, m_xScale);
    filer->writeReal(50, m_oblique);
    filer->writeInteger(71, m_flagBits);
    filer->writeReal(42, m_priorSize);
    filer->writeText(3, m_fileName);
    filer->writeText(4, m_bigFontFileName);
    return Acad::eOk;
}

bool AcDbTextStyleTableRecord::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 40:
        m_textSize = filer->realOf(item);
        return true;
    case 41:
        m_xScale = filer->realOf(item);
        return true;
    case 50:
        m_oblique = filer->realOf(item);
        return true;
    case 71:
        // Keeps the low eight bits: 260 would be stored as 4.
        m_flagBits = static_cast<Adesk::UInt8>(filer->integerOf(item));
        return true;
    case 42:
        m_priorSize = filer->realOf(item);
        return true;
    case 3:
        m_fileName = filer->textOf(item);
        return true;
    case 4:
        m_bigFontFileName = filer->textOf(item);
        return true;
    default:
        return AcDbSymbolTableRecord::dxfInItem(filer, item, subclass);
    }
}
