// Symbol chains: which symbol lands in which chain of a medium, in what order
// and which entries are skipped, and the claim bits that keep one symbol from
// being taken twice for the same medium.
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgConnMode.h"

#include <algorithm>

namespace {
// A null list excludes nothing.
bool IsListed(const CSgDrawing::tTypeList* types, int type)
{
    return types && std::find(types->begin(), types->end(), type) != types->end();
}

bool IsArmature(const SG::tSymbol& s) { return s.IsForNet(1) != FALSE; }
} // namespace

// The list takes ownership. Null is ignored, so a builder's result can be passed in unchecked.
void CSgDrawing::AddChain(tChainList& list, SG::tSymbolChain* chain, int tag, const CString& name)
{
    if (!chain) return;
    chain->SetName(name);
    chain->Tag = tag;
    list.emplace_back(chain);
}

// The chain is consumed either way: on TRUE the list owns it, on FALSE it is deleted and the
// caller's pointer must not be used again.
BOOL CSgDrawing::AddCheckedChain(SG::tSymbolChain* chain, int tag, const CString& name, BOOL check)
{
    if (!chain) return FALSE;
    if (check && !CheckChain(chain)) {
        delete chain; // CheckChain may have deleted it already (holder cleared)
        return FALSE;
    }
    AddChain(m_state->OtherChains, chain, tag, name);
    return TRUE;
}

// Finishes a supply chain before it is listed: circulation entries, then the pipe position, then
// the tee branches. Branches copy the position when they are cut, so it must be settled before
// them.
void CSgDrawing::AddSupplyChain(SG::tSymbolChain* chain, int tag, const CString& name)
{
    if (!chain) return;
    SG::tSymbolChain& c = *chain;
    c.Supply = 1;
    if (c.Medium == 32) {
        if (c.FindSymbolOfType(SG::eSymWaterHeater, 1)) {
            // With a water heater in the circulation chain just the heater stays open. The others
            // are skipped but keep their claims.
            for (SG::tSymbolEntity& e : c.Entities)
                if (e.IsSymbol() && !e.Symbol->Is(SG::eSymWaterHeater)) e.Skip = 1;
        } else if (SG::tSymbol* station = c.FindOpenSymbolOfTypes({SG::eSymFreshWaterStation, SG::eSymFlatStation})) {
            if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this))
                sanitary->PrepareStationCirculation(c, *station);
        }
    }
    if (m_filer->Settings.ConnectToSupplyChain == 0) {
        const SG::tSymbol* heater =
            c.FindOpenSymbolOfTypes({SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation});
        if (!heater) {
            c.PipesPos.Set(1);
        } else if (c.Medium == 16) {
            if (c.FindSymbolEntity(heater->Type, TRUE, 0, 0) < 0) c.PipesPos.Set(1);
        } else if (c.Medium == 32) {
            // Circulation takes the position of the warm-water chain with the same anchor, so that
            // chain has to be added first; otherwise the position stays unchanged.
            for (const auto& warm : m_state->RunChains[1])
                if (warm->Medium == 16 && warm->Supply && warm->Anchor == c.Anchor) {
                    c.PipesPos.Set(warm->PipesPos.Value);
                    break;
                }
        }
    }
    // An open heater or heat generator overrides the position chosen above. The gas main shut-off
    // does so just when more or fewer than one riser is in use.
    const bool oneStrang = m_state->UsedStrangs.GetSize() == 1;
    for (const SG::tSymbolEntity& e : c.Entities) {
        if (!e.IsOpen() || !e.IsSymbol()) continue;
        const SG::tSymbol& s = *e.Symbol;
        if (s.Is(SG::eSymWaterHeater) || s.Is(SG::eSymHeatGenerator) || (s.Is(SG::eSymGasMainShutOff) && !oneStrang)) {
            c.PipesPos.Set(1);
            break;
        }
    }
    BuildTeeBranches(c);
    AddChain(GetRunChainList(c.Medium), chain, tag, name);
}

