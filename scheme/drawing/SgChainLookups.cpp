// Which risers a supply source feeds, which consumers belong behind an
// armature, and the small look-ups the chain building and drawing share.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgConnMode.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbolTypes.h"

#include <vector>

// Splits the used risers among the sources of a medium. Bounds are collected in pairs: each source
// after the first closes the range before it and opens one at its own riser. With used risers 0 to
// 4 and sources at 0 and 3 the bounds are 0, 2, 3, 4, so riser 1 gets 0 to 2 and riser 4 gets 3 to
// 4. Both lists must run in rising riser order. A riser in no pair leaves the range as Reset made
// it.
SG::tRange& CSgDrawing::GetRiserRange(SG::tRange& out, int riser, int medium)
{
    out.Reset();
    const CArrayEx<int>& used = m_state->UsedStrangs;
    if (used.IsEmpty()) {
        // Without used risers the riser stands alone in its range.
        out.From = out.To = riser;
        return out;
    }
    std::vector<int> bounds{used[0]};
    const CArrayEx<SG::tSymbol*>& sources = GetSourceSymbols(medium);
    for (INT_PTR s = 1; s < sources.GetSize(); ++s) {
        const int r = sources[s]->RunTime.Pos.Strang;
        const INT_PTR k = used.Find(r);
        // A source on the first used riser or on an unused one opens no range. Two sources on
        // riser 3 give an extra pair 3 to 2, which matches nothing.
        if (k > 0) {
            bounds.push_back(used[k - 1]);
            bounds.push_back(r);
        }
    }
    bounds.push_back(used[used.GetUpperBound()]);
    for (size_t i = 0; i + 1 < bounds.size(); i += 2)
        if (bounds[i] <= riser && riser <= bounds[i + 1]) {
            out.From = bounds[i];
            out.To = bounds[i + 1];
            break;
        }
    return out;
}

SG::tSymbol* CSgDrawing::FindSourceForRiser(int riser, int medium)
{
    // When several sources share a range, the first in the list wins.
    for (SG::tSymbol* source : GetSourceSymbols(medium)) {
        SG::tRange range;
        if (GetRiserRange(range, source->RunTime.Pos.Strang, medium).Contains(riser) && range.IsValid()) return source;
    }
    return nullptr;
}

