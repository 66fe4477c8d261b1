/*
 * Appends, erases and explodes entities and reads simple facts from block references, opening
 * objects by id and closing them before returning. The append functions end in the overload that
 * takes a block id, and that one decides who owns the entity after a failure. Exploding uses the
 * same path for every part, so a part that cannot be appended is deleted there.
 */
#include "platform/cadkit/EntityUtils.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/BlockDefs.h"

#include <vector>

namespace {

// A refused entity is the caller's, and so deleted, while it is new; one that
// is in a database already belongs to that database and stays.
AcDbObjectId refuse(AcDbEntity* pEntity)
{
    if (pEntity->isNewObject()) delete pEntity;
    return AcDbObjectId::kNull;
}

} // namespace

AcDbObjectId appendAcDbEntity(AcDbEntity* pEntity, AcDbObjectId spaceId)
{
    if (!pEntity) return AcDbObjectId::kNull;
    // As an open of the space for write, the append and both closes, without
    // the opens: the drawing passes append one entity at a time.
    AcDbObjectId id;
    if (AcDbBlockTableRecord::appendClosed(spaceId, id, pEntity) != Acad::eOk) return refuse(pEntity);
    return id;
}

AcDbObjectId appendAcDbEntity(AcDbEntity* pEntity, const CString& space, AcDbDatabase* pDb)
{
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    // Null is sorted out before the database is tested, because refuse dereferences the entity.
    if (!pEntity) return AcDbObjectId::kNull;
    if (!db) return refuse(pEntity);
    const AcDbObjectId spaceId = space.IsEmpty() ? db->modelSpaceId() : getBlockDefId(space, db);
    return appendAcDbEntity(pEntity, spaceId);
}

AcDbObjectId InsertEntity(AcDbEntity* pEntity, int)
{
    // The empty name selects model space and the null database the working one.
    return appendAcDbEntity(pEntity, CString(), nullptr);
}

BOOL EraseObject(AcDbObjectId id)
{
    // Tested ahead of the open, because a normal open refuses an erased object and the answer
    // would turn into FALSE.
    if (id.isErased()) return TRUE;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const Acad::ErrorStatus es = object->erase();
    object->close();
    return es == Acad::eOk ? TRUE : FALSE;
}

BOOL EraseObjects(const AcDbObjectIdArray& ids)
{
    // A failure does not stop the loop, so later objects are still erased. An empty list answers
    // TRUE.
    BOOL all = TRUE;
    for (int i = 0; i < ids.length(); ++i)
        if (!EraseObject(ids[i])) all = FALSE;
    return all;
}

namespace {

// The definition's entities in the order the explode hands out their copies.
std::vector<const AcDbEntity*> explodedSources(const AcDbBlockReference* ref)
{
    std::vector<const AcDbEntity*> out;
    AcDbStub* bs = ref->blockTableRecord().stub();
    const auto* btr = bs && bs->object ? AcDbBlockTableRecord::cast(bs->object) : nullptr;
    if (!btr) return out;
    // Erased entries and entries without a loaded object are passed over, so that the positions
    // can line up with the exploded parts. The pointers are read from the stubs without opening
    // the objects.
    for (AcDbStub* s : btr->entities())
        if (!s->erased && s->object) out.push_back(static_cast<const AcDbEntity*>(s->object));
    return out;
}

// A nested reference comes out of the explode with its attributes, placed
// as the reference was.
void copyNestedAttributes(const AcDbEntity* source, const AcDbObjectId& part, const AcGeMatrix3d& xform)
{
    const auto* nested = AcDbBlockReference::cast(source);
    if (!nested || nested->attributeStubs().empty()) return;
    AcDbBlockReference* copy = nullptr;
    if (acdbOpenObject(copy, part, AcDb::kForWrite) != Acad::eOk) return;
    for (AcDbStub* a : nested->attributeStubs()) {
        if (a->erased || !a->object) continue;
        AcDbEntity* attribute = nullptr;
        // The transformed copy is new and has no owner, so it is deleted below unless the
        // reference takes it.
        if (static_cast<AcDbEntity*>(a->object)->getTransformedCopy(xform, attribute) != Acad::eOk) continue;
        auto* typed = AcDbAttribute::cast(attribute);
        if (!typed || copy->appendAttribute(typed) != Acad::eOk) {
            // Deletes through the untyped pointer, which also covers a copy that turned out to be
            // no attribute, where `typed` is null.
            delete attribute;
            continue;
        }
        typed->close();
    }
    copy->close();
}

} // namespace

BOOL explodeBlockRef(AcDbObjectId refId, AcDbObjectIdArray& ids)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return FALSE;
    AcDbVoidPtrArray parts;
    const Acad::ErrorStatus es = ref->explode(parts);
    // Owner, sources and transform are all read before the close, since the reference is not
    // opened again.
    const AcDbObjectId owner = ref->ownerId();
    const std::vector<const AcDbEntity*> sources = explodedSources(ref);
    const AcGeMatrix3d xform = ref->blockTransform();
    ref->close();
    if (es != Acad::eOk) {
        // A failed explode may have put some parts into the array already; they belong to this
        // function and would leak.
        for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
        return FALSE;
    }
    // Sources and parts are matched by index alone, which holds only for equal counts. With 5
    // sources and 4 parts, part 2 could stem from source 3 and would get foreign attributes, so
    // none are copied then.
    const bool paired = sources.size() == static_cast<size_t>(parts.length());
    BOOL all = TRUE;
    for (int i = 0; i < parts.length(); ++i) {
        const AcDbObjectId id = appendAcDbEntity(static_cast<AcDbEntity*>(parts[i]), owner);
        // The append has already deleted the refused part. The others still go in, so after FALSE
        // `ids` can hold the parts that worked.
        if (id.isNull()) {
            all = FALSE;
            continue;
        }
        ids.append(id);
        if (paired) copyNestedAttributes(sources[static_cast<size_t>(i)], id, xform);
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
    // The name is copied into a string of its own before the record is closed.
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
