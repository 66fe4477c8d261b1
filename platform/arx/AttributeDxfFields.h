#pragma once
// The DXF fields that attributes and attribute definitions share after
// their own subclass marker (tag, flags, field length, vertical alignment,
// locked position), written and read in one place.

#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/AcDbText.h"

#include <string>

struct AttributeDxfFields {
    std::u16string& tag;
    Adesk::Int16& flags;
    Adesk::UInt16& fieldLength;
    AcDb::TextVertMode& vert;
    bool& lockPosition;

    static void write(AcDbDxfFiler* filer, const std::u16string& tag, Adesk::Int16 flags, Adesk::UInt16 fieldLength,
                      AcDb::TextVertMode vert, bool lockPosition);
    // True when the item was one of these fields and has been taken.
    bool read(AcDbDxfFiler* filer, const AcDbDxfItem& item);
};
