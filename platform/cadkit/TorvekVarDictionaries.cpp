/*
 * Locates the dictionaries that hold variables under a drawing or an object, creates them on
 * request, and moves single values in and out of the xrecords inside. A caller first gets a
 * dictionary id from drawingVarDictionary or an objectVarDictionary overload, then hands it to
 * readVarRecord or writeVarRecord. Both treat a null id as failure, so a lookup result can be
 * passed on unchecked. Ids rather than open pointers travel between the functions, and what a
 * function opens it closes again before returning.
 */
#include "platform/cadkit/TorvekVarDictionaries.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/cadkit/TorvekVarRecord.h"

namespace {

// The sub-dictionary `name` of the dictionary, made when asked and missing.
AcDbObjectId subDictionary(AcDbObjectId parentId, const char16_t* name, bool create)
{
    AcDbDictionary* parent = nullptr;
    if (acdbOpenObject(parent, parentId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    const bool found = parent->getAt(name, id) == Acad::eOk;
    parent->close();
    if (found) {
        // An entry of that name that is no dictionary is not ours to replace.
        return id.objectClass() && id.objectClass()->isDerivedFrom(AcDbDictionary::desc()) ? id : AcDbObjectId::kNull;
    }
    if (!create) return AcDbObjectId::kNull;
    // The parent is reopened for write only when an entry must be added, so finding an existing
    // dictionary needs no write access.
    if (acdbOpenObject(parent, parentId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    auto* dict = new AcDbDictionary;
    // Until setAt succeeds the new dictionary belongs to this function and must be deleted;
    // afterwards the database owns it and it may only be closed.
    if (parent->setAt(name, dict, id) != Acad::eOk) {
        delete dict;
        parent->close();
        return AcDbObjectId::kNull;
    }
    dict->close();
    parent->close();
    return id;
}

} // namespace

AcDbObjectId drawingVarDictionary(AcDbDatabase* db, bool create)
{
    if (!db) return AcDbObjectId::kNull;
    return subDictionary(db->namedObjectsDictionaryId(), u"Torvek", create);
}

AcDbObjectId objectVarDictionary(const AcDbObject* object, bool create)
{
    if (!object) return AcDbObjectId::kNull;
    AcDbObjectId ext = object->extensionDictionary();
    if (ext.isNull()) {
        // Write access matters only while the extension dictionary is missing. Once it exists, the
        // new entry goes into that dictionary and the object itself stays unchanged.
        if (!create || !object->isWriteEnabled()) return AcDbObjectId::kNull;
        if (const_cast<AcDbObject*>(object)->createExtensionDictionary() != Acad::eOk) return AcDbObjectId::kNull;
        ext = object->extensionDictionary();
    }
    return subDictionary(ext, u"TorvekObjectDict", create);
}

AcDbObjectId objectVarDictionary(AcDbObjectId objectId, bool create)
{
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, objectId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId ext = object->extensionDictionary();
    // The read open has to end before the write open below, which would be refused while a reader
    // is still there.
    object->close();
    if (ext.isNull()) {
        if (!create) return AcDbObjectId::kNull;
        if (acdbOpenObject(object, objectId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
        const AcDbObjectId made = objectVarDictionary(object, true);
        object->close();
        return made;
    }
    return subDictionary(ext, u"TorvekObjectDict", create);
}

bool readVarRecord(AcDbObjectId dictionaryId, const CString& name, TORVEKVARS::Value& value)
{
    AcDbDictionary* dict = nullptr;
    if (dictionaryId.isNull() || acdbOpenObject(dict, dictionaryId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId recordId;
    const bool found = dict->getAt(name.GetString(), recordId) == Acad::eOk;
    dict->close();
    AcDbXrecord* record = nullptr;
    if (!found || acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk) return false;
    // Decoding resets value before it checks the payload, so value means something only when true
    // is returned.
    const bool ok = decodeVarRecord(record->items(), value);
    record->close();
    return ok;
}

bool writeVarRecord(AcDbObjectId dictionaryId, const CString& name, const TORVEKVARS::Value& value)
{
    resbuf* chain = encodeVarRecord(value);
    if (!chain) return false;
    bool ok = false;
    AcDbDictionary* dict = nullptr;
    if (!dictionaryId.isNull() && acdbOpenObject(dict, dictionaryId, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId recordId;
        const bool found = dict->getAt(name.GetString(), recordId) == Acad::eOk;
        dict->close();
        AcDbXrecord* record = nullptr;
        if (found) {
            // An existing record is refilled in place, so its object id survives the change.
            if (acdbOpenObject(record, recordId, AcDb::kForWrite) == Acad::eOk) {
                ok = record->setFromRbChain(*chain) == Acad::eOk;
                record->close();
            }
        } else if (acdbOpenObject(dict, dictionaryId, AcDb::kForWrite) == Acad::eOk) {
            record = new AcDbXrecord;
            // The record is filled before it is entered, so a refused chain leaves no empty entry
            // behind.
            if (record->setFromRbChain(*chain) == Acad::eOk &&
                dict->setAt(name.GetString(), record, recordId) == Acad::eOk) {
                record->close();
                ok = true;
            } else {
                delete record;
            }
            dict->close();
        }
    }
    acutRelRb(chain);
    return ok;
}
