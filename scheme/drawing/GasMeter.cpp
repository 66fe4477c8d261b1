// The single gas meter: shut-off valve, optional pressure regulator, meter
// and optional outlet valve, drawn from the symbol's insertion point and
// joined connection to connection.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObject.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/cadkit/EntityUtils.h"

#include <numbers>

namespace {

constexpr int kGas = 8192;

// The whole row is one symbol: every part's extents grow the symbol's
// extents (kept relative to the insertion point).
void TakePart(SG::tSymbol& meter, const AcDbObjectId& part, AcDbExtents& extents)
{
    AcDbExtents e;
    if (GetEntityExtents(part, e)) extents.addExt(e);
    AcDbExtents relative = extents;
    TranslateExtents(relative, AcGePoint3d::kOrigin - SgDraw::InsertPoint(meter));
    meter.RunTime.Extents = ToExtents3(relative);
}

BOOL PointByTag(CPipeConnector& pc, const AcDbObjectId& block, const ACHAR* tag, ConnTypes::tAttrData& out)
{
    return !block.isNull() && pc.FindConnectionPointByTag(block, tag, out);
}

// The gas connection of the block nearest to the probe; FALSE for none.
BOOL NearestGasPoint(CPipeConnector& pc, const AcDbObjectId& block, const AcGePoint3d& probe,
                     ConnTypes::tAttrData& out)
{
    CArrayEx<ConnTypes::tAttrData> points;
    pc.GetConnectionPoints(block, kGas, TRUE, points);
    const int i = CPipeConnector::GetNearestConnectionPoint(points, probe);
    if (i < 0 || i >= points.GetSize()) return FALSE;
    out = points[i];
    return TRUE;
}

// Moves the block so that its connection `tag` lies on `onto`; `other` is
// the block's connection `otherTag` afterwards.
BOOL MoveTagOnto(CPipeConnector& pc, const AcDbObjectId& block, const ACHAR* tag, const AcGePoint3d& onto,
                 const ACHAR* otherTag, ConnTypes::tAttrData& other)
{
    ConnTypes::tAttrData p;
    if (!PointByTag(pc, block, tag, p) || !MoveBlockReference(block, onto - p.Position)) return FALSE;
    return PointByTag(pc, block, otherTag, other);
}

} // namespace

BOOL MoveBlockReference(const AcDbObjectId& reference, const AcGeVector3d& by)
{
    AcDbBlockReference* ref = nullptr;
    if (reference.isNull() || acdbOpenObject(ref, reference, AcDb::kForWrite) != Acad::eOk) return FALSE;
    AcGeMatrix3d move;
    move.setToTranslation(by);
    const bool moved = ref->transformBy(move) == Acad::eOk;
    ref->close();
    return moved ? TRUE : FALSE;
}

BOOL CSgGasMeter::Init(CSgDrawing* drawing, SG::tSymbol&)
{
    Drawing = drawing;
    return TRUE;
}

