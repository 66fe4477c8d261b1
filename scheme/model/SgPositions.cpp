/*
 * Orders grid positions from left to right across the risers, whatever their storey.
 */
#include "scheme/model/SgPositions.h"

namespace SG {

tSymbolPos::tSymbolPos() = default;

tSymbolPos::tSymbolPos(int storey, int strang, ESide side, int key) : tSidePos(storey, strang, side), Key(key) {}

bool tSymbolPos::IsValid() const { return Key >= 0 && IsValidSide(); }

int CompareSymbolPos(const tSymbolPos& a, const tSymbolPos& b)
{
    if (a.Strang != b.Strang) return CompareInt(a.Strang, b.Strang);
    if (a.Side != b.Side) return CompareInt(a.Side, b.Side);
    if (a.Side == eSideRight) return CompareInt(a.Key, b.Key);
    // The swapped arguments put the outermost left slot first: key 3 sorts before key 1.
    if (a.Side == eSideLeft) return CompareInt(b.Key, a.Key);
    // Without a side the keys are ignored, so such positions on one riser compare equal.
    return 0;
}

int CompareSidePos(const tSidePos& a, const tStrangPos& b)
{
    if (a.Strang != b.Strang) return CompareInt(a.Strang, b.Strang);
    if (a.Side == eSideLeft) return -1;
    if (a.Side == eSideRight) return 1;
    return 0;
}

} // namespace SG