// Every symbol of the side gets an entry, and those that do not belong are skipped, which keeps
// order and neighbours intact. Opened symbols are claimed for the medium at once, so a later chain
// of that medium skips them: the order in which chains are built decides who gets a symbol. The
// caller owns the result.
SG::tSymbolChain* CSgDrawing::BuildSideChain(SG::tStrangSide& side, int medium, BOOL withStrang, BOOL reverse,
                                             BOOL allowEmpty, BOOL armaturesOnly, const SG::tSymbolChain* filter,
                                             const tTypeList* excluded)
{
    if (side.IsEmpty() && !allowEmpty) return nullptr;
    auto* chain = new SG::tSymbolChain(medium);
    const INT_PTR n = side.Symbols.GetSize();
    // Room for the side's symbols and the riser at once: the chains are
    // many and short, and growing entry by entry reallocates at each power
    // of two. The list's own growth is restored below.
    const INT_PTR growBy = chain->Entities.GetGrowBy();
    chain->Entities.SetGrowBy(n + 1);
    for (INT_PTR k = 0; k < n; ++k) {
        SG::tSymbol& s = side.Symbols[reverse ? n - 1 - k : k];
        SG::tSymbolEntity& e = chain->AddSymbol(&s);
        // Medium 0 opens and claims nothing; it serves to build plain symbol lists used as
        // filters.
        bool open = medium != 0 && !s.HasClaim(medium);
        if (open && armaturesOnly) open = IsArmature(s) || s.Is(SG::eSymStoreyManifold);
        // Being listed in the filter is enough, even as a skipped entry.
        if (open && filter) open = filter->FindEntityOfSymbol(&s) >= 0;
        if (open) open = !IsListed(excluded, s.Type);
        if (open) {
            open = UsesMedium(s, medium) && s.IsValid();
            // Circulation follows whatever carries warm water, armatures aside.
            if (!open && medium == 32) open = !IsArmature(s) && UsesMedium(s, 16) && s.IsValid();
        }
        e.SetDrawn(open);
        if (open) s.SetClaim(static_cast<unsigned int>(medium), TRUE);
    }
    // No claims need undoing here, because without an open symbol none was set.
    if (!allowEmpty && !chain->HasOpenSymbol()) {
        delete chain;
        return nullptr;
    }
    // The riser stands next to the symbol nearest to it.
    if (withStrang) chain->AddStrang(side.RunTime.Strang, reverse);
    chain->Entities.SetGrowBy(growBy);
    chain->ArmatureChain = armaturesOnly ? 1 : 0;
    return chain;
}

SG::tSymbolChain* CSgDrawing::BuildCrossChain(const SG::tStrangPos& pos, int medium, const SG::tSymbolChain* filter,
                                              const tTypeList* excluded)
{
    SG::tStrang* strang = GetStoreyStrang(pos.Storey, pos.Strang);
    if (!strang) return nullptr;
    // Side 0 is laid in reverse without the riser, side 1 forward with it, which gives A2, A1,
    // riser, B1, B2. Empty sides are allowed so that neither part is null.
    SG::tSymbolChain* left = BuildSideChain(strang->Sides[0], medium, FALSE, TRUE, TRUE, FALSE, filter, excluded);
    SG::tSymbolChain* right = BuildSideChain(strang->Sides[1], medium, TRUE, FALSE, TRUE, FALSE, filter, excluded);
    right->MarkStrangEntity(TRUE);
    return SG::tSymbolChain::Append(left, right);
}

