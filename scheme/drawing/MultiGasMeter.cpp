// The gas-meter board: one meter per storey riser it feeds, side by side,
// each with a vertical pipe up to its own horizontal line that runs to its
// riser; and the board's chain links to the main shut-off and the risers.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/MediumLayers.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"

#include <cfloat>

namespace {

// Draws a board of gas meters and joins it to its chain partners. Draw inserts a meter block for
// each socket, breaks it into parts and leaves in the socket the valve block and the vertical
// RiserSegment. ConnectChainEntity then reads both, so Draw has to come first;
// DrawMultiGasMeterChain hands it the second entity of the chain. New pipes go on the shared
// drawing state's CurrentLayer, and their sizes are scaled by its DrawingUnit. The SgDraw
// functions take the medium or the position as a parameter; the water-meter board uses
// MoveBoardSideLines as well.
constexpr int kGas = 8192;
constexpr int kColourByLayer = 256;

AcDbObjectIdArray IdsOf(const SG::tObjectIdList& list)
{
    AcDbObjectIdArray ids;
    for (SG::tObjectId value : list) ids.append(ToId(value));
    return ids;
}

} // namespace

namespace SgDraw {

SG::tRange BoardStrangRange(CSgDrawing& drawing, const SG::tSymbol& board, int medium)
{
    SG::tRange range;
    drawing.GetRiserRange(range, board.RunTime.Pos.Strang, medium);
    return range;
}

// Lists the storey risers the board feeds, riser by riser in the order of UsedStrangs and by
// rising storey within each. A side counts when it is filled and carries no symbol of ownType,
// since such a side has its own meter. Riser 3 with sides that count in storeys 0 and 2 gives (0,
// 3) and (2, 3).
std::vector<SG::tStrangPos> BoardSocketPositions(CSgDrawing& drawing, const SG::tRange& strangs, int medium,
                                                 int ownType)
{
    std::vector<SG::tStrangPos> out;
    CSgFiler& filer = *drawing.GetFiler();
    for (int riser : drawing.State().UsedStrangs) {
        if (!strangs.Contains(riser)) continue;
        for (int storey = 0; storey < filer.GetStoreyCount(); ++storey) {
            const SG::tStrang* record = drawing.GetStoreyStrang(storey, riser);
            if (!record) continue;
            for (const SG::tStrangSide& side : record->Sides)
                if (!side.IsEmpty() && !side.HasSymbolOfType(ownType)) {
                    out.emplace_back(storey, riser);
                    // One side is enough: a storey riser gets a single socket even when both its
                    // sides count.
                    break;
                }
        }
    }
    // A board whose every side feeds itself takes the supply's position.
    const CArrayEx<SG::tSymbol*>& sources = drawing.GetSourceSymbols(medium);
    if (out.empty() && !sources.IsEmpty() && sources[0])
        out.emplace_back(sources[0]->RunTime.Pos.Storey, sources[0]->RunTime.Pos.Strang);
    return out;
}

// Shifts the near end of the storey's two side lines sideways to the x of `to` and returns the
// highest y among those ends. Ends at heights 10 and 12 give 12. The y of an end is kept, so a
// horizontal side line stays horizontal.
double MoveBoardSideLines(CSgDrawing& drawing, const SG::tStrangPos& pos, const AcGePoint3d& to)
{
    // This start value doubles as the answer for no side line found; both boards compare with it
    // exactly and then take the pipe level instead.
    double level = -DBL_MAX;
    for (int side : {0, 1}) {
        const AcDbObjectId id = drawing.GetRiserBranchLine(pos.Storey, pos.Strang, side, 0);
        tLineSeg line;
        if (id.isNull() || !line.Read(id)) continue;
        // The end nearest to the new pipe is the one that moves; the far end keeps its place at
        // whatever it joins.
        const int edge = line.GetNearestEdge(to);
        AcGePoint3d p = line.GetEdgePoint(edge);
        p.x = to.x;
        line.SetEdgePoint(edge, p);
        line.Write();
        level = std::max(level, p.y);
    }
    return level;
}

} // namespace SgDraw

