/*
 * Gives the drawing code access to a symbol's runtime state in CAD types, converting ids and
 * points on each call and keeping no copy. Connection lists are created on first use and filled
 * from the pipe connector held in the drawing state.
 */
#include "scheme/drawing/SgSymbolState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/model/module/ObjectHandles.h"

namespace SgDraw {

AcDbObjectId DrawnEntity(const SG::tSymbol& symbol) { return FromRecordId(symbol.RunTime.DrawnId); }

void SetDrawnEntity(SG::tSymbol& symbol, const AcDbObjectId& id) { symbol.RunTime.DrawnId = ToRecordId(id); }

AcGePoint3d InsertPoint(const SG::tSymbol& symbol)
{
    const SG::tPoint3& p = symbol.RunTime.InsertPoint;
    return AcGePoint3d(p.X, p.Y, p.Z);
}

void SetInsertPoint(SG::tSymbol& symbol, const AcGePoint3d& point)
{
    symbol.RunTime.InsertPoint = SG::tPoint3{point.x, point.y, point.z};
}

SG::AttrConnList& ConnectionsOf(tArmature::tMedium& record)
{
    // Made on demand, so the returned reference is valid even for a fresh record. It belongs to
    // the record and must not outlive its list.
    if (!record.Connections) record.Connections = std::make_shared<SG::AttrConnList>();
    return *record.Connections;
}

SG::AttrConnList& ReadBlockConnections(CSgDrawing& drawing, tArmature::tMedium& record, int medium)
{
    SG::AttrConnList& conns = ConnectionsOf(record);
    if (CPipeConnector* pc = drawing.State().PipeConnector) {
        CArrayEx<ConnTypes::tAttrData> points;
        pc->GetConnectionPoints(record.Block, static_cast<ConnTypes::EPipeType>(medium), TRUE, points);
        conns.AddOrUpdateAll(points);
    }
    return conns;
}

} // namespace SgDraw
