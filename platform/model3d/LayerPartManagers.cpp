/*
 * Keeps registers of layer parts as dictionaries of xrecords inside a framework dictionary of the
 * drawing. Lookups run through the base manager: it resolves the kind's dictionary, finds entries
 * by key or by walking them, and reads fields through a temporary record object that the concrete
 * manager supplies. Selections and catalogue lists are text xrecords beside the kind dictionaries.
 * The managers hold no drawing data, so each call reads the database anew. Storey lookups by level
 * rely on base levels that a separate pass computes from the heights, so that pass belongs after
 * storeys or heights change.
 */
#include "platform/model3d/LayerPartManagers.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TorvekVarRecord.h"
#include "platform/model3d/LayerPartRecords.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Can still be null when there is no working database; callers either test for it or let
// frameworkDictionary turn it into a null id.
AcDbDatabase* drawing(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// The entry of a dictionary, made (a dictionary) when asked and missing.
AcDbObjectId subDictionary(AcDbObjectId parentId, const char16_t* name, bool create)
{
    AcDbDictionary* parent = nullptr;
    // The lookup needs read access only; the parent is closed again and reopened for write just
    // when an entry has to be made.
    if (acdbOpenObject(parent, parentId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    const bool found = parent->getAt(name, id) == Acad::eOk;
    parent->close();
    // An entry of another class under this name gives null and is neither replaced nor returned as
    // a dictionary.
    if (found) return id.objectClass() && id.objectClass()->isDerivedFrom(AcDbDictionary::desc()) ? id : AcDbObjectId::kNull;
    if (!create || acdbOpenObject(parent, parentId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    auto* dict = new AcDbDictionary;
    // Once setAt succeeds the database owns the new dictionary, so it is closed; after a failure
    // it is still ours and must be deleted.
    if (parent->setAt(name, dict, id) != Acad::eOk) {
        delete dict;
        id.setNull();
    } else {
        dict->close();
    }
    parent->close();
    return id;
}

AcDbObjectId frameworkDictionary(AcDbDatabase* db, bool create)
{
    if (!db) return AcDbObjectId::kNull;
    return subDictionary(db->namedObjectsDictionaryId(), u"TVK_LAYERFRAMEWORK", create);
}

AcDbObjectId kindDictionary(AcDbDatabase* db, const char16_t* kind, bool create)
{
    // A null framework id makes the open in subDictionary fail, so a missing framework or database
    // comes out as a null id here too.
    return subDictionary(frameworkDictionary(db, create), kind, create);
}

// Texts of an xrecord of the framework dictionary (the selections, the
// catalogue lists).
std::vector<CString> readTexts(AcDbDatabase* db, const CString& name)
{
    std::vector<CString> out;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, frameworkDictionary(db, false), AcDb::kForRead) != Acad::eOk) return out;
    AcDbObjectId id;
    const bool found = dict->getAt(name.GetString(), id) == Acad::eOk;
    dict->close();
    AcDbXrecord* record = nullptr;
    if (!found || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return out;
    // Items of other kinds are skipped, so positions in the result count texts, not xrecord items.
    for (const AcDbValueItem& item : record->items())
        if (item.kind == AcDbValueKind::kText) out.push_back(unescapeVarText(CString(item.text)));
    record->close();
    return out;
}

bool writeTexts(AcDbDatabase* db, const CString& name, const std::vector<CString>& texts)
{
    const AcDbObjectId dictId = frameworkDictionary(db, true);
    RESBUFCLASS chain;
    for (const CString& t : texts) chain.Add(300, "|" + escapeVarText(t) + "|");
    // An empty list is still written as one item, which gives the calls below a chain to
    // dereference. Readers therefore have to allow for an empty text, as getActDeActivatedCatalogs
    // does.
    if (chain.IsEmpty()) chain.Add(300, "||");
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbObjectId id;
    bool ok = false;
    // An existing xrecord is overwritten in place and keeps its object id; only a missing one is
    // created and entered.
    if (dict->getAt(name.GetString(), id) == Acad::eOk) {
        AcDbXrecord* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForWrite) == Acad::eOk) {
            ok = record->setFromRbChain(*chain.GetChain()) == Acad::eOk;
            record->close();
        }
    } else {
        auto* record = new AcDbXrecord;
        if (record->setFromRbChain(*chain.GetChain()) == Acad::eOk && dict->setAt(name.GetString(), record, id) == Acad::eOk) {
            record->close();
            ok = true;
        } else {
            delete record;
        }
    }
    dict->close();
    return ok;
}

std::vector<CString> split(const CStringArray& list)
{
    std::vector<CString> out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i));
    return out;
}

} // namespace

