/*
 * Copies entities between databases by writing their DXF groups to memory and reading them into
 * new objects. For each entity copyEntity() first makes the records it needs in the target, then
 * transfer() moves the groups, and copyContent() adds the result to the target and its block. An
 * INSERT leads through ensureBlock() back into copyContent() for the nested block. All steps share
 * one map from source stubs to target ids, through which references are translated, so the order
 * of copying decides which references can be resolved. wblock and insert are built on the same
 * copying.
 */
#include "platform/arx/ArxDeepCopy.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbTextStyleTable.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfMemoryFiler.h"

#include <unordered_map>

namespace {

// A memory filer whose references point into the target database: to the
// copies made so far, else to nothing.
class CopyFiler : public DxfMemoryFiler {
public:
    CopyFiler(AcDbDatabase* target, const std::unordered_map<AcDbStub*, AcDbObjectId>& map)
        : DxfMemoryFiler(target, AcDb::kCopyFiler), m_map(map)
    {
    }
    // A reference to something not in the map yet, such as an entity later in the block, becomes
    // null, because a source stub must not end up in the target.
    AcDbObjectId referenceOf(const AcDbDxfItem& item) override
    {
        if (!item.hasRef || !item.ref) return AcDbObjectId::kNull;
        const auto it = m_map.find(item.ref);
        return it == m_map.end() ? AcDbObjectId::kNull : it->second;
    }

private:
    // Held by reference, so the filer sees the copier's current map; it must not outlive the
    // copier.
    const std::unordered_map<AcDbStub*, AcDbObjectId>& m_map;
};

// Serves one copy operation between two databases; the map of copies lives as long as this object.
class Copier {
public:
    Copier(AcDbDatabase& src, AcDbDatabase& dst) : m_src(src), m_dst(dst) {}

    // Entities that cannot be copied or transformed are left out without failing the whole call.
    // The transform applies to this block's own entities; nested blocks are copied with the
    // identity, since their references carry the placement.
    Acad::ErrorStatus copyContent(AcDbObjectId from, AcDbObjectId to, const AcGeMatrix3d& xform, int depth = 0)
    {
        // The outer block has depth 0 and each nested definition adds one, so a definition 33
        // levels down is refused.
        if (depth > 32) return Acad::eInvalidInput; // a block that holds itself
        auto* srcBlock = AcDbBlockTableRecord::cast(from.stub()->object);
        auto* dstBlock = AcDbBlockTableRecord::cast(to.stub()->object);
        if (!srcBlock || !dstBlock) return Acad::eNotThatKindOfClass;
        for (AcDbStub* s : srcBlock->entities()) {
            if (s->erased || !s->object || AcDbRawEntity::cast(s->object)) continue;
            auto* ent = static_cast<AcDbEntity*>(s->object);
            AcDbEntity* copy = copyEntity(ent, depth);
            if (!copy) continue;
            // The copy is not in the database yet, so deleting it is enough.
            if (xform != AcGeMatrix3d::kIdentity && copy->transformBy(xform) != Acad::eOk) {
                delete copy;
                continue;
            }
            // Added before its sub-entities because they need its id as their owner. The map entry
            // lets entities copied later refer to this one.
            const AcDbObjectId id = m_dst.addObjectInternal(copy, to, false);
            m_map[s] = id;
            dstBlock->appendEntityInternal(id.stub());
            // Attributes and vertices come along.
            std::vector<AcDbStub*> subs;
            ent->getOwnedSubObjects(subs);
            for (AcDbStub* sub : subs) {
                if (sub->erased || !sub->object) continue;
                AcDbEntity* subCopy = copyEntity(static_cast<AcDbEntity*>(sub->object), depth);
                if (!subCopy) continue;
                if (xform != AcGeMatrix3d::kIdentity) {
                    subCopy->setBuilding(true);
                    subCopy->transformBy(xform);
                    subCopy->setBuilding(false);
                }
                const AcDbObjectId subId = m_dst.addObjectInternal(subCopy, id, false);
                // When the copy refuses the sub-entity, its stub already exists in the target. The
                // object is detached before it is deleted, and the stub is emptied and marked
                // erased so that its id does not lead to freed memory.
                if (!copy->adoptSubEntity(subId.stub())) {
                    subCopy->attachStub(nullptr);
                    delete subCopy;
                    subId.stub()->object = nullptr;
                    subId.stub()->erased = true;
                }
            }
            // The closing SEQEND needs a handle of its own in the target; one already set is kept.
            if (!subs.empty() && copy->seqEndHandle() == 0) copy->setSeqEndHandle(m_dst.nextHandle());
        }
        return Acad::eOk;
    }

