#pragma once
// A riser within one storey: the position of its pipes, its own section and
// its two sides.

#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/SgStrangSide.h"

namespace SG {

struct tStorey;
struct tStrangData;

struct tPipesPos {
    int Value = -1;     // -1, 0 or 1
    int Direction = -1;

    tPipesPos() = default;
    explicit tPipesPos(int v) { Set(v); }
    // Stores v; for -1, 0 and 1 the direction follows, other values keep it.
    void Set(int v)
    {
        Value = v;
        if (v >= -1 && v <= 1) Direction = v;
    }
    bool operator==(const tPipesPos& o) const { return Value == o.Value && Direction == o.Direction; }
};

struct tStrangRunTime {
    tStorey* Storey = nullptr;          // back-links, set by CSgFiler::IndexSymbols
    tStrangData* StrangData = nullptr;
    int Words[2] = {0, 0};
};

struct tStrang {
    tPipesPos PipesPos;
    tSection Section;
    tStrangSide Sides[2];   // 0 left, 1 right
    int DrawR90 = 0;
    tStrangRunTime RunTime;

    SCHEMEUI_EXPORT tStrang();

    tStrangSide& GetSide(int side) { return Sides[side == eSideRight ? 1 : 0]; }
    const tStrangSide& GetSide(int side) const { return Sides[side == eSideRight ? 1 : 0]; }
    // Side 0 first, then side 1.
    const tSymbol* FindSymbolOfType(int type) const;
    // (storey, riser) from the back-links; -1, -1 when unlinked.
    tStrangPos GetStrangPos() const;
    BOOL HasSymbols() const { return (!Sides[0].IsEmpty() || !Sides[1].IsEmpty()) ? TRUE : FALSE; }
};

} // namespace SG
