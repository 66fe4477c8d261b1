// The drinking-water scheme check and chain check.
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/ObjectHandles.h"
#include "platform/cadkit/EntityUtils.h"

#include <algorithm>

namespace {
// Counts the other net symbols on one storey side, not the manifold itself: 16 of them still pass
// in CheckScheme, 17 are refused.
const int kMaxManifoldConsumers = 16;

// The loop mode of a symbol for cold (8) or warm water (16); unset takes the default.
int LoopModeOf(const SG::tSymbol& s, int medium, int fallback)
{
    // LoopMode holds two slots, index 0 for cold and 1 for warm water. Only -1 counts as unset, so
    // a stored 0 is a real choice and overrides the fallback.
    const int v = s.LoopMode[medium == 16 ? 1 : 0];
    return v == -1 ? fallback : v;
}
} // namespace

// Hands out the lists that CheckScheme fills, so their content is that of its last run.
// Circulation (32) shares the heater list with warm water, and that list can hold a single
// decentral station instead of a heater.
const CArrayEx<SG::tSymbol*>& CSgDrawingSanitary::GetSourceSymbols(int medium)
{
    if (medium == 8) return m_houseConnections;
    if (medium == 16 || medium == 32) return m_waterHeaters;
    return CSgDrawing::GetSourceSymbols(medium);
}

// Decides by block name alone. The "_461" part must follow at least one other character, because a
// hit at position 0 does not count, while the listed names must match in full.
BOOL CSgDrawingSanitary::IsOutletValve(const SG::tSymbol& symbol) const
{
    const CString& name = symbol.BlockName;
    if (name.Find(CString("_461")) > 0) return TRUE;
    for (const char* valve : {"S_479", "EN806_6_4_12_1", "S_Auslaufventil_2LU", "S_Auslaufventil_Sicherung_2LU"})
        if (name == CString(valve)) return TRUE;
    return FALSE;
}

// A flat station is judged by the name of its block, every other station by whether its media
// match 32.
BOOL CSgDrawingSanitary::StationUsesCirculation(const SG::tSymbol& station)
{
    if (station.Is(SG::eSymFlatStation)) {
        // The block actually drawn, which a catalogue station may name apart.
        const CString drawn = station.RunTime.DrawnId ? getBlockname(FromRecordId(station.RunTime.DrawnId)) : CString();
        const CString& name = drawn.IsEmpty() ? station.BlockName : drawn;
        // "_TEZ_" must stand after the first character, whereas the second pattern is a prefix
        // whose 15 characters are exactly what Left(15) cuts out.
        return (name.Find(CString("_TEZ_")) > 0 || name.Left(15) == CString("BRAN_HS_TE_FWS_")) ? TRUE : FALSE;
    }
    return IsMediumMatch(static_cast<unsigned int>(GetSymbolProps(station).Media), 32, FALSE);
}

