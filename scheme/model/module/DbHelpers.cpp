/*
 * Registers and looks up names in the tables of the host's current working database, and finds
 * block attributes by their tag. Each function closes whatever it opened before it returns, so
 * callers receive codes, copied text, ids or result buffers but no open objects.
 */
#include "scheme/model/module/DbHelpers.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/ArxText.h"

namespace {

AcDbDatabase* Working() { return acdbHostApplicationServices()->workingDatabase(); }

} // namespace

int DbRegApp(const CString& name)
{
    AcDbDatabase* db = Working();
    if (!db) return RTERROR;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    auto* record = new AcDbRegAppTableRecord;
    Acad::ErrorStatus es = record->setName(name.GetString());
    if (es == Acad::eOk) es = table->add(record);
    if (es == Acad::eOk) {
        record->close();
    } else {
        // The table owns the record only once add has succeeded. Before that no database holds it,
        // so it must be deleted here and not closed.
        delete record;
    }
    table->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}

resbuf* DbTblSearch(const CString& table, const CString& name)
{
    AcDbDatabase* db = Working();
    if (!db || name.IsEmpty()) return nullptr;
    if (table.CompareNoCase(CString("APPID")) == 0) {
        AcDbRegAppTable* apps = nullptr;
        if (db->getRegAppTable(apps, AcDb::kForRead) != Acad::eOk) return nullptr;
        const bool found = apps->has(name.GetString());
        apps->close();
        if (!found) return nullptr;
        // Group 0 ends a built list, so the head is made on its own.
        resbuf* head = acutNewRb(0);
        // The head carries the table name as text, and the name and a flag value of 0 follow as
        // groups 2 and 70. The caller releases the chain.
        acutRbSetString(head, u"APPID");
        head->rbnext = acutBuildList(2, name.GetString(), 70, 0, 0);
        return head;
    }
    if (table.CompareNoCase(CString("BLOCK")) == 0) {
        AcDbBlockTable* blocks = nullptr;
        if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return nullptr;
        const bool found = blocks->has(name.GetString());
        blocks->close();
        // A found block yields a single buffer without a name, so the answer tells only that the
        // block exists. The caller releases it too.
        return found ? acutNewRb(RTSHORT) : nullptr;
    }
    // Any other table name gets the same answer as a name that was not found.
    return nullptr;
}

CString GetAttributeTag(AcDbObjectId attributeId)
{
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, attributeId, AcDb::kForRead) != Acad::eOk) return CString();
    ACHAR* tag = attribute->tag();
    const CString text(tag);
    // tag() hands out an allocated string that the caller must free, so it is copied into text
    // first.
    acutDelString(tag);
    attribute->close();
    return text;
}

AcDbObjectId FindAttributeByTag(const AcDbObjectIdArray& attributeIds, const CString& tag)
{
    for (int i = 0; i < attributeIds.length(); ++i)
        if (GetAttributeTag(attributeIds[i]) == tag) return attributeIds[i];
    return AcDbObjectId::kNull;
}
