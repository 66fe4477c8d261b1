#pragma once
// The drawing's CAD part of a symbol's run-time state: where the symbol was
// inserted, its extents relative to that point, its layer, the pieces that
// join it to the chain and its connections. Made on first use, owned by the
// symbol, cleared with the symbol's run-time state.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/cadkit/tLineSeg.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/model/SgSymbol.h"

namespace SgDraw {

class tArmature;
class tHeaterConn;
class tTPeace;

struct tSymbolState : SG::tSymbolCadState {
    AcGePoint3d InsertPoint;
    AcDbExtents Extents;   // relative to the insertion point
    AcDbObjectId Layer;    // the symbol layer
    tLineSeg BranchSeg;
    tLineSeg DropSeg;
    SG::AttrConnList Conns;
};

// The symbol's state, made when missing.
tSymbolState& SymbolState(SG::tSymbol& symbol);
// Null when the symbol has none yet.
tSymbolState* FindSymbolState(const SG::tSymbol& symbol);

// The symbol's drawn block reference (null when not drawn).
AcDbObjectId DrawnEntity(const SG::tSymbol& symbol);
void SetDrawnEntity(SG::tSymbol& symbol, const AcDbObjectId& id);
// The insertion point; the origin before the symbol is placed.
AcGePoint3d InsertPoint(const SG::tSymbol& symbol);

// The symbol's connections, made when missing / null when none.
SG::AttrConnList& GetOrCreateAttrConns(SG::tSymbol& symbol);
SG::AttrConnList* FindAttrConns(const SG::tSymbol& symbol);

// The symbol's draw data as that class; the create forms make it when the
// symbol has no draw data yet. Null when it carries draw data of another
// class (which is never replaced).
tArmature* GetArmature(const SG::tSymbol& symbol);
tArmature* GetOrCreateArmature(SG::tSymbol& symbol);
tHeaterConn* GetHeaterConn(const SG::tSymbol& symbol);
tTPeace* GetOrCreateTPeace(SG::tSymbol& symbol);
SG::tSymbolDrawData& GetOrCreateDrawData(SG::tSymbol& symbol);

} // namespace SgDraw