// Strings together one cross chain per riser in the source's range, all in the source's storey.
// The caller owns the result, or gets null when the source does not use the medium or nothing came
// of it.
SG::tSymbolChain* CSgDrawing::BuildSupplyChain(SG::tSymbol& source, int medium, const tTypeList* excluded)
{
    if (!UsesMedium(source, medium)) return nullptr;
    const bool decentral = source.IsAnyOf({SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation});
    // A claimed decentral source already stands in another chain of this medium.
    if (decentral && source.HasClaim(static_cast<unsigned int>(medium))) return nullptr;
    const SG::tSymbolPos& at = source.RunTime.Pos;
    SG::tRange range;
    GetRiserRange(range, at.Strang, medium);

    int toSupply = m_filer->Settings.ConnectToSupplyChain;
    if (source.Is(SG::eSymS98)) toSupply = 0;
    // Tested last, so a decentral source above storey 0 joins the supply chain whatever the
    // setting says.
    if (decentral && at.Storey > 0) toSupply = 1;

    // Without a shared supply chain the filter narrows what may open: for a decentral source the
    // symbols at its own riser, for others the source alone. It is built with medium 0 and so
    // takes no claims.
    std::unique_ptr<SG::tSymbolChain> filter;
    if (toSupply == 0) {
        if (decentral) {
            filter.reset(BuildCrossChain(at, 0));
        } else {
            filter = std::make_unique<SG::tSymbolChain>(0);
            filter->AddSymbol(&source);
        }
    }
    const bool drinking = m_filer->NetType == SG::eNetDrinkingWater;
    SG::tSymbolChain* result = nullptr;
    for (int r = range.From; range.IsValid() && r <= range.To; ++r) {
        int m = medium;
        // A drinking-water riser without a pipe of this medium is still laid into the chain, but
        // with all its symbols skipped. The real medium is put back on the part below.
        if (drinking && r != at.Strang && !GetStrangGeometry(r).HasPipe(medium)) m = 0;
        SG::tSymbolChain* cross = BuildCrossChain(SG::tStrangPos(at.Storey, r), m, filter.get(), excluded);
        if (!cross) continue;
        cross->Medium = medium;
        result = SG::tSymbolChain::Append(result, cross);
    }
    if (!result) return nullptr;
    result->Medium = medium;

    if (source.Is(SG::eSymHouseConnection) && toSupply == 0 && medium == 8) {
        // A heater a cold-water cross chain skipped is fed from the house connection.
        for (const SG::tSymbolEntity& e : result->Entities)
            if (e.IsSymbol() && e.Skip && e.Symbol->Is(SG::eSymWaterHeater) && !e.Symbol->HasClaim(8)) {
                // One unclaimed skipped heater is enough to open and claim every heater in the
                // chain, so the outer loop can stop.
                for (SG::tSymbolEntity& h : result->Entities)
                    if (h.IsSymbol() && h.Symbol->Is(SG::eSymWaterHeater)) {
                        h.SetDrawn(TRUE);
                        h.Symbol->SetClaim(8, TRUE);
                    }
                break;
            }
    }
    if (toSupply == 0) {
        // Drops skipped entries between one riser and the next; those before the first and after
        // the last riser stay. With risers at 2 and 5, entries 4 and 3 are tested from the back so
        // the lower indexes hold. The second riser may have moved by then and is looked up again.
        INT_PTR prev = result->FindStrangEntity();
        while (prev >= 0) {
            const INT_PTR next = result->FindStrangEntity(-1, prev + 1);
            if (next < 0) break;
            for (INT_PTR i = next - 1; i > prev; --i)
                if (!result->Entities[i].IsOpen()) result->Entities.RemoveAt(i);
            prev = result->FindStrangEntity(-1, prev + 1);
        }
    }
    if (drinking && !result->FindSymbolOfType(source.Type, 1)) {
        delete result;
        return nullptr;
    }
    // The anchor is how FindChainOfAnchor and the circulation's position look-up find this chain
    // again.
    result->Anchor = &source;
    return result;
}

void CSgDrawing::BuildTeeBranches(SG::tSymbolChain& chain)
{
    // The count is read anew on each pass and the index goes by reference, because cutting a
    // branch removes entries and can move the tee.
    for (INT_PTR i = 0; i < chain.GetCount(); ++i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (e.IsOpen() && e.IsSymbol() && e.Symbol->Is(SG::eSymOther)) BuildTeeBranchPair(chain, i);
    }
}

