// The helpers of the chain drawing that join symbols through their
// connection points: pipes between two entries, armatures on the chain
// line, end symbols and symbol blocks at a given rotation, label links.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/ConnectionChainWalk.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <cmath>

namespace {

// Joins chain symbols by looking up a matching connection point on each one, drawing to it, and
// filing the block, point or stub in the symbol's own record. Later calls read those records, so
// an armature that has its block or an end symbol already drawn is not inserted twice. Medium and
// layer come largely from the shared run state, which must be set beforehand: pipes between
// entries search with CurrentMedium[1], armature stubs and end symbols with CurrentMedium[0]. A
// step that fails returns a null id or FALSE and leaves in place what was drawn before it.
constexpr int kColourByLayer = 256;

// +1 when the chain's first two open symbols stand in ascending order, -1
// when descending, 0 with fewer than two.
int ChainDirection(const SG::tSymbolChain& chain)
{
    const int a = SgDraw::StepOpenSymbol(chain, -1, false);
    const int b = a >= 0 ? SgDraw::StepOpenSymbol(chain, a, false) : -1;
    if (b < 0) return 0;
    // Equal positions also give -1, so 0 strictly means that there is no second open symbol to
    // compare with.
    return SG::CompareSymbolPos(chain.Entities[a].Symbol->RunTime.Pos, chain.Entities[b].Symbol->RunTime.Pos) < 0 ? 1
                                                                                                              : -1;
}

} // namespace

AcDbObjectId CSgDrawing::ConnectEntities(SG::tSymbolChain& chain, int a, int b, double bend)
{
    return ConnectEntitiesWith(chain, a, b, bend, 0.0, 0.0);
}

// Each symbol is searched for the connection nearest to the other symbol's insertion point, not to
// the connection chosen there, so neither choice depends on the other. The lists are fetched for
// the chain's medium, but the search within them uses the second current medium. A closed entry,
// an entry without a symbol or a missing connection gives a null id and draws nothing.
AcDbObjectId CSgDrawing::ConnectEntitiesWith(SG::tSymbolChain& chain, int a, int b, double bend, double xLevel,
                                             double level2)
{
    tState& st = *m_state;
    SG::tSymbolEntity& ea = chain.Entities.GetAt(a);
    SG::tSymbolEntity& eb = chain.Entities.GetAt(b);
    if (!ea.IsOpen() || !eb.IsOpen() || !ea.Symbol || !eb.Symbol || !st.PipeConnector) return AcDbObjectId::kNull;
    const auto lm = static_cast<ConnTypes::EPipeType>(st.CurrentMedium[1]);
    SG::AttrConnList& la = GetConnectionList(*ea.Symbol, chain.Medium);
    SG::AttrConnList& lb = GetConnectionList(*eb.Symbol, chain.Medium);
    const int fa = UsesSideFilter(*ea.Symbol, la.GetCount()) ? SG::tAttrConn::eFilterFree : SG::tAttrConn::eFilterAny;
    const int fb = UsesSideFilter(*eb.Symbol, lb.GetCount()) ? SG::tAttrConn::eFilterFree : SG::tAttrConn::eFilterAny;
    const AcGePoint3d pa = SgDraw::InsertPoint(*ea.Symbol);
    const AcGePoint3d pb = SgDraw::InsertPoint(*eb.Symbol);
    // Outlet manifolds and sockets offer universal points.
    SG::tAttrConn* ca = la.FindNearest(lm, TRUE, pb, fa);
    SG::tAttrConn* cb = lb.FindNearest(lm, TRUE, pa, fb);
    // The nearest hit may only stand for the real connection, so it is resolved once more towards
    // the same target with the same filter. This can still come back null, hence the check after
    // both.
    ca = ca ? ca->FindConnection(pb, fa) : nullptr;
    cb = cb ? cb->FindConnection(pa, fb) : nullptr;
    if (!ca || !cb) return AcDbObjectId::kNull;
    AcDbObjectId pipe;
    st.PipeConnector->DrawConnection(pipe, *ca, *cb, bend, &st.CurrentLayer, xLevel, level2);
    // The ends are marked here only once a pipe exists; after a failed draw this method leaves
    // their flags as they were.
    if (!pipe.isNull()) ca->Connected = cb->Connected = 1;
    return pipe;
}

