#pragma once
// A chain of symbols and riser pieces of one medium, as the drawing builds it
// from a scheme and draws it in one go. Run-time only: never stored.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgStrang.h"

#include <cfloat>
#include <initializer_list>
#include <memory>
#include <optional>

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
    std::optional<tSection> Section; // replaces the symbol's or riser's own section
    int Skip = 0;               // set once the entity is drawn or claimed

    void SetDrawn(int flag) { Skip = flag ? 0 : 1; }
    bool IsOpen() const { return ((Kind == eSymbol && Symbol) || (Kind == eStrang && Strang)) && Skip == 0; }
    bool IsSymbol() const { return Kind == eSymbol && Symbol; }
    bool IsStrang() const { return Kind == eStrang && Strang; }
    // The symbol's storey and riser, else the riser record's; invalid otherwise.
    tStrangPos GetStrangPos() const;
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

    INT_PTR GetCount() const { return Entities.GetSize(); }
    // The new entity, appended or put at the front.
    tSymbolEntity& AddSymbol(tSymbol* symbol, BOOL atEnd = TRUE);
    tSymbolEntity& AddStrang(tStrang* strang, BOOL atEnd = TRUE);
    // Before the first entity that sorts after the symbol (symbols by
    // position, risers by side position).
    tSymbolEntity& InsertSymbol(tSymbol* symbol);
    // Moves the other chain's entities to the end and deletes the other. With
    // no chain to append to the other is handed back.
    static tSymbolChain* Append(tSymbolChain* chain, tSymbolChain* other);

    // The next entity with that skip flag and kind (0 any) from start on;
    // start -1 backwards begins at the end.
    INT_PTR FindEntity(int skip, int kind, INT_PTR start = 0, BOOL backwards = FALSE) const;
    // The next symbol entity whose type is (or with isNot is not) the type and
    // whose skip flag matches (flag -1: any).
    INT_PTR FindSymbolEntity(int type, BOOL isNot, INT_PTR start = 0, int flag = -1, BOOL backwards = FALSE) const;
    // The first symbol of the type among open (mode 1), skipped (0) or all
    // entities (mode < 0).
    tSymbol* FindSymbolOfType(int type, int mode = 1) const;
    // The first open symbol of the first listed type the chain holds.
    tSymbol* FindOpenSymbolOfTypes(std::initializer_list<int> types) const;
    INT_PTR FindEntityOfSymbol(const tSymbol* symbol) const;
    // The next riser entity (any flag) of that riser index (-1 any).
    INT_PTR FindStrangEntity(int strang = -1, INT_PTR start = 0) const;
    // The first riser entity whose open state equals f gets the other one.
    void MarkStrangEntity(BOOL f);
    void SetDrawnBySymbol(const tSymbol* symbol, BOOL f);
    void SetDrawnByType(int type, BOOL f);
    // +1 ascending, -1 descending positions of the first two open symbols, 0
    // with fewer than two.
    int GetDirection() const;
    BOOL HasOpenSymbol() const { return FindEntity(0, tSymbolEntity::eSymbol) >= 0; }

    // Iteration over open symbol entities; -1 past either end.
    INT_PTR NextSymbolIndex(INT_PTR index) const;
    INT_PTR PrevSymbolIndex(INT_PTR index) const;
    // The first open symbol entity from index on (backwards: down from it).
    INT_PTR FindSymbolIndex(INT_PTR index = 0, BOOL backwards = FALSE) const;
    // Steps index to the next open symbol entity; FALSE when there is none.
    BOOL StepSymbolIndex(INT_PTR& index, BOOL backwards = FALSE) const;
    BOOL IsOutOfRange(INT_PTR index) const { return index < 0 || index >= Entities.GetSize(); }
};

} // namespace SG
