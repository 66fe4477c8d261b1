// The heating scheme check, chain check and chain plan.
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/ObjectHandles.h"

namespace {
// The limit is inclusive: CheckScheme lets 16 counted symbols pass and fails on the 17th.
const int kMaxManifoldConsumers = 16;

// A flat station that feeds a floor-heating manifold has three supply connections.
bool HasThreeSupplyConnections(const SG::tSymbol& station)
{
    // The points are read from the station's drawn entity, so the station must be drawn before
    // this is asked; BuildChains tests GetDrawData first for that reason.
    CArrayEx<ConnTypes::tAttrData> points;
    return CPipeConnector::GetInstance()->GetConnectionPoints(FromRecordId(station.RunTime.DrawnId), 1, FALSE, points) == 3;
}
} // namespace

// Media 1 and 2 share one list, which holds what the last CheckScheme run collected; other media
// are left to the base class.
const CArrayEx<SG::tSymbol*>& CSgDrawingHeating::GetSourceSymbols(int medium)
{
    return (medium == 1 || medium == 2) ? m_heatSources : CSgDrawing::GetSourceSymbols(medium);
}

// Searches the manifolds CheckScheme collected and returns the first with a socket for the riser,
// or null. Manifold data that is not yet valid is initialised on the way, so BuildChains calls
// this before BuildManifoldChains reads the same data.
SG::tSymbol* CSgDrawingHeating::FindMainManifoldOfRiser(int riser)
{
    for (SG::tSymbol* manifold : m_mainManifolds) {
        CSgManifoldHeating* data = manifold ? manifold->GetManifoldHeating(TRUE) : nullptr;
        if (!data) continue;
        if (!data->IsValid()) data->Init(this, *manifold);
        if (data->HasSocketFor(riser)) return manifold;
    }
    return nullptr;
}

// Builds, for each medium, one chain per riser group, then a two-symbol chain from the manifold to
// the hot water tank, if there is one, and another to the source. The media are numbered 1 and 2,
// but the branch level is asked for by the index t, 0 or 1.
void CSgDrawingHeating::BuildManifoldChains(SG::tSymbol& source, SG::tSymbol& manifold)
{
    CSgManifoldHeating* data = manifold.GetManifoldHeating(FALSE);
    if (!data) return;
    const int storey = manifold.RunTime.Pos.Storey;
    const int media[2] = {1, 2};
    for (int t = 0; t < 2; ++t) {
        const int m = media[t];
        // One supply chain per riser group, from the manifold along the group's risers.
        for (const SG::tRange& group : data->StrangGroups) {
            auto* chain = new SG::tSymbolChain(m);
            chain->PipesPos.Set(1);
            // Starts from the chain's own level, which stays in force when the manifold knows no
            // level for this branch.
            double level = chain->Level;
            if (data->GetBranchLevel(group.From, nullptr, t, level)) chain->Level = level;
            bool hasManifold = false;
            for (int r = group.From; r <= group.To; ++r) {
                SG::tStrang* riser = GetStoreyStrang(storey, r);
                if (!riser) continue;
                // The manifold goes in before the first riser it compares below, so the chain
                // keeps the order of positions. With risers 1 to 4 and the manifold between 2 and
                // 3, the chain reads 1, 2, manifold, 3, 4.
                if (!hasManifold && SG::CompareSymbolPos(manifold.RunTime.Pos,
                                                         SG::tSymbolPos(storey, r, SG::eSideLeft, -1)) < 0) {
                    chain->AddSymbol(&manifold);
                    hasManifold = true;
                }
                chain->AddStrang(riser).SetDrawn(FALSE);
            }
            // No riser of the group comes after the manifold, or none exists on this storey, so it
            // closes the chain.
            if (!hasManifold) chain->AddSymbol(&manifold);
            // Only a group of a single riser has one clear manifold section to hand to its
            // entities; a wider group leaves their sections as they are.
            if (group.From == group.To)
                for (SG::tSymbolEntity& e : chain->Entities)
                    e.Section = m_filer->GetStrangData(group.From).ManifoldSection;
            AddSupplyChain(chain, 11);
        }
        // The tank and the source each on their own socket.
        auto pair = [&](SG::tSymbol& other, int tag) {
            auto* chain = new SG::tSymbolChain(m);
            chain->PipesPos.Set(1);
            chain->AddSymbol(&manifold);
            chain->AddSymbol(&other);
            double level = chain->Level;
            // With -1 in place of a riser, the branch is looked up by the symbol at its other end.
            if (data->GetBranchLevel(-1, &other, t, level)) chain->Level = level;
            AddCheckedChain(chain, tag);
            other.SetClaim(static_cast<unsigned int>(m), TRUE);
        };
        if (m_hotWaterTank) pair(*m_hotWaterTank, 12);
        pair(source, 13);
        // The buffer tank is claimed but gets no chain here: FitBufferTank later cuts it into
        // branches that are already drawn.
        if (m_bufferTank) m_bufferTank->SetClaim(static_cast<unsigned int>(m), TRUE);
        manifold.SetClaim(static_cast<unsigned int>(m), TRUE);
    }
}

