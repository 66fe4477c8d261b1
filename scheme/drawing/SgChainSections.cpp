// The pipe sections a piece of a chain contributes: which entry's section
// counts for each step between two entries, by the direction of the piece.
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"

namespace {
// A section set on the entry itself, or null; it points into the entry.
const SG::tSection* Explicit(const SG::tSymbolEntity& e) { return e.Section ? &*e.Section : nullptr; }
bool IsSymbolOn(const SG::tSymbolEntity& e, int side) { return e.IsSymbol() && e.Symbol->RunTime.Pos.Side == side; }
int StrangIndex(const SG::tSymbolEntity& e) { return e.GetStrangPos().Strang; }

// The first section replaces what the caller passed in and later ones are added. When no step
// contributes, the caller's value stays as it was.
void Contribute(SG::tSection& sum, bool& first, const SG::tSection& section)
{
    if (first) sum = section;
    else sum.Add(section);
    first = false;
}
} // namespace

// A section on the entry overrides that of its symbol or riser. An entry without either gets a
// shared empty section.
const SG::tSection& CSgDrawing::GetEntrySection(const SG::tSymbolEntity& entry) const
{
    if (entry.Section) return *entry.Section;
    if (entry.IsSymbol()) return entry.Symbol->Section0;
    if (entry.IsStrang() && entry.Strang->RunTime.StrangData) return entry.Strang->RunTime.StrangData->Section;
    static const SG::tSection none;
    return none;
}

// Each step between two neighbours contributes at most one section. Take the chain A2, A1, riser,
// B1, B2 with A on side 0 and B on side 1. With d below 0 the steps give A2, A1, B1, B2; with d at
// 1 or more they give A1, the riser, nothing, B1.
void CSgDrawing::SumChainSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section,
                                  const SG::tSymbol* tee)
{
    if (from > to) std::swap(from, to);
    int d = CompareChainEntities(chain.Entities[from], chain.Entities[to]);
    if (tee) {
        const int side = tee->RunTime.Pos.Side;
        const int mode = tee->ConnMode;
        // Mode 4 ends up with a positive d on side 0 and a negative one on side 1. Mode 5 on side
        // 0 and mode 3 on side 1 turn d round whatever its sign.
        const bool reverse = (mode == 4 && ((side == 0 && d < 0) || (side == 1 && d >= 1))) ||
                             (mode == 5 && side == 0) || (mode == 3 && side == 1);
        if (reverse) d = -d;
    }
    static const CString gardenManifold(u"Gartenventilverteiler"); // made once, not per section
    const bool garden = chain.Name == gardenManifold;
    const INT_PTR count = chain.GetCount();
    bool first = true;
    for (INT_PTR k = from; k < to; ++k) {
        const SG::tSymbolEntity& e = chain.Entities[k];
        const SG::tSymbolEntity& l = chain.Entities[k + 1];
        const SG::tSection* s = nullptr;
        if (d == 0) {
            s = nullptr;
        } else if (d >= 1) {
            if (IsSymbolOn(l, 0)) s = &GetEntrySection(l);
            else if (IsSymbolOn(e, 1)) s = &GetEntrySection(e);
            else if (l.IsStrang()) s = &GetEntrySection(l);
            else if (count == 2) s = Explicit(e) ? Explicit(e) : Explicit(l);
            else if (StrangIndex(e) < StrangIndex(l)) s = &GetEntrySection(e);
        } else if (!garden) {
            // Mirror image of the branch above: the left entry counts on side 0, the right one on
            // side 1, then a riser on the left.
            if (IsSymbolOn(e, 0)) s = &GetEntrySection(e);
            else if (IsSymbolOn(l, 1)) s = &GetEntrySection(l);
            else if (e.IsStrang()) s = &GetEntrySection(e);
            else if (e.IsSymbol() && e.Symbol->Is(SG::eSymPipeRunManifold) && l.IsStrang() &&
                     l.Strang->RunTime.StrangData)
                s = &l.Strang->RunTime.StrangData->Section;
            else if (count > 2) s = StrangIndex(e) < StrangIndex(l) ? &GetEntrySection(e) : nullptr;
            else s = Explicit(e) ? Explicit(e) : Explicit(l);
        } else {
            // Garden manifold: an outlet's explicit section goes first, the right one before the
            // left. Then comes the right outlet's own section if it has a length, else whatever
            // the left entry yields.
            const bool lGarden = l.IsSymbol() && l.Symbol->Is(SG::eSymOutlet5LU);
            const bool eGarden = e.IsSymbol() && e.Symbol->Is(SG::eSymOutlet5LU);
            if (lGarden && Explicit(l)) s = Explicit(l);
            else if (eGarden && Explicit(e)) s = Explicit(e);
            else if (lGarden && l.Symbol->Section0.Length > 0) s = &l.Symbol->Section0;
            else s = &GetEntrySection(e);
        }
        if (s) Contribute(section, first, *s);
    }
}

void CSgDrawing::SumStrangSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section)
{
    if (from > to) std::swap(from, to);
    const int d = CompareChainEntities(chain.Entities[from], chain.Entities[to]);
    bool first = true;
    for (INT_PTR k = from; k < to; ++k) {
        const SG::tSymbolEntity& e = chain.Entities[k];
        const SG::tSymbolEntity& l = chain.Entities[k + 1];
        // Symbols add nothing. Of risers 0, 1, 2 a rising order (d below 0) counts 0 and 1, a
        // falling one the last two entries.
        if (d >= 1 && l.IsStrang()) Contribute(section, first, GetEntrySection(l));
        else if (d < 0 && e.IsStrang()) Contribute(section, first, GetEntrySection(e));
    }
}
