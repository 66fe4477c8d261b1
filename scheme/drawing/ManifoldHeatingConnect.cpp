// The chain links that end at the heating main manifold: a riser group's
// branch with its hydraulic group and header piece, and the pipes to the
// heat source, the gas heater and the hot-water tank.

#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/SgMedium.h"

#include "platform/arx/AcDb.h"

namespace {

constexpr int kColourByLayer = 256;

int RunOf(int medium) { return SG::MediumToRunIndex(static_cast<unsigned>(medium)) == 1 ? 1 : 0; }

// The line is taken by reference because drawing stores the new entity's id in it, which callers
// read afterwards.
AcDbObjectId DrawOnLayer(tLineSeg& line, const AcDbObjectId& layer)
{
    return line.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer);
}

// A branch counts as drawn through its own line or through the segment of its current connection;
// either mark is enough.
bool IsDrawn(const CSgManifoldSocketHeating::tBranch& branch)
{
    return !branch.BranchLine.id.isNull() || (branch.Current && !branch.Current->Seg.id.isNull());
}

} // namespace

// The edge tells which end of the line lies at the manifold. That end is moved onto the socket's
// branch, so the caller's line is changed.
BOOL CSgManifoldHeating::ConnectChainEntity(int medium, SG::tSymbol& manifold, const SG::tSymbolEntity& entity,
                                            tLineSeg& line, int edge)
{
    if (!Drawing) return FALSE;
    if (entity.IsSymbol()) return ConnectSymbol(medium, manifold, *entity.Symbol, line, edge);
    if (entity.IsStrang()) return ConnectStrang(medium, manifold, entity.GetStrangPos().Strang, line, edge);
    return FALSE;
}

// Draws the header between this socket and the nearest active one before it. Inactive sockets are
// spanned: if 2 is inactive, the piece for 3 starts at 1. The first active socket has no piece and
// gets a null id with the header left unchanged. CurrentLayer must already be that of the medium.
AcDbObjectId CSgManifoldHeating::DrawHeader(int medium, CSgManifoldSocketHeating& socket, tLineSeg& header)
{
    const int k = RunOf(medium);
    CSgManifoldSocketHeating* before = FindActiveSocket(socket.Index - 1, -1);
    if (!before) return AcDbObjectId::kNull;
    header = tLineSeg(before->Branches[k].BranchLine.start, socket.Branches[k].BranchLine.start);
    const AcDbObjectId id = DrawOnLayer(header, Drawing->State().CurrentLayer);
    if (!id.isNull()) Drawing->LabelShortLine(medium, id);
    return id;
}

// Draws the group's branch and header piece but not the chain's line, which is only shifted here.
// Once the socket is found the result is TRUE.
BOOL CSgManifoldHeating::ConnectStrang(int medium, SG::tSymbol& manifold, int riser, tLineSeg& line, int edge)
{
    CSgManifoldSocketHeating* socket = FindSocket(riser, nullptr);
    if (!socket) return FALSE;
    const int k = RunOf(medium);
    CSgManifoldSocketHeating::tBranch& branch = socket->Branches[k];
    AcGePoint3d e = line.GetEdgePoint(edge);
    e.x = branch.BranchLine.start.x;
    // Has to happen before the check below, so that the line of a second chain also ends on the
    // branch.
    line.SetEdgePoint(edge, e);
    // A second chain of the group reaching the socket changes nothing.
    if (IsDrawn(branch)) return TRUE;
    socket->DrawHydraulics(manifold, k);
    tLineSeg header;
    const AcDbObjectId id = DrawHeader(medium, *socket, header);
    // No header piece is normal for the first active socket and not a failure.
    if (id.isNull()) return TRUE;
    branch.HeaderLine = header;
    Drawing->AddSymbolSection(medium, manifold.Section1, id);
    return TRUE;
}

