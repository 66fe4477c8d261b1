/*
 * Keeps a block's entities as an ordered list of stubs, which an iterator walks by index.
 * Appending gives a new entity its defaults, adds it to the database and then lists its stub,
 * either from an open block or, through appendClosed, by block id alone. A second list, of
 * attribute definitions, is derived from the first on demand and marked stale when entities come
 * or go. An iterator holds a pointer to its block and reads the live list, so the block must
 * outlive it.
 */
#include "platform/arx/AcDbBlockTableRecord.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxEntityWalk.h"
#include "platform/arx/ArxReadOpen.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/base/WideCase.h"

#include <algorithm>

ACRX_HVAC_DXF_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, u"BLOCK_RECORD")
ACRX_HVAC_DXF_MEMBERS(AcDbBlockTable, AcDbSymbolTable, u"")

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_origin = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity)
{
    if (!pEntity) return Acad::eNullObjectPointer;
    if (!stub()) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    return appendNew(pOutputId, pEntity, true);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendNew(AcDbObjectId& pOutputId, AcDbEntity* pEntity, bool leaveOpen)
{
    if (!pEntity->isNewObject()) return Acad::eAlreadyInDb;
    AcDbDatabase* db = database();
    // A layer id from another database counts as no layer, since its stub belongs to that other
    // drawing. An entity already on a layer of this database keeps its properties.
    if (pEntity->layerId().isNull() || pEntity->layerId().database() != db) pEntity->setDatabaseDefaults(db);
    pOutputId = db->addObjectInternal(pEntity, objectId(), leaveOpen);
    m_entities.push_back(pOutputId.stub());
    m_attDefsKnown = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendClosed(AcDbObjectId blockId, AcDbObjectId& pOutputId,
                                                     AcDbEntity* pEntity)
{
    AcDbStub* s = blockId.stub();
    if (!s) return Acad::eNullObjectId;
    // The open for write would refuse with this.
    if (const Acad::ErrorStatus es = arxWriteOpenStatus(s, false); es != Acad::eOk) return es;
    // From here on the open would have succeeded, so its close follows
    // whatever comes next (also the typed open's close of what is no
    // block): the database counts as changed and its logs list the block.
    AcDbDatabase* db = s->database;
    // Stays the answer when the id names an object that is no block. The entity is looked at only
    // after that, so such an id with a null entity still gives eNotThatKindOfClass.
    Acad::ErrorStatus es = Acad::eNotThatKindOfClass;
    if (auto* block = AcDbBlockTableRecord::cast(s->object)) {
        // A plain entity adds one stub: 500 before, 501 after, and nothing more is noted. A
        // polyline with three vertices ends at 504, so its own stub is noted again after theirs.
        const std::size_t objectsBefore = db->state().stubs.size();
        es = pEntity ? block->appendNew(pOutputId, pEntity, false) : Acad::eNullObjectPointer;
        // The entity's close lists it once more, which the logs take as
        // nothing new unless objects were added after it (a polyline's
        // vertices): then it comes after them again.
        if (es == Acad::eOk && db->state().stubs.size() != objectsBefore + 1) db->noteWritten(pOutputId.stub());
    }
    db->state().dbmod = 1;
    db->noteWritten(s);
    return es;
}

void AcDbBlockTableRecord::removeEntityInternal(AcDbStub* entity)
{
    // Takes out each occurrence of the stub and keeps the order of the rest.
    m_entities.erase(std::remove(m_entities.begin(), m_entities.end(), entity), m_entities.end());
    m_attDefsKnown = false;
}

const std::vector<AcDbStub*>& AcDbBlockTableRecord::attributeDefinitionStubs() const
{
    // Filled on first use although the method is const, hence the mutable members. Erased
    // definitions stay in, so erasing one does not make the list stale, and readers must test the
    // flag themselves. The reference returned is to the member, whose contents change at the next
    // rebuild.
    if (!m_attDefsKnown) {
        m_attDefs.clear();
        for (AcDbStub* s : m_entities)
            if (s && s->object && s->object->isKindOf(AcDbAttributeDefinition::desc())) m_attDefs.push_back(s);
        m_attDefsKnown = true;
    }
    return m_attDefs;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning,
                                                    bool skipDeleted) const
{
    // The iterator is already placed on its first entity, so the caller tests done() before
    // stepping. Entities appended during a forward walk are reached too.
    pIterator = new AcDbBlockTableRecordIterator(this);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const
{
    // Erased definitions must not count here, so this walks the entities instead of using
    // attributeDefinitionStubs, and stops at the first live one.
    for (AcDbStub* s : m_entities)
        if (!s->erased && s->object && s->object->isKindOf(AcDbAttributeDefinition::desc())) return true;
    return false;
}

bool AcDbBlockTableRecord::isAnonymous() const
{
    const std::u16string& n = name();
    // The layout names begin with a star too, so they are ruled out before the star or flag 1 is
    // considered.
    if (isLayout()) return false;
    return (m_blockFlags & 1) != 0 || (n.size() >= 2 && n[0] == u'*');
}

bool AcDbBlockTableRecord::isLayout() const
{
    const std::u16string& n = name();
    // Model space must match in full, paper space by its first 12 characters, the length of
    // *Paper_Space. So *Paper_Space3 is a layout as well, and the case of letters does not matter.
    return wideEqualNoCase(n, ACDB_MODEL_SPACE) ||
           (n.size() >= 12 && wideEqualNoCase(std::u16string_view(n).substr(0, 12), ACDB_PAPER_SPACE));
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId id)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_layoutId = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(ACHAR*& pString) const
{
    pString = arxNewString(m_comments);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* pString)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_comments = arxText(pString);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setExplodable(bool value)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_explodable = value;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setBlockInsertUnits(AcDb::UnitsValue units)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_units = units;
    return Acad::eOk;
}

Adesk::Int16 AcDbBlockTableRecord::blockFlags() const
{
    // Bits 1 and 2 are worked out afresh from the block's present state, the other bits pass
    // through as stored. A stored 6 on a block with an ordinary name and no live attribute
    // definitions gives 6 & ~3 = 4.
    Adesk::Int16 flags = static_cast<Adesk::Int16>(m_blockFlags & ~(1 | 2));
    if (isAnonymous()) flags |= 1;
    if (hasAttributeDefinitions()) flags |= 2;
    return flags;
}

void AcDbBlockTableRecord::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    out.insert(out.end(), m_entities.begin(), m_entities.end());
}

void AcDbBlockTableRecord::onAddedToDatabase()
{
    AcDbDatabase* db = database();
    // Zero means no handle yet; handles set before, as by setFrameHandles, are kept.
    if (m_beginHandle == 0) m_beginHandle = db->nextHandle();
    if (m_endHandle == 0) m_endHandle = db->nextHandle();
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbSymbolTableRecord::dxfOutFields(filer);
    filer->writeReference(340, m_layoutId);
    filer->writeInteger(70, m_units);
    filer->writeInteger(280, m_explodable ? 1 : 0);
    filer->writeInteger(281, m_scaleUniformly ? 1 : 0);
    return Acad::eOk;
}

bool AcDbBlockTableRecord::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 340:
        m_layoutId = filer->referenceOf(item);
        return true;
    case 70:
        m_units = static_cast<AcDb::UnitsValue>(filer->integerOf(item));
        return true;
    case 280:
        m_explodable = filer->integerOf(item) != 0;
        return true;
    case 281:
        m_scaleUniformly = filer->integerOf(item) != 0;
        return true;
    default:
        return AcDbSymbolTableRecord::dxfInItem(filer, item, subclass);
    }
}

