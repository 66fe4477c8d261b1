// The gas scheme check, chain check and chain plan.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

#include <set>
#include <utility>

namespace {
// The place of a type's first symbol on the side, nearest the riser first.
int IndexOf(const SG::tStrangSide& side, int type) { return static_cast<int>(side.FindSymbolIndexOfType(type)); }
} // namespace

const CArrayEx<SG::tSymbol*>& CSgDrawingGas::GetSourceSymbols(int medium)
{
    // For gas the sources are the shut-offs that CheckScheme collected, so the list is empty until
    // that check has run.
    return medium == 8192 ? m_mainShutOffs : CSgDrawing::GetSourceSymbols(medium);
}

BOOL CSgDrawingGas::CheckScheme(CString& message, SG::tSymbolPos& at)
{
    // Emptied first, so that a repeated check does not count the symbols of the previous one as
    // duplicates.
    m_mainShutOffs.RemoveAll();
    m_meterBoards.RemoveAll();
    m_outsideBuilding = nullptr;
    if (!CheckLastOption(message, at)) return FALSE;
    for (const SG::tSymbol* constSymbol : GetAllSymbols(FALSE)) {
        // The lists hand out writable symbols because BuildChains later sets claims on them.
        auto* symbol = const_cast<SG::tSymbol*>(constSymbol);
        const SG::tStrangSide* side = m_filer->GetStrangSide(symbol->RunTime.Pos.GetSidePos());
        if (!side) continue;
        // The first failure ends the walk; the text is translated and the position set in one
        // place at the end of the loop body.
        const char* failure = nullptr;
        if (symbol->Is(SG::eSymGasMainShutOff)) {
            if (!m_mainShutOffs.IsEmpty()) failure = "Es wird nur eine Hauptabsperreinrichtung unterstützt.";
            else m_mainShutOffs.Add(symbol);
        } else if (symbol->Is(SG::eSymMultiGasMeter)) {
            // Compared with the boards found so far, so the symbol may join the list only after
            // the check. Message and position are left to the called check, which is why this
            // branch returns directly.
            if (!CheckOncePerStrang(m_meterBoards, *symbol, message, at)) return FALSE;
            m_meterBoards.Add(symbol);
        } else if (symbol->Is(SG::eSymOutsideBuilding) && !m_outsideBuilding) {
            // A negative index means the side has no such symbol. Only the first outside-building
            // symbol is examined; once it is kept, later ones pass without these tests.
            const int i56 = IndexOf(*side, 56), i51 = IndexOf(*side, 51), i58 = IndexOf(*side, 58),
                      i52 = IndexOf(*side, 52);
            // The three must be direct neighbours: 56, 51 and 52 at places 0, 1 and 2 pass, while
            // 51 at place 2 fails because it exceeds 0 + 1. A side that holds a 58 skips this
            // test.
            if (i58 < 0) {
                // Outside building, directly behind it the meter, behind that the main shut-off.
                if (i52 < 0 || i51 < 0) failure = "HAE oder Gaszähler wurde nicht angegeben.";
                else if (i52 < i51 || i51 < i56 || i52 > i51 + 1 || i51 > i56 + 1)
                    failure = "Diese Symbolreihenfolge kann nicht gezeichnet werden.";
                else if (side->HasSymbolOfType(SG::eSymMultiGasMeter))
                    failure = "Ein Multi-Gaszähler wird in dieser Kombination nicht unterstüzt.";
            }
            if (!failure) m_outsideBuilding = symbol;
        } else if (symbol->Is(SG::eSymLiquidGasTank)) {
            // The 58 must be the last symbol on the side, with the 52 before it. On a side of
            // three, 52 at 1 and 58 at 2 pass; 58 at 1 fails, being less than the last place, 2.
            const int i58 = IndexOf(*side, 58), i52 = IndexOf(*side, 52);
            if (i52 < 0) failure = "Es fehlt eine Hauptabsperreinrichtung (HAE).";
            else if (i58 < side->Symbols.GetSize() - 1 || i58 < i52 || side->CountSymbolsOfType(58) > 1)
                failure = "Diese Symbolreihenfolge kann nicht gezeichnet werden.";
        }
        if (failure) {
            message = SG::Translate(failure);
            at = symbol->RunTime.Pos;
            return FALSE;
        }
    }
    // Can only be decided after the whole walk; there is no symbol to point at, so only the
    // message is set here.
    if (m_mainShutOffs.IsEmpty()) {
        message = SG::Translate("Es fehlt eine Hauptabsperreinrichtung (HAE).");
        return FALSE;
    }
    return TRUE;
}

BOOL CSgDrawingGas::CheckChain(SG::tSymbolChain*& chain)
{
    // The base check comes first and may already refuse the chain; the gas armatures are tested
    // only on one it accepted.
    if (!CSgDrawing::CheckChain(chain)) return FALSE;
    for (int type : {SG::eSymGasFlowMonitor, SG::eSymGasPressureRegulator, SG::eSymGasMeter})
        if (!IsArmatureConnectable(*chain, type)) {
            // The chain is given up here, so the caller must not go on using it after FALSE.
            DeleteChain(chain);
            return FALSE;
        }
    return TRUE;
}

