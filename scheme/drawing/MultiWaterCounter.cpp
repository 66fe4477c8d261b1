// The water-meter board: a horizontal distribution line with one socket per
// storey riser it feeds; each socket rises through its own water meter to a
// horizontal line that runs to its riser.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"

#include <cfloat>
#include <cmath>

namespace {

// Draws a water-meter board and joins it to the house connection and the risers. Layout draws the
// distribution line and gives each socket a RiserSegment, which ConnectChainEntity later shortens,
// draws and links, so Layout has to run first. For a riser, DrawRiserSegment places the meter
// through AddMeter, which leaves the meter's outlet in the socket's Current; the pipe above the
// meter continues from there. Current and the id of RiserSegment together show whether a socket is
// already joined.
constexpr int kColdWater = 8;
constexpr int kColourByLayer = 256;

// Unit vector along the segment. A segment without length answers straight up, which avoids a
// division by zero.
AcGeVector3d DirectionOf(const tLineSeg& segment)
{
    AcGeVector3d d = segment.end - segment.start;
    const double length = d.length();
    return length > 0.0 ? d / length : AcGeVector3d(0.0, 1.0, 0.0);
}

} // namespace

// The first board in m_waterMeterBoards that serves the riser wins; null means none does. Data
// that isn't valid yet is initialised first, as ServesStrang needs it.
SG::tSymbol* CSgDrawingSanitary::FindWaterMeterBoardOfRiser(int riser)
{
    for (SG::tSymbol* board : m_waterMeterBoards) {
        CSgMultiWaterCounter* data = board->GetOrCreateMultiWaterCounter();
        if (!data) continue;
        if (!data->IsValid()) data->Init(this, *board, FALSE);
        if (data->ServesStrang(riser)) return board;
    }
    return nullptr;
}

// Inserts a meter block, draws the line into its inlet and makes its outlet the socket's Current.
// `out` stays null when there is no drawing or the insertion fails; Current changes only when both
// inlet and outlet are found.
AcDbObjectId& CSgMultiWaterCounterSocket::AddMeter(AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                                                   const wchar_t* blockName, double scaleFactor)
{
    out.setNull();
    if (!Drawing) return out;
    CSgDrawing::tState& st = Drawing->State();
    SgDraw::tArmature::tMedium& record = *Meter.GetMedium(kColdWater, TRUE);
    Drawing->InsertBlockAt(record.Block, at, rotation, kColdWater, CString(QString::fromWCharArray(blockName)), 0,
                           scaleFactor);
    if (record.Block.isNull()) return out;
    SG::AttrConnList& conns = SgDraw::ReadBlockConnections(*Drawing, record, kColdWater);
    const double u = st.DrawingUnit;
    // The inlet is the free connection nearest to the foot of the pipe.
    if (SG::tAttrConn* inlet =
            conns.FindNearest(kColdWater, TRUE, RiserSegment.start, SG::tAttrConn::eFilterFree)) {
        // The line starts at the outlet of a meter already in the socket, if there is one, so that
        // a further meter would follow it in the same pipe.
        tLineSeg line(Current ? Current->Position : RiserSegment.start, inlet->Position);
        if (!line.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) inlet->Seg = line;
        // Set before the outlet is looked for, since that search asks for free connections and
        // should not come back with the inlet.
        inlet->Connected = 1;
        // The search point lies 500 units beyond the inlet in the direction of the pipe, which
        // favours the connection at the far end. With the inlet at height 150 and the pipe going
        // up, it lies at 650.
        if (SG::tAttrConn* outlet = conns.FindNearest(kColdWater, TRUE,
                                                      inlet->Position + DirectionOf(RiserSegment) * (500.0 * u),
                                                      SG::tAttrConn::eFilterFree)) {
            // This line is only noted here, from the outlet to the top of the pipe;
            // DrawRiserSegment draws it.
            outlet->Seg = tLineSeg(outlet->Position, RiserSegment.end);
            record.Chosen = outlet;
            Current = outlet;
        }
    }
    out = record.Block;
    return out;
}

