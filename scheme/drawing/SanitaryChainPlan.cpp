// The drinking-water chain plan: which chains a scheme is drawn with, in
// nine steps from the house connections to the water-meter boards.
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"
#include "scheme/model/SgSymbolProps.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace {
// The drinking-water horizontal line spacing: a settings value with a fixed
// default that scheme files do not carry.
const double kHorizontalLineSpacing = 50.0;

// The filing tags name the place a chain was made; they steer nothing.
enum : int {
    kTagManifoldSection = 101,
    kTagManifoldConnection,
    kTagManifoldHeater,
    kTagHeaterArmature,
    kTagHeaterColdWater,
    kTagBoardConnection,
    kTagGardenValves,
    kTagGardenSource,
    kTagConnType,
    kTagStoreyManifold,
    kTagStation,
    kTagStationBranch,
    kTagStationCirculation,
    kTagWaterMeter,
    kTagMeterCirculation,
    kTagValve,
    kTagHouseConnection,
    kTagWaterHeater,
    kTagControlValve,
    kTagSide,
    kTagBoardRiser,
};

bool IsArmature(const SG::tSymbol& s) { return s.IsForNet(1) != FALSE; }

// The first symbol of the side, in key order, whose type is one of the listed.
SG::tSymbol* FirstOfTypes(SG::tStrangSide& side, std::initializer_list<int> types)
{
    for (SG::tSymbol& s : side.Symbols)
        if (s.IsAnyOf(types)) return &s;
    return nullptr;
}

// The riser's pipe-run manifold: the one in its first-storey record.
SG::tSymbol* PipeRunManifoldOf(CSgDrawing& drawing, int riser)
{
    SG::tStrang* first = drawing.GetStoreyStrang(0, riser);
    if (!first) return nullptr;
    for (SG::tStrangSide& side : first->Sides)
        if (SG::tSymbol* s = side.FindSymbolOfType(SG::eSymPipeRunManifold)) return s;
    return nullptr;
}

// The entry stays in the chain and is merely marked, so the indexes of the entries behind it don't
// shift. A chain without a riser entry is left as it is.
void SkipFirstOpenStrang(SG::tSymbolChain& chain)
{
    const INT_PTR i = chain.FindEntity(0, SG::tSymbolEntity::eStrang);
    if (i >= 0) chain.Entities[i].Skip = 1;
}

void SkipType(SG::tSymbolChain& chain, int type)
{
    for (SG::tSymbolEntity& e : chain.Entities)
        if (e.IsSymbol() && e.Symbol->Is(type)) e.Skip = 1;
}

// [a, b], both open.
SG::tSymbolChain* PairChain(int medium, SG::tSymbol* a, SG::tSymbol* b)
{
    // The chain comes back as a bare pointer, so the caller has to file it or delete it.
    auto* chain = new SG::tSymbolChain(medium);
    chain->AddSymbol(a);
    chain->AddSymbol(b);
    return chain;
}

// The feed of the garden valves' branch: a house connection draws it as its
// own branch up to the chain's end, so the chain is named for that hand-over;
// from any other source it stays an ordinary chain.
CString GardenFeedName(const SG::tSymbol& source)
{
    return source.Is(SG::eSymHouseConnection) ? CString(u"Gartenventile_Hausanschluss") : CString();
}

bool HoldsType(const SG::tStrangSide& side, int type) { return side.HasSymbolOfType(type) != FALSE; }

// Position 2 in the riser's record of this storey decides it; a side without a record counts as
// not optimised.
bool IsTemperatureOptimised(const SG::tStrangSide& side)
{
    return side.RunTime.Strang && side.RunTime.Strang->PipesPos.Value == 2;
}

// The riser's entry in the first supply chain of the medium that holds it
// is opened again.
void OpenStrangInSupply(CSgDrawing& drawing, int medium, int riser)
{
    for (const auto& chain : drawing.GetRunChainList(medium))
        for (SG::tSymbolEntity& e : chain->Entities)
            if (e.IsStrang() && e.GetStrangPos().Strang == riser) {
                e.SetDrawn(TRUE);
                // Stops at the first match, so further chains that hold the same riser stay as
                // they are.
                return;
            }
}

// The chain filed last into the other chains.
SG::tSymbolChain* LastFiled(CSgDrawing& drawing)
{
    // Meaningful right after AddCheckedChain has returned TRUE, before another chain is filed; the
    // callers below use it just so.
    auto& others = drawing.State().OtherChains;
    return others.empty() ? nullptr : others.back().get();
}
} // namespace

// The steps build on each other. The first ones claim symbols, and the heater planning passes over
// symbols already claimed for warm water. PlanStrangSides fills `deferred`, which PlanWaterHeaters
// empties into a heater's chain. PlanRemainingSides changes entries of supply chains filed
// earlier, and PlanWaterMeterBoards goes through the other chains filed up to then, so moving
// either forward would let it miss chains.
void CSgDrawingSanitary::BuildChains()
{
    // The circulation counts are this plan's: nothing of a previous run stays.
    for (int storey = 0; storey < m_filer->GetStoreyCount(); ++storey)
        for (SG::tStrang& strang : m_filer->GetStorey(storey).Strangs)
            for (SG::tStrangSide& side : strang.Sides) side.RunTime.CircCount = 0;

    const tTypeList excluded{SG::eSymWaterMeter, SG::eSymFreeFlowValve, SG::eSymShutOffValve, SG::eSymConnType};
    tChainList deferred;
    PlanHouseConnections(excluded);
    PlanGardenValves();
    PlanStrangSides(excluded, deferred);
    // House connections without a distributor feed their risers themselves.
    for (SG::tSymbol* connection : m_houseConnections) {
        const int r = connection->RunTime.Pos.Strang;
        if (!FindMainManifoldOfRiser(r) && !FindWaterMeterBoardOfRiser(r))
            AddSupplyChain(BuildSupplyChain(*connection, 8), kTagHouseConnection);
    }
    PlanWaterHeaters(excluded, deferred);
    PlanRemainingSides();
    BuildBranchRuns();
    PlanWaterMeterBoards();
    OpenOtherChainRisers();
    // A deferred chain no water heater took is deleted with the local list.
}