// Returns 1 when it meets a riser with SingleMixed set, 2 when it meets neighbouring risers with
// different temperatures, and 0 when the risers agree or none is used. CheckScheme turns 1 and 2
// into messages when there is no main manifold.
int CSgDrawingHeating::GetRiserTemperatureMode()
{
    const CArrayEx<int>& used = m_state->UsedStrangs;
    if (used.IsEmpty()) return 0;
    // Tested on its own because a list of one riser never enters the loop below.
    if (m_filer->GetStrangData(used[0]).HZ.SingleMixed) return 1;
    // Comparing neighbours is enough to show that all are equal. With VLTemp 70, 70 and 55, the
    // first pair passes and the second returns 2.
    for (INT_PTR i = 0; i + 1 < used.GetSize(); ++i) {
        const SG::tStrangDataHZ& a = m_filer->GetStrangData(used[i]).HZ;
        const SG::tStrangDataHZ& b = m_filer->GetStrangData(used[i + 1]).HZ;
        if (a.SingleMixed || b.SingleMixed) return 1;
        if (a.VLTemp != b.VLTemp || a.RLTemp != b.RLTemp) return 2;
    }
    return 0;
}

// Collects the heat source, main manifold and tanks anew while it checks them, and the chain
// building works from these members. A failure returns at once and leaves them partly filled, so
// they are complete only after TRUE.
BOOL CSgDrawingHeating::CheckScheme(CString& message, SG::tSymbolPos& at)
{
    m_heatSources.RemoveAll();
    m_mainManifolds.RemoveAll();
    m_hotWaterTank = m_bufferTank = nullptr;
    if (!CheckLastOption(message, at)) return FALSE;
    const SG::tSymbol* generator = nullptr;
    const SG::tSymbol* smallHeater = nullptr;
    auto fail = [&](const CString& text, const SG::tSymbol& symbol) {
        message = text;
        at = symbol.RunTime.Pos;
        return FALSE;
    };
    for (const SG::tSymbol* constSymbol : GetAllSymbols(FALSE)) {
        // The list hands out const pointers, but the members keep writable ones because claims and
        // drawing data are set on these symbols later.
        auto* z = const_cast<SG::tSymbol*>(constSymbol);
        if (z->Is(SG::eSymConnType) && GetConnTypeIndex(z->BlockName) == 0) {
            const SG::tStrangSide* side = m_filer->GetStrangSide(z->RunTime.Pos.GetSidePos());
            if (!side) continue;
            int connTypes = 0, others = 0;
            for (const SG::tSymbol& s : side->Symbols) {
                if (s.Is(z->Type)) {
                    // From the second connection type on, each one starts the count again. Ten
                    // consumers on either side of the second connection type pass, while ten on
                    // either side of the first add up and fail at 17.
                    if (++connTypes >= 2) others = 0;
                } else if (m_filer->IsSymbolOfNet(s)) {
                    ++others;
                }
                if (others > kMaxManifoldConsumers) return fail(FormatConsumerLimit(), *z);
            }
        } else if (z->Is(SG::eSymMainManifold)) {
            if (!CheckOncePerStrang(m_mainManifolds, *z, message, at)) return FALSE;
            // A second manifold fails here at the latest, so the list never holds more than one.
            if (!m_mainManifolds.IsEmpty()) return fail(SG::Translate("Es wird nur eine Kesselanlage unterstützt."), *z);
            m_mainManifolds.Add(z);
        } else if (z->Is(SG::eSymHeatGenerator)) {
            // Generator and small heater exclude each other and themselves, in whichever order the
            // symbols come, so m_heatSources ends up with one entry at most.
            if (generator) return fail(SG::Translate("Es wird nur eine Kesselanlage unterstützt."), *z);
            if (smallHeater)
                return fail(SG::Translate("Es wird entweder eine Kesselanlage oder eine Gastherme unterstützt."), *z);
            if (!CheckOncePerStrang(m_heatSources, *z, message, at)) return FALSE;
            m_heatSources.Add(z);
            generator = z;
        } else if (z->Is(SG::eSymSmallHeater)) {
            if (generator)
                return fail(SG::Translate("Es wird entweder eine Kesselanlage oder eine Gastherme unterstützt."), *z);
            if (smallHeater) return fail(SG::Translate("Mehrere Gasthermen werden nicht unterstützt."), *z);
            if (!CheckOncePerStrang(m_heatSources, *z, message, at)) return FALSE;
            m_heatSources.Add(z);
            smallHeater = z;
        } else if (z->Is(SG::eSymHotWaterTank)) {
            if (m_hotWaterTank) continue;
            m_hotWaterTank = z;
            // Asks the filer and not m_mainManifolds, since the loop may reach the tank before the
            // manifold.
            if (!m_filer->GetSymbolOfType(SG::eSymMainManifold))
                return fail(SG::Translate("Warmwasserspeicher erfordert ein Symbol für die Kellerverteilung."), *z);
        } else if (z->Is(SG::eSymBufferTank)) {
            // The first buffer tank counts. Its position is checked after the loop, when the
            // source and the manifold are both known.
            if (!m_bufferTank) m_bufferTank = z;
        }
    }
    if (m_heatSources.IsEmpty()) {
        message = SG::Translate("Es fehlt eine Kesselanlage oder eine Gastherme.");
        return FALSE;
    }
    // Without a manifold all risers hang on the same source temperatures, so separate or differing
    // ones are refused; with a manifold they are not compared.
    if (m_mainManifolds.IsEmpty()) {
        const int mode = GetRiserTemperatureMode();
        if (mode == 1) {
            message.Format(SG::Translate("Strangoption '%s' erfordert ein Symbol für die Kellerverteilung."),
                           SG::Translate("Separater Abgang am Hauptverteiler"));
            return FALSE;
        }
        if (mode == 2) {
            message = SG::Translate("Unterschiedliche Auslegungs-Temperaturen erfordern ein Symbol für die "
                                    "Kellerverteilung.");
            return FALSE;
        }
    }
    if (!m_bufferTank) return TRUE;
    // A manifold somewhere in the scheme is not enough: it must have a socket for the tank's own
    // riser.
    const SG::tSymbol* manifold = FindMainManifoldOfRiser(m_bufferTank->RunTime.Pos.Strang);
    if (!manifold)
        return fail(SG::Translate("Pufferspeicher erfordert ein Symbol für die Kellerverteilung."), *m_bufferTank);
    // The buffer must stand between the heat source and the manifold.
    if (SG::CompareSymbolPos(m_heatSources[0]->RunTime.Pos, m_bufferTank->RunTime.Pos) ==
        SG::CompareSymbolPos(m_bufferTank->RunTime.Pos, manifold->RunTime.Pos))
        return TRUE;
    // Reached when the two comparisons differ, as when the tank compares after both source and
    // manifold: the first is then negative and the second positive. Equal results mean the three
    // stand in one direction, whichever end the source is on.
    at = m_bufferTank->RunTime.Pos;
    return FALSE;
}

