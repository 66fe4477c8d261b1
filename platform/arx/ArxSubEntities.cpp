/*
 * Holds an owner's sub-entities in two lists: pending entities, which it owns and deletes, while
 * the owner has no database, and the stubs of those added to one. ownerAdded moves the first list
 * to the second in the same order.
 */
#include "platform/arx/ArxSubEntities.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"

ArxSubEntities::~ArxSubEntities()
{
    for (AcDbEntity* e : m_pending) delete e;
}

Acad::ErrorStatus ArxSubEntities::append(AcDbEntity* owner, AcDbEntity* sub, AcDbObjectId& id)
{
    if (!sub) return Acad::eNullObjectPointer;
    if (!sub->isNewObject()) return Acad::eAlreadyInDb;
    if (!owner->isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbDatabase* db = owner->database();
    if (!db) {
        m_pending.push_back(sub);
        // eOk with a null id: the entity gets its id only in ownerAdded.
        id.setNull();
        return Acad::eOk;
    }
    sub->setPropertiesFrom(owner, false);
    id = db->addObjectInternal(sub, owner->objectId(), true);
    m_items.push_back(id.stub());
    // Drawn once; later calls keep the handle.
    if (seqEnd == 0) seqEnd = db->nextHandle();
    return Acad::eOk;
}

void ArxSubEntities::ownerAdded(AcDbEntity* owner)
{
    AcDbDatabase* db = owner->database();
    for (AcDbEntity* sub : m_pending) {
        sub->setPropertiesFrom(owner, false);
        const AcDbObjectId id = db->addObjectInternal(sub, owner->objectId(), false);
        m_items.push_back(id.stub());
    }
    // The database holds these entities now; left here, the destructor would delete them and
    // entities() would list them twice.
    m_pending.clear();
    if (seqEnd == 0) seqEnd = db->nextHandle();
}

std::vector<AcDbEntity*> ArxSubEntities::entities() const
{
    std::vector<AcDbEntity*> out;
    for (AcDbStub* s : m_items)
        if (s->object && !s->erased) out.push_back(static_cast<AcDbEntity*>(s->object));
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    return out;
}