// Builds the block's file name from the meter's options, in a fixed order that has to match the
// files in the data folder. MeterPipes 1, ShutOff 2 and a regulator with monitor, without outlet
// shut-off, give ZWEIROHR_ECK_GS_DRG_GS_VERT.dwg. RegulatorWithMonitor counts only when Regulator
// is set.
CString CSgDrawingGas::MultiGasMeterBlockFile(const SG::tGasMeterData& record)
{
    CString name;
    if (record.MeterPipes == 0) name = u"EINROHR";
    else if (record.MeterPipes == 1) name = u"ZWEIROHR";
    name += u"_ECK";
    if (record.ShutOff == 1) name += u"_TAE";
    else if (record.ShutOff == 2) name += u"_GS";
    if (record.Regulator) name += record.RegulatorWithMonitor ? u"_DRG_GS" : u"_DRG";
    if (record.OutletShutOff) name += u"_2V";
    name += u"_VERT.dwg";
    return name;
}

AcDbObjectId& CSgDrawingGas::LoadMultiGasMeterBlock(AcDbObjectId& out, const SG::tGasMeterData& record)
{
    // Folder and subfolder are joined with nothing between them, so the path relies on the folder
    // string ending in a separator.
    out = BlockDefLoad(GetStandardDataFolder() + CString(u"GasMeter\\") + MultiGasMeterBlockFile(record), CString());
    return out;
}

// Returns the first board in m_meterBoards that serves the riser, or null when none does. Boards
// not yet set up are initialised on the way, because ServesStrang is asked of valid data.
SG::tSymbol* CSgDrawingGas::FindMultiGasMeterOfRiser(int riser)
{
    for (SG::tSymbol* board : m_meterBoards) {
        CSgMultiGasMeter* data = board->GetOrCreateMultiGasMeter();
        if (!data) continue;
        if (!data->IsValid()) data->Init(this, *board, FALSE);
        if (data->ServesStrang(riser)) return board;
    }
    return nullptr;
}

BOOL CSgMultiGasMeter::Draw(SG::tSymbol& board, BOOL /*flag*/)
{
    // Cleared before the checks, so a board that can't be drawn keeps no extents from an earlier
    // run.
    board.RunTime.Extents = SG::tExtents3();
    auto* gas = dynamic_cast<CSgDrawingGas*>(Drawing);
    const SG::tGasMeterData* record = board.FindGasMeterData();
    if (!IsValid() || !gas || !record) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    // The meters are placed left to right in this order, and ConnectChainEntity takes front and
    // back as the two ends of the board, so sorting comes before placing.
    SortSockets();
    AcDbObjectId block;
    if (gas->LoadMultiGasMeterBlock(block, *record).isNull()) return FALSE;
    // The height grows with the number of sockets to leave room for their horizontal lines, 70
    // units apart. Three sockets give 3 * 70 + 500 = 710 units; a socket with Index 2 is later
    // lowered by 140 and ends at 570.
    const double rise = (static_cast<double>(Sockets.size()) * 70.0 + 500.0) * u;
    AcDbObjectId layer = FromRecordId(board.RunTime.Layer);
    if (layer.isNull()) layer = Drawing->GetComponentLayer(kGas, TRUE, board.RunTime.Pos.Storey, nullptr);

    const AcGePoint3d origin = SgDraw::InsertPoint(board);
    AcDbExtents extents;
    double x = 0.0;
    for (const std::unique_ptr<CSgMultiGasMeterSocket>& socket : Sockets) {
        const AcDbObjectId ref =
            TorvekInsert(block, layer, origin + AcGeVector3d(x, 0.0, 0.0), 0.0, st.SymbolFactorScale);
        if (ref.isNull()) return FALSE;
        AcDbExtents own;
        if (GetEntityExtents(ref, own)) {
            extents.addExt(own);
            // The next meter is set off by the measured width of this one: widths of 300 and 280
            // put the second at 300 and the third at 580.
            x += own.maxPoint().x - own.minPoint().x;
        }
        // The meter comes apart into its parts; its inlet starts the socket's
        // vertical pipe.
        SgDraw::tArmature parts;
        AcDbObjectId meter;
        AcDbObjectIdArray ids;
        if (Drawing->ExplodeGasMeter(ref, parts, meter)) {
            const SgDraw::tArmature::tMedium* r = parts.GetMedium(kGas, FALSE);
            // The first gas connection is taken as the inlet. Without one, RiserSegment stays as
            // it was.
            if (r && r->Connections && r->Connections->GetCount() > 0) {
                socket->RiserSegment.start = (*r->Connections)[0].Position;
                socket->RiserSegment.end = socket->RiserSegment.start + AcGeVector3d(0.0, rise, 0.0);
            }
            ids = IdsOf(parts.Entities);
            GiveDefinitionAttributes(ids);
            for (SG::tObjectId id : parts.Entities) SG::AddObjectIdToList(Entities, id, true);
            // Block content on layer 0 shows on the layer of its insert. Once exploded it loses
            // that tie, so the parts are moved to the board's layer.
            MoveEntitiesFromLayerZero(ids, layer);
            // The parts now stand for the meter; with the reference left in place it would be
            // drawn twice.
            EraseObject(ref);
        } else {
            ids.append(ref);
            SG::AddObjectIdToList(Entities, ToRecordId(ref), true);
        }
        for (const AcDbObjectId& id : ids) CSgDrawing::WriteXDataOnBlock(board, id);
        // The valve block is required, because ConnectChainEntity looks for the connection point
        // towards the main shut-off on it.
        if (!FindBlockRefByName(socket->ValveBlock, ids, CString(u"G_VB"), FALSE)) return FALSE;
    }
    if (!Sockets.empty()) SgDraw::SetDrawnEntity(board, Sockets.front()->ValveBlock);
    // The extents are kept relative to the insertion point: with the origin at x 1000, a box from
    // 1000 to 1580 becomes 0 to 580.
    TranslateExtents(extents, AcGePoint3d::kOrigin - origin);
    board.RunTime.Extents = ToExtents3(extents);
    return TRUE;
}

