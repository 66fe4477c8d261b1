/*
 * Keeps, per block, one prepared attribute for each usable attribute definition, so that repeated
 * inserts need not read the definitions again. definitionsOf finds the entry by its stub, reuses
 * it when unchanged agrees and otherwise lets read rebuild it in place. The pointer it answers
 * leads into m_blocks, so use it only until the next definitionsOf call, which may rebuild the
 * entry or move the vector's elements.
 */
#include "platform/cadkit/AttributeSources.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxReadOpen.h"

AttributeSources::AttributeSources() = default;

AttributeSources::~AttributeSources() = default;

bool AttributeSources::unchanged(const Block& block)
{
    const AcDbStub* s = block.stub;
    // The block itself must be open to reading now, whereas a definition below need only answer as
    // it did then: one that was refused still matches while it is refused with the same status.
    if (s->object != block.object || s->writes != block.writes || arxReadOpenStatus(s, false) != Acad::eOk)
        return false;
    for (const Definition& d : block.definitions) {
        s = d.stub;
        if (s->object != d.object || s->writes != d.writes || arxReadOpenStatus(s, false) != d.status) return false;
    }
    return true;
}

bool AttributeSources::read(AcDbStub* stub, Block& block)
{
    block.definitions.clear();
    block.object = nullptr;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, AcDbObjectId(stub), AcDb::kForRead) != Acad::eOk) return false;
    block.object = stub->object;
    block.writes = stub->writes;
    for (AcDbStub* s : record->attributeDefinitionStubs()) {
        Definition& d = block.definitions.emplace_back();
        d.stub = s;
        d.object = s->object;
        d.writes = s->writes;
        AcDbEntity* ent = nullptr;
        d.status = acdbOpenObject(ent, AcDbObjectId(s), AcDb::kForRead);
        // The refused definition keeps its place with its status and no prepared attribute, so
        // unchanged can compare it later.
        if (d.status != Acad::eOk) continue;
        const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(ent);
        if (def && !def->isConstant()) {
            d.prepared = std::make_unique<AcDbAttribute>();
            // A new attribute outside a drawing takes any definition.
            d.prepared->takeFromDefinition(def);
        }
        ent->close();
    }
    record->close();
    return true;
}

const std::vector<AttributeSources::Definition>* AttributeSources::definitionsOf(AcDbObjectId block)
{
    AcDbStub* stub = block.stub();
    if (!stub) return nullptr;
    Block* entry = nullptr;
    for (Block& b : m_blocks)
        if (b.stub == stub) {
            entry = &b;
            break;
        }
    if (entry && unchanged(*entry)) return &entry->definitions;
    if (!entry) {
        entry = &m_blocks.emplace_back();
        entry->stub = stub;
    }
    // A block that cannot be opened keeps no object: never unchanged.
    return read(stub, *entry) ? &entry->definitions : nullptr;
}