// A connection whose riser has no main manifold is paired with the riser's water-meter board; with
// neither of them it is left to BuildChains, which makes its supply chain later. With a manifold
// come the section chains, then the pair of manifold and connection, and last the water heater's
// feed.
void CSgDrawingSanitary::PlanHouseConnections(const tTypeList& excluded)
{
    for (SG::tSymbol* connection : m_houseConnections) {
        SG::tSymbol* manifold = FindMainManifoldOfRiser(connection->RunTime.Pos.Strang);
        if (!manifold) {
            if (SG::tSymbol* board = FindWaterMeterBoardOfRiser(connection->RunTime.Pos.Strang)) {
                AddCheckedChain(PairChain(8, board, connection), kTagBoardConnection);
                board->SetClaim(8, TRUE);
                connection->SetClaim(8, TRUE);
            }
            continue;
        }
        // One supply chain per manifold section along the section's risers.
        const int storey = manifold->RunTime.Pos.Storey;
        if (CSgManifoldSanitary* data = manifold->GetManifoldSanitary(FALSE))
            for (const CArrayEx<const SG::tStrangData*>& section : data->SectionStrangs) {
                if (section.IsEmpty()) continue;
                auto* chain = new SG::tSymbolChain(8);
                chain->PipesPos.Set(1);
                bool holdsManifold = false;
                for (INT_PTR k = 0; k < section.GetSize(); ++k) {
                    const SG::tStrangData& riserData = *section[k];
                    const int r = riserData.RunTime.Index;
                    SG::tStrang* riser = GetStoreyStrang(storey, r);
                    if (!riser) continue;
                    // The manifold goes in front of the first riser whose left side compares as
                    // lying behind it. If the comparison orders by riser, a manifold at riser 2
                    // with section risers 0, 1 and 3 gives the chain 0, 1, manifold, 3. The flag
                    // keeps it from being added again.
                    if (!holdsManifold &&
                        SG::CompareSymbolPos(manifold->RunTime.Pos, SG::tSymbolPos(storey, r, SG::eSideLeft, -1)) < 0) {
                        // In front of the section's first riser the manifold takes the
                        // ManifoldSection kept there; further in, it takes the Section of the
                        // riser that follows it.
                        chain->AddSymbol(manifold).Section = k == 0 ? section[0]->ManifoldSection : riserData.Section;
                        holdsManifold = true;
                    }
                    chain->AddStrang(riser).SetDrawn(FALSE);
                    // The riser's pipe-run manifold joins the chain with its drawn flag off.
                    // PlanStrangSides sets the flag once the manifold has a sub-chain of
                    // consumers.
                    if (SG::tSymbol* run = PipeRunManifoldOf(*this, r)) {
                        chain->InsertSymbol(run).SetDrawn(FALSE);
                        run->SetClaim(8, TRUE);
                    }
                }
                // The manifold lies behind the section's risers, so it closes the chain, and both
                // it and the last entry before it take ManifoldSection. The count is tested
                // because risers without a record in this storey are passed over, which can leave
                // the chain empty.
                if (!holdsManifold) {
                    if (chain->GetCount() > 0) chain->Entities[chain->GetCount() - 1].Section = section[0]->ManifoldSection;
                    chain->AddSymbol(manifold).Section = section[0]->ManifoldSection;
                }
                manifold->SetClaim(8, TRUE);
                AddSupplyChain(chain, kTagManifoldSection);
            }
        AddCheckedChain(PairChain(8, manifold, connection), kTagManifoldConnection);
        manifold->SetClaim(8, TRUE);
        connection->SetClaim(8, TRUE);

        // The water heater the manifold feeds.
        SG::tSymbol* heater = FindSourceForRiser(manifold->RunTime.Pos.Strang, 16);
        if (!heater || !heater->Is(SG::eSymWaterHeater)) continue;
        // With the setting at 0, or in the partner edition, the heater hangs directly on the
        // manifold by a chain of two. Otherwise the code below builds a supply chain from the
        // heater.
        if (m_filer->Settings.ConnectToSupplyChain == 0 || m_filer->IsMorvanaSmart()) {
            SG::tSymbolChain* chain = PairChain(8, manifold, heater);
            chain->PipesPos.Set(1);
            AddCheckedChain(chain, kTagManifoldHeater);
            manifold->SetClaim(8, TRUE);
            heater->SetClaim(8, TRUE);
            continue;
        }
        if (SG::tStrang* record = GetStoreyStrang(heater->RunTime.Pos.Storey, heater->RunTime.Pos.Strang))
            for (int type : {SG::eSymWaterMeter, SG::eSymShutOffValve})
                for (SG::tStrangSide& side : record->Sides)
                    if (SG::tSymbol* armature = side.FindSymbolOfType(type)) {
                        for (int m : {8, 16}) AddCheckedChain(BuildArmatureChains(side, m, *armature), kTagHeaterArmature);
                        // Leaves the loop over the sides, not the one over the types: the first
                        // side with a water meter serves, and then the first side with a shut-off
                        // valve.
                        break;
                    }
        // The claim set together with the house connection is taken off again before the heater's
        // chain is built, and it isn't set again in this step.
        manifold->SetClaim(8, FALSE);
        if (SG::tSymbolChain* chain = BuildSupplyChain(*heater, 8, &excluded)) {
            chain->PipesPos.Set(1);
            SkipType(*chain, SG::eSymOutlet5LU);
            AddCheckedChain(chain, kTagHeaterColdWater);
        }
    }
}

