/*
 * Rebuilds the contents of one drawing inside another by writing each object's fields to memory
 * and reading them back into a new object of the target. References are resolved by name during
 * that reading, so whatever an object refers to has to be in the target first. Hence the order:
 * linetypes, layers, text styles, the new block, and then the entities, each nested block
 * definition ahead of the reference to it. Copying an entity can lead to copying a block, which
 * copies entities again, so the two steps call each other. Objects and tables are closed before
 * such a call, because the deeper level opens the same table for write.
 */
#include "platform/cadkit/DrawingCopy.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbTextStyleTable.h"
#include "platform/arx/DxfMemoryFiler.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/XData.h"

#include <memory>
#include <set>

namespace {

// A new object of the source's class with its fields, references looked up
// by name in the target; no owner, no extension dictionary.
template <typename T>
T* fieldCopy(const T* source, AcDbDatabase* target)
{
    // Creating through isA() gives the most derived class, so a T of AcDbEntity still yields a
    // line or a circle. The result is null when the class creates nothing or something that is no
    // T.
    T* copy = T::cast(source->isA()->create());
    if (!copy) return nullptr;
    DxfMemoryFiler filer(target, AcDb::kCopyFiler);
    source->dxfOutFields(&filer);
    // Writing leaves the filer at its end; without the rewind the read would not start at the
    // first group.
    filer.rewind();
    if (copy->dxfInFields(&filer) != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    // The copy belongs to nobody yet: the table, block or reference that takes it over next
    // becomes its owner.
    copy->setOwnerIdInternal(AcDbObjectId::kNull);
    copy->setExtensionDictionaryInternal(AcDbObjectId::kNull);
    return copy;
}

// The records of a table the target lacks, copied by `make`.
template <typename Table, typename Record, typename Make>
void copyMissingRecords(AcDbDatabase* target, AcDbDatabase* source,
                        Acad::ErrorStatus (AcDbDatabase::*get)(Table*&, AcDb::OpenMode), Make make)
{
    Table* from = nullptr;
    if ((source->*get)(from, AcDb::kForRead) != Acad::eOk) return;
    Table* to = nullptr;
    if ((target->*get)(to, AcDb::kForWrite) != Acad::eOk) {
        // The source table is open by now, so this exit has to close it, while the first exit
        // above has nothing to close.
        from->close();
        return;
    }
    for (AcDbStub* stub : from->records()) {
        Record* record = nullptr;
        if (acdbOpenObject(record, AcDbObjectId(stub), AcDb::kForRead) != Acad::eOk) continue;
        // A name clash keeps the target's record unchanged, so copied entities may look different
        // under the target's definition of the same layer or style.
        if (!to->has(record->name().c_str())) {
            Record* copy = make(record);
            // Once add succeeds the table owns the record and it may only be closed. A refused
            // record still belongs to this function and is deleted, and deleting null when `make`
            // gave nothing does no harm.
            if (copy && to->add(copy) == Acad::eOk)
                copy->close();
            else
                delete copy;
        }
        record->close();
    }
    to->close();
    from->close();
}

// Linetypes by their dashes; the shapes and texts of complex linetypes
// name objects of the other drawing and are left out.
AcDbLinetypeTableRecord* linetypeCopy(const AcDbLinetypeTableRecord* source)
{
    auto* copy = new AcDbLinetypeTableRecord;
    const ACHAR* comments = nullptr;
    source->comments(comments);
    copy->setName(source->name().c_str());
    copy->setComments(comments ? comments : u"");
    // The count goes first because it makes the slots that setDashLengthAt fills.
    copy->setNumDashes(source->numDashes());
    for (int i = 0; i < source->numDashes(); ++i) copy->setDashLengthAt(i, source->dashLengthAt(i));
    copy->setPatternLength(source->patternLength());
    copy->setIsScaledToFit(source->isScaledToFit());
    return copy;
}

// Carries entities across together with the block definitions they need. copyEntities hands each
// entity to copyEntity, which calls ensureBlock for a block reference, and that calls copyEntities
// again for the definition. With a reference to A in model space and a reference to B inside A,
// the records are made in the order A, B; then B is filled, then A, and the reference to A is
// appended last.
class Copier {
public:
    Copier(AcDbDatabase* target, AcDbDatabase* source) : m_target(target), m_source(source) {}

    // Copies the entities of a source block into a target block.
    void copyEntities(AcDbObjectId fromBlock, AcDbObjectId toBlock)
    {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, fromBlock, AcDb::kForRead) != Acad::eOk) return;
        // The list is taken by value, so the block can be closed before the entities are copied
        // and the recursion starts with nothing held open here.
        const std::vector<AcDbStub*> entities = block->entities();
        block->close();
        for (AcDbStub* stub : entities) copyEntity(AcDbObjectId(stub), toBlock);
    }