void CSgDrawing::BuildTeeBranchPair(SG::tSymbolChain& chain, INT_PTR& index)
{
    SG::tSymbol* tee = chain.Entities[index].Symbol;
    auto* data = tee->GetTPeace(TRUE);
    if (!data) return;
    SgDraw::tTPeace::tMedium* branches = data->GetMedium(chain.Medium);
    const int mode = tee->ConnMode;
    // Mode 4 branches both ways, modes 3 and 5 one way. The first cut may shift the tee; index
    // follows, so the second starts from the right entry.
    if (mode == 4) {
        branches->Branches[0].reset(BuildTeeBranch(chain, index, 3));
        branches->Branches[1].reset(BuildTeeBranch(chain, index, 5));
    } else if (mode == 3 || mode == 5) {
        branches->Branches[0].reset(BuildTeeBranch(chain, index, mode));
    }
    // A tee without branches is skipped, and its claim is released so that another chain of the
    // medium can take it.
    if (!branches->Branches[0] && !branches->Branches[1]) {
        chain.Entities[index].Skip = 1;
        tee->SetClaim(static_cast<unsigned int>(chain.Medium), FALSE);
    }
}

SG::tSymbolChain* CSgDrawing::BuildTeeBranch(SG::tSymbolChain& chain, INT_PTR& index, int mode)
{
    // A chain without direction has no before and after, so no branch can be cut.
    const int d = chain.GetDirection();
    if (d == 0) return nullptr;
    // Mode 3 walks forward when the direction is below 1 and backward otherwise; mode 5 does the
    // opposite. For a tee at 4 with direction -1, mode 3 tries 5, 6 and so on.
    const int step = mode == 3 ? (d < 1 ? 1 : -1) : (d < 1 ? -1 : 1);
    const int wanted = mode == 3 ? 0 : 2;
    const INT_PTR end = FindBranchEnd(chain, index, step, wanted);
    return end != index ? CreateBranchChain(chain, index, end) : nullptr;
}

// Moves the entries between the tee and end into a new chain, ordered outward from the tee. The
// tee is copied and so stands in both chains. End must differ from index, as BuildTeeBranch
// checks, or the copying loop would run past its goal.
SG::tSymbolChain* CSgDrawing::CreateBranchChain(SG::tSymbolChain& chain, INT_PTR& index, INT_PTR end)
{
    auto cut = std::make_unique<SG::tSymbolChain>(chain.Medium);
    cut->Entities.Add(chain.Entities[index]);
    cut->Name = CString("Abzweig");
    cut->SetName(chain.Name);
    cut->Branch = 1;
    cut->BranchDepth = chain.BranchDepth + 1;
    cut->PipesPos = chain.PipesPos;
    const INT_PTR dir = end > index ? 1 : -1;
    for (INT_PTR k = index + dir;; k += dir) {
        SG::tSymbolEntity copy = chain.Entities[k];
        // A shut-off valve that the main chain skipped is drawn in the branch and claimed for it.
        if (copy.IsSymbol() && copy.Skip && copy.Symbol->Is(SG::eSymShutOffValve)) {
            copy.SetDrawn(TRUE);
            copy.Symbol->SetClaim(static_cast<unsigned int>(chain.Medium), TRUE);
        }
        cut->Entities.Add(copy);
        if (k == end) break;
    }
    if (dir > 0) {
        // With the tee at 4 and end 6, entries 5 and 6 go and the tee stays at 4. With end 2,
        // entries 2 and 3 go and the tee slides to 2, which index must follow.
        chain.Entities.RemoveAt(index + 1, end - index);
    } else {
        chain.Entities.RemoveAt(end, index - end);
        index = end;
    }
    // The tee heads the branch and does not count; a symbol of another type is needed.
    for (const SG::tSymbolEntity& e : cut->Entities)
        if (e.IsSymbol() && !e.Symbol->Is(SG::eSymOther)) return cut.release();
    return nullptr;
}

void CSgDrawing::PrepareBranchRunChain(SG::tSymbolChain& chain)
{
    chain.MarkStrangEntity(TRUE);
    for (SG::tSymbolEntity& e : chain.Entities)
        if (e.IsSymbol() && e.Symbol->IsAnyOf({SG::eSymWaterMeter, SG::eSymFreeFlowValve, SG::eSymShutOffValve}))
            e.Skip = 1;
}

