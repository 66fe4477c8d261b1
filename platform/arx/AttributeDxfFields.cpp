/*
 * Maps the shared attribute fields to their DXF groups in both directions; the codes in write and
 * read have to stay in step.
 */
#include "platform/arx/AttributeDxfFields.h"

void AttributeDxfFields::write(AcDbDxfFiler* filer, const std::u16string& tag, Adesk::Int16 flags,
                               Adesk::UInt16 fieldLength, AcDb::TextVertMode vert, bool lockPosition)
{
    filer->writeText(2, tag);
    filer->writeInteger(70, flags);
    // Zero is left out of the file, so on reading the field keeps the value it had before.
    if (fieldLength != 0) filer->writeInteger(73, fieldLength);
    if (vert != AcDb::kTextBase) filer->writeInteger(74, vert);
    filer->writeInteger(280, lockPosition ? 1 : 0);
}

bool AttributeDxfFields::read(AcDbDxfFiler* filer, const AcDbDxfItem& item)
{
    switch (item.code) {
    case 2: tag = filer->textOf(item); return true;
    case 70: flags = static_cast<Adesk::Int16>(filer->integerOf(item)); return true;
    case 73: fieldLength = static_cast<Adesk::UInt16>(filer->integerOf(item)); return true;
    case 74: {
        const Adesk::Int64 v = filer->integerOf(item);
        // A value outside 0 to 3 is no member of the enumeration and becomes 0: 7 reads as 0.
        vert = static_cast<AcDb::TextVertMode>(v >= 0 && v <= 3 ? v : 0);
        return true;
    }
    case 280: lockPosition = filer->integerOf(item) != 0; return true;
    default: return false;
    }
}
