#include "platform/cadkit/EntityUtils.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/BlockDefs.h"

AcDbObjectId appendAcDbEntity(AcDbEntity* pEntity, AcDbObjectId spaceId)
{
    if (!pEntity) return AcDbObjectId::kNull;
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    if (acdbOpenObject(space, spaceId, AcDb::kForWrite) != Acad::eOk) {
        delete pEntity;
        return AcDbObjectId::kNull;
    }
    if (space->appendAcDbEntity(id, pEntity) != Acad::eOk) {
        space->close();
        delete pEntity;
        return AcDbObjectId::kNull;
    }
    pEntity->close();
    space->close();
    return id;
}

AcDbObjectId appendAcDbEntity(AcDbEntity* pEntity, const CString& space, AcDbDatabase* pDb)
{
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    if (!db) {
        delete pEntity;
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId spaceId = space.IsEmpty() ? db->modelSpaceId() : getBlockDefId(space, db);
    return appendAcDbEntity(pEntity, spaceId);
}

AcDbObjectId InsertEntity(AcDbEntity* pEntity, int)
{
    return appendAcDbEntity(pEntity, CString(), nullptr);
}

BOOL EraseObject(AcDbObjectId id)
{
    if (id.isErased()) return TRUE;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const Acad::ErrorStatus es = object->erase();
    object->close();
    return es == Acad::eOk ? TRUE : FALSE;
}

BOOL EraseObjects(const AcDbObjectIdArray& ids)
{
    BOOL all = TRUE;
    for (int i = 0; i < ids.length(); ++i)
        if (!EraseObject(ids[i])) all = FALSE;
    return all;
}

BOOL explodeBlockRef(AcDbObjectId refId, AcDbObjectIdArray& ids)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return FALSE;
    AcDbVoidPtrArray parts;
    const Acad::ErrorStatus es = ref->explode(parts);
    const AcDbObjectId owner = ref->ownerId();
    ref->close();
    if (es != Acad::eOk) {
        for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
        return FALSE;
    }
    BOOL all = TRUE;
    for (int i = 0; i < parts.length(); ++i) {
        const AcDbObjectId id = appendAcDbEntity(static_cast<AcDbEntity*>(parts[i]), owner);
        if (id.isNull())
            all = FALSE;
        else
            ids.append(id);
    }
    return all;
}

BOOL GetBlockRefPos(AcDbObjectId refId, AcGePoint3d& point)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return FALSE;
    point = ref->position();
    ref->close();
    return TRUE;
}

CString getBlockname(const AcDbBlockReference* pRef)
{
    if (!pRef) return CString();
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, pRef->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return CString();
    const CString name(block->name());
    block->close();
    return name;
}

CString getBlockname(AcDbObjectId refId)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return CString();
    const CString name = getBlockname(ref);
    ref->close();
    return name;
}
