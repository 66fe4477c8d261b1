// Armatures a chain link ends at that the link draws itself: the armature
// of a water heater's supply chain, hung below the chain line and reached
// by a stub, and a drinking-water meter set on the chain line beside the
// valve in front of it.

#include "scheme/cadtools/BlockExtents.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"

namespace {

constexpr int kColourByLayer = 256;

// The x of the riser's run of the medium; its main line without one.
double RiserPipeX(CSgDrawing& drawing, int riser, int medium)
{
    if (riser < 0) return 0.0;
    const SG::tStrangPipe& pipe = drawing.GetStrangGeometry(riser).GetPipe(medium);
    if (!pipe.Segments.IsEmpty()) return pipe.Segments[0].start.x;
    return drawing.GetStrangLineX(riser, 0);
}

} // namespace

BOOL CSgDrawing::DrawHeaterChainArmature(SG::tSymbolChain& chain, int a, int b, SG::tSymbol& armature, tLineSeg& seg)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(medium);
    SgDraw::tArmature* data = armature.GetOrCreateArmature();
    if (!data) return FALSE;
    SgDraw::tArmature::tMedium& r = *data->GetMedium(medium, TRUE);
    AcGePoint3d at = SgDraw::InsertPoint(armature);
    at.y = seg.end.y - 310.0 * u;
    SgDraw::SetInsertPoint(armature, at);
    if (r.Block.isNull()) {
        if (armature.IsAnyOf({SG::eSymFreeFlowValve, SG::eSymShutOffValve})) {
            InsertBlockAt(r.Block, at, 0.0, medium, armature.BlockName, armature.RunTime.Pos.Storey, 1.0);
        } else if (auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
                   sanitary && armature.Is(SG::eSymWaterMeter)) {
            sanitary->DrawWaterMeter(r.Block, armature, medium, FALSE);
        }
        if (r.Block.isNull()) return FALSE;
        SgDraw::ReadBlockConnections(*this, r, medium);
    }
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(r);
    SG::tAttrConn* c = conns.FindNearest(bits, TRUE, seg.start, SG::tAttrConn::eFilterAny);
    if (!c) return FALSE;

    // From the connection on the chain's side a stub leads away from the
    // riser and rises to the chain line.
    const double away = c->Position.x >= RiserPipeX(*this, armature.RunTime.Pos.Strang, medium) ? 1.0 : -1.0;
    const AcGePoint3d foot = c->Position + AcGeVector3d(away * 100.0 * u, 0.0, 0.0);
    tLineSeg stub(c->Position, foot);
    tLineSeg rise(foot, AcGePoint3d(foot.x, seg.end.y, foot.z));
    if (stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
    if (rise.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
    SG::tSection section;
    SumChainSections(chain, a, b, section);
    if (section.Length > 0.0) LabelPipe(medium, section, rise.id, armature.RunTime.Pos.Storey);

    // What lies behind the armature leaves from its far side at its height.
    if (r.SubChain) {
        r.Chosen = conns.FindNearest(bits, TRUE, c->Position - AcGeVector3d(away * 1000.0 * u, 0.0, 0.0),
                                     SG::tAttrConn::eFilterAny);
        r.SubChain->Level = at.y;
        const AcDbObjectId layer = st.CurrentLayer;
        DrawArmatureSubChain(armature, medium);
        st.CurrentLayer = layer;
    }
    c->Position = foot;
    c->Connected = 0;
    r.Chosen = c;
    seg.end.x = foot.x;
    return TRUE;
}

BOOL CSgDrawing::DrawLinkWaterMeter(SG::tSymbolChain& chain, int b, SG::tSymbol& meter, tLineSeg& seg)
{
    auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
    if (!sanitary) return FALSE;
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int medium = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(medium);
    SgDraw::tArmature* data = meter.GetOrCreateArmature();
    if (!data) return FALSE;
    SgDraw::tArmature::tMedium& r = *data->GetMedium(medium, TRUE);
    // A meter already drawn in this run is not drawn again.
    if (!r.Block.isNull()) return FALSE;

    // On the chain line, 200 units clear of the open valve in front of it.
    AcGePoint3d at = SgDraw::InsertPoint(meter);
    at.y = seg.end.y;
    SG::tSymbol* valve = nullptr;
    for (int i = b - 1; i >= 0 && !valve; --i) {
        const SG::tSymbolEntity& e = chain.Entities[i];
        if (!e.IsOpen()) continue;
        if (e.Symbol && e.Symbol->IsAnyOf({SG::eSymFreeFlowValve, SG::eSymShutOffValve})) valve = e.Symbol;
        break;
    }
    SgDraw::tArmature* valveData = valve ? valve->GetArmature() : nullptr;
    const SgDraw::tArmature::tMedium* valveRecord = valveData ? valveData->GetMedium(medium, FALSE) : nullptr;
    AcDbExtents extents;
    if (valveRecord && !valveRecord->Block.isNull() && GetEntityExtents(valveRecord->Block, extents)) {
        if (SgDraw::InsertPoint(*valve).x > at.x) at.x = extents.minPoint().x - 200.0 * u;
        else at.x = extents.maxPoint().x + 200.0 * u;
    }
    SgDraw::SetInsertPoint(meter, at);
    sanitary->DrawWaterMeter(r.Block, meter, medium, FALSE);
    if (r.Block.isNull()) return FALSE;
    SG::AttrConnList& conns = SgDraw::ReadBlockConnections(*this, r, medium);
    SG::tAttrConn* c = conns.FindNearest(bits, TRUE, seg.start, SG::tAttrConn::eFilterAny);
    if (!c) return FALSE;
    seg.end.x = c->Position.x;
    c->Connected = 1;
    if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
    return TRUE;
}