// Sorts the symbols into the member lists in one pass, then checks rules that need the complete
// lists. It stops at the first violation, so after FALSE the lists may be only partly filled.
BOOL CSgDrawingSanitary::CheckScheme(CString& message, SG::tSymbolPos& at)
{
    // Emptied before anything can fail, so a repeated check does not add the same symbols twice
    // and an early FALSE leaves no entries from the previous run.
    for (CArrayEx<SG::tSymbol*>* list : {&m_waterHeaters, &m_houseConnections, &m_mainManifolds, &m_waterMeterBoards,
                                         &m_gardenValves, &m_pipeRunManifolds})
        list->RemoveAll();
    m_warmWaterSides.clear();
    if (!CheckLastOption(message, at)) return FALSE;

    const bool partner = m_filer->IsMorvanaSmart() != FALSE;
    CArrayEx<SG::tSymbol*> decentral;
    // Always returns FALSE, so a caller can report the text and position and leave the check in
    // one statement.
    auto fail = [&](const CString& text, const SG::tSymbol& symbol) {
        message = text;
        at = symbol.RunTime.Pos;
        return FALSE;
    };
    CString placeBeside;
    placeBeside.Format(SG::Translate("Platzieren Sie das Symbol '%s' direkt neben dem Strang im Keller."),
                       SG::Translate("Verteiler unter Kellerdecke"));
    for (const SG::tSymbol* constSymbol : GetAllSymbols(FALSE)) {
        auto* z = const_cast<SG::tSymbol*>(constSymbol);
        const SG::tStrangSide* side = m_filer->GetStrangSide(z->RunTime.Pos.GetSidePos());
        // A symbol whose position has no side in the model takes no part in the collecting or in
        // the checks of this loop.
        if (!side) continue;
        switch (z->Type) {
        case SG::eSymWaterHeater:
            if (!CheckOncePerStrang(m_waterHeaters, *z, message, at)) return FALSE;
            m_waterHeaters.Add(z);
            break;
        case SG::eSymHouseConnection:
            if (!CheckOncePerStrang(m_houseConnections, *z, message, at)) return FALSE;
            m_houseConnections.Add(z);
            break;
        case SG::eSymMainManifold:
            if (!CheckOncePerStrang(m_mainManifolds, *z, message, at)) return FALSE;
            // Mirrors the test in the eSymMultiWaterCounter case: whichever of the two kinds is
            // met first blocks the other, so m_mainManifolds and m_waterMeterBoards are never both
            // filled.
            if (!m_waterMeterBoards.IsEmpty()) break;
            m_mainManifolds.Add(z);
            if (partner && FindSingleConnectionBehindManifold(z->RunTime.Pos)) {
                CString text, replace, place;
                text.Format(SG::Translate("Die Funktion '%s' im Keller für den Anschluss der Verbraucher in den "
                                          "oberen Geschossen wird nicht mehr unterstützt."),
                            SG::Translate("Verteiler - Einzelanbindung"));
                replace.Format(SG::Translate("Ersetzen Sie bitte im Keller das Symbol '%s' durch das Symbol '%s'."),
                               SG::Translate("Verteiler - Einzelanbindung"), SG::Translate("Verteiler unter Kellerdecke"));
                return fail(text + CString("\n\n") + replace + CString(" ") + placeBeside, *z);
            }
            break;
        case SG::eSymInstantHeater:
        case SG::eSymFreshWaterStation:
        case SG::eSymFlatStation:
            // Fails with an empty message; only the position tells the caller which symbol is
            // meant.
            if (side->HasSymbolOfType(SG::eSymWaterHeater)) return fail(CString(), *z);
            // Kept apart from the real heaters, since a decentral station may take the heater's
            // place only once the whole scheme has been seen.
            decentral.Add(z);
            break;
        case SG::eSymConnType:
        case SG::eSymStoreyManifold: {
            // Compares with the pipe run manifolds collected so far, so the order in which
            // GetAllSymbols delivers the symbols matters. The one combination allowed on the same
            // riser is a connection type on the side of the first main manifold.
            for (const SG::tSymbol* run : m_pipeRunManifolds) {
                if (run->RunTime.Pos.Strang != z->RunTime.Pos.Strang) continue;
                const bool beside = z->Is(SG::eSymConnType) && !m_mainManifolds.IsEmpty() &&
                                    z->RunTime.Pos.GetSidePos() == m_mainManifolds[0]->RunTime.Pos.GetSidePos();
                if (!beside)
                    return fail(SG::Translate("Eine Etagen-Unterverteilung wird in Kombination mit einem Verteiler "
                                              "unter Kellerdecke nicht unterstützt."),
                                *z);
            }
            // Connection types with an index other than 0 are exempt from both the one-manifold
            // rule and the consumer limit below.
            if (z->Is(SG::eSymConnType) && GetConnTypeIndex(z->BlockName) != 0) break;
            if (partner && (side->CountSymbolsOfType(z->Type) > 1 ||
                            (side->HasSymbolOfType(SG::eSymConnType) && side->HasSymbolOfType(SG::eSymStoreyManifold))))
                return fail(SG::Translate("Es wird nur ein Verteiler-Symbol pro Etagenseite unterstützt."), *z);
            int others = 0;
            // The symbol leaves itself out by its key, and symbols that do not belong to the net
            // are not counted.
            for (const SG::tSymbol& s : side->Symbols)
                if (s.Key != z->Key && m_filer->IsSymbolOfNet(s)) ++others;
            if (others > kMaxManifoldConsumers) return fail(FormatConsumerLimit(), *z);
            break;
        }
        case SG::eSymOutlet5LU:
            // Storey 1 still passes, storey 2 is the first to be refused.
            if (z->RunTime.Pos.Storey > 1)
                return fail(SG::Translate("Ein Gartenventil wird in diesem Geschoss nicht unterstützt."), *z);
            m_gardenValves.Add(z);
            // Sorted again after each insertion, so the list is in position order whenever the
            // loop goes on; valves that compare equal keep the order in which they were found.
            std::stable_sort(m_gardenValves.begin(), m_gardenValves.end(), [](const SG::tSymbol* a, const SG::tSymbol* b) {
                return SG::CompareSymbolPos(a->RunTime.Pos, b->RunTime.Pos) < 0;
            });
            break;
        case SG::eSymMultiWaterCounter:
            if (m_mainManifolds.IsEmpty()) m_waterMeterBoards.Add(z);
            break;
        case SG::eSymPipeRunManifold:
            if (!CheckOncePerStrang(m_pipeRunManifolds, *z, message, at)) return FALSE;
            // Both conditions must hold: the lowest accepted place is storey 0 and the symbol must
            // have key 0 there. Any other place gives the hint built in placeBeside.
            if (z->RunTime.Pos.Storey != 0 || z->Key != 0) return fail(placeBeside, *z);
            m_pipeRunManifolds.Add(z);
            break;
        default: break;
        }
    }
    // Has to wait until the loop is done, as a warm water source may come after the board in the
    // symbol order.
    for (const SG::tSymbol* board : m_waterMeterBoards)
        if (FindSourceForRiser(board->RunTime.Pos.Strang, 16))
            return fail(SG::Translate("Ein Mehrfachzähler wird nur in Kombination mit der dezentralen "
                                      "Warmwasserbereitung zugelassen."),
                        *board);
    // A maximum pipe type of exactly 8 means the riser carries cold water only, which leaves the
    // heater without a warm water pipe.
    for (const SG::tSymbol* heater : m_waterHeaters)
        if (m_filer->GetStrangData(heater->RunTime.Pos.Strang).TW.MaxPipeType == 8)
            return fail(SG::Translate("Warmwasserbereiter erfordert Kalt- und warmwasserleitungen."), *heater);
    // Exactly one decentral station stands in as the heater. With two or more the list stays
    // empty, and the search below must show that no warm water symbol lacks a source.
    if (m_waterHeaters.IsEmpty() && decentral.GetSize() == 1) m_waterHeaters.Add(decentral[0]);
    if (m_waterHeaters.IsEmpty()) {
        for (int r = 0; r < m_filer->GetStrangCount(); ++r) {
            // Values below 16 mean the riser has no warm water pipe, so nothing on it can miss a
            // heater.
            if (m_filer->GetStrangData(r).TW.MaxPipeType < 16) continue;
            for (int st = 0; st < m_filer->GetStoreyCount(); ++st) {
                SG::tStrang* strang = GetStoreyStrang(st, r);
                // One station or instant heater anywhere on this storey's part of the riser
                // supplies both of its sides, so the whole storey is passed over.
                if (!strang || strang->FindSymbolOfType(SG::eSymInstantHeater) ||
                    strang->FindSymbolOfType(SG::eSymFreshWaterStation) || strang->FindSymbolOfType(SG::eSymFlatStation))
                    continue;
                for (SG::tStrangSide& side : strang->Sides) {
                    if (side.IsEmpty() || side.HasSymbolOfType(SG::eSymPipeRunEnd)) continue;
                    // Media is a bit mask: 8 | 16 = 24 has the warm water bit and is reported, 8
                    // alone is not. Potable consumers are let through even with the bit set.
                    for (const SG::tSymbol& s : side.Symbols)
                        if ((GetSymbolProps(s).Media & 16) && !s.Is(SG::eSymPotableConsumer))
                            return fail(SG::Translate("Warmwasserleitung erfordert einen Warmwasserbereiter oder einen "
                                                      "Durchlauferhitzer."),
                                        s);
                }
            }
        }
    }
    // A missing house connection is an error only if some riser has a pipe type of 8 or more; a
    // scheme without such a riser passes.
    if (m_houseConnections.IsEmpty())
        for (int r = 0; r < m_filer->GetStrangCount(); ++r)
            if (m_filer->GetStrangData(r).TW.MaxPipeType >= 8) {
                message = SG::Translate("Es fehlt ein Hausanschluss.");
                // No symbol can be named here, so only the riser is given and storey, side and key
                // stay unset.
                at.Set(-1, r, SG::eSideNone, -1);
                return FALSE;
            }
    const char* count = nullptr;
    // Only the first excess is reported, in the order house connection, manifold, heater. The
    // position is not set for these messages.
    if (m_houseConnections.GetSize() > 1) count = "Es wird nur ein Hausanschluss unterstützt.";
    else if (m_mainManifolds.GetSize() > 1) count = "Es wird nur eine Kellerverteilung unterstützt.";
    else if (m_waterHeaters.GetSize() > 1) count = "Es wird nur ein Warmwasserbereiter unterstützt.";
    if (count) {
        message = SG::Translate(count);
        return FALSE;
    }
    return TRUE;
}