// Works from the special cases to the general one: shut-offs with a meter board, then sides with
// shut-off, meter or valve, then supply chains, and last the remaining side chains. Sockets and
// board drawing build on these chains, so keep the order. CheckScheme must have filled the
// shut-off and board lists before.
void CSgDrawingGas::BuildChains()
{
    const int gas = 8192;
    for (SG::tSymbol* shutOff : m_mainShutOffs) {
        // A shut-off whose riser has no board is passed over here and gets its supply chain
        // further down; the two loops test the same condition in opposite ways, so each shut-off
        // takes one of the two routes.
        SG::tSymbol* board = FindMultiGasMeterOfRiser(shutOff->RunTime.Pos.Strang);
        if (!board) continue;
        auto* chain = new SG::tSymbolChain(gas);
        chain->AddSymbol(board);
        chain->AddSymbol(shutOff);
        AddCheckedChain(chain, 1, CString("Mehrfacher Gaszähler"));
        if (SG::tStrangSide* side = m_filer->GetStrangSide(shutOff->RunTime.Pos.GetSidePos()))
            if (side->HasSymbolOfType(SG::eSymLiquidGasTank))
                AddCheckedChain(BuildSideChain(*side, gas, FALSE, FALSE, FALSE, TRUE), 2, CString("Flüssiggasbehälter"));
        shutOff->SetClaim(gas, TRUE);
        board->SetClaim(gas, TRUE);
    }
    CArrayEx<SG::tStrangSide*> sides;
    for (int r : m_state->UsedStrangs) {
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides) {
            if (side->HasSymbolOfType(SG::eSymGasMainShutOff))
                AddCheckedChain(BuildSideChain(*side, gas, TRUE, FALSE, FALSE, TRUE), 3);
            if (SG::tSymbol* meter = side->FindSymbolOfType(SG::eSymGasMeter))
                AddCheckedChain(BuildArmatureChains(*side, gas, *meter), 4);
            // The loop stops at the first match, so a side gets at most one loop chain here, for
            // the matching symbol nearest the riser. The pointer refers into the side's own symbol
            // array.
            SG::tSymbol* valve = nullptr;
            for (INT_PTR i = 0; i < side->Symbols.GetSize() && !valve; ++i)
                if (side->Symbols[i].IsAnyOf({SG::eSymGasFlowMonitor, SG::eSymGasPressureRegulator, SG::eSymShutOffValve}))
                    valve = &side->Symbols[i];
            if (valve) AddCheckedChain(BuildLoopChain(*side, gas, *valve), 5);
        }
    }
    for (SG::tSymbol* shutOff : m_mainShutOffs)
        if (!FindMultiGasMeterOfRiser(shutOff->RunTime.Pos.Strang)) AddSupplyChain(BuildSupplyChain(*shutOff, gas), 6);
    for (int r : m_state->UsedStrangs) {
        // This pass takes the medium from the riser's first pipe instead of the fixed gas medium,
        // so the riser geometry must already hold a pipe.
        const int medium = GetStrangGeometry(r).Pipes[0].Medium;
        CollectStrangSides(r, sides);
        for (SG::tStrangSide* side : sides) AddCheckedChain(BuildSideChain(*side, medium, TRUE, FALSE, FALSE, FALSE), 7);
    }
    BuildBranchRuns();
    BuildMeterBoardSockets();
    // Drawn after the sockets are registered, since each board's data receives them in
    // BuildMeterBoardSockets.
    for (SG::tSymbol* board : m_meterBoards)
        if (CSgMultiGasMeter* data = board->GetOrCreateMultiGasMeter()) data->Draw(*board, FALSE);
    OpenOtherChainRisers();
}

void CSgDrawingGas::BuildMeterBoardSockets()
{
    if (m_meterBoards.IsEmpty()) return;
    std::set<std::pair<int, int>> handled;
    // The count is taken before the loop, so link chains added on the way are not walked
    // themselves.
    const size_t count = m_state->OtherChains.size();
    for (size_t i = 0; i < count; ++i) {
        SG::tSymbolChain& chain = *m_state->OtherChains[i];
        // Finds the first open riser entity of the chain; -1 means there is none, and the chain
        // needs no socket.
        INT_PTR e = -1;
        for (INT_PTR k = 0; k < chain.GetCount() && e < 0; ++k)
            if (chain.Entities[k].IsStrang() && chain.Entities[k].IsOpen()) e = k;
        // A chain that holds the main shut-off in any state is fed by it.
        if (e < 0 || chain.FindSymbolOfType(SG::eSymGasMainShutOff, -1)) continue;
        SG::tStrang* riser = chain.Entities[e].Strang;
        const SG::tStrangPos pos = chain.Entities[e].GetStrangPos();
        // One socket per storey and riser: if two chains are open at storey 2 of riser 5, the
        // second finds the pair (2, 5) already entered and is skipped.
        if (!handled.insert({pos.Storey, pos.Strang}).second) continue;
        SG::tSymbol* board = FindMultiGasMeterOfRiser(pos.Strang);
        if (!board) continue;
        // The link takes over the medium of the chain it feeds and runs from the board to that
        // chain's open riser.
        auto* link = new SG::tSymbolChain(chain.Medium);
        link->AddSymbol(board);
        link->AddStrang(riser);
        AddCheckedChain(link, 8);
        if (CSgMultiGasMeter* data = board->GetOrCreateMultiGasMeter()) data->AddSocketFor(pos);
    }
}
