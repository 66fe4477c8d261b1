// The pipe-run manifold at the foot of a riser: a connection-type manifold
// block on the chain that reaches it, feeding its consumers in series, and
// the circulation joined beside the warm-water connection.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/PipeAttachment.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"

#include "platform/arx/AcDb.h"

#include <cmath>

namespace {

constexpr int kColourByLayer = 256;
constexpr int kWarmWater = 16;
constexpr int kCirculation = 32;
constexpr double kPi = 3.14159265358979323846;
const auto kUniversal = static_cast<ConnTypes::EPipeType>(1024);

} // namespace

// ConnectChainLink gives up while Drawing is null, so this has to run before it.
// ConnectPipeRunManifold calls it just when no drawing is set, which leaves an existing link to a
// drawing untouched.
BOOL CSgPipeRunManifold::Init(CSgDrawingSanitary* drawing, SG::tSymbol& /*manifold*/)
{
    Drawing = drawing;
    return TRUE;
}

// `edge` is the end of the line at the manifold, `far` the other one. Circulation is first tried
// as a join to a warm-water connection that is already in place; failing that, the medium gets a
// block of its own and the consumers of its sub-chain behind it. FALSE comes back without a
// drawing, for a link that is no symbol, for a medium without a sub-chain and when the block can't
// be drawn.
BOOL CSgPipeRunManifold::ConnectChainLink(SG::tSymbolChain& chain, const SG::tSymbolEntity* link, tLineSeg& line,
                                          int edge)
{
    if (!Drawing || !link || !link->IsSymbol()) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    AcGePoint3d e = line.GetEdgePoint(edge);
    const AcGePoint3d far = line.GetEdgePoint(1 - edge);
    tMedium& record = *GetMedium(medium, TRUE);

    if (medium == kCirculation) {
        // The search accepts connected connections, the state the warm-water pass leaves at the
        // end of this method. Circulation that comes before the warm water therefore finds none
        // here and goes on to the block below.
        tMedium* warm = GetMedium(kWarmWater, FALSE);
        SG::tAttrConn* c =
            warm ? SgDraw::ConnectionsOf(*warm).FindNearest(kUniversal, TRUE, far, SG::tAttrConn::eFilterConnected)
                 : nullptr;
        if (c) {
            const double dx = far.x - c->Position.x;
            // The end moves 200 units from the connection towards the far end. With the connection
            // at x 1000 and a unit of 1, a far end at 4000 gives 1200 and one at -500 gives 800;
            // within the tolerance the sign is 0 and the end stays at 1000.
            const double sign = std::fabs(dx) <= st.Tolerance.equalPoint() ? 0.0 : (dx > 0.0 ? 1.0 : -1.0);
            e.x = c->Position.x + sign * 200.0 * u;
            line.SetEdgePoint(edge, e);
            // Up (or down) to the warm-water line, which is split at the join.
            tLineSeg& warmLine = c->Seg;
            const AcGePoint3d join(e.x, warmLine.start.y, e.z);
            tLineSeg rise(e, join);
            rise.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
            const int near = warmLine.GetNearestEdge(join);
            // The old end is read before SetEdgePoint overwrites it, since the rest piece runs
            // from the join to that point. The layer is taken from the old line so that both
            // pieces match.
            const AcGePoint3d oldEnd = warmLine.GetEdgePoint(near);
            AcDbObjectId layer;
            GetEntityLayer(layer, warmLine.id, &st.CurrentLayer);
            warmLine.SetEdgePoint(near, join);
            if (!warmLine.id.isNull()) warmLine.Write();
            tLineSeg rest(join, oldEnd);
            const AcDbObjectId piece = rest.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer);
            if (!piece.isNull()) Drawing->LabelShortLine(medium, piece);
            return TRUE;
        }
    }

    if (!record.SubChain) return FALSE;
    // A record that already has its block counts as connected: neither block nor consumers are
    // drawn twice, and the line stays as it came.
    if (!record.Block.isNull()) return TRUE;
    SG::tSymbol& manifold = *link->Symbol;
    AcGePoint3d at = SgDraw::InsertPoint(manifold);
    at.y = e.y + 100.0 * u;
    if (medium == kWarmWater) at.x -= 30.0 * u;
    SgDraw::SetInsertPoint(manifold, at);
    const AcDbObjectId block = Drawing->DrawConnTypeBlock(manifold, medium, kPi, 0.0);
    if (block.isNull()) return FALSE;
    SG::AttrConnList& conns = SgDraw::ReadBlockConnections(*Drawing, record, medium);
    SG::tAttrConn* c = conns.FindNearest(kUniversal, TRUE, far, SG::tAttrConn::eFilterFree);
    if (!c) return TRUE;
    AcDbObjectId p1Id;
    AcDbObjectId p2Id;
    AcGePoint3d p1;
    AcGePoint3d p2;
    // P1 and P2 give the block's direction. From P1 at x 0 to P2 at x 300 its x part is 1, so a
    // connection at P1 moves the line's end 100 units left and another one 100 units right. Points
    // that coincide have no direction, hence the length test; the end then keeps its x.
    if (FindAttributePositionOfBlockRef(p1Id, p1, block, u"P1") && FindAttributePositionOfBlockRef(p2Id, p2, block, u"P2") && (p2 - p1).length() > 0.0) {
        const double side = c->AttributeId == p1Id ? -1.0 : 1.0;
        e.x = c->Position.x + side * (p2 - p1).normal().x * 100.0 * u;
    }
    line.SetEdgePoint(edge, e);
    // Other media get the moved end back through the `line` reference without its being stored
    // here.
    if (medium == kWarmWater) {
        if (!line.id.isNull()) line.Write();
        else line.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
    }
    // The circulation branch above looks for this mark and splits this segment, so both are set
    // after the warm-water line has been written or drawn.
    c->Connected = 1;
    c->Seg = line;
    const AcGePoint3d corner(e.x, c->Position.y, e.z);
    tLineSeg stub(c->Position, corner);
    if (!stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
        Drawing->LabelShortLine(medium, stub.id);
    tLineSeg down(corner, e);
    if (!down.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
        Drawing->LabelShortLine(medium, down.id);
    // The consumers behind the manifold, in series from it.
    SG::tSymbolChain& sub = *record.SubChain;
    INT_PTR start = sub.FindEntityOfSymbol(&manifold);
    if (start < 0) {
        sub.AddSymbol(&manifold, FALSE);
        start = 0;
    }
    Drawing->DrawSeriesConnections(sub, static_cast<int>(start));
    return TRUE;
}

BOOL CSgDrawingSanitary::ConnectPipeRunManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, tLineSeg& segment,
                                                int end)
{
    CSgPipeRunManifold* data = manifold.GetOrCreatePipeRunManifold();
    const INT_PTR at = chain.FindEntityOfSymbol(&manifold);
    if (!data || at < 0) return FALSE;
    if (!data->Drawing) data->Init(this, manifold);
    // ConnectChainLink computes the far end as 1 - edge, so whatever is not 0 is passed on as 1.
    return data->ConnectChainLink(chain, &chain.Entities[at], segment, end == 0 ? 0 : 1);
}

BOOL CSgDrawingSanitary::ApplyManifoldChainLevel(SG::tSymbolChain& chain, const SG::tSymbolEntity& link,
                                                 tLineSeg& segment)
{
    if (chain.Medium != 8) return FALSE;
    SG::tSymbol* manifold = chain.FindSymbolOfType(SG::eSymMainManifold);
    CSgManifoldSanitary* data = manifold ? manifold->GetManifoldSanitary(FALSE) : nullptr;
    if (!data || !data->SetChainLevel(chain, &link, segment.start.y)) return FALSE;
    // SetChainLevel may settle on another height than the one offered, so the level is read back
    // from the chain. Both ends take it, which keeps the segment horizontal.
    segment.start.y = segment.end.y = chain.Level;
    return TRUE;
}