// Returns the connection type with index 0 that shares the manifold's side and lies in the
// required direction from it, or null. Without the partner setting or with an invalid position the
// answer is null as well.
const SG::tSymbol* CSgDrawingSanitary::FindSingleConnectionBehindManifold(const SG::tSymbolPos& manifold)
{
    if (!m_filer->IsMorvanaSmart() || !manifold.IsValid()) return nullptr;
    const SG::tStrangSide* side = m_filer->GetStrangSide(manifold.GetSidePos());
    const SG::tSymbol* conn = side ? side->FindSymbolOfType(SG::eSymConnType) : nullptr;
    if (!conn || GetConnTypeIndex(conn->BlockName) != 0) return nullptr;
    SG::tSymbolPos at = manifold;
    at.Key = conn->Key;
    // The manifold must compare to the connection as this side compares to the opposite one, so
    // the key order that is accepted depends on the side.
    return SG::CompareSymbolPos(manifold, at) == SG::CompareSidePos(at, at.GetOpposite()) ? conn : nullptr;
}

// A chain refused by one of the tests here goes to DeleteChain before FALSE is returned, so the
// caller must not go on using it. An accepted cold-water chain may additionally spawn short pieces
// for its outlet valves.
BOOL CSgDrawingSanitary::CheckChain(SG::tSymbolChain*& chain)
{
    if (!CSgDrawing::CheckChain(chain)) return FALSE;
    for (int type : {SG::eSymFreeFlowValve, SG::eSymShutOffValve, SG::eSymWaterMeter})
        if (!IsArmatureConnectable(*chain, type)) {
            DeleteChain(chain);
            return FALSE;
        }
    SG::tSymbolChain& c = *chain;
    // Marks the side of the first symbol when the warm water chain contains a riser and no open
    // heater or pipe run end. The circulation checks set the same entry to 0, so the last write
    // counts.
    if (c.Medium == 16) {
        const INT_PTR first = c.FindSymbolIndex(0);
        if (c.FindStrangEntity() >= 0 && first >= 0 && !c.FindOpenSymbolOfTypes({SG::eSymWaterHeater, SG::eSymPipeRunEnd}))
            m_warmWaterSides[c.Entities[first].Symbol->RunTime.Pos.GetSidePos()] = 1;
    } else if (c.Medium == 32 && !CheckCirculationChain(c)) {
        DeleteChain(chain);
        return FALSE;
    }
    // The name test keeps a piece that was split off below from being split again.
    if (c.Medium != 8 || c.Name == CString("LoopLastSymbol")) return TRUE;

    // An outlet valve at an end of a cold-water chain, connected as a loop,
    // gets its own piece to its neighbour.
    const int fallback = m_filer->Settings.TW.LoopConnection;
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 looks for the last symbol from the end backwards, pass 1 for the first symbol
        // from the start.
        const INT_PTR v = pass == 0 ? c.FindSymbolIndex(c.GetCount() - 1, TRUE) : c.FindSymbolIndex(0);
        if (v < 0) continue;
        SG::tSymbol& valve = *c.Entities[v].Symbol;
        // With LoopMode[0] at -1 and the setting at 1 the valve counts as looped; a 0 stored at
        // the symbol would rule it out whatever the setting says.
        if (!IsOutletValve(valve) || LoopModeOf(valve, 8, fallback) != 1) continue;
        const INT_PTR riser = c.FindStrangEntity();
        // A riser ahead of the first symbol means the valve is not the free end of the chain, for
        // example riser at 0 and valve at 1, so no piece is made.
        if (pass == 1 && v >= 1 && riser >= 0 && riser < v) return TRUE;
        // The neighbour lies inward from the end: before the last symbol, after the first one. A
        // chain with a single symbol has none and is left whole.
        const INT_PTR n = pass == 0 ? c.PrevSymbolIndex(v) : c.NextSymbolIndex(v);
        if (n < 0) continue;
        auto* piece = new SG::tSymbolChain(8);
        piece->AddSymbol(&valve);
        piece->AddSymbol(c.Entities[n].Symbol);
        piece->Name = CString("LoopLastSymbol");
        piece->BranchDepth = 1;
        piece->LoopKind = c.LoopKind;
        // Only when the piece is accepted is the valve claimed and the neighbour's entry skipped
        // in the original chain; otherwise this step changes neither.
        if (AddCheckedChain(piece, 31, CString("LoopLastSymbol"))) {
            valve.SetClaim(0x7000, TRUE);
            c.Entities[n].Skip = 1;
        }
    }
    return TRUE;
}