// Applies to the partner edition, and the first valve's riser decides the source for them all. If
// a connection type lies between the source and the main manifold, the valves become its
// sub-chain; otherwise they get a distributor chain that ends in a symbol made here. In both cases
// a second chain of two ties the result to the source.
void CSgDrawingSanitary::PlanGardenValves()
{
    if (!m_filer->IsMorvanaSmart() || m_gardenValves.IsEmpty()) return;
    SG::tSymbol& first = *m_gardenValves[0];
    SG::tSymbol* source = FindSourceForRiser(first.RunTime.Pos.Strang, 8);
    if (!source) return;
    const SG::tSymbolPos at = source->RunTime.Pos;
    SG::tStrangSide* sourceSide = m_filer->GetStrangSide(at.GetSidePos());
    if (!sourceSide) return;
    const CSgDrawing::tState& st = State();
    const double u = st.DrawingUnit;
    const double top = m_filer->GetStorey(at.Storey).RunTime.TopLevel;

    // Behind a connection type between the source and the main manifold.
    if (SG::tSymbol* manifold = FindMainManifoldOfRiser(at.Strang))
        for (SG::tSymbol& conn : sourceSide->Symbols) {
            if (!conn.Is(SG::eSymConnType)) continue;
            // Equal results mean that the connection type lies between the two, whichever way
            // round they stand: -1 and -1 in ascending order, 1 and 1 in descending order.
            if (SG::CompareSymbolPos(at, conn.RunTime.Pos) != SG::CompareSymbolPos(conn.RunTime.Pos, manifold->RunTime.Pos))
                continue;
            auto* valves = new SG::tSymbolChain(8);
            // Claims are bits that carry the medium's number, so one call can set several.
            conn.SetClaim(8 | 16, TRUE);
            valves->AddSymbol(&conn);
            for (SG::tSymbol* valve : m_gardenValves) {
                valve->SetClaim(8, TRUE);
                valves->AddSymbol(valve);
            }
            SgDraw::tArmature* armature = conn.GetArmature(TRUE);
            if (!armature) {
                // Nothing has taken over the chain at this point, so it is deleted by hand; from
                // SetSubChain on it belongs to the armature's record.
                delete valves;
                return;
            }
            armature->GetMedium(8, TRUE)->SetSubChain(valves, 0);
            // Three valves at unit 1 put the chain 3 * 33 + 7 = 106 units above the storey's top.
            valves->Level = (static_cast<double>(m_gardenValves.GetSize()) * 33.0 + 7.0) * u + top;
            // A connection type with a height of 0 in its properties is set 210 units below the
            // storey's top; one with a height keeps its place.
            if (GetSymbolProps(conn).Height == 0) {
                AcGePoint3d p = SgDraw::InsertPoint(conn);
                p.y = top - 210.0 * u;
                SgDraw::SetInsertPoint(conn, p);
            }
            AddCheckedChain(PairChain(8, source, &conn), kTagGardenSource, GardenFeedName(*source));
            return;
        }

    // Otherwise the garden-valve distributor, ending in a made-up pipe-run end.
    auto end = std::make_unique<SG::tSymbol>();
    end->SetBlockName(CString("PipeRunEnd"));
    end->Type = SG::eSymPipeRunEnd;
    end->RunTime.Pos = SG::tSymbolPos(at.Storey + 1, first.RunTime.Pos.Strang, SG::eSideRight, -1);
    SG::tSymbol* y = end.get();
    // The chains refer to the made-up end by plain pointer, so the plan keeps it alive in this
    // list. Moving the unique_ptr doesn't move the symbol, so `y` stays valid.
    m_planSymbols.push_back(std::move(end));

    auto* valves = new SG::tSymbolChain(8);
    valves->AddSymbol(y);
    for (SG::tSymbol* valve : m_gardenValves) {
        valve->SetClaim(8, TRUE);
        valves->InsertSymbol(valve);
    }
    // A valve at either end counts a length behind it only with one in front.
    for (const INT_PTR i : {INT_PTR(0), valves->GetCount() - 1}) {
        SG::tSymbolEntity& e = valves->Entities[i];
        if (!e.IsSymbol() || !e.Symbol->Is(SG::eSymOutlet5LU)) continue;
        if (e.Symbol->Section1.Length == 0.0 || e.Symbol->Section0.Length != 0.0) continue;
        // The length goes into a copy held by the chain's entry, so the symbol's own Section0
        // stays at zero.
        SG::tSection section = e.Symbol->Section0;
        section.Length = 0.1 * st.MetresPerUnit;
        e.Section = section;
    }
    // At unit 1 this is 2.5 * 50 = 125: the distributor lies that far below the pipe level of
    // medium 8, and its fallback x lies as far right of the riser's pipe.
    const double l = 2.5 * kHorizontalLineSpacing * u;
    valves->Level = GetPipeLevel(at.Storey, at.Strang, SG::tPipesPos(1), 8) - l;
    AcGePoint3d p(0.0, valves->Level, 0.0);
    const SG::tStrangPipe& cold = GetStrangGeometry(first.RunTime.Pos.Strang).GetPipe(8);
    if (!cold.Segments.IsEmpty()) p.x = cold.Segments[0].start.x + l;
    // InsertSymbol may have put valves on either side of the end symbol, so its index is looked
    // up. As first entry it stands 500 units left of its neighbour, otherwise 500 right of the one
    // before: beside a valve at x 2000 that is 1500 or 2500.
    const INT_PTR k = valves->FindEntityOfSymbol(y);
    if (k == 0 && valves->GetCount() > 1) p.x = SgDraw::InsertPoint(*valves->Entities[1].Symbol).x - 500.0 * u;
    else if (k >= 1) p.x = SgDraw::InsertPoint(*valves->Entities[k - 1].Symbol).x + 500.0 * u;
    SgDraw::SetInsertPoint(*y, p);
    AddCheckedChain(valves, kTagGardenValves, CString("Gartenventilverteiler"));
    AddCheckedChain(PairChain(8, source, y), kTagGardenSource, GardenFeedName(*source));
}