// ---- block table

Acad::ErrorStatus AcDbBlockTable::add(AcDbBlockTableRecord* pRecord)
{
    AcDbObjectId id;
    return add(id, pRecord);
}

Acad::ErrorStatus AcDbBlockTable::add(AcDbObjectId& recordId, AcDbBlockTableRecord* pRecord)
{
    if (!pRecord) return Acad::eNullObjectPointer;
    const std::u16string& name = pRecord->name();
    // Just the bare two-character name is numbered; *U7 goes in as it stands. The search starts
    // from 0 each time, so with *U0 and *U1 taken the record becomes *U2.
    if (name.size() == 2 && name[0] == u'*' && (name[1] == u'U' || name[1] == u'u')) {
        // Anonymous blocks are numbered on their way in.
        for (int n = 0;; ++n) {
            std::u16string candidate = u"*U" + arxFromUtf8(std::to_string(n));
            if (!findByName(candidate)) {
                pRecord->setNameInternal(candidate);
                break;
            }
        }
    }
    return AcDbSymbolTable::add(recordId, pRecord);
}

// ---- entity iterator

void AcDbBlockTableRecordIterator::skip(bool forward, bool skipDeleted)
{
    // Going forward the index may end at n and going backward at -1, both of which done() reads as
    // the end.
    const auto& ents = m_block->entities();
    const int n = static_cast<int>(ents.size());
    while (m_index >= 0 && m_index < n && skipDeleted && ents[static_cast<std::size_t>(m_index)]->erased)
        m_index += forward ? 1 : -1;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
    // In an empty block this gives 0 or -1, and done() holds for both.
    m_index = atBeginning ? 0 : static_cast<int>(m_block->entities().size()) - 1;
    skip(atBeginning, skipDeleted);
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted)
{
    // Once past either end the index stays there, so a finished walk cannot be turned round by
    // stepping; start or seek places it again.
    if (done()) return;
    m_index += forward ? 1 : -1;
    skip(forward, skipDeleted);
    prefetchAhead(forward);
}

void AcDbBlockTableRecordIterator::prefetchAhead(bool forward) const
{
    arxPrefetchEntitiesAhead(m_block->entities(), m_index, forward);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode,
                                                         bool openErasedEntity) const
{
    pEntity = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getEntityId(id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(pEntity, id, openMode, openErasedEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::readEntity(const AcDbEntity*& pEntity, bool openErasedEntity) const
{
    pEntity = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return arxReadEntityOf(m_block->entities()[static_cast<std::size_t>(m_index)], openErasedEntity, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id)
{
    const auto& ents = m_block->entities();
    // A linear search that also finds erased entities. When the id is not in the block, the index
    // keeps its place.
    for (std::size_t i = 0; i < ents.size(); ++i)
        if (ents[i] == id.stub()) {
            m_index = static_cast<int>(i);
            return Acad::eOk;
        }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* pEntity)
{
    return pEntity ? seek(pEntity->objectId()) : Acad::eNullObjectPointer;
}