// Joins the board to one chain partner. A main shut-off is linked by a straight line to the valve
// at the nearer end of the board; a riser gets the vertical pipe above its meter, the horizontal
// line across and the piece up to its storey level. Other entities, and a riser without a socket
// here, answer FALSE.
BOOL CSgMultiGasMeter::ConnectChainEntity(SG::tSymbolChain& /*chain*/, SG::tSymbol& board,
                                          const SG::tSymbolEntity& entity)
{
    if (!IsValid()) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    if (!st.PipeConnector) return FALSE;
    CPipeConnector& pc = *st.PipeConnector;
    const double u = st.DrawingUnit;
    const auto gasBits = static_cast<ConnTypes::EPipeType>(kGas);

    if (entity.Kind == SG::tSymbolEntity::eSymbol) {
        SG::tSymbol* valve = entity.Symbol;
        if (!valve || !valve->Is(SG::eSymGasMainShutOff)) return FALSE;
        // A shut-off that sorts before the board is joined to the first socket; one that sorts
        // after it, or equal, to the last.
        CSgMultiGasMeterSocket& socket =
            SG::CompareSymbolPos(valve->RunTime.Pos, board.RunTime.Pos) < 0 ? *Sockets.front() : *Sockets.back();
        const AcGePoint3d at = SgDraw::InsertPoint(*valve);
        CArrayEx<ConnTypes::tAttrData> points;
        pc.GetConnectionPoints(socket.ValveBlock, static_cast<ConnTypes::EPipeType>(1024), TRUE, points);
        const int i = CPipeConnector::GetNearestConnectionPoint(points, at);
        // The range check also covers a valve block without suitable connection points.
        if (i < 0 || i >= points.GetSize()) return FALSE;
        const AcGePoint3d from = points[i].Position;
        SgDraw::tArmature* armature = valve->GetOrCreateArmature();
        SgDraw::tArmature::tMedium* r = armature ? armature->GetMedium(kGas, TRUE) : nullptr;
        if (!r) return FALSE;
        // The shut-off's connections are read afresh from its block before the search, so that the
        // search works with the block's present positions.
        if (!r->Block.isNull()) {
            CArrayEx<ConnTypes::tAttrData> own;
            pc.GetConnectionPoints(r->Block, gasBits, TRUE, own);
            SgDraw::ConnectionsOf(*r).AddOrUpdateAll(own);
        }
        SG::tAttrConn* to = SgDraw::ConnectionsOf(*r).FindNearest(gasBits, TRUE, from, SG::tAttrConn::eFilterFree);
        if (!to) return FALSE;
        tLineSeg link(from, to->Position);
        if (link.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
        // Marked only once the link is drawn; a failed draw returns earlier and leaves the
        // connection as it was.
        to->Connected = 1;
        pc.MarkConnected(*to, TRUE);
        Drawing->LabelPipe(kGas, valve->Section0, link.id, valve->RunTime.Pos.Storey);
        Drawing->AddSymbolSection(kGas, valve->Section0, link.id);
        return TRUE;
    }
    if (entity.Kind != SG::tSymbolEntity::eStrang || !entity.Strang) return FALSE;

    const SG::tStrangPos pos = entity.GetStrangPos();
    CSgMultiGasMeterSocket* socket = FindSocket(pos);
    if (!socket) return FALSE;
    tLineSeg& riser = socket->RiserSegment;
    // The segment in the socket itself is shortened, so the horizontal line and the vertical pipe
    // below meet at the same point. Index 2 takes off 140 units.
    riser.end.y -= socket->Index * 70.0 * u;
    // Earlier sockets of the riser end further on, so that their vertical
    // pipes stand side by side.
    const SG::tStrangPipe& pipe = Drawing->GetStrangGeometry(pos.Strang).GetPipe(kGas);
    // The riser's recorded gas pipe gives the x; until it has a segment, the riser's line position
    // serves.
    const double riserX = pipe.Segments.IsEmpty() ? Drawing->GetStrangLineX(pos.Strang, 0) : pipe.Segments[0].start.x;
    const double dir = riserX >= riser.end.x ? 1.0 : -1.0;
    const int earlier = EarlierSocketsOfStrang(*socket);
    // With the riser at x 2000 to the right of the meter and two earlier sockets, the line ends at
    // 2000 + 2 * 70 = 2140 for a unit of 1. On the left side the shift is subtracted.
    tLineSeg across(riser.end, AcGePoint3d(riserX + dir * 70.0 * u * earlier, riser.end.y, riser.end.z));
    if (across.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
    Drawing->LabelPipe(kGas, entity.Strang->Section, across.id, board.RunTime.Pos.Storey);
    // A pipe shorter than the tolerance isn't drawn, and the check of its id further down then
    // skips its label.
    if (riser.Length() > st.Tolerance.equalPoint()) riser.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);

    // The storey's side lines start where the vertical pipe stands; the
    // highest of them is where it ends.
    double level = SgDraw::MoveBoardSideLines(*Drawing, pos, across.end);
    if (level == -DBL_MAX) level = Drawing->GetPipeLevel(pos.Storey, pos.Strang, entity.Strang->PipesPos, kGas);
    tLineSeg up(across.end, AcGePoint3d(across.end.x, level, across.end.z));
    if (up.Length() > st.Tolerance.equalPoint() && !up.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
        Drawing->LabelPipe(kGas, entity.Strang->Section, up.id, pos.Storey);
    // The three pieces carry different sections: the horizontal line and the upper piece that of
    // the riser, the vertical pipe the board's Section1. The board's Section0 is recorded on the
    // horizontal line as well.
    if (!riser.id.isNull()) Drawing->LabelPipe(kGas, board.Section1, riser.id, board.RunTime.Pos.Storey);
    Drawing->AddSymbolSection(kGas, board.Section0, across.id);
    return TRUE;
}

// Joins the board to the chain's second entity, so a chain of fewer than two is refused. The meter
// data is only looked up here, not created.
BOOL CSgDrawing::DrawMultiGasMeterChain(SG::tSymbolChain& chain, SG::tSymbol& meter)
{
    CSgMultiGasMeter* board = meter.GetMultiGasMeter();
    if (!board || chain.Entities.GetSize() < 2) return FALSE;
    return board->ConnectChainEntity(chain, meter, chain.Entities[1]);
}
