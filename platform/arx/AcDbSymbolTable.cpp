/*
 * Keeps named records in a table, with two views of them: a list in the order of adding, which the
 * iterators and DXF output walk, and an index from the lower-case name to the record. Erased
 * records stay in the list, and may stay in the index until a live record takes their name, so
 * lookups test the erased flag. Adding and renaming must keep both views in step, which is why
 * setName on a record goes through its owning table.
 */
#include "platform/arx/AcDbSymbolTable.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/base/WideCase.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

namespace {

// A star is allowed only as the first character and only where the record permits it: "*A" can
// pass, "A*B" cannot. Empty names and control characters are refused.
bool validName(const std::u16string& name, bool allowStar)
{
    if (name.empty()) return false;
    static const std::u16string forbidden = u"<>/\\\":;?*|,=`";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c < 32) return false;
        if (c == u'*' && i == 0 && allowStar) continue;
        if (forbidden.find(c) != std::u16string::npos) return false;
    }
    return true;
}

} // namespace

// ---- record

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& pName) const
{
    pName = arxNewString(m_name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& pName) const
{
    // This hands out the record's own buffer, which is good only until the name changes or the
    // record goes away.
    pName = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* pName)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // A null name becomes an empty one, which validName refuses.
    const std::u16string name = pName ? std::u16string(pName) : std::u16string();
    if (!validName(name, allowsLeadingStar())) return Acad::eInvalidSymbolTableName;
    // A record outside a database has no table to ask; add() checks its name for duplicates later.
    if (AcDbStub* s = stub()) {
        AcDbObject* owner = nullptr;
        if (acdbOpenObject(owner, ownerId(), AcDb::kForNotify, true) == Acad::eOk) {
            auto* table = AcDbSymbolTable::cast(owner);
            if (table) {
                AcDbStub* other = table->findByName(name);
                // Finding the record itself is no clash, so "Walls" can become "WALLS". An erased
                // holder of the name does not block it either.
                if (other && other != s && !other->erased) {
                    owner->close();
                    return Acad::eDuplicateRecordName;
                }
                // The index is changed while m_name still holds the old name, which is needed to
                // find the old key.
                table->renameRecord(s, m_name, name);
            }
            owner->close();
        }
    }
    m_name = name;
    return Acad::eOk;
}

bool AcDbSymbolTableRecord::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    switch (item.code) {
    case 2:
        // The name is taken from the file without validName. It has to be in place before
        // addRecordInternal, which builds the index key from it.
        m_name = filer->textOf(item);
        return true;
    case 70:
        m_flags = static_cast<Adesk::Int16>(filer->integerOf(item));
        return true;
    default:
        return AcDbObject::dxfInItem(filer, item, subclass);
    }
}

// The flags read from group 70 are not written here; a derived record adds them after this call,
// as its own groups follow the markers and the name.
Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbObject::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbSymbolTableRecord");
    filer->writeAscii(100, recordMarker());
    filer->writeText(2, m_name);
    return Acad::eOk;
}

bool AcDbSymbolTableRecord::isOwnSubclassMarker(std::string_view marker) const
{
    return marker == "AcDbSymbolTableRecord" || marker == recordMarker();
}

// ---- table

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

// Names match without regard to case. The record found may be erased, so callers test that
// themselves.
AcDbStub* AcDbSymbolTable::findByName(std::u16string_view name) const
{
    const auto it = m_byName.find(wideLowerKey(name));
    return it == m_byName.end() ? nullptr : it->second;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbObjectId& recordId, bool getErasedRecord) const
{
    if (!entryName) return Acad::eInvalidInput;
    const std::u16string_view name(entryName);
    AcDbStub* s = findByName(name);
    // A live record is preferred to an erased one of the same name, since adding it took over the
    // index entry.
    if (s && (!s->erased || getErasedRecord)) {
        recordId = AcDbObjectId(s);
        return Acad::eOk;
    }
    if (getErasedRecord) {
        // Erased records leave the name index; find them by walking.
        for (AcDbStub* r : m_records) {
            auto* rec = static_cast<AcDbSymbolTableRecord*>(r->object);
            if (r->erased && rec && wideEqualNoCase(rec->name(), name)) {
                recordId = AcDbObjectId(r);
                return Acad::eOk;
            }
        }
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec,
                                         AcDb::OpenMode openMode, bool openErasedRec) const
{
    pRec = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getAt(entryName, id, openErasedRec);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(pRec, id, openMode, openErasedRec);
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

// An erased record counts as absent, although it is still in the list.
bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    for (AcDbStub* r : m_records)
        if (r == id.stub()) return !r->erased;
    return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* pRecord)
{
    AcDbObjectId id;
    return add(id, pRecord);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord)
{
    if (!pRecord) return Acad::eNullObjectPointer;
    if (!stub()) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!pRecord->isNewObject()) return Acad::eAlreadyInDb;
    if (!acceptsRecord(pRecord)) return Acad::eNotThatKindOfClass;
    // All refusals come before the record enters the database, so a failed add leaves both the
    // database and the table as they were.
    std::u16string name = pRecord->name();
    if (!validName(name, pRecord->allowsLeadingStar())) return Acad::eInvalidSymbolTableName;
    if (AcDbStub* existing = findByName(name); existing && !existing->erased) return Acad::eDuplicateRecordName;
    // The record gets its stub here, and the list and index hold stubs, so this must come before
    // addRecordInternal.
    recordId = database()->addObjectInternal(pRecord, objectId(), true);
    addRecordInternal(recordId.stub());
    return Acad::eOk;
}

