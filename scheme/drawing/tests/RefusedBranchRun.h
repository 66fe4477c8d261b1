#pragma once
// What the branch-run tests' chain checks refuse: a chain that holds a
// pipe-run end open and reaches no riser, which only a branch-run chain
// does (the connector chain is filed after it).

#include "scheme/model/SgSymbolChain.h"

inline bool IsRefusedBranchRun(const SG::tSymbolChain& chain)
{
    bool end = false;
    for (const SG::tSymbolEntity& e : chain.Entities) {
        if (e.IsStrang() && e.IsOpen()) return false;
        end = end || (e.IsOpen() && e.IsSymbol() && e.Symbol->Is(SG::eSymPipeRunEnd));
    }
    return end;
}
