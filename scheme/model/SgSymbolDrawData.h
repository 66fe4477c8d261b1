#pragma once
// Base of the draw data that a drawn symbol carries; the drawing derives its
// kinds (armatures, heater connections, tees, composite symbols) from it. The
// symbol owns the object and deletes it through this base.

#include "scheme/model/SgRunTime.h"

namespace SG {

class tSymbolDrawData {
public:
    tSymbolDrawData() = default;
    tSymbolDrawData(const tSymbolDrawData&) = default;
    tSymbolDrawData& operator=(const tSymbolDrawData&) = default;
    virtual ~tSymbolDrawData() = default;

    tObjectIdList Entities; // the entities drawn for the symbol
};

} // namespace SG
