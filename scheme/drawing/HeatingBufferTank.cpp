// The buffer tank fitted between the heat source's supply and return
// branches of the main manifold: as tall as the supply branch stands above
// the return header, its supply connections on the supply branch and its
// return connections on the return branch, the supply branch cut at it.

#include "scheme/cadtools/BlockExtents.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/HeatingSymbolHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingHelpers.h"
#include "scheme/drawing/SgSymbolState.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/cadkit/tLineSeg.h"

#include <cmath>

namespace {

constexpr int kSupply = 1;
constexpr int kReturn = 2;

// The mean x of the reference's connection points of the medium; FALSE when
// it has none.
BOOL ColumnOf(const AcDbObjectId& ref, int medium, double& x)
{
    CArrayEx<ConnTypes::tAttrData> points;
    if (CPipeConnector::GetInstance()->GetConnectionPoints(ref, static_cast<UINT>(medium), FALSE, points) < 1)
        return FALSE;
    double sum = 0.0;
    for (const ConnTypes::tAttrData& p : points) sum += p.Position.x;
    x = sum / static_cast<double>(points.GetSize());
    return TRUE;
}

// The tank is cut into the line only where both of its connections nearest
// the line's ends lie on it; a line passing beside the tank stays whole.
BOOL CutsThrough(const AcDbObjectId& ref, const tLineSeg& line)
{
    CArrayEx<ConnTypes::tAttrData> points;
    if (CPipeConnector::GetInstance()->GetConnectionPoints(ref, 0xFFFFFFFF, TRUE, points) < 2) return FALSE;
    const int near[2] = {CPipeConnector::GetNearestConnectionPoint(points, line.start),
                         CPipeConnector::GetNearestConnectionPoint(points, line.end)};
    if (near[0] < 0 || near[1] < 0 || near[0] == near[1]) return FALSE;
    for (int i : near)
        if (DistanceToSegment(points[i].Position, line) > 0.1) return FALSE;
    return TRUE;
}

} // namespace

BOOL CSgDrawingHeating::FitBufferTank()
{
    SG::tSymbol* tank = m_bufferTank;
    if (!tank) return FALSE;
    const int riser = tank->RunTime.Pos.Strang;
    SG::tSymbol* source = FindSourceForRiser(riser, kSupply);
    SG::tSymbol* manifold = FindMainManifoldOfRiser(riser);
    CSgManifoldHeating* data = manifold ? manifold->GetManifoldHeating(FALSE) : nullptr;
    if (!source || !data) return FALSE;
    CSgManifoldSocketHeating* s = data->FindSocket(-1, source);
    CSgManifoldSocketHeating* t = s ? data->GetEndNeighbour(*s) : nullptr;
    if (!t) return FALSE;
    CSgManifoldSocketHeating::tBranch& a = CSgManifoldHeating::GetBranch(*s, kSupply);
    const CSgManifoldSocketHeating::tBranch& r = CSgManifoldHeating::GetBranch(*s, kReturn);
    const CSgManifoldSocketHeating::tBranch& b = CSgManifoldHeating::GetBranch(*t, kReturn);
    const bool bDrawn = !b.BranchLine.id.isNull() || (b.Current && !b.Current->Seg.id.isNull());
    if (a.BranchLine.id.isNull() || !bDrawn) return FALSE;
    const AcDbObjectId ref = SgDraw::DrawnEntity(*tank);
    double supplyX = 0.0, returnX = 0.0;
    if (ref.isNull() || !ColumnOf(ref, kSupply, supplyX) || !ColumnOf(ref, kReturn, returnX)) return FALSE;

    // From the return header up to where the supply branch meets its chain.
    const double bottom = b.BranchLine.start.y;
    const double top = a.BranchLine.end.y;
    const double h = tank->RunTime.Extents.Max.Y - tank->RunTime.Extents.Min.Y;
    AcDbBlockReference* block = nullptr;
    if (acdbOpenObject(block, ref, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const AcGePoint3d at = block->position();
    if (h > 1e-9 && std::abs(top - bottom) > 1e-9) {
        // As tall as the gap; as wide as the two branches stand apart.
        const double fy = std::abs((top - bottom) / h);
        const double columns = std::abs(returnX - supplyX);
        const double fx = columns > 1e-9 ? std::abs(r.BranchLine.start.x - a.BranchLine.start.x) / columns : fy;
        // Scaled about its insertion point, its attributes with it.
        AcGeMatrix3d m = AcGeMatrix3d::translation(at.asVector());
        AcGeMatrix3d k;
        k(0, 0) = fx;
        k(1, 1) = fy;
        k(2, 2) = fy;
        m = m * k * AcGeMatrix3d::translation(-at.asVector());
        block->transformBy(m);
        supplyX = at.x + (supplyX - at.x) * fx;
    }
    block->close();
    AcDbExtents extents;
    if (!GetEntityExtents(ref, extents)) return FALSE;
    // Its supply connections on the supply branch, its foot on the header.
    const AcGeVector3d move(a.BranchLine.start.x - supplyX, bottom - extents.minPoint().y, 0.0);
    if (acdbOpenObject(block, ref, AcDb::kForWrite) != Acad::eOk) return FALSE;
    block->transformBy(AcGeMatrix3d::translation(move));
    block->close();
    SgDraw::SetInsertPoint(*tank, at + move);
    HeatingSymbols::TakeRelativeExtents(*tank, ref);

    // The supply branch runs from its chain down into the tank and on from
    // the tank to the header.
    tLineSeg line;
    if (!line.Read(a.BranchLine.id)) return TRUE;
    line.Reverse();
    line.Write();
    if (!CutsThrough(ref, line)) return TRUE;
    AcDbObjectId piece;
    if (CPipeConnector::GetInstance()->ConnectPipeToSymbol(ref, line.id, &piece) && !piece.isNull())
        ReplaceLine(line.id, piece);
    // The return branch takes the tank where it passes through its points.
    const AcDbObjectId backId = b.Current && !b.Current->Seg.id.isNull() ? b.Current->Seg.id : b.BranchLine.id;
    tLineSeg back;
    if (back.Read(backId) && CutsThrough(ref, back)) {
        piece = AcDbObjectId::kNull;
        if (CPipeConnector::GetInstance()->ConnectPipeToSymbol(ref, back.id, &piece) && !piece.isNull())
            ReplaceLine(back.id, piece);
    }
    return TRUE;
}