// Leads the armature to the height of the given point by a vertical stub, and reports in x where
// that stub meets the line. x is left untouched when the chosen connection already has its stub,
// so the caller must set it beforehand.
BOOL CSgDrawing::ConnectArmatureToLine(SG::tSymbol& symbol, const AcGePoint3d& point, double& x)
{
    tState& st = *m_state;
    SgDraw::tArmature* armature = symbol.GetArmature();
    if (!armature) return FALSE;
    const auto cm = static_cast<ConnTypes::EPipeType>(st.CurrentMedium[0]);
    SgDraw::tArmature::tMedium& r = *armature->GetMedium(cm, TRUE);
    // A free connection first: one that has its pipe already is taken only
    // when none is left.
    SG::tAttrConn* c = r.Chosen;
    // A connection already chosen for this medium, such as the outlet of a gas meter or the stub
    // end of a closing valve, takes precedence over any search.
    if (!c) c = SgDraw::ConnectionsOf(r).FindNearest(cm, TRUE, point, SG::tAttrConn::eFilterFree);
    if (!c) c = SgDraw::ConnectionsOf(r).FindNearest(cm, TRUE, point, SG::tAttrConn::eFilterAny);
    if (!c) return FALSE;
    // Only a drawn, vertical segment counts as a stub. A horizontal pipe filed on the connection
    // does not, and its segment is replaced below.
    auto hasStub = [&st](const SG::tAttrConn& k) {
        return !k.Seg.id.isNull() && (k.Seg.end - k.Seg.start).isParallelTo(AcGeVector3d::kYAxis, st.Tolerance);
    };
    if (hasStub(*c)) return TRUE;
    // Connections that share one point (a heat meter the flow only passes)
    // share the stub that leaves it: a second link takes the first one's.
    const AcGeTol same(st.Tolerance.equalPoint(), st.Tolerance.equalPoint());
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(r);
    for (int i = 0; i < conns.GetCount(); ++i)
        if (&conns[i] != c && conns[i].Position.isEqualTo(c->Position, same) && hasStub(conns[i])) {
            x = conns[i].Position.x;
            return TRUE;
        }
    // With the connection at (300, 50) and the point at y = 200, the stub runs from (300, 50) to
    // (300, 200) and x becomes 300. Position stays at the lower end, because the search for shared
    // points above compares it.
    c->Seg = tLineSeg(c->Position, AcGePoint3d(c->Position.x, point.y, c->Position.z));
    x = c->Position.x;
    if (c->Seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
    c->Connected = 1;
    if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
    LabelPipe(static_cast<int>(cm), symbol.Section1, c->Seg.id, symbol.RunTime.Pos.Storey);
    return TRUE;
}

// Places the armature on the segment if it has no block yet, then pulls the given end of the
// segment to the block's connection. Only the caller's segment is changed; no line is drawn or
// rewritten here.
AcDbObjectId CSgDrawing::DrawArmatureBlock(SG::tSymbol& symbol, int medium, tLineSeg& seg, int edge)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const auto bits = static_cast<ConnTypes::EPipeType>(medium);
    SgDraw::tArmature* armature = symbol.GetOrCreateArmature();
    if (!armature) return AcDbObjectId::kNull;
    SgDraw::tArmature::tMedium& r = *armature->GetMedium(bits, TRUE);
    if (r.Block.isNull()) {
        double scale = 1.0;
        if (symbol.IsAnyOf({SG::eSymFreeFlowValve, SG::eSymControlValve}) ||
            (symbol.Is(SG::eSymShutOffValve) && m_filer->NetType == SG::eNetHeating))
            scale = 0.4;
        // The armature sits on the chain line, at its own x.
        const AcGeVector3d along = seg.end - seg.start;
        const double len2 = along.lengthSqrd();
        AcGePoint3d at = seg.start;
        // Projects the insertion point onto the line. For a line from (0, 0) to (400, 0) and a
        // point (100, 50) the factor is 40000 / 160000 = 0.25, giving (100, 0). The factor is not
        // clamped, so a point beyond an end stays beyond it; a segment without length uses its
        // start.
        if (len2 > 0.0) at = seg.start + along * ((SgDraw::InsertPoint(symbol) - seg.start).dotProduct(along) / len2);
        SgDraw::SetInsertPoint(symbol, at);
        InsertBlockAt(r.Block, at, 0.0, medium, symbol.BlockName, symbol.RunTime.Pos.Storey, scale);
        if (!r.Block.isNull() && st.PipeConnector) {
            CArrayEx<ConnTypes::tAttrData> points;
            st.PipeConnector->GetConnectionPoints(r.Block, bits, TRUE, points);
            SgDraw::ConnectionsOf(r).AddOrUpdateAll(points);
        }
    }
    AcGeVector3d inwards = edge == 0 ? seg.end - seg.start : seg.start - seg.end;
    if (inwards.length() > 0.0) inwards = inwards.normal();
    // The probe lies 100 units inside the segment, so that an armature at its end offers the
    // connection facing the pipe. With a unit of 1 and a segment from x = 0 to 1000, edge 0 probes
    // at 100 and the other edge at 900.
    const AcGePoint3d probe = seg.GetEdgePoint(edge) + inwards * (100.0 * u);
    if (const SG::tAttrConn* c = SgDraw::ConnectionsOf(r).FindNearest(bits, TRUE, probe, SG::tAttrConn::eFilterAny))
        seg.SetEdgePoint(edge, c->Position);
    return r.Block;
}

