/*
 * Sets up a riser's two sides and answers riser-wide questions by asking side 0 before side 1 or
 * by following the back-links.
 */
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrang.h"
#include "scheme/model/SgStrangData.h"

namespace SG {

tStrang::tStrang() : PipesPos(-1)
{
    // PipesPos(-1) has put value and direction at -1; this moves both to 0.
    PipesPos.Set(0);
    Sides[0].Side = eSideLeft;
    Sides[0].Sign = 65535;
    Sides[1].Side = eSideRight;
    Sides[1].Sign = 1;
}

const tSymbol* tStrang::FindSymbolOfType(int type) const
{
    if (const tSymbol* s = Sides[0].FindSymbolOfType(type)) return s;
    return Sides[1].FindSymbolOfType(type);
}

tStrangPos tStrang::GetStrangPos() const
{
    if (!RunTime.Storey || !RunTime.StrangData) return tStrangPos();
    return tStrangPos(RunTime.Storey->RunTime.Index, RunTime.StrangData->RunTime.Index);
}

tStorey::tStorey() = default;

tStrangData::tStrangData() = default;

} // namespace SG
