#pragma once
// Walking a chain's open symbol entries from an index, as the connection
// and chain drawing need it.

#include "scheme/model/SgSymbolChain.h"

namespace SgDraw {

// The next open symbol entry after `index` (before it when backwards); -1
// past either end.
inline int StepOpenSymbol(const SG::tSymbolChain& chain, int index, bool backwards)
{
    const int n = static_cast<int>(chain.Entities.GetSize());
    for (int i = backwards ? index - 1 : index + 1; i >= 0 && i < n; i += backwards ? -1 : 1) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.IsOpen() && e.Kind == SG::tSymbolEntity::eSymbol && e.Symbol) return i;
    }
    return -1;
}

// The first open entry of any kind; -1 when none.
inline int FirstOpenEntry(const SG::tSymbolChain& chain)
{
    for (int i = 0; i < chain.Entities.GetSize(); ++i)
        if (chain.Entities[i].IsOpen()) return i;
    return -1;
}

// The first open symbol entry of that type; -1 when none.
inline int FirstOpenOfType(const SG::tSymbolChain& chain, int type)
{
    for (int i = 0; i < chain.Entities.GetSize(); ++i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.IsOpen() && e.Symbol && e.Symbol->Is(type)) return i;
    }
    return -1;
}

// (storey, riser) of the entry's symbol, else of its riser record.
inline SG::tStrangPos EntryStrangPos(const SG::tSymbolEntity& e)
{
    if (e.Symbol) return SG::tStrangPos(e.Symbol->RunTime.Pos.Storey, e.Symbol->RunTime.Pos.Strang);
    if (e.Strang) return e.Strang->GetStrangPos();
    return SG::tStrangPos();
}

} // namespace SgDraw
