// The chain links that end at the drinking-water main manifold: the house
// connection on the header, and the drops of the water heater, of the
// pipe-run manifolds and of the risers with the header pieces between them.

#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbObject.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <cfloat>

namespace {

// Ties the end of a chain's line to the main manifold and draws the manifold's own pipes as the
// chains arrive. ConnectMainManifold picks the neighbouring entity in the chain, and
// ConnectChainEntity chooses the way to connect by its kind. A house connection is led to the
// header, while the others move the line's end to their socket, draw the drop once and add the
// header piece back to the previous active socket. Layout must have placed the sockets before.
constexpr int kColourByLayer = 256;

bool DropIsDrawn(const CSgManifoldSocketSanitary& socket) { return !socket.DropLine.id.isNull(); }

// The line's two ends at the height of the point, the edge at the point.
void PutEdge(tLineSeg& line, int edge, const AcGePoint3d& e)
{
    // The edge is set first, then both ends take its height, so the line stays level after the end
    // has moved.
    line.SetEdgePoint(edge, e);
    line.start.y = line.end.y = e.y;
}

// A marker the fittings and labels find at the first socket: a short
// invisible line on the framework's format layer.
void DrawFirstSocketMarker(const AcGePoint3d& at, double u)
{
    tLineSeg marker(at - AcGeVector3d(0.0, 75.0 * u, 0.0), at - AcGeVector3d(0.0, 175.0 * u, 0.0));
    const AcDbObjectId layer = FrameworkHelpers::GetLayerId(nullptr, u"@FORMAT", nullptr, TRUE);
    if (marker.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer).isNull()) return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, marker.id, AcDb::kForWrite) == Acad::eOk) {
        entity->setVisibility(AcDb::kInvisible);
        entity->close();
    }
}

} // namespace

// Returns FALSE when the entity has no socket here or is of a kind not handled; except for a house
// connection, line is then left as it was.
BOOL CSgManifoldSanitary::ConnectChainEntity(SG::tSymbolChain& chain, SG::tSymbol& manifold,
                                             const SG::tSymbolEntity& entity, tLineSeg& line, int edge)
{
    if (!Drawing) return FALSE;
    CSgFiler& filer = *Drawing->GetFiler();
    const double u = Drawing->State().DrawingUnit;
    if (entity.IsStrang()) {
        CSgManifoldSocketSanitary* socket = FindSocketOfRiser(entity.GetStrangPos().Strang);
        if (!socket) return FALSE;
        // Read before ConnectDrop, which draws the drop; the marker is thus made only on the first
        // connection.
        const bool drawn = DropIsDrawn(*socket);
        if (!ConnectDrop(chain, manifold, *socket, line, edge)) return FALSE;
        if (!drawn && socket->Index == 0) DrawFirstSocketMarker(socket->DropLine.start, u);
        return TRUE;
    }
    if (!entity.IsSymbol()) return FALSE;
    SG::tSymbol& symbol = *entity.Symbol;
    if (symbol.Is(SG::eSymHouseConnection)) return ConnectHouseConnection(manifold, symbol, line);
    if (symbol.Is(SG::eSymPipeRunManifold)) {
        CSgManifoldSocketSanitary* socket = FindSocketOfRiser(symbol.RunTime.Pos.Strang);
        return socket ? ConnectDrop(chain, manifold, *socket, line, edge) : FALSE;
    }
    // The water heater is admitted without the net test that other symbols must pass.
    if (!symbol.Is(SG::eSymWaterHeater) && !filer.IsSymbolOfNet(symbol)) return FALSE;
    CSgManifoldSocketSanitary* socket = FindSocket(nullptr, &symbol);
    if (!socket) return FALSE;
    AcGePoint3d e = line.GetEdgePoint(edge);
    e.x = socket->DropLine.start.x;
    e.y -= 85.0 * u;
    PutEdge(line, edge, e);
    // Current is tested as well, so that a drop whose parts were placed but whose remaining pipe
    // was not drawn does not get a second set.
    if (DropIsDrawn(*socket) || socket->Current) return TRUE;
    socket->DropLine.end.y = e.y;
    socket->DrawDrop(manifold);
    // With false, no header piece is drawn back to the insertion point if no active socket comes
    // before this one.
    DrawHeader(manifold, *socket, false);
    return TRUE;
}

