/*
 * Entries sit in a map keyed by the lower-cased name, while the value keeps the spelling as given
 * and the stub of the object. Erased objects stay in the map, so lookups by name, counting,
 * writing and iterating test the erased flag themselves, and a new entry may take over such a key.
 * Changes go through setAt, remove and setName, which need the dictionary open for write; reading
 * a DXF file fills the map through setAtInternal, without that check. The iterator walks the same
 * map directly.
 */
#include "platform/arx/AcDbDictionary.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/base/WideCase.h"

ACRX_HVAC_DXF_MEMBERS(AcDbDictionary, AcDbObject, u"DICTIONARY")

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// The output id is written on success only, so the caller's value survives a failed lookup. An
// entry stored as "Plan" is found by "PLAN" and "plan" alike.
Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObjectId& entryObj) const
{
    if (!entryName) return Acad::eInvalidInput;
    const auto it = m_entries.find(wideLowerKey(entryName));
    if (it == m_entries.end() || it->second.object->erased) return Acad::eKeyNotFound;
    entryObj = AcDbObjectId(it->second.object);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const
{
    entryObj = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getAt(entryName, id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(entryObj, id, mode);
}

// Searches linearly, because the map is ordered by name and not by object. Unlike getAt it also
// finds entries whose object is erased. The name is a new string that passes to the caller.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, ACHAR*& name) const
{
    name = nullptr;
    for (const auto& [key, e] : m_entries)
        if (e.object == objId.stub()) {
            name = arxNewString(e.name);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* entryName) const
{
    AcDbObjectId id;
    return getAt(entryName, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId objId) const
{
    for (const auto& [key, e] : m_entries)
        if (e.object == objId.stub()) return !e.object->erased;
    return false;
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
    Adesk::UInt32 n = 0;
    for (const auto& [key, e] : m_entries)
        if (!e.object->erased) ++n;
    return n;
}

// The checks all come before the first change, so a refused call leaves the dictionary and the new
// object as they were.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId)
{
    if (!srchKey || !*srchKey) return Acad::eInvalidKey;
    if (!newValue) return Acad::eNullObjectPointer;
    if (!stub()) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!newValue->isNewObject()) return Acad::eAlreadyInDb;
    const std::u16string key = wideLowerKey(srchKey);
    const auto it = m_entries.find(key);
    if (it != m_entries.end() && !it->second.object->erased) {
        // The old entry makes room, as the platform replaces entries.
        AcDbObject* old = nullptr;
        if (acdbOpenObject(old, AcDbObjectId(it->second.object), AcDb::kForWrite) == Acad::eOk) {
            old->erase();
            old->close();
        }
    }
    // This makes the dictionary the owner. It has to come before the entry is stored, because the
    // stub to store is known only from the returned id.
    retObjId = database()->addObjectInternal(newValue, objectId(), true);
    // Overwrites whatever the key held, including an object erased long ago, so a name never has
    // two entries.
    m_entries[key] = Entry{srchKey, retObjId.stub()};
    return Acad::eOk;
}

// Sets no owner and does not look at an existing entry: of two entries with the same name the
// later one wins.
void AcDbDictionary::setAtInternal(const std::u16string& name, AcDbStub* object)
{
    m_entries[wideLowerKey(name)] = Entry{name, object};
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
    if (!key) return Acad::eInvalidKey;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    const auto it = m_entries.find(wideLowerKey(key));
    if (it == m_entries.end() || it->second.object->erased) return Acad::eKeyNotFound;
    returnId = AcDbObjectId(it->second.object);
    // A stub can exist without an object, so the pointer is tested before the owner is cleared.
    if (AcDbObject* obj = it->second.object->object) obj->setOwnerIdInternal(AcDbObjectId::kNull);
    m_entries.erase(it);
    return Acad::eOk;
}

// Takes out erased entries too, unlike removal by name, and stops at the first match; erase
// invalidates the loop's iterator, so the return must follow at once.
Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId)
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.object == objId.stub()) {
            if (AcDbObject* obj = it->second.object->object) obj->setOwnerIdInternal(AcDbObjectId::kNull);
            m_entries.erase(it);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
    if (!oldName || !newName || !*newName) return Acad::eInvalidKey;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    const auto it = m_entries.find(wideLowerKey(oldName));
    if (it == m_entries.end() || it->second.object->erased) return Acad::eKeyNotFound;
    const std::u16string newKey = wideLowerKey(newName);
    const auto other = m_entries.find(newKey);
    // Renaming "Plan" to "PLAN" gives the same key, so both lookups meet at one entry and the new
    // spelling passes. An erased entry under the new name does not block and is overwritten below.
    if (other != m_entries.end() && other != it && !other->second.object->erased) return Acad::eDuplicateKey;
    // The copy is made first because erase invalidates the iterator. Erasing before inserting
    // matters when only the case changes: the other order would delete the entry just written.
    Entry e{newName, it->second.object};
    m_entries.erase(it);
    m_entries[newKey] = e;
    return Acad::eOk;
}

// The iterator keeps a pointer to this dictionary and a position in its map. It must not outlive
// the dictionary, and removing the entry it stands on makes it invalid; adding entries does not.
AcDbDictionaryIterator* AcDbDictionary::newIterator() const { return new AcDbDictionaryIterator(this); }

void AcDbDictionary::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    // Entries go with the dictionary when it is erased; erasing an entry of
    // the named object dictionary alone is done on the entry.
    for (const auto& [key, e] : m_entries) out.push_back(e.object);
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbObject::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbDictionary");
    if (m_hard) filer->writeInteger(280, 1);
    filer->writeInteger(281, m_mergeStyle);
    // The name goes out before its reference, the order dxfInItem depends on to pair them.
    for (const auto& [key, e] : m_entries) {
        if (e.object->erased) continue;
        filer->writeText(3, e.name);
        filer->writeReference(m_hard ? 360 : 350, AcDbObjectId(e.object));
    }
    return Acad::eOk;
}