namespace {
// The side's circulation count for an armature of it that loops its warm
// water: one, and one more on the riser's highest storey with symbols unless
// the partner side takes that one; none in storey 0 below it. `storeyManifold`
// adds its rule that a connection type on the partner side takes it.
void CountCirculation(CSgDrawingSanitary& drawing, SG::tStrangSide& p, const SG::tStrangSide& q, const SG::tSymbol& x,
                      BOOL loopDefault, bool storeyManifold)
{
    // Starts again from one at each call, so when several armatures of a side loop their warm
    // water, the last one planned decides the count.
    p.RunTime.CircCount = 1;
    const int top = drawing.GetTopSymbolStorey(x.RunTime.Pos.Strang);
    if (x.RunTime.Pos.Storey != top) {
        if (x.RunTime.Pos.Storey == 0) p.RunTime.CircCount = 0;
        return;
    }
    const bool left = p.Side == SG::eSideLeft;
    const bool pMeter = HoldsType(p, SG::eSymWaterMeter);
    const bool qMeter = HoldsType(q, SG::eSymWaterMeter);
    if (pMeter && qMeter) {
        // With meters on both sides of the top storey the left side ends with 2 and the right with
        // 1. This comes before the storey manifold's rule, so a connection type opposite doesn't
        // change it.
        if (left) ++p.RunTime.CircCount;
        return;
    }
    if (storeyManifold && HoldsType(q, SG::eSymConnType)) return;
    const SG::tSymbol* same = q.FindSymbolOfType(x.Type);
    // A meter on this side alone gives 2, one on the partner side alone leaves 1. Without meters
    // the right side yields to the left when that holds a looped armature of the same type; in the
    // other cases this side takes the extra one.
    if (pMeter || (!qMeter && (!same || left || !drawing.IsLoopConnected(*same, 16, loopDefault))))
        ++p.RunTime.CircCount;
}
} // namespace

