/*
 * Measures blocks in two ways: a definition by walking its entities and uniting their boxes, a
 * drawn reference by asking the reference itself. The first enlarges the box the caller passes in,
 * so that box must start out empty or hold what is to be included; the second replaces it, and
 * only on success.
 */
#include "scheme/cadtools/BlockExtents.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/mfc/CString.h"

#include <memory>

BOOL GetBlockDefExtents(AcDbObjectId block, AcDbExtents& extents)
{
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return FALSE;
    AcDbBlockTableRecordIterator* raw = nullptr;
    record->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    BOOL added = FALSE;
    for (; it && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        // An entity that does not open is passed over, and there is nothing to close.
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents part;
        if (entity->getGeomExtents(part) == Acad::eOk && !part.isEmpty()) {
            extents.addExt(part);
            added = TRUE;
        } else if (auto* def = AcDbAttributeDefinition::cast(entity)) {
            const CString tag(def->tagConst());
            if (tag.Left(4) != CString(u"TVK_")) {
                const AcGePoint3d p = def->position();
                extents.addPoint(p);
                extents.addPoint(AcGePoint3d(p.x + def->widthFactor() * tag.GetLength(), p.y + def->height(), p.z));
                added = TRUE;
            }
        }
        entity->close();
    }
    record->close();
    return added;
}

BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    AcDbExtents found;
    Acad::ErrorStatus es = ref->getGeomExtents(found);
    // eInvalidExtents means there is nothing to measure, so a best fit is tried only after other
    // errors.
    if (es != Acad::eOk && es != Acad::eInvalidExtents) es = ref->geomExtentsBestFit(found, AcGeMatrix3d::kIdentity);
    ref->close();
    if (es != Acad::eOk || found.isEmpty()) return FALSE;
    extents = found;
    return TRUE;
}