    // The target's block of that name, copied from the source when missing.
    void ensureBlock(AcDbObjectId sourceBlock)
    {
        AcDbBlockTableRecord* block = nullptr;
        // A source block that was already started is left at once, before anything is opened.
        if (m_busy.count(sourceBlock) || acdbOpenObject(block, sourceBlock, AcDb::kForRead) != Acad::eOk) return;
        const std::u16string name = block->name();
        const AcGePoint3d origin = block->origin();
        const bool layout = block->isLayout();
        block->close();
        AcDbBlockTable* table = nullptr;
        // The layout test stands first, so for a layout the table is not opened and needs no
        // close.
        if (layout || m_target->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return;
        if (table->has(name.c_str())) {
            table->close();
            return;
        }
        auto* copy = new AcDbBlockTableRecord;
        AcDbObjectId id;
        // Both calls must succeed before the table owns the record; until then it is deleted here.
        if (copy->setName(name.c_str()) != Acad::eOk || table->add(id, copy) != Acad::eOk) {
            delete copy;
            table->close();
            return;
        }
        copy->setOrigin(origin);
        // Record and table are closed before the entities follow, since copyEntity opens this
        // block for write and a nested ensureBlock opens the table for write.
        copy->close();
        table->close();
        m_busy.insert(sourceBlock); // a block that holds itself is copied once
        copyEntities(sourceBlock, id);
    }

private:
    void copyEntity(AcDbObjectId sourceId, AcDbObjectId toBlock)
    {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, sourceId, AcDb::kForRead) != Acad::eOk) return;
        if (AcDbRawEntity::cast(ent)) {
            ent->close();
            return;
        }
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(ent)) {
            const AcDbObjectId nested = ref->blockTableRecord();
            // The reference is closed while its definition is copied and opened again afterwards.
            // The definition has to come first, because fieldCopy looks the block up by name in
            // the target. After the reopening `ent` is a fresh pointer, so nothing from the
            // earlier cast may be used.
            ent->close();
            ensureBlock(nested);
            if (acdbOpenObject(ent, sourceId, AcDb::kForRead) != Acad::eOk) return;
        }
        AcDbEntity* copy = fieldCopy(ent, m_target);
        // The chain belongs to this function from here on, so each later way out frees it.
        resbuf* xdata = ent->xData(nullptr);
        std::vector<AcDbObjectId> attributes;
        if (const AcDbBlockReference* ref = AcDbBlockReference::cast(ent)) {
            std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
            // Attributes hang on the reference and are not in the block's entity list, so their
            // ids are noted while the source is open.
            for (; it && !it->done(); it->step()) attributes.push_back(it->objectId());
        }
        ent->close();
        AcDbBlockTableRecord* block = nullptr;
        AcDbObjectId id;
        // A failed copy is tested first, so the target block is not opened for it.
        if (!copy || acdbOpenObject(block, toBlock, AcDb::kForWrite) != Acad::eOk) {
            delete copy;
            if (xdata) acutRelRb(xdata);
            return;
        }
        if (block->appendAcDbEntity(id, copy) != Acad::eOk) {
            delete copy;
            block->close();
            if (xdata) acutRelRb(xdata);
            return;
        }
        if (auto* ref = AcDbBlockReference::cast(copy)) {
            // The attributes are added while the copied reference is still open. One that cannot
            // be opened, copied or appended is skipped, and the reference stays with the rest.
            for (AcDbObjectId a : attributes) {
                AcDbAttribute* att = nullptr;
                if (acdbOpenObject(att, a, AcDb::kForRead) != Acad::eOk) continue;
                AcDbAttribute* attCopy = fieldCopy(att, m_target);
                att->close();
                if (attCopy && ref->appendAttribute(attCopy) == Acad::eOk)
                    attCopy->close();
                else
                    delete attCopy;
            }
        }
        copy->close();
        block->close();
        if (xdata) {
            // Done after both closes, because the data is set through the id and no longer through
            // the open copy.
            XData::SetXData(id, xdata);
            acutRelRb(xdata);
        }
    }

    AcDbDatabase* m_target;
    AcDbDatabase* m_source;
    std::set<AcDbObjectId> m_busy;
};

} // namespace

AcDbObjectId copyDrawingIntoBlock(AcDbDatabase* target, AcDbDatabase* source, const CString& blockName)
{
    if (!target || !source || target == source || blockName.IsEmpty()) return AcDbObjectId::kNull;
    // Linetypes go before layers, because a layer finds its linetype by name in the target while
    // its fields are read.
    copyMissingRecords<AcDbLinetypeTable, AcDbLinetypeTableRecord>(target, source, &AcDbDatabase::getLinetypeTable,
                                                                   linetypeCopy);
    // Layers by their fields (the linetype found by name in the target);
    // the plot style names an object of the other drawing and is dropped.
    copyMissingRecords<AcDbLayerTable, AcDbLayerTableRecord>(
        target, source, &AcDbDatabase::getLayerTable, [&](const AcDbLayerTableRecord* layer) {
            AcDbLayerTableRecord* copy = fieldCopy(layer, target);
            if (copy) copy->setPlotStyleInternal(AcDbObjectId::kNull);
            return copy;
        });
    copyMissingRecords<AcDbTextStyleTable, AcDbTextStyleTableRecord>(
        target, source, &AcDbDatabase::getTextStyleTable,
        [&](const AcDbTextStyleTableRecord* style) { return fieldCopy(style, target); });
    AcDbBlockTable* table = nullptr;
    if (target->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    auto* block = new AcDbBlockTableRecord;
    AcDbObjectId id;
    // The tests run from left to right, and add is the last, so in every failing case the table
    // has not taken the record and it can be deleted.
    if (table->has(blockName.GetString()) || block->setName(blockName.GetString()) != Acad::eOk ||
        table->add(id, block) != Acad::eOk) {
        delete block;
        table->close();
        return AcDbObjectId::kNull;
    }
    // Both are closed before the copying starts, which opens the new block and the block table for
    // write itself.
    block->close();
    table->close();
    Copier(target, source).copyEntities(source->modelSpaceId(), id);
    return id;
}