BOOL CSgManifoldSanitary::ConnectHouseConnection(SG::tSymbol& manifold, SG::tSymbol& connection, tLineSeg& line)
{
    // A connection standing before the manifold meets the first active socket, any other the last
    // active one.
    const bool fromFront = SG::CompareSymbolPos(connection.RunTime.Pos, manifold.RunTime.Pos) < 0;
    CSgManifoldSocketSanitary* socket =
        fromFront ? FindActiveSocket(0, 1) : FindActiveSocket(static_cast<int>(Sockets.size()) - 1, -1);
    if (!socket) return FALSE;
    const AcGePoint3d e = socket->DropLine.start;
    SG::AttrConnList* conns = connection.GetAttrConns();
    SG::tAttrConn* conn =
        conns ? conns->FindNearest(static_cast<ConnTypes::EPipeType>(Medium), TRUE, e, SG::tAttrConn::eFilterFree)
              : nullptr;
    if (!conn) return FALSE;
    conn->Seg.SetEdgePoint(conn->Seg.GetNearestEdge(e), e);
    // A line already in the drawing is rewritten with its moved end; one without an id only has
    // its data changed.
    if (!conn->Seg.id.isNull()) conn->Seg.Write();
    conn->Connected = 1;
    line = conn->Seg;
    return TRUE;
}

// The line is fitted on each call, the drop drawn only on the first. The height offset matches
// SetChainLevel and applies while the chain has no level: socket 1 with unit 1 lowers the end by 3
// * 85 = 255.
BOOL CSgManifoldSanitary::ConnectDrop(SG::tSymbolChain& chain, SG::tSymbol& manifold,
                                      CSgManifoldSocketSanitary& socket, tLineSeg& line, int edge)
{
    AcGePoint3d e = line.GetEdgePoint(edge);
    e.x = socket.DropLine.start.x;
    if (chain.Level == DBL_MAX) e.y -= (socket.Index + 2) * 85.0 * Drawing->State().DrawingUnit;
    PutEdge(line, edge, e);
    // A second chain reaching the socket changes nothing.
    if (DropIsDrawn(socket)) return TRUE;
    // Gives the drop its length, without which DrawDrop would return at once.
    socket.DropLine.end.y = e.y;
    socket.DrawDrop(manifold);
    DrawHeader(manifold, socket, true);
    return TRUE;
}

void CSgManifoldSanitary::DrawHeader(SG::tSymbol& manifold, const CSgManifoldSocketSanitary& socket,
                                     bool fromManifold)
{
    // Inactive sockets are passed over: if socket 1 is inactive, the piece for socket 2 starts at
    // socket 0. For socket 0 the search starts at -1 and finds none.
    const CSgManifoldSocketSanitary* before = FindActiveSocket(socket.Index - 1, -1);
    if (!before && !fromManifold) return;
    tLineSeg header(before ? before->DropLine.start : SgDraw::InsertPoint(manifold), socket.DropLine.start);
    // The first socket stands on the insertion point itself, so there is no piece to draw for it.
    if ((header.end - header.start).length() <= 0.0) return;
    const AcDbObjectId id = header.Draw(kColourByLayer, AcDb::kLnWtByLayer, Drawing->State().CurrentLayer);
    if (!id.isNull()) Drawing->LabelShortLine(Medium, id);
}

BOOL CSgDrawingSanitary::ConnectMainManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, int entry,
                                             tLineSeg& segment, int end)
{
    // End 0 of the segment belongs to the entity after the manifold, any other end to the one
    // before; at either end of the chain there is no neighbour and the call fails.
    const int other = end == 0 ? entry + 1 : entry - 1;
    CSgManifoldSanitary* data = manifold.GetOrCreateManifoldSanitary();
    if (!data || other < 0 || other >= chain.Entities.GetSize()) return FALSE;
    if (!data->IsValid()) data->Init(this, manifold);
    return data->ConnectChainEntity(chain, manifold, chain.Entities[other], segment, end == 0 ? 0 : 1);
}

BOOL CSgDrawingSanitary::DrawMainManifoldChain(SG::tSymbolChain& /*chain*/, SG::tSymbol& manifold)
{
    // The manifold's pipes come with the chains that reach it; a chain of
    // the manifold and one entity only makes its draw data.
    manifold.GetOrCreateManifoldSanitary();
    return FALSE;
}