// Lists the symbols that belong behind an armature, as a chain the caller owns and can hand to the
// chain builders as filter. Null when the armature is a storey manifold or is not found at its own
// position.
SG::tSymbolChain* CSgDrawing::BuildConsumerFilter(const SG::tStrangSide& side, const SG::tSymbol& armature, int,
                                                  BOOL several)
{
    if (armature.Is(SG::eSymStoreyManifold)) return nullptr;
    const SG::tSymbolPos& home = armature.RunTime.Pos;
    // Medium 0 builds the entries in order but all skipped, and sets no claims; the walk below
    // opens those that belong.
    std::unique_ptr<SG::tSymbolChain> chain(BuildCrossChain(home, 0));
    if (!chain) return nullptr;
    if (!several) {
        // The armature counts itself, so more than one means a second armature shares the side.
        // Instant heater and fresh water station count as one kind here.
        int n = side.CountSymbolsOfType(armature.Type);
        if (armature.Is(SG::eSymInstantHeater)) n += side.CountSymbolsOfType(SG::eSymFreshWaterStation);
        else if (armature.Is(SG::eSymFreshWaterStation)) n += side.CountSymbolsOfType(SG::eSymInstantHeater);
        else if (armature.Is(SG::eSymFlatStation)) n += side.CountSymbolsOfType(SG::eSymFlatStation);
        several = n > 1 ? TRUE : FALSE;
    }
    const INT_PTR e = chain->FindEntityOfSymbol(&armature);
    if (e < 0) return nullptr;
    chain->Entities[e].SetDrawn(TRUE);
    const bool partner = m_filer->IsMorvanaSmart() != FALSE;
    for (int step : {-1, 1}) {
        // Each direction starts again from the armature's own position.
        SG::tSymbolPos at = home;
        for (INT_PTR i = e + step; i >= 0 && i < chain->GetCount(); i += step) {
            SG::tSymbolEntity& entry = chain->Entities[i];
            // Risers and invalid symbols are stepped over without ending the walk.
            if (!entry.IsSymbol() || !entry.Symbol->IsValid()) continue;
            SG::tSymbol& t = *entry.Symbol;
            const SG::tSymbolPos& p = t.RunTime.Pos;
            // A further armature of a compatible type ends the walk; neither it nor what lies
            // beyond is taken.
            if (SG::IsCompatibleSymbolType(t.Type, armature.Type)) break;
            // Neighbours have a key one higher or lower on the same side, or the same key across
            // the riser. From key 2, keys 3 and 4 follow on, while 6 leaves a gap.
            const bool nextOnSide = p.Side == at.Side && (p.Key == at.Key + 1 || p.Key == at.Key - 1);
            const bool across = p.Side != at.Side && p.Key == at.Key;
            if (nextOnSide || across) {
                entry.SetDrawn(TRUE);
                at = p;
                continue;
            }
            // Behind a gap nothing is taken when several armatures share the side. A single one
            // also takes distant symbols on its own side, and those across the riser just with the
            // partner setting.
            if (several) break;
            if (p.Side == home.Side || partner) entry.SetDrawn(TRUE);
            else break;
        }
    }
    // Sources and their own armatures stay out of the consumers behind.
    std::vector<int> closed;
    if (armature.Is(SG::eSymConnType)) closed = {13, 10, 25, 30, 50};
    else if (armature.IsAnyOf({SG::eSymWaterMeter, SG::eSymShutOffValve, SG::eSymFreeFlowValve})) closed = {13, 10, 30, 50};
    else if (armature.Is(SG::eSymHeatMeter)) closed = {30, 50};
    else if (armature.Is(SG::eSymGasMeter)) closed = {52};
    for (int type : closed) chain->SetDrawnByType(type, FALSE);
    TrimChain(*chain, TRUE);
    return chain.release();
}

int CSgDrawing::FindFreeSymbolKey(const SG::tStrangSide& side)
{
    // Finds the lowest gap between neighbours, so the keys must ascend: 1, 2, 5 gives 3. Room
    // before the first or after the last key is not considered, and a side with fewer than two
    // symbols gives -1.
    for (INT_PTR i = 0; i + 1 < side.Symbols.GetSize(); ++i)
        if (side.Symbols[i + 1].Key - side.Symbols[i].Key > 1) return side.Symbols[i].Key + 1;
    return -1;
}

// Walks from the tee and returns the last entry of the branch, or start when there is none.
// Skipped entries are not passed over but count like open ones.
INT_PTR CSgDrawing::FindBranchEnd(const SG::tSymbolChain& chain, INT_PTR start, int step, int connMode) const
{
    INT_PTR taken = start;
    for (INT_PTR i = start + step; i >= 0 && i < chain.GetCount(); i += step) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (!e.IsSymbol()) break;
        const SG::tSymbol& s = *e.Symbol;
        if (s.Is(SG::eSymOther) || s.ConnMode == SG::MirrorConnMode(connMode) || !IsConsumerSymbol(s, chain.Medium))
            break;
        // A symbol with the wanted mode still belongs to the branch and closes it, whereas the
        // mirrored mode ends it one entry earlier.
        taken = i;
        if (s.ConnMode == connMode) break;
    }
    return taken;
}

SG::tSymbolChain* CSgDrawing::FindChainOfAnchor(const SG::tSymbol* symbol, const tChainList& list, int medium)
{
    for (const auto& chain : list)
        if (chain->Medium == medium && chain->Anchor == symbol) return chain.get();
    return nullptr;
}

SG::tSymbolChain* CSgDrawing::FindChainWithOpenSymbol(const tChainList& list, size_t& index, const SG::tSymbol* symbol,
                                                      int mask)
{
    // The index is left on the match, so a caller that wants the next one must advance it first.
    // After a null result it equals the list's size.
    for (; index < list.size(); ++index) {
        const SG::tSymbolChain& chain = *list[index];
        if (!(chain.Medium & mask)) continue;
        const INT_PTR e = chain.FindEntityOfSymbol(symbol);
        if (e >= 0 && chain.Entities[e].IsOpen()) return list[index].get();
    }
    return nullptr;
}

