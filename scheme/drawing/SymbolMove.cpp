// Moving a drawn symbol sideways, with everything drawn for it, so that a
// later pass sees it where it now stands.
#include "scheme/drawing/DrawnExtents.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/base/AcGeMatrix3d.h"

namespace {

void MoveEntity(const AcDbObjectId& id, const AcGeMatrix3d& shift)
{
    if (id.isNull()) return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->transformBy(shift);
    entity->close();
}

} // namespace

void CSgDrawing::MoveSymbol(SG::tSymbol& symbol, const AcGeVector3d& v)
{
    tState& st = *m_state;
    SG::tSymbolRunTime& rt = symbol.RunTime;
    rt.InsertPoint.X += v.x;
    rt.InsertPoint.Y += v.y;
    rt.InsertPoint.Z += v.z;
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(v);
    const AcDbObjectId block = FromRecordId(rt.DrawnId);
    MoveEntity(block, shift);

    // The corner on the side of the move, with room for its label beside it.
    if (!rt.Extents.IsEmpty()) {
        const bool right = v.x >= 0.0;
        const SG::tPoint3& corner = right ? rt.Extents.Max : rt.Extents.Min;
        const double margin = 500.0 * st.DrawingUnit + st.SheetScale.sx * 6.25;
        const AcGePoint3d edge(rt.InsertPoint.X + corner.X + (right ? margin : -margin), rt.InsertPoint.Y + corner.Y,
                               rt.InsertPoint.Z + corner.Z);
        DrawnExtents::AddPoint(st.SchemeExtents, edge);
        st.LayoutExtents.addPoint(edge);
    }

    SG::tSymbolDrawData* data = symbol.GetDrawData();
    if (!data) return;
    for (INT_PTR i = 0; i < data->Entities.GetSize(); ++i) {
        const AcDbObjectId id = FromRecordId(data->Entities[i]);
        if (id != block) MoveEntity(id, shift);
    }
    if (auto* heater = dynamic_cast<SgDraw::tHeaterConn*>(data))
        for (AcGePoint3d& point : heater->Points)
            if (point != AcGePoint3d::kOrigin) point += v;
}