// Places the meter in the socket's pipe and draws what is left of the pipe above it.
// RiserSegment.end must have its final height by now, because the outlet's line ends there.
void CSgMultiWaterCounterSocket::DrawRiserSegment(SG::tSymbol& board)
{
    if (!Drawing) return;
    CSgDrawing::tState& st = Drawing->State();
    // A pipe within the tolerance gets neither meter nor line, and its id stays unset.
    if (RiserSegment.Length() <= st.Tolerance.equalPoint()) return;
    const double u = st.DrawingUnit;
    AcDbObjectId meter;
    // The meter is inserted 200 units up the pipe and turned by 90 degrees to lie along it. On a
    // pipe of 640 units that leaves 440 above the insertion point. The call comes before the next
    // step because it sets Current.
    AddMeter(meter, RiserSegment.start + DirectionOf(RiserSegment) * (200.0 * u), M_PI / 2.0, L"S_WWZ", 1.0);
    CSgDrawing::WriteXDataOnBlock(board, meter);
    // Above the meter only its outlet's line is left; without a meter the
    // pipe runs whole.
    tLineSeg rest = Current ? Current->Seg : RiserSegment;
    if (rest.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return;
    if (Current) {
        // The drawn line, now with its id, goes back into the outlet's record, which held an
        // undrawn copy.
        Current->Seg = rest;
        Current->Connected = 1;
    }
    // Tells ConnectChainEntity that the socket is joined, and gives it the pipe to label.
    RiserSegment.id = rest.id;
}

// Draws the distribution line and sets up the sockets' vertical pipes without drawing them. Three
// sockets stand at 0, 200 and 400 units from the insertion point, joined by two pieces, and their
// pipes rise 3 * 70 + 500 = 710 units.
BOOL CSgMultiWaterCounter::Layout(SG::tSymbol& board, BOOL /*flag*/)
{
    board.RunTime.Extents = SG::tExtents3();
    if (!IsValid()) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    SortSockets();
    const double rise = (static_cast<double>(Sockets.size()) * 70.0 + 500.0) * u;
    // The layer is put into the shared state, from which the draw calls below take it.
    st.CurrentLayer = Drawing->GetMediumLayer(kColdWater, board.RunTime.Pos.Storey);

    const AcGePoint3d origin = SgDraw::InsertPoint(board);
    AcGePoint3d p = origin;
    AcDbExtents extents;
    for (size_t i = 0; i < Sockets.size(); ++i) {
        Sockets[i]->RiserSegment = tLineSeg(p, p + AcGeVector3d(0.0, rise, 0.0));
        // The last socket has no neighbour to its right, so the line ends at its foot.
        if (i + 1 == Sockets.size()) break;
        const AcGePoint3d q = p + AcGeVector3d(200.0 * u, 0.0, 0.0);
        tLineSeg piece(p, q);
        if (!piece.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
            SG::AddObjectIdToList(Entities, ToRecordId(piece.id), true);
        extents.addPoint(p);
        extents.addPoint(q);
        p = q;
    }
    // A single socket has no distribution line and so no points to measure; the board then keeps
    // the empty extents set at the start.
    if (Sockets.size() > 1) {
        TranslateExtents(extents, AcGePoint3d::kOrigin - origin);
        board.RunTime.Extents = ToExtents3(extents);
    }
    return TRUE;
}

// Joins the board to one chain partner. For a house connection a stub leaves the end of the
// distribution line and the drawn lead is moved to meet it; for a riser the socket's pipe with its
// meter, the horizontal line and the piece up to the storey level are drawn. Any other entity
// answers FALSE.
BOOL CSgMultiWaterCounter::ConnectChainEntity(SG::tSymbolChain& /*chain*/, SG::tSymbol& board,
                                              const SG::tSymbolEntity& entity)
{
    if (!IsValid()) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;

    if (entity.Kind == SG::tSymbolEntity::eSymbol) {
        SG::tSymbol* hc = entity.Symbol;
        if (!hc || !hc->Is(SG::eSymHouseConnection)) return FALSE;
        // A house connection that sorts before the board joins the first socket with a stub to the
        // left; otherwise the last socket gets one to the right.
        const bool before = SG::CompareSymbolPos(hc->RunTime.Pos, board.RunTime.Pos) < 0;
        const CSgMultiWaterCounterSocket& socket = before ? *Sockets.front() : *Sockets.back();
        // Without the house connection's drawn lead there is nothing to
        // join, and no stub is left standing alone.
        SG::AttrConnList* conns = hc->GetAttrConns();
        SG::tAttrConn* c = conns ? conns->Find(kColdWater, FALSE) : nullptr;
        tLineSeg line;
        if (!c || c->Seg.id.isNull() || !line.Read(c->Seg.id)) return FALSE;
        const AcGePoint3d from = socket.RiserSegment.start;
        tLineSeg stub(from, from + AcGeVector3d(before ? -150.0 * u : 150.0 * u, 0.0, 0.0));
        if (stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
        const int edge = line.GetNearestEdge(from);
        AcGePoint3d moved = line.GetEdgePoint(edge);
        // The near end of the lead keeps its height and moves under or over the stub's end, so the
        // link between them is vertical. A socket at x 1000 with a stub to the left ends at 850,
        // and a lead end at (800, 50) becomes (850, 50).
        moved.x = stub.end.x;
        line.SetEdgePoint(edge, moved);
        if (!line.Write()) return FALSE;
        // The stored copy of the lead has to follow the line just written, or later readers would
        // get its old end.
        c->Seg = line;
        tLineSeg link(moved, stub.end);
        // A lead that already lies at the height of the stub needs no link.
        if (link.Length() > st.Tolerance.equalPoint()) link.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        return TRUE;
    }
    if (entity.Kind != SG::tSymbolEntity::eStrang || !entity.Strang) return FALSE;

    const SG::tStrangPos pos = entity.GetStrangPos();
    CSgMultiWaterCounterSocket* socket = FindSocket(pos);
    if (!socket) return FALSE;
    // A socket already joined to its riser keeps its pipes; lowering its
    // end again would tear them apart.
    if (socket->Current || !socket->RiserSegment.id.isNull()) return TRUE;
    tLineSeg& riser = socket->RiserSegment;
    // Lowered before anything is drawn, since the horizontal line starts here and the meter's
    // outlet line ends here. Index 1 takes off 70 units, so the horizontal lines of the sockets
    // don't coincide.
    riser.end.y -= socket->Index * 70.0 * u;
    // Earlier sockets of the riser end further on, so that their vertical
    // pipes stand side by side.
    const double riserX = Drawing->GetStrangLineX(pos.Strang, 0) + Drawing->GetRunLineOffset(pos.Strang, kColdWater);
    const double dir = riserX >= riser.end.x ? 1.0 : -1.0;
    const int earlier = EarlierSocketsOfStrang(*socket);
    // With the pipe at x 100 to the left of a socket at 600 and one earlier socket, the line ends
    // at 100 - 70 = 30 for a unit of 1.
    tLineSeg across(riser.end, AcGePoint3d(riserX + dir * 70.0 * u * earlier, riser.end.y, riser.end.z));
    if (across.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
    Drawing->LabelPipe(kColdWater, entity.Strang->Section, across.id, board.RunTime.Pos.Storey);
    socket->DrawRiserSegment(board);

    // The storey's side lines start where the riser's pipe stands; the
    // highest of them is where that pipe ends.
    double level = SgDraw::MoveBoardSideLines(*Drawing, pos, across.end);
    // No side line was found, so the end height comes from the riser's pipe level, less the run
    // offset of cold water.
    if (level == -DBL_MAX)
        level = Drawing->GetPipeLevel(pos.Storey, pos.Strang, entity.Strang->PipesPos, kColdWater) -
                Drawing->GetRunOffset(pos.Strang, kColdWater);

    // The board draws the riser's first piece itself; the riser pass then
    // finds no line recorded for it.
    SG::tStrangPipe& pipe = Drawing->GetStrangGeometry(pos.Strang).GetPipe(kColdWater);
    tLineSeg up(across.end, AcGePoint3d(across.end.x, level, across.end.z));
    if (up.Length() > st.Tolerance.equalPoint()) up.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
    if (!pipe.Segments.IsEmpty()) pipe.Segments[0].id.setNull();
    // The id is null when the pipe was too short or couldn't be drawn, and then there is nothing
    // to label.
    if (!riser.id.isNull()) Drawing->LabelPipe(kColdWater, board.Section1, riser.id, board.RunTime.Pos.Storey);
    Drawing->AddSymbolSection(kColdWater, board.Section0, across.id);
    return TRUE;
}

// Passes the chain's second entity to the board, so a chain of fewer than two is refused. The
// board's data must already exist, as it is not created here.
BOOL CSgDrawingSanitary::DrawWaterMeterBoardChain(SG::tSymbolChain& chain, SG::tSymbol& board)
{
    CSgMultiWaterCounter* data = board.GetMultiWaterCounter();
    if (!data || chain.Entities.GetSize() < 2) return FALSE;
    return data->ConnectChainEntity(chain, board, chain.Entities[1]);
}
