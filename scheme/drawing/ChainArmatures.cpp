// Armature chains: valves, shut-off devices and other armatures that sit on
// the pipe between a riser and what lies behind them. Their blocks are
// placed (or taken as the net drew them), their connection points filed,
// and consecutive entries joined by straight pieces.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"

#include "platform/arx/AcDb.h"


namespace {

constexpr int kColourByLayer = 256;

bool IsStrangEntry(const SG::tSymbolEntity& e) { return e.Kind == SG::tSymbolEntity::eStrang; }

} // namespace

BOOL CSgDrawing::DrawArmatureChain(SG::tSymbolChain& chain)
{
    tState& st = *m_state;
    const int m = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(m);
    std::vector<int> open;
    for (int i = 0; i < chain.Entities.GetSize(); ++i)
        if (chain.Entities[i].IsOpen()) open.push_back(i);
    if (open.empty()) return FALSE;

    // Meters, connection types and gas meters are placed by their own
    // drawings, which come later; such a chain is left undrawn.
    for (int i : open) {
        const SG::tSymbol* s = chain.Entities[i].Symbol;
        if (s && s->IsAnyOf({SG::eSymWaterMeter, SG::eSymHeatMeter, SG::eSymConnType, SG::eSymGasMeter})) return FALSE;
    }

    const SG::tStrangPos pos = [&] {
        for (int i : open)
            if (IsStrangEntry(chain.Entities[i])) return chain.Entities[i].Strang->GetStrangPos();
        return SG::tStrangPos();
    }();
    const double off = pos.Strang >= 0 ? GetRunOffset(pos.Strang, m) : 0.0;

    for (int i : open) {
        SG::tSymbol* s = chain.Entities[i].Symbol;
        if (!s) continue;
        if (!s->IsForNet(1)) {
            if (s->IsAnyOf({SG::eSymInstantHeater, SG::eSymFreshWaterStation, SG::eSymFlatStation}))
                PrepareChainConnections(chain, FALSE);
            continue;
        }
        SgDraw::tArmature* armature = s->GetOrCreateArmature();
        if (!armature) return FALSE;
        SgDraw::tArmature::tMedium& r = *armature->GetMedium(m, TRUE);
        if (r.Block.isNull()) {
            AcGePoint3d at = SgDraw::InsertPoint(*s);
            at.y -= off;
            double scale = 1.0;
            if (s->IsAnyOf({SG::eSymFreeFlowValve, SG::eSymControlValve}) ||
                (s->Is(SG::eSymShutOffValve) && m_filer->NetType == SG::eNetHeating))
                scale = 0.4;
            InsertBlockAt(r.Block, at, 0.0, m, s->BlockName, s->RunTime.Pos.Storey, scale);
            if (m_filer->NetType == SG::eNetGas) SgDraw::SetDrawnEntity(*s, r.Block);
        }
        CArrayEx<ConnTypes::tAttrData> points;
        if (!r.Block.isNull() && st.PipeConnector) st.PipeConnector->GetConnectionPoints(r.Block, bits, TRUE, points);
        if (points.IsEmpty()) return FALSE;
        SgDraw::ConnectionsOf(r).AddOrUpdateAll(points);
        WriteSymbolXData(*s);
    }

    const double x0 = pos.Strang >= 0 ? GetStrangGeometry(pos.Strang).GetPipe(m).Segments.GetAt(0).start.x : 0.0;
    // The point an entry offers the pipe towards the riser.
    auto endOf = [&](int index, const AcGePoint3d& towards, SG::tAttrConn*& conn) -> bool {
        conn = nullptr;
        SG::tSymbol* s = chain.Entities[index].Symbol;
        if (!s) return false;
        if (SgDraw::tArmature* armature = s->GetArmature()) {
            SgDraw::tArmature::tMedium* r = armature->GetMedium(m, FALSE);
            conn = r ? SgDraw::ConnectionsOf(*r).FindNearest(bits, TRUE, towards, SG::tAttrConn::eFilterFree) : nullptr;
            return conn != nullptr;
        }
        conn = s->GetOrCreateAttrConns().FindNearest(bits, TRUE, towards, SG::tAttrConn::eFilterAny);
        return conn != nullptr;
    };

    for (size_t k = 0; k + 1 < open.size(); ++k) {
        const int a = open[k];
        const int b = open[k + 1];
        SG::tAttrConn* ca = nullptr;
        SG::tAttrConn* cb = nullptr;
        AcGePoint3d pa, pb;
        if (IsStrangEntry(chain.Entities[b]) || !chain.Entities[b].Symbol) {
            if (!endOf(a, AcGePoint3d(x0, SgDraw::InsertPoint(*chain.Entities[a].Symbol).y, 0.0), ca)) return FALSE;
            pa = ca->Position;
            pb = AcGePoint3d(x0, pa.y, 0.0);
        } else if (IsStrangEntry(chain.Entities[a]) || !chain.Entities[a].Symbol) {
            if (!endOf(b, AcGePoint3d(x0, SgDraw::InsertPoint(*chain.Entities[b].Symbol).y, 0.0), cb)) return FALSE;
            pb = cb->Position;
            pa = AcGePoint3d(x0, pb.y, 0.0);
        } else {
            const AcGePoint3d at = SgDraw::InsertPoint(*chain.Entities[b].Symbol);
            if (!endOf(a, at, ca)) return FALSE;
            if (!endOf(b, ca->Position, cb)) return FALSE;
            pa = ca->Position;
            pb = cb->Position;
        }
        tLineSeg link(pa, pb);
        if (link.Length() > st.Tolerance.equalPoint() &&
            link.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
            return FALSE;
        for (SG::tAttrConn* c : {ca, cb}) {
            if (!c) continue;
            c->Connected = 1;
            c->Seg = link;
            if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
        }
        if (link.id.isNull()) continue;
        SetEntityStorey(link.id, pos.Storey);
        SG::tSection section;
        SumChainSections(chain, a, b, section);
        LabelPipe(m, section, link.id, pos.Storey);
        if (IsStrangEntry(chain.Entities[a]) || IsStrangEntry(chain.Entities[b])) {
            const SG::tSymbolEntity& other = chain.Entities[IsStrangEntry(chain.Entities[a]) ? b : a];
            const int side = other.Symbol ? other.Symbol->RunTime.Pos.Side : 0;
            st.RiserBranchLines[{pos.Storey, pos.Strang, side, SG::MediumToRunIndex(bits)}][chain.Supply ? 1 : 0] =
                link.id;
            AddStrangLevel(pos.Strang, m, link.start.y);
        }
    }

    for (int i : open)
        if (SG::tSymbol* s = chain.Entities[i].Symbol; s && s->IsForNet(1)) DrawArmatureSubChain(*s, m);
    return TRUE;
}