// Goes through the sides of each used riser and plans what hangs on them by kind: pipe-run
// consumers, connection type, storey manifold, heaters, water meter, valve. The connection type
// has to come before the heaters, because it may claim a decentral heater that PlanHeatersOfSide
// then passes over. Media the riser has no pipe for are left out, apart from the heaters, which
// are planned without that test.
void CSgDrawingSanitary::PlanStrangSides(const tTypeList& excluded, tChainList& deferred)
{
    const bool partner = m_filer->IsMorvanaSmart() != FALSE;
    const BOOL loopDefault = m_filer->Settings.TW.LoopConnection != 0 ? TRUE : FALSE;
    CArrayEx<SG::tStrangSide*> sides;
    for (int r : m_state->UsedStrangs) {
        const SG::tStrangGeometry& geometry = GetStrangGeometry(r);
        auto has = [&geometry](int m) { return geometry.HasPipe(m) != FALSE; };
        SG::tSymbol* runManifold = PipeRunManifoldOf(*this, r);
        // A copy, so that the extra types are kept out of the pipe-run consumers' chains alone;
        // the other builders go on using the shared list.
        tTypeList excludedAtRun = excluded;
        for (int type : {1, 2, 3, 13, 18, 10, 24}) excludedAtRun.push_back(type);
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides) {
            SG::tStrangSide& p = *side;
            // The partner side is reached through the riser's record, so a side without one can't
            // be planned here.
            if (!p.RunTime.Strang) continue;
            SG::tStrangSide& q = p.RunTime.Strang->GetSide(SG::GetOtherSide(p.Side));

            // The consumers a pipe-run manifold feeds, side by side.
            if (runManifold)
                for (int m : {8, 16}) {
                    if (!has(m)) continue;
                    SG::tSymbolChain* chain = BuildSideChain(p, m, FALSE, FALSE, FALSE, FALSE, nullptr, &excludedAtRun);
                    if (!chain) continue;
                    CSgPipeRunManifold* data = runManifold->GetPipeRunManifold(TRUE);
                    if (!data) {
                        delete chain;
                        continue;
                    }
                    std::unique_ptr<SG::tSymbolChain>& sub = data->GetMedium(m, TRUE)->SubChain;
                    // The sides' chains are strung into one sub-chain per medium, in the order of
                    // the sides. The old chain is released to Append and the result stored back,
                    // so it has one owner throughout. ConnectChainLink later draws this sub-chain
                    // in series from the manifold.
                    sub.reset(SG::tSymbolChain::Append(sub.release(), chain));
                }

            // A connection type, behind or in front of a heater of the side.
            if (SG::tSymbol* conn = p.FindSymbolOfType(SG::eSymConnType))
                for (int m : {8, 16, 32}) {
                    if (!has(m)) continue;
                    SG::tSymbol* heater =
                        FirstOfTypes(p, {SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation});
                    // The greater key puts the connection type behind the heater. Then its chain
                    // is a loop chain that names the heater; otherwise it is an armature chain.
                    bool behind = heater && conn->Key > heater->Key;
                    if (m == 32 && heater && !StationUsesCirculation(*heater)) {
                        heater->SetClaim(32, TRUE);
                        // For a station without circulation the connection type now counts as
                        // standing in front. Medium 32 thus gets no chain here, just a claim on
                        // the station and one on the connection type.
                        behind = false;
                    }
                    // In front of a heater the connection type still gets its chain for medium 8,
                    // while 16 and 32 are merely claimed.
                    const bool inFront = heater && !behind && m != 8;
                    if (inFront) conn->SetClaim(static_cast<unsigned int>(m), TRUE);
                    SG::tSymbolChain* chain = nullptr;
                    if (!inFront)
                        chain = behind ? BuildLoopChain(p, m, *conn, kTagConnType, heater)
                                       : BuildArmatureChains(p, m, *conn, kTagConnType);
                    if (chain) {
                        const INT_PTR d = chain->FindSymbolEntity(SG::eSymDecentralHeater, FALSE);
                        if (d >= 0) {
                            chain->Name = CString("Wassererwärmer dezentral");
                            chain->Entities[d].SetDrawn(TRUE);
                            // For medium 16 this claim makes PlanHeatersOfSide pass over the
                            // decentral heater, which would otherwise get a second warm-water
                            // chain.
                            chain->Entities[d].Symbol->SetClaim(static_cast<unsigned int>(m), TRUE);
                            if (m == 16) {
                                SkipFirstOpenStrang(*chain);
                                SkipType(*chain, SG::eSymShutOffValve);
                                SkipType(*chain, SG::eSymWaterMeter);
                            }
                        }
                        chain->PipesPos.Set(0);
                        if (behind) {
                            chain->SetDrawnBySymbol(heater, TRUE);
                            if (m == 16 || m == 32) SkipFirstOpenStrang(*chain);
                        }
                        AddCheckedChain(chain, kTagConnType);
                    }
                    if (m == 16 && has(32) && IsLoopConnected(*conn, 16, loopDefault))
                        CountCirculation(*this, p, q, *conn, loopDefault, false);
                }

            // A storey manifold.
            if (SG::tSymbol* manifold = p.FindSymbolOfType(SG::eSymStoreyManifold))
                for (int m : {8, 16}) {
                    if (!has(m)) continue;
                    if (SG::tSymbolChain* chain = BuildLoopChain(p, m, *manifold, kTagStoreyManifold)) {
                        chain->PipesPos.Set(0);
                        AddCheckedChain(chain, kTagStoreyManifold);
                    }
                    if (m == 16 && has(32) && IsLoopConnected(*manifold, 16, loopDefault))
                        CountCirculation(*this, p, q, *manifold, loopDefault, true);
                }

            PlanHeatersOfSide(p, excluded);

            // A water meter; storey 0 of the partner edition waits for the water heater's chain.
            if (SG::tSymbol* meter = p.FindSymbolOfType(SG::eSymWaterMeter))
                for (int m : {8, 16}) {
                    if (!has(m)) continue;
                    // The station is looked for on both sides of the riser's record, so one on the
                    // partner side also stops the meter's warm-water chain.
                    const bool atStation = p.RunTime.Strang->FindSymbolOfType(SG::eSymInstantHeater) ||
                                           p.RunTime.Strang->FindSymbolOfType(SG::eSymFreshWaterStation);
                    if (m == 16 && atStation) continue;
                    const bool groundFloor = partner && meter->RunTime.Pos.Storey == 0;
                    if (!(groundFloor && m == 8))
                        if (SG::tSymbolChain* chain = BuildArmatureChains(p, m, *meter, kTagWaterMeter)) {
                            // The list owns the chain from here. PlanWaterHeaters hangs it on a
                            // heater's chain, and medium 8 makes no meter chain in this storey at
                            // all.
                            if (groundFloor) deferred.emplace_back(chain);
                            else AddCheckedChain(chain, kTagWaterMeter);
                        }
                    if (m != 16 || !has(32) || !IsLoopConnected(*meter, 16, loopDefault)) continue;
                    // Replaces a count set by a connection type or storey manifold of this side.
                    // On the top storey a lone meter gives 2, and two meters give 2 on the left
                    // and 1 on the right; unlike in CountCirculation, storey 0 keeps its 1.
                    p.RunTime.CircCount = 1;
                    if (meter->RunTime.Pos.Storey == GetTopSymbolStorey(r))
                        if (!HoldsType(q, meter->Type) || p.Side == SG::eSideLeft) ++p.RunTime.CircCount;
                    const SG::tSymbol* valve = p.FindSymbolOfType(SG::eSymControlValve);
                    if (valve && valve->Key < meter->Key)
                        if (SG::tSymbolChain* chain = BuildSideChain(p, 32, TRUE, FALSE, FALSE, TRUE)) {
                            chain->SetDrawnBySymbol(meter, TRUE);
                            AddCheckedChain(chain, kTagMeterCirculation, CString(), FALSE);
                        }
                }

            // A free-flow or shut-off valve; as with the meter in storey 0 of the partner edition.
            if (SG::tSymbol* valve = FirstOfTypes(p, {SG::eSymFreeFlowValve, SG::eSymShutOffValve}))
                for (int m : {8, 16}) {
                    if (!has(m)) continue;
                    // Ends the loop rather than this pass: where the riser has medium 8, a side
                    // with such a symbol gets no valve chain for medium 16 either.
                    if (m == 8 && HoldsType(p, SG::eSymOther)) break;
                    const bool groundFloor = partner && valve->RunTime.Pos.Storey == 0;
                    if (groundFloor && m == 8) continue;
                    if (SG::tSymbolChain* chain = BuildLoopChain(p, m, *valve, kTagValve)) {
                        if (groundFloor) deferred.emplace_back(chain);
                        else AddCheckedChain(chain, kTagValve);
                    }
                }
        }
        // The pipe-run manifold's entry is drawn by the supply chains that hold it.
        if (runManifold)
            if (CSgPipeRunManifold* data = runManifold->GetPipeRunManifold(FALSE))
                for (int m : {8, 16}) {
                    // Has to wait until the sides are done, because the sub-chains tested here are
                    // put together side by side above.
                    SgDraw::tArmature::tMedium* record = data->GetMedium(m, FALSE);
                    if (!record || !record->SubChain) continue;
                    for (const auto& chain : GetRunChainList(record->SubChain->Medium)) {
                        const INT_PTR i = chain->FindEntityOfSymbol(runManifold);
                        if (i >= 0) chain->Entities[i].SetDrawn(TRUE);
                    }
                }
    }
}

