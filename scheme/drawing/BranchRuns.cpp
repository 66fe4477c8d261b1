// Branch pipe runs: a pipe-run start in one storey paired with a pipe-run
// end on the same riser side in another, the consumers behind the end fed
// through the pair rather than through the riser. The connector between
// the two is straight when they stand almost one above the other, else
// down (or up) two thirds of the way, across, and on to the end.

#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbolProps.h"

#include "platform/arx/AcDb.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kColourByLayer = 256;
constexpr int kCirculation = 32;

using tIndex = std::vector<SG::tSymbolChain*>;

bool IsDecentralHeater(const SG::tSymbol& s)
{
    return s.IsAnyOf({SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation}) != FALSE;
}

bool HoldsOpenHeater(const SG::tSymbolChain& chain)
{
    for (const SG::tSymbolEntity& e : chain.Entities)
        if (e.IsOpen() && e.IsSymbol() && IsDecentralHeater(*e.Symbol)) return true;
    return false;
}

const SG::tSymbol* FirstOpenHeater(const SG::tSymbolChain& chain)
{
    for (const SG::tSymbolEntity& e : chain.Entities)
        if (e.IsOpen() && e.IsSymbol() && IsDecentralHeater(*e.Symbol)) return e.Symbol;
    return nullptr;
}

// The indexed chains that hold the symbol, of one medium (0: any).
std::vector<SG::tSymbolChain*> Holding(const tIndex& index, const SG::tSymbol* symbol, int medium)
{
    std::vector<SG::tSymbolChain*> out;
    for (SG::tSymbolChain* chain : index)
        if ((medium == 0 || chain->Medium == medium) && chain->FindEntityOfSymbol(symbol) >= 0) out.push_back(chain);
    return out;
}

void SkipSymbol(SG::tSymbolChain& chain, const SG::tSymbol* symbol)
{
    const INT_PTR i = chain.FindEntityOfSymbol(symbol);
    if (i >= 0) chain.Entities[i].Skip = 1;
}

// Run 0 of the riser: supply, cold water, waste water, gas.
bool IsRunZeroMedium(int medium)
{
    return medium == 1 || medium == 8 || medium == 128 || medium == 8192;
}

SG::tSymbol* FirstOpenOfType(SG::tSymbolChain& chain, int type)
{
    for (SG::tSymbolEntity& e : chain.Entities)
        if (e.IsOpen() && e.Symbol && e.Symbol->Is(type)) return e.Symbol;
    return nullptr;
}

} // namespace

BOOL CSgDrawing::DrawBranchRunConnector(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const auto bits = static_cast<ConnTypes::EPipeType>(chain.Medium);
    SG::tSymbol* start = FirstOpenOfType(chain, SG::eSymPipeRunStart);
    SG::tSymbol* end = FirstOpenOfType(chain, SG::eSymPipeRunEnd);
    if (!start || !end) return FALSE;
    SG::tAttrConn* s = start->GetOrCreateAttrConns().Find(bits, TRUE);
    SG::tAttrConn* e = end->GetOrCreateAttrConns().Find(bits, TRUE);
    if (!s || !e || s->Position.isEqualTo(AcGePoint3d::kOrigin) || e->Position.isEqualTo(AcGePoint3d::kOrigin))
        return FALSE;
    const AcGePoint3d a = s->Position;
    const AcGePoint3d b = e->Position;
    auto draw = [&](const AcGePoint3d& from, const AcGePoint3d& to, tLineSeg& out) {
        out = tLineSeg(from, to);
        return !out.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull();
    };
    auto store = [&](SG::tAttrConn& c, const tLineSeg& piece) {
        c.Seg = piece;
        c.Connected = 1;
    };
    if (std::fabs(a.x - b.x) <= 40.0 * u) {
        tLineSeg pipe;
        if (!draw(a, b, pipe)) return FALSE;
        store(*s, pipe);
        store(*e, pipe);
        AddSymbolSection(chain.Medium, start->Section1, pipe.id);
        AddSymbolSection(chain.Medium, end->Section1, pipe.id);
        // The pipe's own record, as every pipe of the net carries one.
        SetPipeLabelData(chain.Medium, start->Section1.Length + end->Section1.Length, pipe.id);
        return TRUE;
    }
    const double mid = a.y + 2.0 / 3.0 * (b.y - a.y);
    tLineSeg first, across, last;
    if (!draw(a, AcGePoint3d(a.x, mid, a.z), first) || !draw(AcGePoint3d(a.x, mid, a.z), AcGePoint3d(b.x, mid, b.z), across) ||
        !draw(AcGePoint3d(b.x, mid, b.z), b, last))
        return FALSE;
    store(*s, first);
    store(*e, last);
    AddSymbolSection(chain.Medium, start->Section1, first.id);
    AddSymbolSection(chain.Medium, end->Section1, last.id);
    SetPipeLabelData(chain.Medium, start->Section1.Length, first.id);
    SetPipeLabelData(chain.Medium, end->Section1.Length, last.id);
    return TRUE;
}

