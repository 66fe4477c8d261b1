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

// Base of the drawing's CAD part of a symbol's run-time state: insertion
// point, extents, symbol layer and the connection list, all of CAD types
// the model does not link. The symbol owns it and deletes it through this
// base (the drawing layer defines SgDraw::tSymbolState).
class tSymbolCadState {
public:
    tSymbolCadState() = default;
    tSymbolCadState(const tSymbolCadState&) = delete;
    tSymbolCadState& operator=(const tSymbolCadState&) = delete;
    virtual ~tSymbolCadState() = default;
};

} // namespace SG