// The order of the searches is the priority: stations first, then an open pipe run start or end
// treated like a station, then armatures. A chain with none of these is kept only if it has a
// water heater.
BOOL CSgDrawingSanitary::CheckCirculationChain(SG::tSymbolChain& chain)
{
    SG::tSymbol* station = chain.FindSymbolOfType(SG::eSymFreshWaterStation, 1);
    if (!station) station = chain.FindSymbolOfType(SG::eSymFlatStation, 1);
    if (!station) station = chain.FindOpenSymbolOfTypes({SG::eSymPipeRunStart, SG::eSymPipeRunEnd});
    if (station) return PrepareStationCirculation(chain, *station);
    SG::tSymbol* armature = chain.FindSymbolOfType(SG::eSymControlValve, 1);
    if (!armature) armature = chain.FindSymbolOfType(SG::eSymConnType, 1);
    if (armature) return PrepareArmatureCirculation(chain, *armature);
    return chain.FindSymbolOfType(SG::eSymWaterHeater, 1) ? TRUE : FALSE;
}

// Reduces the chain to its two end symbols, pipe run starts and one symbol of the station's type.
// The side's warm water mark is cleared first, even if the chain is then refused for lack of two
// separate symbols.
BOOL CSgDrawingSanitary::PrepareStationCirculation(SG::tSymbolChain& chain, SG::tSymbol& station)
{
    m_warmWaterSides[station.RunTime.Pos.GetSidePos()] = 0;
    const INT_PTR i = chain.FindSymbolIndex(0);
    if (i < 0) return FALSE;
    if (chain.Entities[i].Symbol != &station) chain.Entities[i].Symbol->SetClaim(0x8000, TRUE);
    const INT_PTR j = chain.FindSymbolIndex(chain.GetCount() - 1, TRUE);
    if (j <= i) return FALSE;
    SG::tSymbol& last = *chain.Entities[j].Symbol;
    last.SetClaim(0x8000, TRUE);
    // Branches behind a tee at the end get the same treatment for the same station. Their results
    // are ignored, so a refused branch does not refuse this chain, and a chain with Branch set
    // does not descend further.
    if (last.Is(SG::eSymOther) && !chain.Branch)
        if (auto* tee = last.GetTPeace(FALSE))
            for (auto& branch : tee->GetMedium(chain.Medium)->Branches)
                if (branch) PrepareStationCirculation(*branch, station);
    bool keptStation = false;
    // Both ends stay. With open symbols at 0 to 3 and the station at 1, entry 1 is kept as the
    // first of its type and entry 2 is skipped.
    for (INT_PTR k = i + 1; k < j; ++k) {
        SG::tSymbolEntity& e = chain.Entities[k];
        if (!e.IsOpen() || !e.IsSymbol()) continue;
        if (e.Symbol->Is(SG::eSymPipeRunStart)) continue;
        if (!keptStation && e.Symbol->Is(station.Type)) {
            keptStation = true;
            continue;
        }
        e.Skip = 1;
    }
    return TRUE;
}