// Builds the warm-water and the circulation chain for each station of the side that has no
// warm-water claim yet. The local `heater` flag steers both: symbols from the water-heater list
// get a supply chain, the others an armature sub-chain filed as an ordinary chain.
void CSgDrawingSanitary::PlanHeatersOfSide(SG::tStrangSide& p, const tTypeList& excluded)
{
    const bool optimised = IsTemperatureOptimised(p);
    for (int type : {SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation, SG::eSymDecentralHeater})
        for (SG::tSymbol& x : p.Symbols) {
            if (!x.Is(type) || x.HasClaim(16)) continue;
            bool heater = false;
            for (const SG::tSymbol* h : m_waterHeaters) heater = heater || h == &x;
            SG::tSymbolChain* chain = heater ? BuildSupplyChain(x, 16, &excluded) : BuildArmatureSubChain(p, 16, x, &excluded);
            bool controlValve = false;
            if (chain) {
                SG::tSymbolChain& k = *chain;
                SkipFirstOpenStrang(k);
                // An open symbol of this type directly behind the chain's first entry causes all
                // entries of the type to be marked as skipped.
                if (k.GetCount() > 1 && k.Entities[1].IsOpen() && k.Entities[1].IsSymbol() &&
                    k.Entities[1].Symbol->Is(SG::eSymOther))
                    SkipType(k, SG::eSymOther);
                const INT_PTR conn = k.FindSymbolEntity(SG::eSymConnType, FALSE);
                if (conn < 0) {
                    if (optimised) {
                        k.PipesPos.Set(1);
                        k.Name = CString("Temperaturoptimiert");
                    }
                } else if (k.Entities[conn].Symbol->RunTime.Pos.GetSidePos() == x.RunTime.Pos.GetSidePos()) {
                    k.LoopKind = 1;
                    // A connection type on the station's own side turns even a listed water heater
                    // into an ordinary station from here on: its chain goes through
                    // AddCheckedChain, and its circulation through the armature branch below.
                    heater = false;
                }
                // The valve counts from index 1 on; one at the very start of the chain doesn't.
                controlValve = k.FindSymbolEntity(SG::eSymControlValve, FALSE) >= 1;
                if (heater) {
                    AddSupplyChain(chain, kTagStation);
                } else if (AddCheckedChain(chain, kTagStation)) {
                    // A lone open T-piece hands its first branch over as a chain of its own.
                    SG::tSymbolChain& filed = *LastFiled(*this);
                    const INT_PTR t = filed.FindSymbolEntity(SG::eSymOther, FALSE, 0, 0);
                    // Looks for a second open T-piece behind the first; when there is one, the
                    // branches stay where they are.
                    if (t >= 0 && filed.FindSymbolEntity(SG::eSymOther, FALSE, t + 1, 0) < 0)
                        if (SgDraw::tTPeace* tee = filed.Entities[t].Symbol->GetTPeace(FALSE))
                            for (auto& slot : tee->GetMedium(filed.Medium)->Branches) {
                                if (!slot) continue;
                                // Ownership passes from the T-piece to the filed chain, so the
                                // slot is empty afterwards. The branch marks the T-piece as drawn
                                // and so does its entry in the filed chain; the first filled slot
                                // is the one taken.
                                SG::tSymbolChain* branch = slot.release();
                                branch->SetDrawnBySymbol(filed.Entities[t].Symbol, TRUE);
                                branch->Branch = 0;
                                filed.Entities[t].SetDrawn(TRUE);
                                AddCheckedChain(branch, kTagStationBranch);
                                break;
                            }
                }
            }
            // Its circulation.
            if (!StationUsesCirculation(x)) {
                x.SetClaim(32, TRUE);
            } else if (!heater) {
                if (SG::tSymbolChain* circ = BuildArmatureSubChain(p, 32, x, &excluded)) {
                    SkipFirstOpenStrang(*circ);
                    if (optimised) {
                        circ->PipesPos.Set(1);
                        circ->Name = CString("Temperaturoptimiert");
                    }
                    AddCheckedChain(circ, kTagStationCirculation);
                }
            } else if (chain && controlValve) {
                auto* circ = new SG::tSymbolChain(32);
                circ->AddStrang(p.RunTime.Strang);
                circ->AddSymbol(&x);
                x.SetClaim(32, TRUE);
                AddCheckedChain(circ, kTagStationCirculation);
            }
        }
}