SG::tSymbol* CSgDrawing::FindBranchRunEnd(const SG::tSymbol& start, const std::vector<const SG::tSymbol*>& matched)
{
    const SG::tSymbolPos& at = start.RunTime.Pos;
    const int count = m_filer->GetStoreyCount();
    std::vector<int> storeys;
    for (int s = at.Storey - 1; s >= 0; --s) storeys.push_back(s);
    for (int s = at.Storey + 1; s < count; ++s) storeys.push_back(s);
    for (int s : storeys) {
        SG::tStrang* riser = GetStoreyStrang(s, at.Strang);
        if (!riser) continue;
        for (SG::tSymbol& e : riser->GetSide(at.Side).Symbols)
            if (e.Is(SG::eSymPipeRunEnd) && std::find(matched.begin(), matched.end(), &e) == matched.end()) return &e;
    }
    return nullptr;
}

void CSgDrawing::BuildBranchRuns()
{
    tState& st = *m_state;
    if (st.PipeRunStarts.IsEmpty()) return;
    tIndex index;
    IndexChains(index, st.OtherChains);
    for (const auto& list : st.RunChains) IndexChains(index, list);
    // A chain filed here joins the index, so that a later pair finds it.
    auto file = [&](SG::tSymbolChain* chain, const CString& name) {
        if (!AddCheckedChain(chain, 0, name)) return false;
        InsertChainSorted(index, chain);
        return true;
    };
    std::vector<const SG::tSymbol*> matched;
    for (const SG::tSymbol* listed : st.PipeRunStarts) {
        SG::tSymbol* start = const_cast<SG::tSymbol*>(listed);
        SG::tSymbol* end = FindBranchRunEnd(*start, matched);
        if (!end) {
            for (SG::tSymbolChain* chain : Holding(index, start, 0)) SkipSymbol(*chain, start);
            continue;
        }
        const SG::tSymbolPos& ep = end->RunTime.Pos;
        SG::tStrang* endRiser = GetStoreyStrang(ep.Storey, ep.Strang);
        SG::tStrang* startRiser = GetStoreyStrang(start->RunTime.Pos.Storey, start->RunTime.Pos.Strang);
        if (!endRiser || !startRiser) continue;
        SG::tStrangSide& endSide = endRiser->GetSide(ep.Side);
        SG::tStrangSide& startSide = startRiser->GetSide(start->RunTime.Pos.Side);
        // The end lies beyond the first gap of its side's keys.
        const int freeKey = FindFreeSymbolKey(endSide);
        const BOOL gap = freeKey >= 0 && freeKey < end->Key ? TRUE : FALSE;

        for (SG::tSymbolChain* c : Holding(index, start, 0)) {
            const std::vector<SG::tSymbolChain*> ends = Holding(index, end, c->Medium);
            if (ends.empty()) continue;
            SG::tSymbolChain* c2 = ends.front();
            if (c->Medium == 16 || c->Medium == kCirculation) {
                const bool a = HoldsOpenHeater(*c);
                const bool b = HoldsOpenHeater(*c2);
                if (a && b) {
                    SkipSymbol(*c, start);
                    SkipSymbol(*c2, end);
                    continue;
                }
                if (b) {
                    // The branch run's heater feeds the warm water: the
                    // riser of the start's chain is not.
                    for (SG::tSymbolEntity& e : c->Entities)
                        if (e.IsStrang() && e.IsOpen()) {
                            e.Skip = 1;
                            break;
                        }
                }
            }
            std::unique_ptr<SG::tSymbolChain> f(BuildConsumerFilter(endSide, *end, c->Medium, gap));
            int moved = 0;
            // The end's chain entries the move took, with what they were, so
            // that a refused branch run can hand them back.
            std::vector<std::pair<INT_PTR, int>> taken;
            if (f) {
                for (SG::tSymbolEntity& x : f->Entities) {
                    const INT_PTR i = x.IsSymbol() ? c2->FindEntityOfSymbol(x.Symbol) : -1;
                    if (i >= 0) {
                        // The end itself starts the run, also where the
                        // end's chain only passes it (a meter's chain).
                        x.Skip = x.Symbol == end ? 0 : c2->Entities[i].Skip;
                        taken.emplace_back(i, c2->Entities[i].Skip);
                        c2->Entities[i].Skip = 1;
                    } else {
                        x.Skip = 1;
                    }
                    if (x.IsOpen() && x.IsSymbol() && !x.Symbol->Is(SG::eSymPipeRunEnd)) ++moved;
                }
            }
            if (moved == 0) {
                SkipSymbol(*c, start);
                SkipSymbol(*c2, end);
                continue;
            }
            f->Medium = c2->Medium;
            f->Level = c2->Level;
            f->BranchDepth = c2->BranchDepth;
            if (c->Medium == 8) AddBranchRunHeaterChains(*c, *f, startSide, endSide, *start, *end, index);
            PrepareBranchRunChain(*f);
            SG::tSymbolChain* branch = f.release();
            if (!file(branch, CString())) {
                // The consumers behind the end stay on the end's chain and
                // hang on their own riser, as without a branch run.
                for (const auto& [i, skip] : taken) c2->Entities[i].Skip = skip;
                SkipSymbol(*c, start);
                SkipSymbol(*c2, end);
                continue;
            }
            // An armature the run now feeds keeps behind it only what lies
            // beyond it: the end and whatever its sub-chain reached through
            // the end are the run's or the riser's.
            for (const SG::tSymbolEntity& x : branch->Entities) {
                SgDraw::tArmature* armature = x.IsOpen() && x.IsSymbol() ? x.Symbol->GetArmature() : nullptr;
                SgDraw::tArmature::tMedium* r = armature ? armature->GetMedium(branch->Medium, FALSE) : nullptr;
                SG::tSymbolChain* sub = r ? r->SubChain.get() : nullptr;
                const INT_PTR ia = sub ? sub->FindEntityOfSymbol(x.Symbol) : -1;
                const INT_PTR ie = sub ? sub->FindEntityOfSymbol(end) : -1;
                if (ia < 0 || ie < 0) continue;
                // What it reached across the riser hangs on the riser again.
                std::unique_ptr<SG::tSymbolChain> across;
                for (INT_PTR i = ie; i >= 0 && i < sub->GetCount(); i += ie > ia ? 1 : -1) {
                    SG::tSymbolEntity& y = sub->Entities[i];
                    if (y.IsStrang() && y.Strang && !across) {
                        across = std::make_unique<SG::tSymbolChain>(sub->Medium);
                        across->AddStrang(y.Strang);
                    } else if (across && y.IsSymbol() && y.IsOpen()) {
                        across->AddSymbol(y.Symbol);
                    }
                    y.Skip = 1;
                }
                if (across && across->GetCount() > 1) {
                    across->Level = c2->Level;
                    file(across.release(), CString());
                }
            }
            auto* connector = new SG::tSymbolChain(c->Medium);
            connector->AddSymbol(start);
            connector->AddSymbol(end);
            file(connector, CString(u"Nebenstrang"));
            if (IsRunZeroMedium(c->Medium) && endSide.CountSymbolsOfType(SG::eSymPipeRunEnd) == 1 && !gap &&
                endRiser->GetSide(SG::GetOtherSide(ep.Side)).IsEmpty()) {
                // The branch run hangs straight below (or above) its start.
                const AcGeVector3d v(SgDraw::InsertPoint(*start).x - SgDraw::InsertPoint(*end).x, 0.0, 0.0);
                if (!v.isZeroLength())
                    for (const SG::tSymbolEntity& e : branch->Entities)
                        if (e.IsSymbol()) MoveSymbol(*e.Symbol, v);
            }
        }
        matched.push_back(end);
    }
}

