// The drinking-water net's own symbols and its riser pass.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgFiler.h"

#include "platform/cadkit/BlockInsert.h"

BOOL CSgDrawingSanitary::DrawNetSymbol(SG::tSymbol& symbol, BOOL measure)
{
    switch (symbol.GetType()) {
    case SG::eSymHouseConnection: DrawHouseConnection(symbol, measure); return TRUE;
    case SG::eSymStoreyManifold: InsertSymbolBlockAt(symbol, 0.0, u"S_45", FALSE); return TRUE;
    case SG::eSymOutlet5LU:
        if (!m_houseConnections.IsEmpty() &&
            symbol.RunTime.Pos.Storey > m_houseConnections[0]->RunTime.Pos.Storey + 1)
            return FALSE;
        return InsertNetSymbol(symbol);
    case SG::eSymMultiWaterCounter:
        // Measuring lays the board out with its sockets; the drawing run
        // lays it out again once the chain plan has added them.
        if (CSgMultiWaterCounter* board = symbol.GetOrCreateMultiWaterCounter()) {
            board->Init(this, symbol, measure);
            if (measure) board->Layout(symbol, measure);
        }
        return TRUE;
    // A heater or station that could not be drawn stays without entity.
    case SG::eSymWaterHeater: DrawWaterHeater(symbol, measure); return TRUE;
    case SG::eSymDecentralHeater: DrawDecentralHeater(symbol, measure); return TRUE;
    case SG::eSymFreshWaterStation: DrawFreshWaterStation(symbol); return TRUE;
    case SG::eSymFlatStation: InsertCatalogSymbol(symbol, measure); return TRUE;
    case SG::eSymMainManifold:
        if (CSgManifoldSanitary* manifold = symbol.GetOrCreateManifoldSanitary()) {
            manifold->Init(this, symbol);
            return manifold->Layout(symbol, measure);
        }
        return FALSE;
    case SG::eSymPipeRunManifold:
        // Its block comes with the chain that reaches it.
        if (CSgPipeRunManifold* manifold = symbol.GetOrCreatePipeRunManifold()) return manifold->Init(this, symbol);
        return FALSE;
    default: return InsertNetSymbol(symbol);
    }
}

void CSgDrawingSanitary::DrawHouseConnection(SG::tSymbol& symbol, BOOL measure)
{
    // The distributor turns the row: the main manifold serving the riser,
    // else its water-meter board. Without one the row runs by the symbol's
    // side.
    CSgHouseConnection* hc = symbol.GetOrCreateHouseConnection();
    if (!hc) return;
    const int riser = symbol.RunTime.Pos.Strang;
    const SG::tSymbol* distributor = FindMainManifoldOfRiser(riser);
    if (!distributor) distributor = FindWaterMeterBoardOfRiser(riser);
    hc->Init(this, symbol, distributor);
    if (hc->Draw(symbol, measure) && !measure) AddSymbolLineSections(symbol);
}

void CSgDrawingSanitary::DrawStrangs()
{
    if (!AttachSymbolsOnStrangs()) return;
    if (m_state->PipeConnector) m_state->PipeConnector->InstallationType = m_filer->Settings.TW.Einbauart;
    AlignStrangRuns(3);
    BuildChains();
    DrawAllChains();
    // A riser a water-meter board serves gets its cold-water line from the board.
    CArrayEx<int> served;
    for (int r : m_state->UsedStrangs)
        if (FindWaterMeterBoardOfRiser(r)) served.Add(r);
    DrawStrangRunLines(3, FALSE, &served, 8);
    DrawVentBlocks();
    DrawCirculationJunctions();
    DrawRiserBranchStubs();
    for (int run = 0; run < 3; ++run) DrawStrangValves(run);
    DrawR90Bends();
    DrawRiserLabels();
}

int CSgDrawingSanitary::GetTopSymbolStorey(int riser) const
{
    for (int storey = m_filer->GetStoreyCount() - 1; storey >= 0; --storey) {
        const SG::tStorey& s = m_filer->GetStorey(storey);
        if (riser >= 0 && riser < s.Strangs.GetSize() && s.Strangs[riser].HasSymbols()) return storey;
    }
    return 0;
}

void CSgDrawingSanitary::DrawVentBlocks()
{
    tState& st = *m_state;
    for (int i = 0; i < st.UsedStrangs.GetSize(); ++i) {
        const int riser = st.UsedStrangs[i];
        const CString& vent = m_filer->GetStrangData(riser).TW.VentBlockName;
        if (vent.IsEmpty()) continue;
        for (const int m : {8, 16}) {
            SG::tStrangPipe& pipe = GetStrangGeometry(riser).GetPipe(m);
            if (pipe.Medium != m || pipe.Segments.IsEmpty() || pipe.Segments[0].id.isNull()) continue;
            const SG::tStorey& top = m_filer->GetStorey(GetTopSymbolStorey(riser));
            tLineSeg& line = pipe.Segments[0];
            line.end.y = top.RunTime.BaseLevel + (2.0 * top.Height / 3.0) * st.DrawingUnit;
            line.Write();
            // A scheme's block name reaches the symbol folder only as a plain file name.
            const AcDbObjectId block = LoadSymbolBlock(vent, FALSE);
            if (block.isNull()) continue;
            TorvekInsert(block, GetComponentLayer(m, FALSE, GetTopSymbolStorey(riser), nullptr), line.end, 0.0,
                         st.SymbolFactorScale);
        }
    }
}