// Files a supply chain per heater for warm water and for circulation. The first heater that yields
// a warm-water chain takes over the deferred chains of storey 0, and the list is then cleared, so
// later heaters find it empty.
void CSgDrawingSanitary::PlanWaterHeaters(const tTypeList& excluded, tChainList& deferred)
{
    for (SG::tSymbol* heater : m_waterHeaters)
        for (int m : {16, 32}) {
            SG::tSymbolChain* chain = BuildSupplyChain(*heater, m, &excluded);
            if (!chain) continue;
            AddSupplyChain(chain, kTagWaterHeater, CString("Wassererwärmer"));
            if (m != 16) continue;
            // The deferred armature chains of storey 0 hang on the heater's
            // chain: the consumers move to the first armature, which the
            // heater's chain draws.
            for (auto& d : deferred) {
                SG::tSymbolChain& hooked = *d;
                if (hooked.GetCount() > 0) hooked.Entities.RemoveAt(0);
                TrimChain(hooked, FALSE);
                SgDraw::tArmature::tMedium* previous = nullptr;
                // Runs from the last entry to the first and passes the consumers forward. For
                // armatures A, B with the sub-chain at B, B's record becomes `previous`; A has
                // none, so it takes B's sub-chain and is marked as drawn in it. Records are
                // created just while there is something to pass on, and the walk ends if the last
                // armature has no sub-chain. An armature that has its own keeps it.
                for (INT_PTR i = hooked.GetCount() - 1; i >= 0; --i) {
                    SG::tSymbolEntity& e = hooked.Entities[i];
                    if (!e.IsSymbol() || !IsArmature(*e.Symbol)) continue;
                    SgDraw::tArmature* armature = e.Symbol->GetArmature(previous != nullptr);
                    SgDraw::tArmature::tMedium* record = armature ? armature->GetMedium(chain->Medium, previous != nullptr) : nullptr;
                    if (!record || !record->SubChain) {
                        if (!previous || !record) break;
                        record->SubChain = std::move(previous->SubChain);
                        if (record->SubChain) record->SubChain->SetDrawnBySymbol(e.Symbol, TRUE);
                    }
                    previous = record;
                    // Entry 0 is where the heater's chain meets the deferred one, so that chain is
                    // told to draw it.
                    if (i == 0) chain->SetDrawnBySymbol(e.Symbol, TRUE);
                }
                // The chain moves to a member list, so clearing `deferred` below destroys nothing
                // but empty pointers.
                m_hookedChains.push_back(std::move(d));
            }
            deferred.clear();
        }
}