void CSgDrawing::AddBranchRunHeaterChains(SG::tSymbolChain& c, const SG::tSymbolChain& f, SG::tStrangSide& startSide,
                                          SG::tStrangSide& endSide, const SG::tSymbol& start, const SG::tSymbol& end,
                                          std::vector<SG::tSymbolChain*>& index)
{
    static const CString name(u"Wassererwärmer über Nebenstrang");
    auto file = [&](SG::tSymbolChain* chain) {
        if (!chain) return;
        PrepareBranchRunChain(*chain);
        if (AddCheckedChain(chain, 0, name)) InsertChainSorted(index, chain);
    };
    const SG::tSymbol* before = FirstOpenHeater(c);
    const SG::tSymbol* behind = FirstOpenHeater(f);
    if (before && !behind) {
        // A heater before the branch run warms the water of its consumers.
        file(BuildSideChain(endSide, 16, FALSE, FALSE, FALSE, FALSE));
        if (GetSymbolProps(*before).Media & kCirculation) file(BuildSideChain(endSide, kCirculation, FALSE, FALSE, FALSE, FALSE));
    } else if (behind && !before) {
        // A heater behind it warms the water of the start's side.
        std::unique_ptr<SG::tSymbolChain> warm(BuildSideChain(startSide, 16, FALSE, FALSE, FALSE, FALSE, &c));
        if (!warm) return;
        bool onlyStarts = true;
        for (const SG::tSymbolEntity& e : warm->Entities)
            if (e.IsSymbol() && !e.Symbol->Is(start.Type)) onlyStarts = false;
        if (onlyStarts) {
            for (int m : {16, kCirculation})
                for (SG::tSymbolChain* chain : Holding(index, &end, m)) SkipSymbol(*chain, &end);
            return;
        }
        file(warm.release());
        if (GetSymbolProps(*behind).Media & kCirculation)
            file(BuildSideChain(startSide, kCirculation, FALSE, FALSE, FALSE, FALSE, &c));
    }
}