// Refuses a chain with a water meter or with no symbol after the armature. Unlike the station
// case, the warm water mark is cleared only once the chain has been accepted.
BOOL CSgDrawingSanitary::PrepareArmatureCirculation(SG::tSymbolChain& chain, SG::tSymbol& armature)
{
    // An armature that already has a sub-chain for this medium needs no further preparation, so
    // the chain passes unchanged.
    if (auto* data = armature.GetArmature(FALSE))
        if (SgDraw::tArmature::tMedium* m = data->GetMedium(chain.Medium, FALSE); m && m->SubChain) return TRUE;
    if (chain.FindSymbolOfType(SG::eSymWaterMeter, 1)) return FALSE;
    INT_PTR b = chain.FindSymbolEntity(armature.Type, FALSE);
    if (b < 0) b = chain.FindSymbolEntity(SG::eSymConnType, FALSE);
    const INT_PTR j = chain.FindSymbolIndex(chain.GetCount() - 1, TRUE);
    if (j <= b) return FALSE;
    chain.Entities[j].Symbol->SetClaim(0x8000, TRUE);
    // Only warm water symbols strictly between armature and last symbol are skipped: with the
    // armature at 1 and the last symbol at 4, entries 2 and 3 are examined.
    for (INT_PTR k = b + 1; k < j; ++k) {
        SG::tSymbolEntity& e = chain.Entities[k];
        if (e.IsOpen() && e.IsSymbol() && e.Symbol->IsForNet(16)) e.Skip = 1;
    }
    m_warmWaterSides[armature.RunTime.Pos.GetSidePos()] = 0;
    return TRUE;
}