    // Returns the target's block of the same name, copying the definition when there is none. An
    // existing block is used without comparing its content.
    AcDbObjectId ensureBlock(AcDbObjectId srcBlock, int depth)
    {
        const std::u16string name = arxRecordName(srcBlock);
        AcDbObjectId existing = arxFindRecord(&m_dst, AcDbRecordKind::kBlock, name);
        if (!existing.isNull()) return existing;
        auto* src = AcDbBlockTableRecord::cast(srcBlock.stub()->object);
        auto* btr = new AcDbBlockTableRecord;
        btr->setNameInternal(name);
        btr->setBuilding(true);
        btr->setOrigin(src->origin());
        btr->setBuilding(false);
        btr->setBlockFlagsInternal(src->blockFlags());
        btr->setBeginLayerId(ensureRecord(AcDbRecordKind::kLayer, src->beginLayerId()));
        // The new block enters the table before its content is copied, so a reference inside it to
        // the same name finds it above instead of starting another copy.
        const AcDbObjectId id = m_dst.addObjectInternal(btr, m_dst.blockTableId(), false);
        static_cast<AcDbSymbolTable*>(m_dst.blockTableId().stub()->object)->addRecordInternal(id.stub());
        m_map[srcBlock.stub()] = id;
        copyContent(srcBlock, id, AcGeMatrix3d::kIdentity, depth + 1);
        return id;
    }

private:
    // The record of the target with the source record's name, copied when missing.
    AcDbObjectId ensureRecord(AcDbRecordKind kind, AcDbObjectId srcId)
    {
        if (srcId.isNull() || !srcId.stub()->object) return AcDbObjectId::kNull;
        const std::u16string name = arxRecordName(srcId);
        // The target's record wins: if both databases have a layer of this name with different
        // colours, the copies show the target's colour.
        AcDbObjectId existing = arxFindRecord(&m_dst, kind, name);
        if (!existing.isNull()) return existing;
        AcDbSymbolTableRecord* rec = nullptr;
        switch (kind) {
        case AcDbRecordKind::kLayer: rec = new AcDbLayerTableRecord; break;
        case AcDbRecordKind::kLinetype: rec = new AcDbLinetypeTableRecord; break;
        case AcDbRecordKind::kTextStyle: rec = new AcDbTextStyleTableRecord; break;
        case AcDbRecordKind::kRegApp: rec = new AcDbRegAppTableRecord; break;
        // Blocks have content to copy as well and go through ensureBlock().
        case AcDbRecordKind::kBlock: return AcDbObjectId::kNull;
        }
        auto* srcRec = static_cast<AcDbObject*>(srcId.stub()->object);
        // The linetype is made first so that it exists when the layer's groups are read.
        if (kind == AcDbRecordKind::kLayer)
            ensureRecord(AcDbRecordKind::kLinetype, AcDbLayerTableRecord::cast(srcRec)->linetypeObjectId());
        if (!transfer(srcRec, rec)) {
            delete rec;
            return AcDbObjectId::kNull;
        }
        // Set after the groups are read, so the record has the name that was looked up whatever
        // the groups did to it.
        rec->setNameInternal(name);
        const AcDbObjectId table = arxTableId(&m_dst, kind);
        const AcDbObjectId id = m_dst.addObjectInternal(rec, table, false);
        static_cast<AcDbSymbolTable*>(table.stub()->object)->addRecordInternal(id.stub());
        m_map[srcId.stub()] = id;
        return id;
    }

    // Writes the source object and reads the groups into the new one.
    bool transfer(const AcDbObject* from, AcDbObject* to)
    {
        // A new filer for each object, but over the shared map, so references see the copies made
        // up to now.
        CopyFiler filer(&m_dst, m_map);
        from->dxfOutFields(&filer);
        // Reading has to start again at the first group written.
        filer.rewind();
        to->setBuilding(true);
        // The result is kept until the building state is switched off, which must happen on
        // failure too.
        const bool ok = to->dxfInFields(&filer) == Acad::eOk;
        to->setBuilding(false);
        return ok;
    }