void CSgDrawing::DrawArmatureSubChain(SG::tSymbol& symbol, int medium)
{
    SgDraw::tArmature* armature = symbol.GetArmature();
    SgDraw::tArmature::tMedium* r = armature ? armature->GetMedium(medium, FALSE) : nullptr;
    SG::tSymbolChain* sub = r ? r->SubChain.get() : nullptr;
    if (!sub) return;
    if (symbol.Is(SG::eSymConnType)) {
        PrepareChainConnections(*sub, TRUE);
        // The connection type is itself an entry of its sub-chain, and its index tells the drawing
        // where it stands there.
        DrawConnTypeSubChain(*sub, static_cast<int>(sub->FindEntityOfSymbol(&symbol)));
    } else if (symbol.Is(SG::eSymStoreyManifold)) {
        PrepareChainConnections(*sub, TRUE);
        DrawStoreyManifold(*sub);
    } else {
        DrawSymbolChain(*sub);
    }
}

BOOL CSgDrawing::DrawEndSymbol(SG::tSymbol& symbol, SG::tSymbolChain& chain, double level)
{
    tState& st = *m_state;
    if (!SgDraw::DrawnEntity(symbol).isNull()) return TRUE;
    AcGePoint3d at = SgDraw::InsertPoint(symbol);
    const int last = static_cast<int>(chain.Entities.GetSize()) - 1;
    const int direction = ChainDirection(chain);
    double rotation = M_PI / 2.0;
    // Only the last entry of a chain with a direction is set on the chain's level, turned by 180
    // degrees when the chain descends. Any other symbol ignores the level and stands upright 500
    // units above its own point.
    if (last > 0 && chain.Entities[last].Symbol == &symbol && direction != 0) {
        at.y = level;
        rotation = direction < 1 ? M_PI : 0.0;
    } else {
        at.y += 500.0 * st.DrawingUnit;
    }
    SgDraw::SetInsertPoint(symbol, at);
    if (!InsertSymbolBlockAt(symbol, rotation, nullptr, FALSE)) return FALSE;
    if (st.PipeConnector) {
        CArrayEx<ConnTypes::tAttrData> points;
        st.PipeConnector->GetConnectionPoints(SgDraw::DrawnEntity(symbol),
                                              static_cast<UINT>(st.CurrentMedium[0]), FALSE, points);
        symbol.GetOrCreateAttrConns().AddOrUpdateAll(points);
    }
    WriteSymbolXData(symbol);
    return TRUE;
}

BOOL CSgDrawing::InsertSymbolBlockAt(SG::tSymbol& symbol, double rotation, const char16_t* name, BOOL useSide)
{
    const SG::tSymbolProps& props = GetSymbolProps(symbol);
    const int storey = symbol.RunTime.Pos.Storey;
    AcDbObjectId layer = FromRecordId(symbol.RunTime.Layer);
    // The layer component of the symbol's properties wins over a layer already stored on the
    // symbol; the general component layer is the last resort. The result is stored back even if
    // the block then fails to load.
    if (!props.LayerComponent.IsEmpty()) layer = GetComponentLayer(0, FALSE, storey, props.LayerComponent.GetString());
    else if (layer.isNull()) layer = GetComponentLayer(0, FALSE, storey, nullptr);
    symbol.RunTime.Layer = ToRecordId(layer);
    const int mirror = useSide && symbol.RunTime.Pos.Side == SG::eSideRight ? 1 : 0;
    const AcGeScale3d scale = GetSymbolScale(props, mirror);
    const AcDbObjectId block = LoadSymbolBlock(name ? CString(name) : symbol.BlockName, props.Explode);
    if (block.isNull()) return FALSE;
    const AcDbObjectId ref = TorvekInsert(block, layer, SgDraw::InsertPoint(symbol), rotation, scale, AcGeVector3d::kZAxis,
                                          ModelSpaceName(), nullptr, m_state->SymbolAttributes.get());
    SgDraw::SetDrawnEntity(symbol, ref);
    return ref.isNull() ? FALSE : TRUE;
}

BOOL CSgDrawing::LinkSymbolBlocks(const AcDbObjectId& a, const AcDbObjectId& b, BOOL joinLine)
{
    // The link is written in both directions. If the second record fails, the first one remains.
    if (!SetComponentLabelData(a, b) || !SetComponentLabelData(b, a)) return FALSE;
    if (!joinLine || !m_state->PipeConnector) return TRUE;
    CArrayEx<ConnTypes::tAttrData> pa, pb;
    m_state->PipeConnector->GetConnectionPoints(a, 0xFFFFFFFFu, TRUE, pa);
    m_state->PipeConnector->GetConnectionPoints(b, 0xFFFFFFFFu, TRUE, pb);
    // The joining line is optional: blocks without connection points still count as linked.
    if (pa.IsEmpty() || pb.IsEmpty()) return TRUE;
    const CString prefix = m_filer->GetSymbolPrefix();
    const AcDbObjectId layer = FrameworkHelpers::GetLayerId(prefix.GetString(), u"ZEICHNEN", nullptr, TRUE);
    tLineSeg line(pa[0].Position, pb[0].Position);
    line.Draw(kColourByLayer, AcDb::kLnWtByLayer, layer);
    return TRUE;
}
