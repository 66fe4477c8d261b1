/*
 * Puts a heating symbol's block into the drawing and records the result on the symbol.
 * InsertWithExtents loads and inserts the block and has TakeRelativeExtents store its box, but it
 * does not make the reference the symbol's drawn entity. Callers do that themselves or go on to
 * ExplodeHeatSource, which sets the entity whether or not the block comes apart.
 * SetConnectionTexts works on a reference that is already inserted.
 */
#include "scheme/drawing/HeatingSymbolHelpers.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/MediumLayers.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/SgSymbol.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"

namespace HeatingSymbols {

void TakeRelativeExtents(SG::tSymbol& symbol, const AcDbObjectId& ref)
{
    AcDbExtents ext;
    if (ref.isNull() || !GetEntityExtents(ref, ext)) return;
    // The shift takes the insertion point to the origin: with the point at x 100, a box from x 120
    // to 150 is kept as 20 to 50.
    TranslateExtents(ext, AcGePoint3d::kOrigin - SgDraw::InsertPoint(symbol));
    symbol.RunTime.Extents = ToExtents3(ext);
}

AcDbObjectId InsertWithExtents(CSgDrawing& drawing, SG::tSymbol& symbol, const AcGeScale3d& scale, BOOL assignLayers,
                               double rotation)
{
    const AcDbObjectId block = drawing.LoadSymbolBlock(symbol.BlockName, assignLayers);
    if (block.isNull()) return block;
    const AcDbObjectId ref =
        TorvekInsert(block, FromRecordId(symbol.RunTime.Layer), SgDraw::InsertPoint(symbol), rotation, scale);
    TakeRelativeExtents(symbol, ref);
    return ref;
}

int SetConnectionTexts(const AcDbObjectId& ref, std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts)
{
    CArrayEx<ConnTypes::tAttrData> points;
    if (CPipeConnector::GetInstance()->GetConnectionPoints(ref, 1024, TRUE, points) <= 0) return 0;
    int changed = 0;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        AcDbAttribute* att = nullptr;
        // An attribute that does not open is passed over, and the others still get their text.
        if (acdbOpenObject(att, points[i].AttributeId, AcDb::kForWrite) != Acad::eOk) continue;
        const CString tag(att->tagConst());
        for (const auto& [wanted, text] : texts)
            if (tag == CString(wanted)) {
                att->setTextString(text);
                ++changed;
            }
        att->close();
    }
    return changed;
}

BOOL ExplodeHeatSource(CSgDrawing& drawing, SG::tSymbol& symbol, const AcDbObjectId& ref)
{
    SgDraw::tHeaterConn* data = symbol.GetOrCreateHeaterConn();
    AcDbObjectId entity;
    if (!data || !drawing.ReadHeaterConnection(ref, *data, entity)) {
        SgDraw::SetDrawnEntity(symbol, ref);
        return FALSE;
    }
    AcDbObjectIdArray parts;
    for (SG::tObjectId value : data->Entities) parts.append(ToId(value));
    MoveEntitiesFromLayerZero(parts, FromRecordId(symbol.RunTime.Layer));
    // The reference is erased only after its parts have been read and moved; from here on the
    // symbol's entity is the one that ReadHeaterConnection returned.
    EraseObject(ref);
    SgDraw::SetDrawnEntity(symbol, entity);
    return TRUE;
}

} // namespace HeatingSymbols
