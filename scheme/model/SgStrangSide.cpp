/*
 * Keeps the symbols of one riser side sorted by key and finds them by key, block name, type or
 * connection mode. A key is the symbol's slot number and an index only its present place in the
 * array, so the two differ as soon as keys have gaps. Edits by key keep the order the look-ups and
 * AddSymbol build on. Inserting or removing a symbol makes indices, references and pointers taken
 * earlier unreliable.
 */
#include "scheme/model/SgStrangSide.h"

#include "scheme/model/SgStrang.h"

#include <utility>

namespace SG {

const tSymbol& EmptySymbol()
{
    static const tSymbol empty;
    return empty;
}

INT_PTR tStrangSide::AddSymbol(const tSymbol& s)
{
    // The sorted order makes the last symbol's key the highest: keys 0 and 3 give 4. The key that
    // s brings along is overwritten below.
    const int key = Symbols.IsEmpty() ? 0 : Symbols[Symbols.GetUpperBound()].Key + 1;
    const INT_PTR index = Symbols.Add(s);
    Symbols[index].Key = key;
    return index;
}

INT_PTR tStrangSide::InsertSymbol(int key)
{
    if (key < 0) return -1;
    INT_PTR index = 0;
    while (index < Symbols.GetSize() && Symbols[index].Key < key) ++index;
    // Only a taken key moves the others. With keys 0, 2, 3, inserting 2 gives 0, 2, 3, 4, while
    // inserting 1 fills the gap and changes no other key.
    if (index < Symbols.GetSize() && Symbols[index].Key == key)
        for (INT_PTR i = index; i < Symbols.GetSize(); ++i) ++Symbols[i].Key;
    tSymbol symbol;
    symbol.Key = key;
    Symbols.InsertAt(index, symbol);
    return index;
}

tSymbol& tStrangSide::GetSymbol(int key)
{
    if (key < 0) {
        // One object serves all negative keys, so the next such call empties what an earlier
        // caller still refers to.
        static tSymbol scratch;
        scratch = tSymbol(); // a move: the scratch symbol becomes exactly empty
        return scratch;
    }
    INT_PTR index = FindSymbolIndexByKey(key);
    if (index < 0) index = InsertSymbol(key);
    return Symbols[index];
}

const tSymbol& tStrangSide::GetSymbol(int key) const
{
    const INT_PTR index = FindSymbolIndexByKey(key);
    return index < 0 ? EmptySymbol() : Symbols[index];
}

void tStrangSide::RemoveSymbol(int key, bool shift)
{
    INT_PTR index = FindSymbolIndexByKey(key);
    if (index >= 0) {
        Symbols[index].Reset();
        Symbols.RemoveAt(index);
    } else {
        // A free slot can be closed too: the scan stops at the first higher key, so with shift,
        // removing key 1 from keys 0, 3 leaves 0, 2.
        index = 0;
        while (index < Symbols.GetSize() && Symbols[index].Key <= key) ++index;
    }
    if (shift)
        for (INT_PTR i = index; i < Symbols.GetSize(); ++i) --Symbols[i].Key;
}

void tStrangSide::RemoveSymbols()
{
    Symbols.RemoveAll();
    Groups.RemoveAll();
}

void tStrangSide::SwapKeys(int keyA, int keyB)
{
    const INT_PTR a = FindSymbolIndexByKey(keyA);
    const INT_PTR b = FindSymbolIndexByKey(keyB);
    if (a < 0 || b < 0 || a == b) return;
    std::swap(Symbols[a], Symbols[b]);
    // The swap carried the keys along with the symbols. Putting them back by place keeps the array
    // ascending.
    Symbols[a].Key = keyA;
    Symbols[b].Key = keyB;
}

INT_PTR tStrangSide::FindSymbolIndexByKey(int key) const
{
    for (INT_PTR i = 0; i < Symbols.GetSize(); ++i)
        if (Symbols[i].Key == key) return i;
    return -1;
}

INT_PTR tStrangSide::FindSymbolIndexByBlock(const CString& blockName) const
{
    for (INT_PTR i = 0; i < Symbols.GetSize(); ++i)
        if (Symbols[i].BlockName == blockName) return i;
    return -1;
}

INT_PTR tStrangSide::FindSymbolIndexOfType(int type, const tSymbol* after) const
{
    INT_PTR i = 0;
    if (after) {
        while (i < Symbols.GetSize() && &Symbols[i] != after) ++i;
        ++i; // behind `after`; past the end when it is not on this side
    }
    for (; i < Symbols.GetSize(); ++i)
        if (Symbols[i].Type == type) return i;
    return -1;
}

tSymbol* tStrangSide::FindSymbolOfType(int type, const tSymbol* after)
{
    const INT_PTR i = FindSymbolIndexOfType(type, after);
    return i < 0 ? nullptr : &Symbols[i];
}

const tSymbol* tStrangSide::FindSymbolOfType(int type, const tSymbol* after) const
{
    const INT_PTR i = FindSymbolIndexOfType(type, after);
    return i < 0 ? nullptr : &Symbols[i];
}

const tSymbol* tStrangSide::FindFirstOfTypes(std::initializer_list<int> types) const
{
    // The order of the list decides, not the place on the side: a later symbol of the first type
    // wins over an earlier one of the second.
    for (int t : types) {
        if (t == -1) break;
        if (const tSymbol* s = FindSymbolOfType(t)) return s;
    }
    return nullptr;
}

const tSymbol* tStrangSide::FindLastOfTypes(std::initializer_list<int> types) const
{
    for (int t : types) {
        if (t == -1) break;
        for (INT_PTR i = Symbols.GetUpperBound(); i >= 0; --i)
            if (Symbols[i].Type == t) return &Symbols[i];
    }
    return nullptr;
}

int tStrangSide::CountSymbolsOfType(int type) const
{
    int n = 0;
    for (const tSymbol& s : Symbols)
        if (s.Type == type) ++n;
    return n;
}

int tStrangSide::CountConnMode(int mode) const
{
    int n = 0;
    for (const tSymbol& s : Symbols)
        if (s.ConnMode == mode) ++n;
    return n;
}

tSidePos tStrangSide::GetSidePos() const
{
    // Without a riser link the storey and riser stay at their defaults, but the side is still
    // reported.
    const tStrangPos p = RunTime.Strang ? RunTime.Strang->GetStrangPos() : tStrangPos();
    return tSidePos(p.Storey, p.Strang, static_cast<ESide>(Side));
}

} // namespace SG
