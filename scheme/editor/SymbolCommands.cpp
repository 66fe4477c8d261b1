/*
 * Steps on symbols and strangs that need no window. The two presets leave a symbol alone once it
 * has a property block, and the removal check asks the heating export object before it searches
 * the storeys for linked symbols.
 */
#include "scheme/editor/SymbolCommands.h"

#include "platform/basekit/Node.h"
#include "platform/mfc/CArray.h"
#include "scheme/model/CFBHVerteiler.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"
#include "scheme/model/module/RadiatorDefaults.h"

BOOL PlaceSymbol(const SG::tSymbol& source, SG::tSymbol& target)
{
    target.AssignKeepKey(source);
    return TRUE;
}

void InitRadiatorDefaults(SG::tSymbol& symbol)
{
    if (symbol.GetPropertyBlock()) return;
    // A local copy is passed, so the symbol's own ConnSetName is not changed through this
    // argument.
    CString connectionSet = symbol.ConnSetName;
    ReadRadiatorDefaults(symbol.GetRadiatorData(), connectionSet);
}

void InitManifoldDefaults(SG::tSymbol& symbol)
{
    if (symbol.GetPropertyBlock()) return;
    CFBHVerteiler distributor;
    distributor.CircuitCount = 8;
    CopyFBHVerteilerToManifoldData(distributor, symbol.GetFHManifoldData());
}

BOOL CanRemoveStrang(const CSgFiler& scheme, int strang)
{
    if (!scheme.Is(SG::eNetHeating)) return TRUE;
    // If the module is not a heating one, the cast gives null and only the linked symbols below
    // decide.
    if (auto* heating = dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(SG::eNetHeating))) {
        CArray<CNode*, CNode*> distributors;
        const int count = heating->GetStrangDistributors(strang, distributors);
        // The nodes put in the list belong to this function; only their number matters here.
        for (CNode* node : distributors) delete node;
        if (count > 0) return FALSE;
    }
    for (int s = 0; s < scheme.GetStoreyCount(); ++s) {
        const SG::tStorey& storey = scheme.GetStorey(s);
        // The index is checked for each storey, because a storey may hold fewer strangs than
        // another.
        if (strang < 0 || strang >= storey.Strangs.GetSize()) continue;
        for (const SG::tStrangSide& side : storey.Strangs[strang].Sides)
            for (const SG::tSymbol& symbol : side.Symbols)
                if (symbol.Pin != 0) return FALSE;
    }
    return TRUE;
}