// Makes a general side chain for each side and medium of the riser. Circulation is the exception:
// unless the riser is temperature-optimised it gets a chain from its control valve, and a general
// one just where a pipe-run end answers a waiting pipe-run start. After the sides, the riser's
// circulation in the supply chains is settled.
void CSgDrawingSanitary::PlanRemainingSides()
{
    const bool toSupply = m_filer->Settings.ConnectToSupplyChain != 0;
    const CArrayEx<int>& used = m_state->UsedStrangs;
    CArrayEx<SG::tStrangSide*> sides;
    for (int r : used) {
        const SG::tStrangGeometry& geometry = GetStrangGeometry(r);
        std::vector<SG::tSymbolChain*> waiting; // circulation sub-chains with an open pipe-run start
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides) {
            SG::tStrangSide& p = *side;
            if (p.IsEmpty()) continue;
            const bool optimised = IsTemperatureOptimised(p);
            const int storey = p.RunTime.Strang ? p.RunTime.Strang->GetStrangPos().Storey : -1;
            for (const SG::tStrangPipe& run : geometry.Pipes) {
                const int m = run.Medium;
                if (m == 0) continue;
                if (m == 32 && !optimised) {
                    bool general = false;
                    if (SG::tSymbol* valve = p.FindSymbolOfType(SG::eSymControlValve))
                        if (SG::tSymbolChain* chain = BuildLoopChain(p, 32, *valve, kTagControlValve)) {
                            SgDraw::tArmature* armature = valve->GetArmature(FALSE);
                            SgDraw::tArmature::tMedium* record = armature ? armature->GetMedium(chain->Medium, FALSE) : nullptr;
                            if (record && record->SubChain) {
                                SG::tSymbolChain& sub = *record->SubChain;
                                if (SG::tSymbol* tee = sub.FindSymbolOfType(SG::eSymOther, 1))
                                    if (SgDraw::tTPeace* branches = tee->GetTPeace(FALSE))
                                        for (auto& branch : branches->GetMedium(chain->Medium)->Branches)
                                            if (branch) PrepareArmatureCirculation(*branch, *tee);
                                // The pointer leads into the sub-chain held by the valve's
                                // armature. The start has to be met before its end, so the order
                                // in which the sides are collected matters.
                                if (sub.FindSymbolOfType(SG::eSymPipeRunStart, 1)) waiting.push_back(&sub);
                            }
                            AddCheckedChain(chain, kTagControlValve);
                        }
                    if (const SG::tSymbol* end = p.FindSymbolOfType(SG::eSymPipeRunEnd)) {
                        auto match = std::find_if(waiting.begin(), waiting.end(), [end](const SG::tSymbolChain* sub) {
                            for (const SG::tSymbolEntity& e : sub->Entities)
                                if (e.IsSymbol() && e.Symbol->Is(SG::eSymPipeRunStart) &&
                                    e.Symbol->RunTime.Pos.Strang == end->RunTime.Pos.Strang &&
                                    e.Symbol->RunTime.Pos.Side == end->RunTime.Pos.Side)
                                    return true;
                            return false;
                        });
                        if (match != waiting.end()) {
                            // Taken off the list so that one start serves one end.
                            waiting.erase(match);
                            general = true;
                        }
                    }
                    if (!general) continue;
                }
                SG::tSymbolChain* chain = BuildSideChain(p, m, TRUE, FALSE, FALSE, FALSE);
                if (!chain) continue;
                if (optimised) {
                    // Medium 8 takes position 0 and the others 1: in a temperature-optimised
                    // storey cold water is thus kept apart from warm water and circulation.
                    chain->PipesPos.Set(m == 8 ? 0 : 1);
                    chain->Name = CString("Temperaturoptimiert");
                }
                // Comes after the optimised case and overrides it: cold water in storey 0 then
                // takes position 1 as well, provided that the setting is on and the riser's
                // MaxPipeType is at least 16.
                if (toSupply && storey == 0 && m == 8 && m_filer->GetStrangData(r).TW.MaxPipeType >= 16)
                    chain->PipesPos.Set(1);
                if (AddCheckedChain(chain, kTagSide) && storey == 0 && m == 16) {
                    SG::tSymbolChain& filed = *LastFiled(*this);
                    // Where the filed warm-water chain of storey 0 holds an instant heater, its
                    // water meters stay in the chain but are skipped.
                    if (filed.FindSymbolOfType(SG::eSymInstantHeater, -1)) SkipType(filed, SG::eSymWaterMeter);
                }
            }
        }
        if (!geometry.HasPipe(32)) continue;
        // Circulation back up the riser where warm water ends in consumers.
        bool consumers = false;
        for (const auto& [pos, value] : m_warmWaterSides) consumers = consumers || (pos.Strang == r && value == 1);
        if (consumers) {
            // Comes before the pipe-run case below, which is therefore left to risers without such
            // consumers.
            OpenStrangInSupply(*this, 32, r);
            continue;
        }
        if (m_pipeRunManifolds.IsEmpty() || m_houseConnections.IsEmpty() || used.IsEmpty()) continue;
        const int h = m_houseConnections[0]->RunTime.Pos.Strang;
        const int last = used[used.GetSize() - 1];
        // Picks the used riser at the other end from the house connection. With risers 0 to 4 in
        // use and the connection at 0 that is riser 4, with the connection at 4 it is riser 0; a
        // connection in between picks none.
        if (!((h == 0 && r == last) || (h == last && r == used[0]))) continue;
        SG::tSymbol* runManifold = PipeRunManifoldOf(*this, r);
        CSgPipeRunManifold* data = runManifold ? runManifold->GetPipeRunManifold(FALSE) : nullptr;
        SgDraw::tArmature::tMedium* warm = data ? data->GetMedium(16, FALSE) : nullptr;
        if (!warm || !warm->SubChain || warm->SubChain->GetCount() == 0) continue;
        tChainList& circulation = GetRunChainList(32);
        if (circulation.empty()) continue;
        const INT_PTR i = circulation.front()->FindEntityOfSymbol(runManifold);
        if (i >= 0) circulation.front()->Entities[i].SetDrawn(TRUE);
    }
}

// Gives each storey and riser with a medium 8 chain a socket on the riser's board and a chain of
// board and riser. The layout of the boards waits until the sockets are known.
void CSgDrawingSanitary::PlanWaterMeterBoards()
{
    if (m_waterMeterBoards.IsEmpty()) return;
    std::map<SG::tStrangPos, bool, bool (*)(const SG::tStrangPos&, const SG::tStrangPos&)> handled(
        [](const SG::tStrangPos& a, const SG::tStrangPos& b) {
            return a.Storey != b.Storey ? a.Storey < b.Storey : a.Strang < b.Strang;
        });
    tChainList& others = m_state->OtherChains;
    // The joins made below may be filed into this same list, so the count is fixed beforehand and
    // the loop goes by index: growth would spoil iterators and add the joins to the walk. `chain`
    // refers to the chain itself, not to its slot, and stays valid.
    const size_t count = others.size();
    for (size_t c = 0; c < count; ++c) {
        SG::tSymbolChain& chain = *others[c];
        if (chain.Medium != 8) continue;
        const INT_PTR i = chain.FindEntity(0, SG::tSymbolEntity::eStrang);
        if (i < 0) continue;
        const SG::tStrangPos pos = chain.Entities[i].GetStrangPos();
        // Several chains can start from the same storey and riser; the first one makes the socket
        // and the others are passed over.
        if (handled.count(pos)) continue;
        SG::tSymbol* board = FindWaterMeterBoardOfRiser(pos.Strang);
        if (!board) continue;
        CSgMultiWaterCounter* data = board->GetMultiWaterCounter(TRUE);
        if (!data) continue;
        if (!data->Drawing) data->Init(this, *board, FALSE);
        auto* join = new SG::tSymbolChain(8);
        join->AddSymbol(board);
        join->AddStrang(chain.Entities[i].Strang);
        AddCheckedChain(join, kTagBoardRiser);
        data->AddSocketFor(pos);
        handled[pos] = true;
    }
    // Runs once per board after the last socket has been added; a board without counter data is
    // left alone.
    for (SG::tSymbol* board : m_waterMeterBoards)
        if (CSgMultiWaterCounter* data = board->GetMultiWaterCounter(FALSE)) data->Layout(*board, FALSE);
}