bool AcDbSymbolTable::addRecordInternal(AcDbStub* record)
{
    auto* rec = static_cast<AcDbSymbolTableRecord*>(record->object);
    const std::u16string key = wideLowerKey(rec->name());
    const auto it = m_byName.find(key);
    // A live holder of the name keeps it, and the new record then enters neither list nor index.
    // An erased holder loses its index entry below but stays in the list.
    if (it != m_byName.end() && !it->second->erased) return false;
    m_records.push_back(record);
    m_byName[key] = record;
    return true;
}

void AcDbSymbolTable::renameRecord(AcDbStub* record, const std::u16string& oldName, const std::u16string& newName)
{
    const auto it = m_byName.find(wideLowerKey(oldName));
    // The old key may already belong to another record: when "A" is erased and a new "A" added,
    // renaming the erased one must not remove the new one's entry.
    if (it != m_byName.end() && it->second == record) m_byName.erase(it);
    m_byName[wideLowerKey(newName)] = record;
}

void AcDbSymbolTable::getOwnedSubObjects(std::vector<AcDbStub*>& out) const
{
    out.insert(out.end(), m_records.begin(), m_records.end());
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning,
                                               bool skipDeleted) const
{
    // The caller owns the iterator. It reads the table's list at each step, so the table has to
    // outlive it.
    pIterator = new AcDbSymbolTableIterator(this);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbObject::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbSymbolTable");
    // Erased records are not counted, so the number can be smaller than the list.
    int count = 0;
    for (AcDbStub* r : m_records)
        if (!r->erased) ++count;
    filer->writeInteger(70, count);
    return Acad::eOk;
}

bool AcDbSymbolTable::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass)
{
    if (item.code == 70 || item.code == 2) return true; // count and name follow from the records
    return AcDbObject::dxfInItem(filer, item, subclass);
}

bool AcDbSymbolTable::isOwnSubclassMarker(std::string_view marker) const { return marker == "AcDbSymbolTable"; }

// ---- iterator

void AcDbSymbolTableIterator::skip(bool forward, bool skipDeleted)
{
    const auto& recs = m_table->records();
    const int n = static_cast<int>(recs.size());
    // Moves on in the walking direction until a live record or an end is reached. With A, erased B
    // and C, a forward step from 0 lands on 1 and is carried on to 2.
    while (m_index >= 0 && m_index < n && skipDeleted && recs[static_cast<std::size_t>(m_index)]->erased)
        m_index += forward ? 1 : -1;
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
    // Walking backwards over an empty table starts at -1, which done() takes as finished.
    m_index = atBeginning ? 0 : static_cast<int>(m_table->records().size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const
{
    return m_index < 0 || m_index >= static_cast<int>(m_table->records().size());
}

void AcDbSymbolTableIterator::step(bool goForward, bool skipDeleted)
{
    // A finished walk stays finished; a step the other way does not revive it, but start or seek
    // does.
    if (done()) return;
    m_index += goForward ? 1 : -1;
    skip(goForward, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
    if (done()) return Acad::eInvalidIndex;
    id = AcDbObjectId(m_table->records()[static_cast<std::size_t>(m_index)]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode openMode,
                                                     bool openErasedRec) const
{
    pRecord = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getRecordId(id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(pRecord, id, openMode, openErasedRec);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id)
{
    const auto& recs = m_table->records();
    for (std::size_t i = 0; i < recs.size(); ++i)
        if (recs[i] == id.stub()) {
            m_index = static_cast<int>(i);
            return Acad::eOk;
        }
    // An id that is not in the table leaves the position unchanged.
    return Acad::eInvalidInput;
}
