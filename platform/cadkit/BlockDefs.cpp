/*
 * Finds and adds block definitions in a drawing's block table, with the working database standing
 * in for a null one. Once the table is open, both functions close it on each way out, since a
 * table left open would hinder later opens. InsertBlockDef closes the record only after the table
 * has accepted it.
 */
#include "platform/cadkit/BlockDefs.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"

namespace {

AcDbDatabase* drawing(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

} // namespace

AcDbObjectId getBlockDefId(const CString& blockName, AcDbDatabase* pDb)
{
    AcDbDatabase* db = drawing(pDb);
    AcDbBlockTable* table = nullptr;
    if (!db || blockName.IsEmpty() || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(blockName.GetString(), id) != Acad::eOk) id.setNull();
    table->close();
    return id;
}

AcDbObjectId InsertBlockDef(AcDbBlockTableRecord* pBlock, AcDbDatabase* pDb)
{
    AcDbDatabase* db = drawing(pDb);
    AcDbBlockTable* table = nullptr;
    if (!db || !pBlock || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    const CString name(pBlock->name());
    if (name.IsEmpty() || name.CompareNoCase(CString("*U")) == 0) {
        int n = 0;
        CString anonymous;
        // Counts up from 0 to the first free name: with "*U0" and "*U1" taken, the record becomes
        // "*U2". The table stays open for write from this search to the add.
        do {
            anonymous = CString::Formatted("*U%i", n++);
        } while (table->has(anonymous.GetString()));
        pBlock->setName(anonymous.GetString());
    }
    AcDbObjectId id;
    if (table->add(id, pBlock) != Acad::eOk) {
        table->close();
        return AcDbObjectId::kNull;
    }
    pBlock->close();
    table->close();
    return id;
}