    // Returns a copy that is not in any database yet and belongs to the caller, or null when the
    // class has no constructor or the groups cannot be read.
    AcDbEntity* copyEntity(const AcDbEntity* ent, int depth)
    {
        // What it names by name must exist in the target first.
        ensureRecord(AcDbRecordKind::kLayer, ent->layerId());
        ensureRecord(AcDbRecordKind::kLinetype, ent->linetypeId());
        // A trial writing against the source database, only to find the names of styles and
        // blocks; transfer() writes the groups again for the copy.
        DxfMemoryFiler probe(&m_src, AcDb::kCopyFiler);
        ent->dxfOutFields(&probe);
        for (const auto& e : probe.entries()) {
            if (e.code == 7)
                ensureRecord(AcDbRecordKind::kTextStyle,
                             arxFindRecord(&m_src, AcDbRecordKind::kTextStyle, arxFromUtf8(e.text)));
            // Group 2 is a block name only in an INSERT; in an ATTRIB, for example, it holds the
            // tag.
            if (e.code == 2 && ent->dxfTypeName() == "INSERT") {
                const AcDbObjectId block = arxFindRecord(&m_src, AcDbRecordKind::kBlock, arxFromUtf8(e.text));
                if (!block.isNull()) ensureBlock(block, depth);
            }
        }
        auto* copy = AcDbEntity::cast(ent->isA()->create());
        if (!copy) return nullptr;
        if (!transfer(ent, copy)) {
            delete copy;
            return nullptr;
        }
        // Extended data with the applications of the target.
        if (const auto* recs = ent->xdataRecords()) {
            std::vector<AcDbXDataRecord>& out = copy->xdataRecordsForWrite();
            for (const AcDbXDataRecord& r : *recs) {
                // Application ids belong to one database, so each is replaced by the target's
                // record of the same name. Data whose application cannot be made there is dropped.
                const AcDbObjectId app = ensureRecord(AcDbRecordKind::kRegApp, r.regAppId);
                if (!app.isNull()) out.push_back({app, r.items});
            }
        }
        return copy;
    }

    AcDbDatabase& m_src;
    AcDbDatabase& m_dst;
    std::unordered_map<AcDbStub*, AcDbObjectId> m_map;
};

} // namespace

// Both ids must lead to loaded objects in two different databases; copying within one database is
// refused.
Acad::ErrorStatus arxCopyBlockContent(AcDbObjectId sourceBlock, AcDbObjectId targetBlock, const AcGeMatrix3d& xform)
{
    AcDbStub* s = sourceBlock.stub();
    AcDbStub* t = targetBlock.stub();
    if (!s || !t || !s->object || !t->object) return Acad::eNullObjectId;
    if (s->database == t->database) return Acad::eWrongDatabase;
    Copier copier(*s->database, *t->database);
    return copier.copyContent(sourceBlock, targetBlock, xform);
}

// ---- the database's own forms

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId)
{
    pOutputDb = nullptr;
    AcDbStub* s = blockId.stub();
    if (!s || s->database != this || !s->object) return Acad::eInvalidInput;
    auto* btr = AcDbBlockTableRecord::cast(s->object);
    if (!btr) return Acad::eNotThatKindOfClass;
    auto* out = new AcDbDatabase(true);
    // Moves the block's origin to the world origin. With an origin of (10, 5, 0) the shift is
    // (-10, -5, 0), and a point at (12, 5, 0) lands at (2, 0, 0).
    const Acad::ErrorStatus es = arxCopyBlockContent(
        blockId, out->modelSpaceId(), AcGeMatrix3d::translation(AcGePoint3d::kOrigin - btr->origin()));
    if (es != Acad::eOk) {
        delete out;
        return es;
    }
    // Filling the new database should not make it count as modified.
    out->setDbmod(0);
    pOutputDb = out;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* pBlockName, AcDbDatabase* pDb, bool)
{
    blockId.setNull();
    if (!pDb || pDb == this || !pBlockName || !*pBlockName) return Acad::eInvalidInput;
    // Checked before the table is opened, so a duplicate name changes nothing.
    if (!arxFindRecord(this, AcDbRecordKind::kBlock, pBlockName).isNull()) return Acad::eDuplicateRecordName;
    AcDbBlockTable* bt = nullptr;
    Acad::ErrorStatus es = getBlockTable(bt, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    auto* btr = new AcDbBlockTableRecord;
    es = btr->setName(pBlockName);
    if (es == Acad::eOk) es = bt->add(blockId, btr);
    // Closed before the result is looked at, so that a failure does not leave the table open.
    bt->close();
    if (es != Acad::eOk) {
        // The record belongs to this function until add() has succeeded.
        delete btr;
        return es;
    }
    btr->close();
    return arxCopyBlockContent(pDb->modelSpaceId(), blockId, AcGeMatrix3d::kIdentity);
}