AcDbObjectIdArray tvkBaseLayerPartManager::getObjectIds(AcDbDatabase* pDb) const
{
    AcDbObjectIdArray ids;
    AcDbDictionary* dict = nullptr;
    // Opened without creating, so merely listing or counting never adds dictionaries to the
    // drawing.
    if (acdbOpenObject(dict, kindDictionary(drawing(pDb), m_dictionary, false), AcDb::kForRead) != Acad::eOk)
        return ids;
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    for (; it && !it->done(); it->next()) ids.append(it->objectId());
    dict->close();
    return ids;
}

int tvkBaseLayerPartManager::getCount(AcDbDatabase* pDb) const { return getObjectIds(pDb).length(); }

AcDbObjectId tvkBaseLayerPartManager::getAtDictkuerzel(const CString& code, AcDbDatabase* pDb) const
{
    AcDbDictionary* dict = nullptr;
    if (code.IsEmpty() ||
        acdbOpenObject(dict, kindDictionary(drawing(pDb), m_dictionary, false), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    // An entry whose object is erased counts as missing.
    if (dict->getAt(code.GetString(), id) != Acad::eOk || id.isErased()) id.setNull();
    dict->close();
    return id;
}

AcDbObjectId tvkBaseLayerPartManager::getAtLayerkuerzel(const CString& shortCode, AcDbDatabase* pDb) const
{
    // Refused early because getLayerkuerzel answers an empty text for a record it cannot open, and
    // that would otherwise match an empty search code.
    if (shortCode.IsEmpty()) return AcDbObjectId::kNull;
    const AcDbObjectIdArray ids = getObjectIds(pDb);
    // Opens the records one after another until one matches. The virtual getter lets a storey
    // without its own code match by its key: key "EG" with an empty layer code is found by "eg".
    for (int i = 0; i < ids.length(); ++i)
        if (getLayerkuerzel(ids[i]).CompareNoCase(shortCode) == 0) return ids[i];
    return AcDbObjectId::kNull;
}

CString tvkBaseLayerPartManager::getLayerkuerzel(AcDbObjectId id) const
{
    // newRecord picks the class, and open refuses an xrecord of another kind, so an id from a
    // different register yields an empty text.
    std::unique_ptr<tvkLayerPartsBaseRecord> record(newRecord());
    if (record->open(id, AcDb::kForRead) != Acad::eOk) return CString();
    const CString code = record->getLayerkuerzel();
    record->close();
    return code;
}

CString tvkBaseLayerPartManager::getBezeichnung(AcDbObjectId id) const
{
    std::unique_ptr<tvkLayerPartsBaseRecord> record(newRecord());
    if (record->open(id, AcDb::kForRead) != Acad::eOk) return CString();
    const CString text = record->getBezeichnung();
    record->close();
    return text;
}

CString tvkBaseLayerPartManager::getDictkuerzel(AcDbObjectId id) const
{
    std::unique_ptr<tvkLayerPartsBaseRecord> record(newRecord());
    if (record->open(id, AcDb::kForRead) != Acad::eOk) return CString();
    const CString code = record->getDictKuerzel();
    record->close();
    return code;
}

AcDbObjectId tvkBaseLayerPartManager::getActSelection(AcDbDatabase* pDb) const
{
    AcDbDatabase* db = drawing(pDb);
    // The selection is stored as a code, not an id, and is looked up on each call; if no live
    // entry has that code the result is null.
    const std::vector<CString> selected = readTexts(db, CString(m_dictionary) + "_AKTIV");
    return selected.empty() ? AcDbObjectId::kNull : getAtDictkuerzel(selected.front(), db);
}

bool tvkBaseLayerPartManager::setActSelection(AcDbObjectId id)
{
    // Doubles as the check of the kind: an id that does not open as this manager's record has no
    // code, and nothing is written.
    const CString code = getDictkuerzel(id);
    if (code.IsEmpty()) return false;
    // Written to the drawing the id belongs to, which need not be the working database.
    return writeTexts(id.database(), CString(m_dictionary) + "_AKTIV", {code});
}

AcDbObjectId tvkBaseLayerPartManager::addRecord(const tvkLayerPartsBaseRecord& record, AcDbDatabase* pDb) const
{
    AcDbDatabase* db = drawing(pDb);
    const CString code = record.getDictKuerzel();
    if (!db || code.IsEmpty()) return AcDbObjectId::kNull;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, kindDictionary(db, m_dictionary, true), AcDb::kForWrite) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    // Checked first because setAt would replace an existing entry. With the code taken, id stays
    // null and that is what the caller gets.
    if (!dict->has(code.GetString())) {
        resbuf* chain = record.toChain();
        auto* xrecord = new AcDbXrecord;
        if (xrecord->setFromRbChain(*chain) == Acad::eOk && dict->setAt(code.GetString(), xrecord, id) == Acad::eOk) {
            xrecord->close();
        } else {
            delete xrecord;
            id.setNull();
        }
        // toChain hands over ownership, so the chain is released on both paths, whether or not the
        // xrecord took the data.
        acutRelRb(chain);
    }
    dict->close();
    return id;
}

// ---- the kinds

tvkGewerkeManager* tvkGewerkeManager::instance()
{
    static tvkGewerkeManager manager;
    return &manager;
}
tvkLayerPartsBaseRecord* tvkGewerkeManager::newRecord() const { return new tvkGewerkRecord; }

CString tvkGewerkeManager::preferGewerk(const CString& code, AcDbDatabase* pDb)
{
    tvkGewerkeManager* trades = instance();
    // With trades "H" and "S" in the drawing and "S" active, "H" gives "H" and "X" gives "S"; with
    // no active trade "X" comes back unchanged.
    if (!trades->getAtDictkuerzel(code, pDb).isNull()) return code;
    const CString active = trades->getDictkuerzel(trades->getActSelection(pDb));
    return active.IsEmpty() ? code : active;
}

bool tvkGewerkeManager::getActDeActivatedCatalogs(CStringArray& activated, CStringArray& deactivated,
                                                  AcDbDatabase* pDb) const
{
    // Cleared before the database test, so the caller's old entries are gone even when the result
    // is false.
    activated.RemoveAll();
    deactivated.RemoveAll();
    AcDbDatabase* db = drawing(pDb);
    if (!db) return false;
    for (const CString& c : readTexts(db, "KATALOGE_AKTIV"))
        if (!c.IsEmpty()) activated.Add(c);
    for (const CString& c : readTexts(db, "KATALOGE_INAKTIV"))
        if (!c.IsEmpty()) deactivated.Add(c);
    return true;
}

bool tvkGewerkeManager::setActDeActivatedCatalogs(const CStringArray& activated, const CStringArray& deactivated,
                                                  AcDbDatabase* pDb) const
{
    AcDbDatabase* db = drawing(pDb);
    // The lists are written in turn: if the first write fails the second is not tried, and if only
    // the second fails the first list has already changed.
    return db && writeTexts(db, "KATALOGE_AKTIV", split(activated)) &&
           writeTexts(db, "KATALOGE_INAKTIV", split(deactivated));
}

tvkKomponentenManager* tvkKomponentenManager::instance()
{
    static tvkKomponentenManager manager;
    return &manager;
}
tvkLayerPartsBaseRecord* tvkKomponentenManager::newRecord() const { return new tvkKomponenteRecord; }

tvkMedienManager* tvkMedienManager::instance()
{
    static tvkMedienManager manager;
    return &manager;
}
tvkLayerPartsBaseRecord* tvkMedienManager::newRecord() const { return new tvkMediumRecord; }

tvkGeschossManager* tvkGeschossManager::instance()
{
    static tvkGeschossManager manager;
    return &manager;
}
tvkLayerPartsBaseRecord* tvkGeschossManager::newRecord() const { return new tvkGeschossRecord; }

AcDbObjectId tvkGeschossManager::getAtNummer(int number, AcDbDatabase* pDb) const
{
    const AcDbObjectIdArray ids = getObjectIds(pDb);
    for (int i = 0; i < ids.length(); ++i) {
        tvkGeschossRecord record;
        if (record.open(ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const int n = record.getNummer();
        // Released before the comparison, so the found storey is not left open and the caller can
        // open it for write.
        record.close();
        if (n == number) return ids[i];
    }
    return AcDbObjectId::kNull;
}

AcDbObjectId tvkGeschossManager::getAtLevel(double level, AcDbDatabase* pDb) const
{
    const AcDbObjectIdArray ids = getObjectIds(pDb);
    for (int i = 0; i < ids.length(); ++i) {
        tvkGeschossRecord record;
        if (record.open(ids[i], AcDb::kForRead) != Acad::eOk) continue;
        // The upper bound is excluded so that a level on the border belongs to one storey. With
        // base 3000 and height 3000, 3000 and 5999 are inside while 6000 falls to the storey
        // above. A storey of height 0 holds no level.
        const bool holds = record.BaseLevel <= level && level < record.BaseLevel + record.Height;
        record.close();
        if (holds) return ids[i];
    }
    return AcDbObjectId::kNull;
}

AcDbObjectId tvkGeschossManager::appendRec(tvkGeschossRecord& record, int number, AcDbDatabase* pDb) const
{
    if (!getAtNummer(number, pDb).isNull()) return AcDbObjectId::kNull;
    // Set only after the number proved free; the record must already carry its dictionary code,
    // since addRecord refuses an empty one. If addRecord fails, the record object keeps the new
    // number.
    record.setNummer(number);
    return addRecord(record, pDb);
}

void tvkGeschossManager::updateRecordPoints(AcDbDatabase* pDb) const
{
    // The dictionary is ordered by code, whereas levels stack by number; the map does the sorting.
    // Collecting first also means that each record is closed again before it is opened for write.
    std::map<int, AcDbObjectId> byNumber;
    const AcDbObjectIdArray ids = getObjectIds(pDb);
    for (int i = 0; i < ids.length(); ++i) {
        tvkGeschossRecord record;
        if (record.open(ids[i], AcDb::kForRead) != Acad::eOk) continue;
        byNumber[record.getNummer()] = ids[i];
        record.close();
    }
    // Numbers may be negative; the lowest one present starts at 0. Heights 2500, 3000 and 2800 for
    // numbers -1, 0 and 1 give base levels 0, 2500 and 5500.
    double level = 0.0;
    for (const auto& [number, id] : byNumber) {
        (void)number;
        tvkGeschossRecord record;
        if (record.open(id, AcDb::kForWrite) != Acad::eOk) continue;
        // Takes the sum of the storeys below before its own height is added; the close that
        // follows is what writes the value to the drawing.
        record.BaseLevel = level;
        level += record.Height;
        record.close();
    }
}