BOOL CSgDrawingHeating::CheckChain(SG::tSymbolChain*& chain)
{
    if (!CSgDrawing::CheckChain(chain)) return FALSE;
    for (int type : {SG::eSymShutOffValve, SG::eSymHeatMeter})
        if (!IsArmatureConnectable(*chain, type)) {
            // The chain is deleted here, so a caller that gets FALSE must not go on using it.
            DeleteChain(chain);
            return FALSE;
        }
    return TRUE;
}

// Builds the chains from the special to the general: manifold chains, armatures on the riser
// sides, sources without a manifold, and then the plain side chains. CheckScheme must have
// succeeded before, as the sources and tanks come from it.
void CSgDrawingHeating::BuildChains()
{
    const int media[2] = {1, 2};
    // Sources a main manifold serves: the manifold's chains to the groups,
    // the tank and the source.
    for (SG::tSymbol* source : m_heatSources)
        if (SG::tSymbol* manifold = FindMainManifoldOfRiser(source->RunTime.Pos.Strang))
            BuildManifoldChains(*source, *manifold);
    CArrayEx<SG::tStrangSide*> sides;
    // Armatures on the riser sides: connection types, heat meters, shut-off valves.
    for (int r : m_state->UsedStrangs) {
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides) {
            if (SG::tSymbol* conn = side->FindSymbolOfType(SG::eSymConnType))
                for (int m : media)
                    if (SG::tSymbolChain* chain = BuildArmatureChains(*side, m, *conn)) {
                        // The chain is altered before it is handed on, hence the null test that
                        // the meter and valve chains below do without.
                        chain->PipesPos.Set(0);
                        AddCheckedChain(chain, 21);
                    }
            SG::tSymbol* station = side->FindSymbolOfType(SG::eSymFlatStation);
            SG::tSymbol* floorManifold = side->FindSymbolOfType(SG::eSymFHManifold);
            if (station && floorManifold && station->GetDrawData() && HasThreeSupplyConnections(*station))
                for (int m : media) {
                    auto* chain = new SG::tSymbolChain(m);
                    chain->AddSymbol(station);
                    chain->AddSymbol(floorManifold);
                    chain->BranchDepth = 2;
                    AddCheckedChain(chain, 22, CString("FHManifoldAtWoSt"));
                    floorManifold->SetClaim(static_cast<unsigned int>(m), TRUE);
                }
            if (SG::tSymbol* meter = side->FindSymbolOfType(SG::eSymHeatMeter))
                for (int m : media) AddCheckedChain(BuildArmatureChains(*side, m, *meter), 23);
            if (SG::tSymbol* valve = side->FindSymbolOfType(SG::eSymShutOffValve))
                for (int m : media) {
                    // Medium 1 comes first in the list, so this break drops the valve's chain for
                    // medium 2 as well.
                    if (m == 1 && side->HasSymbolOfType(SG::eSymOther)) break;
                    AddCheckedChain(BuildLoopChain(*side, m, *valve), 24);
                }
        }
    }
    // Heat sources without a main manifold feed the risers directly.
    for (SG::tSymbol* source : m_heatSources)
        if (!FindMainManifoldOfRiser(source->RunTime.Pos.Strang))
            for (int m : media) AddSupplyChain(BuildSupplyChain(*source, m), 3);
    for (int r : m_state->UsedStrangs) {
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides)
            for (int m : media) AddCheckedChain(BuildSideChain(*side, m, TRUE, FALSE, FALSE, FALSE), 4);
    }
    // These two steps come last because they follow on from the whole set of chains added above.
    BuildBranchRuns();
    OpenOtherChainRisers();
}
