#include "scheme/drawing/SgSymbolState.h"

#include "scheme/drawing/SgDrawData.h"
#include "scheme/model/module/ObjectHandles.h"

namespace SgDraw {

namespace {

template <typename Data>
Data* GetOrCreate(SG::tSymbol& symbol)
{
    if (!symbol.RunTime.DrawData) symbol.RunTime.DrawData = std::make_unique<Data>();
    return dynamic_cast<Data*>(symbol.RunTime.DrawData.get());
}

} // namespace

tSymbolState& SymbolState(SG::tSymbol& symbol)
{
    if (!symbol.RunTime.Cad) symbol.RunTime.Cad = std::make_unique<tSymbolState>();
    return static_cast<tSymbolState&>(*symbol.RunTime.Cad);
}

tSymbolState* FindSymbolState(const SG::tSymbol& symbol)
{
    return static_cast<tSymbolState*>(symbol.RunTime.Cad.get());
}

AcDbObjectId DrawnEntity(const SG::tSymbol& symbol) { return FromRecordId(symbol.RunTime.DrawnId); }

void SetDrawnEntity(SG::tSymbol& symbol, const AcDbObjectId& id) { symbol.RunTime.DrawnId = ToRecordId(id); }

AcGePoint3d InsertPoint(const SG::tSymbol& symbol)
{
    const tSymbolState* state = FindSymbolState(symbol);
    return state ? state->InsertPoint : AcGePoint3d::kOrigin;
}

SG::AttrConnList& GetOrCreateAttrConns(SG::tSymbol& symbol) { return SymbolState(symbol).Conns; }

SG::AttrConnList* FindAttrConns(const SG::tSymbol& symbol)
{
    tSymbolState* state = FindSymbolState(symbol);
    return state ? &state->Conns : nullptr;
}

tArmature* GetArmature(const SG::tSymbol& symbol) { return dynamic_cast<tArmature*>(symbol.GetDrawData()); }

tArmature* GetOrCreateArmature(SG::tSymbol& symbol) { return GetOrCreate<tArmature>(symbol); }

tHeaterConn* GetHeaterConn(const SG::tSymbol& symbol) { return dynamic_cast<tHeaterConn*>(symbol.GetDrawData()); }

tTPeace* GetOrCreateTPeace(SG::tSymbol& symbol) { return GetOrCreate<tTPeace>(symbol); }

SG::tSymbolDrawData& GetOrCreateDrawData(SG::tSymbol& symbol)
{
    if (!symbol.RunTime.DrawData) symbol.RunTime.DrawData = std::make_unique<SG::tSymbolDrawData>();
    return *symbol.RunTime.DrawData;
}

} // namespace SgDraw
