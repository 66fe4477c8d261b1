// The pipes of an upright water meter on an armature chain: the stub from
// the meter to the level its chain runs at, and the way from its other
// connection to the next entry's level, led beside the meter when that
// level lies across the meter's body.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/SgMedium.h"

#include "platform/arx/AcDb.h"
#include "platform/cadkit/EntityUtils.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr int kColourByLayer = 256;

} // namespace

double CSgDrawing::DrawMeterStub(SG::tSymbolChain& chain, SG::tSymbol& meter, SgDraw::tArmature& armature)
{
    tState& st = *m_state;
    const double u = st.DrawingUnit;
    const int m = chain.Medium;
    const auto bits = static_cast<ConnTypes::EPipeType>(m);
    const double s = chain.PipesPos.Value == 1 ? -1.0 : 1.0;
    const double rise = (200.0 * u - st.SymbolSpacing) * s;
    // The stub leaves the meter from the connection facing the level it
    // runs to: with a wide symbol spacing that level lies on the other side
    // of the meter than the chain's side, and the stub must not run back
    // through the meter's body.
    const double towardsLevel = rise > 0.0 ? 1.0 : rise < 0.0 ? -1.0 : s;
    const AcGePoint3d towards = SgDraw::InsertPoint(meter) + AcGeVector3d(0.0, 500.0 * u * towardsLevel, 0.0);
    SgDraw::tArmature::tMedium* record = armature.GetMedium(m, FALSE);
    SG::tAttrConn* c =
        record ? SgDraw::ConnectionsOf(*record).FindNearest(bits, TRUE, towards, SG::tAttrConn::eFilterFree) : nullptr;
    if (!c) return DBL_MAX;
    AcGePoint3d start = c->Position;
    if (m == 32)
        if (SgDraw::tArmature::tMedium* warm = armature.GetMedium(16, FALSE))
            if (const SG::tAttrConn* w = SgDraw::ConnectionsOf(*warm).FindNearest(SG::MediumUniversalFlag, TRUE, towards,
                                                                                 SG::tAttrConn::eFilterAny))
                start.y = w->Position.y;
    const double grid = 50.0 * u;
    const double raw = rise + c->Position.y;
    double y = s >= 1.0 ? std::ceil(raw / grid) * grid : std::floor(raw / grid) * grid;
    // Each run keeps its own level below the riser's first, as every chain
    // does: the cold and the warm branch of a flat never lie on one line.
    if (const int riser = meter.RunTime.Pos.Strang; riser >= 0) y -= GetRunOffset(riser, m);
    // The grid never takes the level back into the meter.
    if ((y - c->Position.y) * towardsLevel < 0.0) y = c->Position.y;
    tLineSeg stub(start, AcGePoint3d(start.x, y, start.z));
    if (stub.Length() > st.Tolerance.equalPoint() &&
        !stub.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull())
        LabelPipe(m, meter.Section1, stub.id, meter.RunTime.Pos.Storey);
    c->Position = stub.end;
    return y;
}

BOOL CSgDrawing::LeadMeterToLevel(SG::tSymbol& meter, const AcGePoint3d& to, AcGePoint3d& reached)
{
    tState& st = *m_state;
    SgDraw::tArmature* armature = meter.GetArmature();
    if (!armature) return FALSE;
    const auto cm = static_cast<ConnTypes::EPipeType>(st.CurrentMedium[0]);
    SgDraw::tArmature::tMedium* r = armature->GetMedium(cm, FALSE);
    SG::tAttrConn* c = r ? r->Chosen : nullptr;
    if (!c && r) c = SgDraw::ConnectionsOf(*r).FindNearest(cm, TRUE, to, SG::tAttrConn::eFilterFree);
    AcGePoint3d centre;
    const bool across = c && !r->Block.isNull() && GetBlockRefPos(r->Block, centre) &&
                        (to.y - c->Position.y) * (centre.y - c->Position.y) > 0.0 &&
                        std::fabs(centre.x - c->Position.x) <= st.Tolerance.equalPoint();
    if (!across) {
        double x = 0.0;
        if (!ConnectArmatureToLine(meter, to, x)) return FALSE;
        reached = AcGePoint3d(x, to.y, 0.0);
        return TRUE;
    }
    // The level lies across the meter: out of the connection, 100 aside
    // towards the next entry (no further than it), and down or up there.
    const double u = st.DrawingUnit;
    const double dx = to.x - c->Position.x;
    double step = std::fabs(dx) < 100.0 * u ? dx : (dx < 0.0 ? -100.0 : 100.0) * u;
    if (std::fabs(step) <= st.Tolerance.equalPoint()) step = 100.0 * u;
    const AcGePoint3d corner(c->Position.x + step, c->Position.y, c->Position.z);
    const AcGePoint3d foot(corner.x, to.y, c->Position.z);
    tLineSeg out(c->Position, corner);
    tLineSeg drop(corner, foot);
    for (tLineSeg* piece : {&out, &drop}) {
        if (piece->Length() <= st.Tolerance.equalPoint()) continue;
        if (piece->Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer).isNull()) return FALSE;
        SetEntityStorey(piece->id, meter.RunTime.Pos.Storey);
        LabelPipe(static_cast<int>(cm), meter.Section1, piece->id, meter.RunTime.Pos.Storey);
    }
    c->Seg = out;
    c->Connected = 1;
    if (st.PipeConnector) st.PipeConnector->MarkConnected(*c, TRUE);
    reached = foot;
    return TRUE;
}
