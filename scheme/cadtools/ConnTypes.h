#pragma once
// Pipe types and connection points as the piping tools pass them around.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"

#include <cstdint>

class TvkAnschluss;

namespace ConnTypes {

// One bit per medium; a connection point may carry several.
using EPipeType = std::uint32_t;

// One connection point of a symbol.
struct tAttrData {
    EPipeType Medium = 0;
    // Null for a connection of a connected object.
    AcDbObjectId AttributeId;
    AcGePoint3d Position;
    // 1 when a junction block is set at the point before a pipe is drawn to it.
    int NeedsJunction = 0;
    int Group = 1;
    // Not owned; valid while the connected object is open.
    const TvkAnschluss* Connection = nullptr;
};

} // namespace ConnTypes
