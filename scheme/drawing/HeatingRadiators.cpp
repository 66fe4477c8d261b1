// Radiators of a heating scheme: drawn from the symbol's record (or the
// entity the symbol names, moved to its place), raised by the floor
// distance; on the radiator layer of the symbol's storey.
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"

#include "scheme/cadtools/RadiatorDrawing.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <memory>

namespace {

// The entity of a handle in the current drawing, when it is there and not
// erased; its position for a block reference.
bool LiveEntity(const CString& handle, AcDbObjectId& id)
{
    if (handle.IsEmpty() || handle == u"0") return false;
    id = ToObjectId(handle);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (id.isNull() || id.database() != db || id.isErased()) return false;
    return true;
}

void MoveBy(const AcDbObjectId& id, const AcGeVector3d& offset)
{
    AcDbEntity* e = nullptr;
    if (id.isNull() || acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return;
    e->transformBy(AcGeMatrix3d::translation(offset));
    e->close();
}

AcGePoint3d PositionOf(const AcDbObjectId& id)
{
    AcGePoint3d at;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return at;
    at = ref->position();
    ref->close();
    return at;
}

} // namespace

BOOL CSgDrawingHeating::DrawRadiatorSymbol(SG::tSymbol& symbol)
{
    const SG::tRadiatorData* record = symbol.FindRadiatorData();
    if (!record) return FALSE;
    tRadiatorDrawParams params;
    params.DrawingType = 1;
    params.Record = *record;
    params.ConnectionMode = symbol.Mode != 0 ? 2 : 4;
    const double u = State().DrawingUnit;
    std::unique_ptr<TORVEKVARS> own;
    const TORVEKVARS& vars = g_pVarStore ? *g_pVarStore : *(own = std::make_unique<TORVEKVARS>());
    AcGePoint3d at = SgDraw::InsertPoint(symbol);
    at.y += vars.getDouble(CString(u"HK_BODENABSTAND"), kVarSaveAsDeclared, 100.0) * u;
    SgDraw::SetInsertPoint(symbol, at);

    AcDbObjectId drawn;
    if (LiveEntity(symbol.Hdl2d, drawn)) {
        // The radiator drawn before moves to its new place with its label.
        const AcGeVector3d offset = at - PositionOf(drawn);
        const AcDbObjectId linked = GetLinkedEntity(drawn);
        MoveBy(drawn, offset);
        MoveBy(linked, offset);
    } else {
        const AcDbObjectId layer = GetComponentLayer(0, FALSE, symbol.RunTime.Pos.Storey, u"HEIZKP");
        symbol.RunTime.Layer = ToIdValue(layer);
        DrawRadiator(params, drawn, at, 0.0, symbol.ConnSetName, layer.isNull() ? nullptr : &layer);
        if (!drawn.isNull() && symbol.Pin > 0) {
            TORVEKVARS objectVars;
            objectVars.make_set(CString(u"VEXO_EH2D_PIN"), symbol.Pin, kVarSaveObject, drawn);
        }
    }
    SgDraw::SetDrawnEntity(symbol, drawn);
    return drawn.isNull() ? FALSE : TRUE;
}
