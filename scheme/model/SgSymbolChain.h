#pragma once
// A chain of symbols and riser pieces of one medium, as the drawing builds it
// from a scheme and draws it in one go. Run-time only: never stored.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgStrang.h"

#include <cfloat>
#include <memory>

namespace SG {

struct tSymbol;

// What a chain entity may carry for the pass that drew it; owned by the entity.
struct tSymbolEntityRunTime {
    virtual ~tSymbolEntityRunTime() = default;
};

// One member of a chain: a symbol (kind 1) or a riser piece (kind 2).
struct tSymbolEntity {
    enum { eSymbol = 1, eStrang = 2 };
    int Kind = 0;
    tSymbol* Symbol = nullptr;  // kind 1
    tStrang* Strang = nullptr;  // kind 2
    std::shared_ptr<tSymbolEntityRunTime> RunTime;
    int Skip = 0;               // set once the entity is drawn or claimed

    void SetDrawn(int flag) { Skip = flag ? 0 : 1; }
    bool IsOpen() const { return (Kind == eSymbol || Kind == eStrang) && Skip == 0; }
};

struct tSymbolChain {
    explicit tSymbolChain(int medium = 0) : Medium(medium) {}

    int Medium = 0;
    CArrayEx<tSymbolEntity> Entities;
    tPipesPos PipesPos{-1};
    int Supply = 0;
    int Branch = 0;
    int ArmatureChain = 0;
    int TwoSymbols = 0;
    int LoopKind = 0;           // 0 general, 1 loop
    CString Name;
    int Tag = 0;                // set when the chain is filed
    int BranchDepth = 0;
    double Level = DBL_MAX;
    const tSymbol* Anchor = nullptr;

    void SetName(const CString& name)
    {
        if (!name.IsEmpty()) Name = name;
    }
};

} // namespace SG
