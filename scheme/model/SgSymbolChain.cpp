/*
 * Builds chains of entities that refer to symbols or risers, and searches and steps through them.
 * An entity with Skip 0 is open; the stepping functions pass over everything except open symbols,
 * while the general searches let the caller choose the Skip value. Sorted insertion and the
 * chain's direction compare run-time positions, so the symbols must have been indexed before.
 * Look-ups answer with an index, or -1 for no match, and an index holds only until the chain is
 * changed.
 */
#include "scheme/model/SgSymbolChain.h"

#include "scheme/model/SgSymbol.h"

namespace SG {

namespace {
bool KindMatches(const tSymbolEntity& e, int kind)
{
    // Kind 0 accepts symbols and risers alike; a value that is neither 0 nor one of the two kinds
    // matches nothing.
    if (kind == 0) return e.IsSymbol() || e.IsStrang();
    return kind == tSymbolEntity::eSymbol ? e.IsSymbol() : (kind == tSymbolEntity::eStrang && e.IsStrang());
}

bool IsOpenSymbol(const tSymbolEntity& e) { return e.IsSymbol() && e.Skip == 0; }
} // namespace

tStrangPos tSymbolEntity::GetStrangPos() const
{
    if (IsSymbol()) return tStrangPos(Symbol->RunTime.Pos.Storey, Symbol->RunTime.Pos.Strang);
    if (IsStrang()) return Strang->GetStrangPos();
    return tStrangPos();
}

namespace {
// The returned reference points into the array, so it has to be used before the next insertion.
tSymbolEntity& Put(CArrayEx<tSymbolEntity>& entities, const tSymbolEntity& e, BOOL atEnd)
{
    if (atEnd) return entities[entities.Add(e)];
    entities.InsertAt(0, e);
    return entities[0];
}
} // namespace

tSymbolEntity& tSymbolChain::AddSymbol(tSymbol* symbol, BOOL atEnd)
{
    tSymbolEntity e;
    e.Kind = tSymbolEntity::eSymbol;
    e.Symbol = symbol;
    return Put(Entities, e, atEnd);
}

tSymbolEntity& tSymbolChain::AddStrang(tStrang* strang, BOOL atEnd)
{
    tSymbolEntity e;
    e.Kind = tSymbolEntity::eStrang;
    e.Strang = strang;
    return Put(Entities, e, atEnd);
}

tSymbolEntity& tSymbolChain::InsertSymbol(tSymbol* symbol)
{
    tSymbolEntity e;
    e.Kind = tSymbolEntity::eSymbol;
    e.Symbol = symbol;
    // The position is read at once, so symbol must not be null here.
    const tSymbolPos& pos = symbol->RunTime.Pos;
    INT_PTR at = Entities.GetSize();
    for (INT_PTR i = 0; i < Entities.GetSize(); ++i) {
        const tSymbolEntity& other = Entities[i];
        int c = 0;
        // A positive c means the entity lies behind the new symbol. The riser comparison has its
        // arguments the other way round, hence the minus. Equal positions do not stop the loop:
        // among positions 1, 3, 3, 5 a new 3 goes to index 3, behind its equals.
        if (other.IsSymbol()) c = CompareSymbolPos(other.Symbol->RunTime.Pos, pos);
        else if (other.IsStrang()) c = -CompareSidePos(pos, other.Strang->GetStrangPos());
        if (c > 0) {
            at = i;
            break;
        }
    }
    Entities.InsertAt(at, e);
    return Entities[at];
}

tSymbolChain* tSymbolChain::Append(tSymbolChain* chain, tSymbolChain* other)
{
    // The caller continues with the returned chain. If both chains exist and differ, other is
    // deleted after its entities are taken over, so it must come from new and its pointer is dead
    // afterwards; without a first chain, other itself is handed back.
    if (!chain) return other;
    if (!other || other == chain) return chain;
    chain->Entities.Append(other->Entities);
    delete other;
    return chain;
}

INT_PTR tSymbolChain::FindEntity(int skip, int kind, INT_PTR start, BOOL backwards) const
{
    const INT_PTR n = Entities.GetSize();
    if (backwards) {
        // Any start outside the chain means the last entity: with five entities, -1 and 5 both
        // begin at 4. Searching forwards, a start past the end finds nothing.
        for (INT_PTR i = (start < 0 || start >= n) ? n - 1 : start; i >= 0; --i)
            if (Entities[i].Skip == skip && KindMatches(Entities[i], kind)) return i;
        return -1;
    }
    for (INT_PTR i = start < 0 ? 0 : start; i < n; ++i)
        if (Entities[i].Skip == skip && KindMatches(Entities[i], kind)) return i;
    return -1;
}

INT_PTR tSymbolChain::FindSymbolEntity(int type, BOOL isNot, INT_PTR start, int flag, BOOL backwards) const
{
    const INT_PTR n = Entities.GetSize();
    auto matches = [&](const tSymbolEntity& e) {
        if (!e.IsSymbol()) return false;
        // A negative flag ignores Skip. With isNot the type test is inverted, but risers stay
        // excluded.
        if (flag >= 0 && e.Skip != flag) return false;
        return (e.Symbol->Is(type) != FALSE) != (isNot != FALSE);
    };
    if (backwards) {
        for (INT_PTR i = (start < 0 || start >= n) ? n - 1 : start; i >= 0; --i)
            if (matches(Entities[i])) return i;
        return -1;
    }
    for (INT_PTR i = start < 0 ? 0 : start; i < n; ++i)
        if (matches(Entities[i])) return i;
    return -1;
}

tSymbol* tSymbolChain::FindSymbolOfType(int type, int mode) const
{
    for (const tSymbolEntity& e : Entities) {
        if (!e.IsSymbol() || !e.Symbol->Is(type)) continue;
        // Mode 1 takes only open symbols, another non-negative mode only skipped ones, a negative
        // mode either.
        if (mode < 0 || (mode == 1) == (e.Skip == 0)) return e.Symbol;
    }
    return nullptr;
}

tSymbol* tSymbolChain::FindOpenSymbolOfTypes(std::initializer_list<int> types) const
{
    // The first listed type with an open symbol wins, even if a later type occurs earlier in the
    // chain.
    for (int type : types) {
        if (type == -1) break;
        if (tSymbol* s = FindSymbolOfType(type, 1)) return s;
    }
    return nullptr;
}

INT_PTR tSymbolChain::FindEntityOfSymbol(const tSymbol* symbol) const
{
    for (INT_PTR i = 0; i < Entities.GetSize(); ++i)
        if (Entities[i].IsSymbol() && Entities[i].Symbol == symbol) return i;
    return -1;
}

INT_PTR tSymbolChain::FindStrangEntity(int strang, INT_PTR start) const
{
    for (INT_PTR i = start < 0 ? 0 : start; i < Entities.GetSize(); ++i) {
        const tSymbolEntity& e = Entities[i];
        // A negative number accepts any riser, so unlinked risers, which report -1, cannot be
        // searched for on their own.
        if (e.IsStrang() && (strang < 0 || e.Strang->GetStrangPos().Strang == strang)) return i;
    }
    return -1;
}

void tSymbolChain::MarkStrangEntity(BOOL f)
{
    for (tSymbolEntity& e : Entities)
        if (e.IsStrang() && (e.Skip == 0) == (f != FALSE)) {
            // One call changes one entity: f TRUE marks the first open riser as not drawn, f FALSE
            // marks the first skipped one as drawn.
            e.SetDrawn(!f);
            return;
        }
}

void tSymbolChain::SetDrawnBySymbol(const tSymbol* symbol, BOOL f)
{
    // Only the first entity of the symbol is marked, should the chain hold it twice.
    const INT_PTR i = FindEntityOfSymbol(symbol);
    if (i >= 0) Entities[i].SetDrawn(f);
}

void tSymbolChain::SetDrawnByType(int type, BOOL f)
{
    for (tSymbolEntity& e : Entities)
        if (e.IsSymbol() && e.Symbol->Is(type)) e.SetDrawn(f);
}

int tSymbolChain::GetDirection() const
{
    // The first two open symbols decide for the whole chain; fewer than two, or equal positions,
    // give 0.
    const INT_PTR a = FindSymbolIndex(0);
    if (a < 0) return 0;
    const INT_PTR b = NextSymbolIndex(a);
    if (b < 0) return 0;
    const int c = CompareSymbolPos(Entities[a].Symbol->RunTime.Pos, Entities[b].Symbol->RunTime.Pos);
    return c < 0 ? 1 : (c > 0 ? -1 : 0);
}

INT_PTR tSymbolChain::FindSymbolIndex(INT_PTR index, BOOL backwards) const
{
    const INT_PTR n = Entities.GetSize();
    if (backwards) {
        // Unlike in FindEntity, a negative index does not wrap to the end but finds nothing.
        for (INT_PTR i = index >= n ? n - 1 : index; i >= 0; --i)
            if (IsOpenSymbol(Entities[i])) return i;
        return -1;
    }
    for (INT_PTR i = index < 0 ? 0 : index; i < n; ++i)
        if (IsOpenSymbol(Entities[i])) return i;
    return -1;
}

INT_PTR tSymbolChain::NextSymbolIndex(INT_PTR index) const
{
    // Index -1 is a valid start and leads to the first open symbol.
    return index + 1 >= Entities.GetSize() ? -1 : FindSymbolIndex(index + 1);
}

INT_PTR tSymbolChain::PrevSymbolIndex(INT_PTR index) const { return index <= 0 ? -1 : FindSymbolIndex(index - 1, TRUE); }

BOOL tSymbolChain::StepSymbolIndex(INT_PTR& index, BOOL backwards) const
{
    // At the end index becomes -1, so another forward step would start the chain over.
    index = backwards ? PrevSymbolIndex(index) : NextSymbolIndex(index);
    return index >= 0 ? TRUE : FALSE;
}

} // namespace SG
