/*
 * Goes from a record id to its name and from a name to its record through the stubs, without
 * opening an object. A lookup takes the table's id from the database state and lets the table
 * search by name; making a layer runs the same lookup first, so an existing record wins.
 */
#include "platform/arx/ArxRecords.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbSymbolTable.h"
#include "platform/arx/ArxText.h"

// An erased record still gives its name, as only the object pointer is tested; an object that is
// no symbol table record gives the fallback.
std::u16string arxRecordName(AcDbObjectId recordId, std::u16string_view fallback)
{
    AcDbStub* s = recordId.stub();
    if (s && s->object)
        if (auto* rec = AcDbSymbolTableRecord::cast(s->object)) return rec->name();
    return std::u16string(fallback);
}

AcDbObjectId arxTableId(AcDbDatabase* db, AcDbRecordKind kind)
{
    if (!db) return AcDbObjectId::kNull;
    const AcDbDatabaseState& st = db->state();
    switch (kind) {
    case AcDbRecordKind::kBlock:
        return st.blockTable;
    case AcDbRecordKind::kLayer:
        return st.layerTable;
    case AcDbRecordKind::kLinetype:
        return st.linetypeTable;
    case AcDbRecordKind::kTextStyle:
        return st.textStyleTable;
    case AcDbRecordKind::kRegApp:
        return st.regAppTable;
    }
    return AcDbObjectId::kNull;
}

AcDbObjectId arxFindRecord(AcDbDatabase* db, AcDbRecordKind kind, std::u16string_view name)
{
    AcDbStub* t = arxTableId(db, kind).stub();
    if (!t || !t->object) return AcDbObjectId::kNull;
    AcDbStub* rec = static_cast<AcDbSymbolTable*>(t->object)->findByName(name);
    // An erased record counts as not found.
    return rec && !rec->erased ? AcDbObjectId(rec) : AcDbObjectId::kNull;
}

#include "platform/arx/AcDbLayerTable.h"

bool arxNameHasForbiddenCharacter(std::u16string_view name)
{
    return name.find_first_of(u"<>/\\\":;?*|=`") != std::u16string_view::npos;
}

AcDbObjectId arxEnsureLayer(AcDbDatabase* db, std::u16string_view name, bool asNamed)
{
    if (!db || name.empty()) return AcDbObjectId::kNull;
    AcDbObjectId id = arxFindRecord(db, AcDbRecordKind::kLayer, name);
    if (!id.isNull()) return id;
    AcDbStub* t = db->state().layerTable.stub();
    if (!t || !t->object) return AcDbObjectId::kNull;
    // The name is checked only after the lookup failed, so a layer that already exists under such
    // a name is still returned. "A,B" is refused unless asNamed is set, a character below 32 in
    // either case.
    for (const char16_t c : name)
        if (c < 32 || (!asNamed && std::u16string_view(u"<>/\\\":;?*|,=`").find(c) != std::u16string_view::npos))
            return AcDbObjectId::kNull;
    auto* rec = new AcDbLayerTableRecord;
    rec->setNameInternal(std::u16string(name));
    rec->setLinetypeInternal(db->continuousLinetype());
    id = db->addObjectInternal(rec, db->state().layerTable, false);
    // The table lists stubs, and the record has one only once addObjectInternal has returned its
    // id.
    static_cast<AcDbSymbolTable*>(t->object)->addRecordInternal(id.stub());
    db->state().notes.push_back("Der Layer \"" + arxToUtf8(name) + "\" fehlte in der Layertabelle und wurde angelegt.");
    return id;
}
