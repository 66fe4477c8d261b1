#pragma once
// Positions in the scheme grid: a riser in a storey, a side of that riser and
// a symbol slot on that side, with their orderings and hash values.

#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgEnums.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace SG {

// 0 gives 1, 1 gives 0, anything else -1.
constexpr ESide GetOtherSide(int side)
{
    return side == eSideLeft ? eSideRight : (side == eSideRight ? eSideLeft : eSideNone);
}
// The x direction of the side seen from the riser: left -1, right +1, else 0.
constexpr int GetSideSign(int side) { return side == eSideLeft ? -1 : (side == eSideRight ? 1 : 0); }
// The x direction from the side towards the riser: left +1, right -1, else 0.
constexpr int GetInwardSign(int side) { return side == eSideLeft ? 1 : (side == eSideRight ? -1 : 0); }

// Three-way comparison: -1, 0 or +1.
constexpr int CompareInt(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

struct tStrangPos {
    int Storey = -1;
    int Strang = -1;

    constexpr tStrangPos() = default;
    constexpr tStrangPos(int storey, int strang) : Storey(storey), Strang(strang) {}

    constexpr bool operator==(const tStrangPos& o) const { return Storey == o.Storey && Strang == o.Strang; }
    constexpr bool Is(int storey, int strang) const { return Storey == storey && Strang == strang; }
};

struct tSidePos : tStrangPos {
    ESide Side = eSideNone;

    constexpr tSidePos() = default;
    constexpr tSidePos(int storey, int strang, ESide side) : tStrangPos(storey, strang), Side(side) {}

    constexpr bool operator==(const tSidePos& o) const
    {
        return Storey == o.Storey && Strang == o.Strang && Side == o.Side;
    }
    constexpr bool Is(int storey, int strang, int side) const
    {
        return Storey == storey && Strang == strang && Side == side;
    }
    constexpr tSidePos GetOpposite() const { return tSidePos(Storey, Strang, GetOtherSide(Side)); }
    // Storey and riser set and side 0 or 1 (the side compared unsigned, so -1 fails).
    constexpr bool IsValidSide() const
    {
        return static_cast<unsigned>(Side) <= 1u && Storey >= 0 && Strang >= 0;
    }
};

struct tSymbolPos : tSidePos {
    int Key = -1;

    SCHEMEUI_EXPORT tSymbolPos();
    SCHEMEUI_EXPORT tSymbolPos(int storey, int strang, ESide side, int key);

    void Set(int storey, int strang, ESide side, int key)
    {
        Storey = storey;
        Strang = strang;
        Side = side;
        Key = key;
    }
    void Reset() { Set(-1, -1, eSideNone, -1); }
    bool HasStrang() const { return Storey >= 0 && Strang >= 0; }
    bool operator==(const tSymbolPos& o) const { return tSidePos::operator==(o) && Key == o.Key; }
    bool operator!=(const tSymbolPos& o) const { return !(*this == o); }
    tSidePos GetSidePos() const { return tSidePos(Storey, Strang, Side); }

    // Key >= 0, side 0 or 1, storey and riser >= 0.
    SCHEMEUI_EXPORT bool IsValid() const;
};

// Riser first, then side; on the same riser and side the key, ascending on the
// right side and descending on the left (the left side's slots count outwards
// from the riser). The storey does not take part.
int CompareSymbolPos(const tSymbolPos& a, const tSymbolPos& b);
// `a` against the riser of `b`: different risers by index; on the same riser
// the left side sorts before the riser, the right side after it.
int CompareSidePos(const tSidePos& a, const tStrangPos& b);

// Hash values for maps keyed by positions (32-bit unsigned, wrapping).
constexpr std::uint32_t HashSymbolPos(const tSymbolPos& p)
{
    return ((static_cast<std::uint32_t>(p.Storey) * 10u + static_cast<std::uint32_t>(p.Strang)) * 10u
            + static_cast<std::uint32_t>(p.Side)) * 10u
           + static_cast<std::uint32_t>(p.Key);
}
constexpr std::uint32_t HashStrangPos(const tStrangPos& p)
{
    return (static_cast<std::uint32_t>(p.Storey) * 10u + static_cast<std::uint32_t>(p.Strang)) * 100u;
}

} // namespace SG

template <>
struct std::hash<SG::tSymbolPos> {
    size_t operator()(const SG::tSymbolPos& p) const noexcept { return SG::HashSymbolPos(p); }
};
template <>
struct std::hash<SG::tStrangPos> {
    size_t operator()(const SG::tStrangPos& p) const noexcept { return SG::HashStrangPos(p); }
};