int CSgDrawing::DeleteChain(SG::tSymbolChain*& chain)
{
    delete chain;
    chain = nullptr;
    return 0;
}

void CSgDrawing::InsertChainSorted(std::vector<SG::tSymbolChain*>& index, SG::tSymbolChain* chain)
{
    auto at = index.begin();
    // Goes in behind the last chain with the same or a lower medium, so equal mediums keep their
    // order of arrival: 16 into 8, 16, 32 lands before 32.
    for (auto it = index.begin(); it != index.end(); ++it)
        if ((*it)->Medium <= chain->Medium) at = it + 1;
    index.insert(at, chain);
}

// Adds to the index without clearing it. The pointers are borrowed, so the index is good just
// while the chains live. Sub-chains of open armatures are added too, but their own armatures are
// not searched further.
void CSgDrawing::IndexChains(std::vector<SG::tSymbolChain*>& index, const tChainList& chains)
{
    for (const auto& chain : chains) {
        InsertChainSorted(index, chain.get());
        for (const SG::tSymbolEntity& e : chain->Entities) {
            if (!e.IsOpen() || !e.IsSymbol() || !IsArmature(*e.Symbol)) continue;
            auto* armature = e.Symbol->GetArmature(FALSE);
            SgDraw::tArmature::tMedium* m = armature ? armature->GetMedium(chain->Medium, FALSE) : nullptr;
            if (m && m->SubChain) InsertChainSorted(index, m->SubChain.get());
        }
    }
}

// The sign gives the order along the drawing, and swapping a symbol and a riser flips it. Two
// risers compare by riser index alone, so the same riser in two storeys gives 0.
int CSgDrawing::CompareChainEntities(const SG::tSymbolEntity& a, const SG::tSymbolEntity& b)
{
    if (a.IsSymbol() && b.IsSymbol()) return SG::CompareSymbolPos(a.Symbol->RunTime.Pos, b.Symbol->RunTime.Pos);
    if (a.IsSymbol() && b.IsStrang()) return SG::CompareSidePos(a.Symbol->RunTime.Pos, b.Strang->GetStrangPos());
    if (a.IsStrang() && b.IsSymbol()) return -SG::CompareSidePos(b.Symbol->RunTime.Pos, a.Strang->GetStrangPos());
    if (a.IsStrang() && b.IsStrang())
        return SG::CompareInt(a.Strang->GetStrangPos().Strang, b.Strang->GetStrangPos().Strang);
    return 0;
}

BOOL CSgDrawing::IsArmatureConnectable(const SG::tSymbolChain& chain, int type)
{
    const INT_PTR i = chain.FindSymbolEntity(type, FALSE, 0, 0);
    // A chain without that type, or where it is no armature, raises no objection.
    if (i < 0) return TRUE;
    SG::tSymbol& s = *chain.Entities[i].Symbol;
    if (!IsArmature(s)) return TRUE;
    auto* armature = s.GetArmature(FALSE);
    SgDraw::tArmature::tMedium* m = armature ? armature->GetMedium(chain.Medium, FALSE) : nullptr;
    // With a sub-chain the armature must be found in it; without one it needs a neighbouring
    // symbol on at least one side.
    if (m && m->SubChain) return m->SubChain->FindSymbolEntity(type, TRUE, 0, 0) >= 0 ? TRUE : FALSE;
    return (chain.PrevSymbolIndex(i) >= 0 || chain.NextSymbolIndex(i) >= 0) ? TRUE : FALSE;
}

BOOL CSgDrawing::UsesSideFilter(const SG::tSymbol& symbol, int connectionCount)
{
    // For these two types the number of connections decides: exactly two.
    if (symbol.Is(SG::eSymConnType) || symbol.Is(SG::eSymStoreyManifold)) return connectionCount == 2 ? TRUE : FALSE;
    return symbol.IsForNet(2);
}