BOOL CSgGasMeter::Draw(SG::tSymbol& meter, const SG::tSymbol* outsideBuilding)
{
    meter.RunTime.Extents = SG::tExtents3();
    const SG::tGasMeterData* options = meter.FindGasMeterData();
    auto* gas = dynamic_cast<CSgDrawingGas*>(Drawing);
    if (!IsValid() || !options || !gas) return FALSE;
    CSgDrawing::tState& st = Drawing->State();
    if (!st.PipeConnector) return FALSE;
    CPipeConnector& pc = *st.PipeConnector;
    const double u = st.DrawingUnit;
    const SG::tSymbolPos& pos = meter.RunTime.Pos;

    // Beside the supply the row turns to the other side, away from it.
    int side = pos.Side == SG::eSideRight ? 1 : 0;
    if (const SG::tSymbol* supply = Drawing->FindSourceForRiser(pos.Strang, kGas))
        if (supply->RunTime.Pos.GetSidePos() == pos.GetSidePos()) side = 1 - side;

    AcGePoint3d at = SgDraw::InsertPoint(meter);
    if (outsideBuilding && outsideBuilding->RunTime.Pos.GetSidePos() == pos.GetSidePos()) {
        const SG::tStorey& t = Drawing->GetFiler()->GetStorey(pos.Storey);
        const bool below = t.Height < 0 || t.NumberText.ToQString().toInt() < 0;
        at.y = below ? t.RunTime.TopLevel + 1200.0 * u : t.RunTime.BaseLevel + 1000.0 * u;
        SgDraw::SetInsertPoint(meter, at);
    }
    tMedium& record = *GetMedium(kGas, TRUE);
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(record);
    AcDbExtents extents;
    const double straight = -std::numbers::pi / 2.0;
    const double rotation = options->Form == 1 ? straight : 0.0;
    const AcGePoint3d below = at - AcGeVector3d(0.0, 500.0 * u, 0.0);

    // The shut-off valve at the insertion point; the gas goes on from its
    // connection nearest below.
    AcDbObjectId valve;
    gas->InsertShutOffValve(valve, at, rotation, options->Form, options->ShutOff, side);
    if (valve.isNull()) return FALSE;
    SG::AddObjectIdToList(Entities, ToRecordId(valve), true);
    TakePart(meter, valve, extents);
    ConnTypes::tAttrData current, inlet;
    if (!NearestGasPoint(pc, valve, below, current)) return FALSE;
    if (PointByTag(pc, valve, u"P1", inlet)) conns.AddOrUpdate(inlet);

    if (options->Regulator) {
        AcDbObjectId regulator;
        Drawing->InsertBlockAt(regulator, current.Position, straight, kGas,
                               CString(options->RegulatorWithMonitor ? u"G_DRG_GS" : u"G_DRG"), pos.Storey, 1.0);
        if (regulator.isNull()) return FALSE;
        SG::AddObjectIdToList(Entities, ToRecordId(regulator), true);
        if (!MoveTagOnto(pc, regulator, u"P1", current.Position, u"P2", current)) return FALSE;
        TakePart(meter, regulator, extents);
    }

    // Any kind but 0 and 1 names no meter block: the row ends before it.
    if (options->MeterPipes != 0 && options->MeterPipes != 1) return FALSE;
    AcDbObjectId block;
    Drawing->InsertBlockAt(block, current.Position, 0.0, kGas, CString(options->MeterPipes == 0 ? u"G_GZE" : u"G_GZZ"),
                           pos.Storey, 1.0);
    if (block.isNull()) return FALSE;
    SG::AddObjectIdToList(Entities, ToRecordId(block), true);
    if (!MoveTagOnto(pc, block, side == 1 ? u"P1" : u"P2", current.Position, side == 1 ? u"P2" : u"P1", current))
        return FALSE;
    SG::tAttrConn* outlet = conns.AddOrUpdate(current);
    TakePart(meter, block, extents);
    record.Block = block;
    SgDraw::SetDrawnEntity(meter, block);
    if (!options->OutletShutOff) return TRUE;

    // The outlet valve, for the other side, joined by its connection nearest
    // below the insertion point; its "P1" becomes the row's outlet.
    AcDbObjectId last;
    gas->InsertShutOffValve(last, current.Position, rotation, options->Form, 0, 1 - side);
    if (last.isNull()) return FALSE;
    SG::AddObjectIdToList(Entities, ToRecordId(last), true);
    ConnTypes::tAttrData join, end;
    if (!NearestGasPoint(pc, last, below, join) || !MoveBlockReference(last, current.Position - join.Position))
        return FALSE;
    // The outlet becomes the valve's own connection, so that re-reading the
    // meter block's points for the chain does not move it back onto the
    // meter and the pipe ends on the valve.
    if (PointByTag(pc, last, u"P1", end) && outlet) static_cast<ConnTypes::tAttrData&>(*outlet) = end;
    TakePart(meter, last, extents);
    return TRUE;
}