// Each kind of symbol sets the far end of the chain line in its own way and draws its pipes; the
// header piece afterwards is common to all. Without a socket or a connection for the medium
// nothing is drawn.
BOOL CSgManifoldHeating::ConnectSymbol(int medium, SG::tSymbol& manifold, SG::tSymbol& symbol, tLineSeg& line,
                                       int edge)
{
    CSgManifoldSocketHeating* socket = FindSocket(-1, &symbol);
    SG::AttrConnList* conns = symbol.GetAttrConns();
    SG::tAttrConn* conn = conns ? conns->Find(static_cast<ConnTypes::EPipeType>(medium), FALSE) : nullptr;
    if (!socket || !conn) return FALSE;
    const int k = RunOf(medium);
    CSgManifoldSocketHeating::tBranch& branch = socket->Branches[k];
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const double o = Drawing->GetRunOffset(symbol.RunTime.Pos.Strang, medium);
    const AcDbObjectId layer = st.CurrentLayer;
    AcGePoint3d e = line.GetEdgePoint(edge);
    AcGePoint3d far = line.GetEdgePoint(1 - edge);
    e.x = branch.BranchLine.start.x;
    // Works on the current values of both ends, so the far end has to be set before the call. The
    // pipe carries the sections of the symbol and the manifold.
    auto drawChainLine = [&]() {
        line.SetEdgePoint(edge, e);
        line.SetEdgePoint(1 - edge, far);
        const AcDbObjectId id = DrawOnLayer(line, layer);
        if (!id.isNull()) {
            Drawing->AddSymbolSection(medium, symbol.Section0, id);
            Drawing->AddSymbolSection(medium, manifold.Section0, id);
        }
    };
    if (symbol.Is(SG::eSymHeatGenerator)) {
        far.x = conn->Position.x;
        drawChainLine();
        // The generator's own connection line now ends at the chain line.
        if (SgDraw::tHeaterConn* heater = symbol.GetHeaterConn()) {
            const int slot = SgDraw::tHeaterConn::GetSlot(medium);
            tLineSeg own;
            // A medium without a slot, or a line that cannot be read, is skipped. Otherwise the
            // end nearest to the stored point is moved to the chain line and the other one stays.
            if (slot >= 0 && own.Read(heater->Lines[slot])) {
                own.SetEdgePoint(own.GetNearestEdge(heater->Points[slot]), far);
                if (own.Write()) Drawing->AddSymbolSection(medium, symbol.Section1, own.id);
            }
        }
        conn->Connected = 1;
        DrawOnLayer(branch.BranchLine, layer);
        branch.HeaderLine = line;
    } else if (symbol.Is(SG::eSymSmallHeater)) {
        // Supply leaves to the left and return to the right, which keeps the two vertical pipes
        // apart. A connection at x 1000 with a unit of 1 gives verticals at 850 and 1150.
        const AcGePoint3d stubEnd = conn->Position + AcGeVector3d((k == 0 ? -150.0 : 150.0) * u, 0.0, 0.0);
        tLineSeg stub(conn->Position, stubEnd);
        DrawOnLayer(stub, layer);
        tLineSeg down(stubEnd, AcGePoint3d(stubEnd.x, far.y, stubEnd.z));
        DrawOnLayer(down, layer);
        far.x = stubEnd.x;
        drawChainLine();
        conn->Connected = 1;
        // The level from the layout is replaced by that of the chain line, so the branch meets it
        // exactly. It must therefore be drawn after this line.
        branch.BranchLine.end.y = line.start.y;
        DrawOnLayer(branch.BranchLine, layer);
        branch.HeaderLine = line;
    } else if (symbol.Is(SG::eSymHotWaterTank)) {
        const bool right = conn->Position.x > branch.BranchLine.start.x;
        const double a = (right ? 100.0 : 50.0) * u;
        const double sign = SgDraw::InsertPoint(symbol).x > conn->Position.x ? -1.0 : 1.0;
        // The riser pipe stands beside the connection, on the side away from the tank's insertion
        // point. The run offset narrows the distance when the connection lies right of the branch
        // and widens it otherwise. With offset 25 and unit 1 both cases give 75: 100 - 25 and 50 +
        // 25.
        far.x = conn->Position.x + (right ? a - o : a + o) * sign;
        line.SetEdgePoint(edge, e);
        line.SetEdgePoint(1 - edge, far);
        const AcDbObjectId id = DrawOnLayer(line, layer);
        // Unlike the other two symbols, the tank's chain line carries only the tank's section,
        // which is why the shared helper is not used.
        if (!id.isNull()) Drawing->AddSymbolSection(medium, symbol.Section0, id);
        tLineSeg up(far, AcGePoint3d(far.x, conn->Position.y, far.z));
        if (!DrawOnLayer(up, layer).isNull()) Drawing->AddSymbolSection(medium, symbol.Section1, up.id);
        // The last of three pieces: along at header level, up to the height of the connection,
        // then across to it.
        tLineSeg across(up.end, conn->Position);
        DrawOnLayer(across, layer);
        conn->Connected = 1;
        socket->DrawHydraulics(manifold, k);
    } else {
        return FALSE;
    }
    // The header piece to the active socket before this one.
    tLineSeg header;
    CSgManifoldSocketHeating* before = FindActiveSocket(socket->Index - 1, -1);
    // The piece is stored with the socket before, since this socket's header line may already hold
    // the chain line. With the buffer on the left and exactly three sockets it is drawn but not
    // stored.
    if (before && !DrawHeader(medium, *socket, header).isNull()) {
        const auto* heating = dynamic_cast<const CSgDrawingHeating*>(Drawing);
        const bool bufferOnTheLeft =
            heating && heating->m_bufferTank && heating->m_bufferTank->RunTime.Pos.Side == SG::eSideLeft;
        if (!(bufferOnTheLeft && Sockets.size() == 3)) before->Branches[k].HeaderLine = header;
    }
    return TRUE;
}

// Draws nothing itself and reports FALSE; the pipes are drawn link by link through
// ConnectMainManifold.
BOOL CSgDrawingHeating::DrawMainManifoldChain(SG::tSymbolChain& /*chain*/, SG::tSymbol& manifold)
{
    manifold.GetManifoldHeating(TRUE);
    return FALSE;
}

BOOL CSgDrawingHeating::ConnectMainManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, int entry,
                                            tLineSeg& segment, int end)
{
    // The manifold sits at the given end of the segment, so the partner is the next entry for end
    // 0 and the previous one otherwise. A manifold at the edge of the chain has no partner and
    // yields FALSE.
    const int other = end == 0 ? entry + 1 : entry - 1;
    CSgManifoldHeating* data = manifold.GetManifoldHeating(TRUE);
    if (!data || other < 0 || other >= chain.Entities.GetSize()) return FALSE;
    return data->ConnectChainEntity(chain.Medium, manifold, chain.Entities[other], segment, end == 0 ? 0 : 1);
}