bool AcDbDictionary::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (subclass != "AcDbDictionary") return AcDbObject::dxfInItem(filer, item, subclass);
    switch (item.code) {
    case 280:
        m_hard = filer->integerOf(item) != 0;
        return true;
    case 281:
        m_mergeStyle = static_cast<Adesk::Int16>(filer->integerOf(item));
        return true;
    case 3:
        m_pendingName = filer->textOf(item);
        return true;
    case 350:
    case 360: {
        const AcDbObjectId id = filer->referenceOf(item);
        // A null reference, or one with no name before it, is dropped. Clearing the name
        // afterwards keeps a second reference in a row from replacing the first under the same
        // name.
        if (!id.isNull() && !m_pendingName.empty()) setAtInternal(m_pendingName, id.stub());
        m_pendingName.clear();
        return true;
    }
    default:
        return AcDbObject::dxfInItem(filer, item, subclass);
    }
}

bool AcDbDictionary::isOwnSubclassMarker(std::string_view marker) const { return marker == "AcDbDictionary"; }

// ---- iterator

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcDbDictionary* dict) : m_dict(dict), m_it(dict->entries().begin())
{
    // The first entry of the map may be an erased one.
    skipErased();
}

void AcDbDictionaryIterator::skipErased()
{
    while (m_it != m_dict->entries().end() && m_it->second.object->erased) ++m_it;
}

const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : m_it->second.name.c_str(); }

AcDbObjectId AcDbDictionaryIterator::objectId() const
{
    return done() ? AcDbObjectId::kNull : AcDbObjectId(m_it->second.object);
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& pObject, AcDb::OpenMode openMode)
{
    pObject = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(pObject, objectId(), openMode);
}

bool AcDbDictionaryIterator::done() const { return m_it == m_dict->entries().end(); }

// The result tells whether there is an entry after the step. The iterator starts on the first live
// entry, so a loop must read that one before it calls this.
bool AcDbDictionaryIterator::next()
{
    if (done()) return false;
    ++m_it;
    skipErased();
    return !done();
}

// Accepts an erased entry as the position, which next would have skipped. When the id is not found
// the position stays where it was.
bool AcDbDictionaryIterator::setPosition(AcDbObjectId objId)
{
    for (auto it = m_dict->entries().begin(); it != m_dict->entries().end(); ++it)
        if (it->second.object == objId.stub()) {
            m_it = it;
            return true;
        }
    return false;
}