SG::tPipesPos CSgDrawing::GetChainPipesPos(const SG::tSymbolChain& chain, const SG::tSymbolEntity& entry) const
{
    // A position set on the chain wins; -1 means unset and falls back to the riser in the entry's
    // storey, where 2 is read as 0.
    if (chain.PipesPos.Value != -1) return chain.PipesPos;
    const SG::tStrangPos at = entry.GetStrangPos();
    const SG::tStorey& storey = m_filer->GetStorey(at.Storey);
    SG::tPipesPos pos = storey.Strangs[at.Strang].PipesPos; // throws outside the storey
    if (pos.Value == 2) pos.Set(0);
    return pos;
}

CSgDrawing::tChainList& CSgDrawing::GetRunChainList(int medium)
{
    return m_state->RunChains[SG::MediumToRunIndex(static_cast<unsigned int>(medium))];
}

BOOL CSgDrawing::OpenChainRiser(const SG::tSymbolChain& chain)
{
    const INT_PTR i = chain.FindStrangEntity();
    if (i < 0 || !chain.Entities[i].IsOpen()) return FALSE;
    return OpenRiserInRunChains(chain.Entities[i].Strang, chain.Medium);
}

BOOL CSgDrawing::OpenRiserInRunChains(const SG::tStrang* riser, int medium)
{
    // Compared by pointer, so just the riser of the same storey matches, and the first hit ends
    // the search.
    for (const auto& chain : GetRunChainList(medium))
        for (SG::tSymbolEntity& e : chain->Entities)
            if (e.IsStrang() && e.Strang == riser) {
                e.SetDrawn(TRUE);
                return TRUE;
            }
    return FALSE;
}

void CSgDrawing::OpenOtherChainRisers()
{
    for (const auto& chain : m_state->OtherChains) OpenChainRiser(*chain);
    // A riser that a chain uses in another storey runs through the supply's
    // storey as well: the source is joined to it there. Left skipped, the
    // source stood unconnected and the riser began a storey above it.
    for (const auto& chain : m_state->OtherChains) {
        const INT_PTR i = chain->FindStrangEntity();
        if (i < 0 || !chain->Entities[i].IsOpen()) continue;
        // Here the riser's index is compared, not its pointer, because the supply chain holds the
        // same riser in another storey.
        const int riser = chain->Entities[i].GetStrangPos().Strang;
        for (const auto& supply : GetRunChainList(chain->Medium)) {
            if (!supply->Supply) continue;
            for (SG::tSymbolEntity& e : supply->Entities)
                if (e.IsStrang() && !e.IsOpen() && e.GetStrangPos().Strang == riser) e.SetDrawn(TRUE);
        }
    }
}

SG::tStrang* CSgDrawing::GetStoreyStrang(int storey, int riser) const
{
    if (!m_filer->IsValidStorey(storey) || riser < 0) return nullptr;
    SG::tStorey& s = m_filer->GetStorey(storey);
    return riser < s.Strangs.GetSize() ? &s.Strangs[riser] : nullptr;
}

BOOL CSgDrawing::IsLoopingConnType(const SG::tSymbol* symbol, int medium)
{
    if (!symbol) return FALSE;
    // Row and T-piece loop for every medium, the plain ring for 16 and 32, the cold and hot ring
    // for 32 alone.
    switch (GetConnTypeIndex(symbol->BlockName)) {
    case 1:
    case 3: return TRUE;
    case 2: return (medium == 16 || medium == 32) ? TRUE : FALSE;
    case 4: return medium == 32 ? TRUE : FALSE;
    default: return FALSE;
    }
}

const AcDbObjectIdArray& CSgDrawing::GetMediumLayers(int medium)
{
    // One shared array, refilled on each call: copy it before asking for another medium. It is
    // empty when the medium has no layer.
    static AcDbObjectIdArray layers;
    layers.removeAll();
    const AcDbObjectId layer = GetMediumLayer(medium, 0, 1, FALSE);
    if (!layer.isNull()) layers.append(layer);
    return layers;
}
