#pragma once
// One side of a riser: its symbols, always sorted by ascending key (keys
// need not be contiguous), and its symbol groups.

#include "platform/basekit/CArrayEx.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgRunTime.h"
#include "scheme/model/SgSymbol.h"
#include "scheme/model/SgSymbolRef.h"

#include <initializer_list>

namespace SG {

struct tStrang;

struct tStrangSideRunTime {
    tStrang* Strang = nullptr;  // back-link, set by CSgFiler::IndexSymbols
    int PipeCount[2] = {0, 0};
    int CircCount = 0;
    tRange PipeRange[3];
};

struct tStrangSide {
    int Side = -1;                  // 0 or 1 inside a riser
    CArrayEx<tSymbol> Symbols;      // ascending keys
    int Sign = 0;                   // the riser sets 65535 on side 0, 1 on side 1; not stored
    tStrangSideRunTime RunTime;
    CArrayEx<tSymbolGroup> Groups;

    // Appends a copy of s with the key after the last one (0 on an empty
    // side); returns its index.
    INT_PTR AddSymbol(const tSymbol& s);
    // Inserts an empty symbol with this key at its sorted place; when the key
    // is taken, that symbol and all behind it move up by one. -1 for a
    // negative key (nothing inserted).
    INT_PTR InsertSymbol(int key);
    // The symbol with this key, inserted empty when there is none. A negative
    // key gives a fresh empty symbol that belongs to no side.
    tSymbol& GetSymbol(int key);
    // Read-only: a shared empty symbol for a free key.
    const tSymbol& GetSymbol(int key) const;
    // Resets and removes the symbol with this key; with shift the keys behind
    // move down by one.
    void RemoveSymbol(int key, bool shift);
    SCHEMEUI_EXPORT void RemoveSymbols();
    // When both keys exist the two symbols exchange keys and places.
    void SwapKeys(int keyA, int keyB);

    INT_PTR FindSymbolIndexByKey(int key) const;
    INT_PTR FindSymbolIndexByBlock(const CString& blockName) const;
    // The first symbol of the type, or the first one behind `after`.
    INT_PTR FindSymbolIndexOfType(int type, const tSymbol* after = nullptr) const;
    tSymbol* FindSymbolOfType(int type, const tSymbol* after = nullptr);
    const tSymbol* FindSymbolOfType(int type, const tSymbol* after = nullptr) const;
    // The first (last) symbol of the first listed type present, types listed
    // until -1 or the end.
    const tSymbol* FindFirstOfTypes(std::initializer_list<int> types) const;
    const tSymbol* FindLastOfTypes(std::initializer_list<int> types) const;
    BOOL HasSymbolOfType(int type) const { return FindSymbolIndexOfType(type) >= 0 ? TRUE : FALSE; }
    int CountSymbolsOfType(int type) const;
    int CountConnMode(int mode) const;
    // The side's index and the riser's back-links.
    tSidePos GetSidePos() const;
    BOOL IsEmpty() const { return Symbols.IsEmpty(); }
};

inline tSymbol::~tSymbol() = default;

// A module-wide empty symbol, the answer of read-only look-ups of free slots.
const tSymbol& EmptySymbol();

} // namespace SG
