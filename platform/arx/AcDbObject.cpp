/*
 * Manages what database objects have in common: pooled allocation, opening and closing, erasing,
 * extended data, the extension dictionary, and DXF reading and writing. Open state lives in the
 * AcDbStub an id leads to, as a writer flag and counts of readers and notifiers. acdbOpenObject
 * raises these and close() lowers them, moving the open counts alike, so each successful open
 * needs one close. Copying runs through the same DXF methods with a filer in memory, so a field a
 * class neither writes nor reads there is not carried over.
 */
#include "platform/arx/AcDbObject.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbSymbolTable.h"
#include "platform/arx/ArxObjectPool.h"
#include "platform/arx/ArxReadOpen.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfMemoryFiler.h"
#include "platform/arx/base/WideCase.h"


ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject)

namespace {

// Objects open now in all databases. The databases are used from one
// thread (as the CAD host's are): a plain count, kept on every open and
// close, costs nothing beside them.
int g_openObjects = 0;

// The registered-application record of that name, null when missing.
AcDbStub* findRegApp(AcDbDatabase* db, std::u16string_view name)
{
    if (!db) return nullptr;
    AcDbStub* table = db->state().regAppTable.stub();
    if (!table || !table->object) return nullptr;
    AcDbStub* rec = static_cast<AcDbSymbolTable*>(table->object)->findByName(name);
    // An erased record counts as missing, so setXData refuses data for it.
    return rec && !rec->erased ? rec : nullptr;
}

const std::u16string& regAppName(AcDbObjectId id)
{
    // Static, so that a reference can still be returned when the id leads to no object.
    static const std::u16string empty;
    AcDbStub* s = id.stub();
    if (!s || !s->object) return empty;
    return static_cast<AcDbSymbolTableRecord*>(s->object)->name();
}

bool isExtendedDataCode(int code)
{
    // The ranges have gaps: 1006 and 1014, for example, are refused. 1001 passes here, but
    // setXData takes it earlier as the start of an application.
    return (code >= 1000 && code <= 1005) || (code >= 1010 && code <= 1013) || (code >= 1040 && code <= 1042) ||
           code == 1070 || code == 1071;
}

// Every open and close counts in the object's database and in all of them
// (AcDbDatabase::noteOpen and arxNoteGlobalOpen, written out here: both
// are exported, so a call to them is not made inline, and every open and
// close passes here).
void noteOpenOf(AcDbStub* s, int delta)
{
    // The stub must belong to a database. delta is 1 for an open and -1 for a close.
    s->database->state().openCount += delta;
    g_openObjects += delta;
}

} // namespace

int acdbOpenObjectCount() { return g_openObjects; }

void* AcDbObject::operator new(std::size_t size)
{
    // operator delete repeats this test to pick the matching way to free, so enabled() must answer
    // the same at both ends of an object's life.
    if (!ArxObjectPool::enabled() || size > ArxObjectPool::kMaxPooled) return ::operator new(size);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The pool follows the working database at this moment, which need not be the database the
    // object is added to later.
    return (db ? db->objectPool() : ArxObjectPool::processPool()).allocate(size);
}

void AcDbObject::operator delete(void* p, std::size_t size)
{
    // The destructor is virtual, so size is that of the actual class and the test comes out as it
    // did in operator new.
    if (!ArxObjectPool::enabled() || size > ArxObjectPool::kMaxPooled) {
        ::operator delete(p);
        return;
    }
    ArxObjectPool::deallocate(p, size);
}

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() = default;

AcDbHandle AcDbObject::handle() const { return AcDbHandle(m_stub ? m_stub->handle : 0); }

void AcDbObject::getAcDbHandle(AcDbHandle& h) const { h = handle(); }

AcDbDatabase* AcDbObject::databaseOrWorking() const
{
    AcDbDatabase* db = database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    m_ownerId = ownerId;
    return Acad::eOk;
}

// An object outside a database has no open state and can always be read; one being filled by
// copyFrom can be too.
bool AcDbObject::isReadEnabled() const { return !m_stub || m_stub->openCount() > 0 || m_building; }

bool AcDbObject::isNotifyEnabled() const { return m_stub && m_stub->notifiers > 0; }

Acad::ErrorStatus AcDbObject::close()
{
    if (!m_stub) return Acad::eNotInDatabase;
    AcDbStub* s = m_stub;
    // One call gives back one open: the writer if there is one, else a reader, else a notifier.
    // Closing a writer marks the database as modified even if no field was changed.
    if (s->writer) {
        s->writer = false;
        s->database->state().dbmod = 1; // AcDbDatabase::setDbmod(1)
        s->database->noteWritten(s);
    } else if (s->readers > 0) {
        --s->readers;
    } else if (s->notifiers > 0) {
        --s->notifiers;
    } else {
        return Acad::eNotOpenForRead;
    }
    // Reached only after an open was given back. The failing branch returns before it, which keeps
    // the counts in step with the opens.
    noteOpenOf(s, -1);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
    if (!m_stub) return Acad::eOk;
    if (m_stub->writer) return Acad::eWasOpenedForWrite;
    if (m_stub->readers == 0) return Acad::eNotOpenForRead;
    // Only a sole reader may become the writer; with 2 readers, the other would see the object
    // change while reading it.
    if (m_stub->readers > 1) return Acad::eWasOpenedForRead;
    // The open changes its kind, not its number, so noteOpenOf is not called here or in
    // downgradeOpen.
    m_stub->readers = 0;
    m_stub->writer = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
    if (!m_stub) return Acad::eOk;
    if (!m_stub->writer) return Acad::eNotOpenForWrite;
    m_stub->writer = false;
    m_stub->readers = 1;
    // The write is recorded now because the later close() finds only a reader and records nothing.
    m_stub->database->setDbmod(1);
    m_stub->database->noteWritten(m_stub);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing)
{
    if (!m_stub) return Acad::eNotInDatabase;
    if (!m_stub->writer) return Acad::eNotOpenForWrite;
    // Erasing twice or restoring a live object is refused, so subErase runs only on a real change.
    if (erasing && m_stub->erased) return Acad::eWasErased;
    if (!erasing && !m_stub->erased) return Acad::eWasNotErased;
    m_stub->erased = erasing;
    subErase(erasing);
    return Acad::eOk;
}

void AcDbObject::subErase(bool erasing)
{
    // Owned objects follow without being opened. One already in the wanted state is passed over,
    // and this path does not go below it.
    std::vector<AcDbStub*> owned;
    getOwnedSubObjects(owned);
    for (AcDbStub* s : owned)
        if (s && s->object && s->erased != erasing) {
            // Set before descending, so a loop in the ownership meets its own mark and stops.
            s->erased = erasing;
            s->object->subErase(erasing);
        }
}

void AcDbObject::getOwnedSubObjects(std::vector<AcDbStub*>&) const {}

AcDbObject::Rare& AcDbObject::rare()
{
    // Made on first use, so an object with neither extended data nor an extension dictionary
    // carries just the pointer.
    if (!m_rare) m_rare = std::make_unique<Rare>();
    return *m_rare;
}

std::vector<AcDbXDataRecord>& AcDbObject::xdataRecordsForWrite()
{
    std::unique_ptr<std::vector<AcDbXDataRecord>>& xdata = rare().xdata;
    if (!xdata) xdata = std::make_unique<std::vector<AcDbXDataRecord>>();
    return *xdata;
}

resbuf* AcDbObject::xData(const ACHAR* regappName) const
{
    const std::vector<AcDbXDataRecord>* records = xdataRecords();
    if (!records) return nullptr;
    resbuf* head = nullptr;
    // Points at the link to fill next, so the first node needs no special case and appending needs
    // no walk along the chain.
    resbuf** tail = &head;
    for (const AcDbXDataRecord& rec : *records) {
        const std::u16string& name = regAppName(rec.regAppId);
        // A null name lets all applications through; otherwise case is ignored.
        if (regappName && !wideEqualNoCase(name, regappName)) continue;
        resbuf* app = acutNewRb(1001);
        acutRbSetString(app, name.c_str());
        *tail = app;
        tail = &app->rbnext;
        for (const AcDbValueItem& item : rec.items) {
            *tail = item.toResbuf();
            tail = &(*tail)->rbnext;
        }
    }
    return head;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    AcDbDatabase* db = databaseOrWorking();
    const resbuf* rb = xdata;
    // A leading -3 only heads the list and carries no data.
    if (rb && rb->restype == -3) rb = rb->rbnext;
    // Everything is checked before anything changes.
    std::vector<AcDbXDataRecord> incoming;
    for (; rb; rb = rb->rbnext) {
        if (rb->restype == 1001) {
            if (!rb->resval.rstring) return Acad::eInvalidInput;
            AcDbStub* app = findRegApp(db, rb->resval.rstring);
            if (!app) return Acad::eRegappIdNotFound;
            incoming.push_back({AcDbObjectId(app), {}});
            continue;
        }
        // A value ahead of the first 1001 has no application to belong to.
        if (incoming.empty() || !isExtendedDataCode(rb->restype)) return Acad::eInvalidInput;
        AcDbValueItem item;
        if (!item.fromResbuf(*rb)) return Acad::eInvalidInput;
        if (item.code == 1004 && item.bytes.size() > 127) return Acad::eInvalidInput;
        incoming.back().items.push_back(std::move(item));
    }
    // A null or empty list succeeds and leaves existing data alone; it does not clear it.
    if (incoming.empty()) return Acad::eOk;
    std::vector<AcDbXDataRecord>& records = xdataRecordsForWrite();
    // Handled in list order, so an application named twice ends up with what its last entry says.
    // Applications not named keep their data.
    for (AcDbXDataRecord& in : incoming) {
        auto it = records.begin();
        while (it != records.end() && it->regAppId != in.regAppId) ++it;
        // A name with no values after it removes that application's data. With values, the old
        // ones are replaced as a whole and not merged.
        if (in.items.empty()) {
            if (it != records.end()) records.erase(it);
        } else if (it != records.end()) {
            it->items = std::move(in.items);
        } else {
            records.push_back(std::move(in));
        }
    }
    // Frees the vector once the last record has gone. m_rare exists by now because
    // xdataRecordsForWrite() made it.
    if (records.empty()) m_rare->xdata.reset();
    return Acad::eOk;
}

AcDbObjectIdArray AcDbObject::xDataApplications() const
{
    AcDbObjectIdArray ids;
    if (const std::vector<AcDbXDataRecord>* records = xdataRecords())
        for (const AcDbXDataRecord& rec : *records) ids.append(rec.regAppId);
    return ids;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary()
{
    if (!m_stub) return Acad::eNotInDatabase;
    if (!m_stub->writer) return Acad::eNotOpenForWrite;
    const AcDbObjectId existing = extensionDictionary();
    // An erased dictionary does not count, and the new one takes its place.
    if (!existing.isNull() && !existing.isErased()) return Acad::eAlreadyInDb;
    auto* dict = new AcDbDictionary;
    dict->setTreatElementsAsHard(true);
    const AcDbObjectId made = database()->addObjectInternal(dict, objectId(), false);
    rare().extDictionary = made;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary()
{
    if (!m_stub) return Acad::eNotInDatabase;
    if (!m_stub->writer) return Acad::eNotOpenForWrite;
    // Has to come before m_rare is used below, as it may still be null when there is no
    // dictionary.
    if (extensionDictionary().isNull()) return Acad::eOk;
    AcDbDictionary* dict = nullptr;
    // Opened even if erased, so that a dictionary erased earlier can still be unlinked.
    Acad::ErrorStatus es = acdbOpenObject(dict, m_rare->extDictionary, AcDb::kForWrite, true);
    if (es != Acad::eOk) return es;
    // A dictionary with entries is kept. It is closed on this way out too, or it would stay open
    // for write.
    if (dict->numEntries() > 0) {
        dict->close();
        return Acad::eNotApplicable;
    }
    if (!dict->isErased()) dict->erase();
    dict->close();
    m_rare->extDictionary.setNull();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const
{
    // A copy must not take over the source's identity, so handle, owner and extension dictionary
    // are left out and copyFrom keeps those of the target.
    if (filer->filerType() == AcDb::kCopyFiler) return Acad::eOk;
    filer->writeHandleValue(5, m_stub ? m_stub->handle : 0);
    if (const AcDbObjectId dict = extensionDictionary(); !dict.isNull() && !dict.isErased()) {
        filer->writeAscii(102, "{ACAD_XDICTIONARY");
        filer->writeReference(360, dict);
        filer->writeAscii(102, "}");
    }
    // Objects kept in a dictionary name it as their reactor, as drawings do.
    AcDbStub* owner = m_ownerId.stub();
    if (owner && owner->object && (AcDbDictionary::cast(owner->object) || AcDbDictionary::cast(this))) {
        filer->writeAscii(102, "{ACAD_REACTORS");
        filer->writeReference(330, m_ownerId);
        filer->writeAscii(102, "}");
    }
    // With the reactor group above, 330 is written twice. On reading, the braced one is swallowed
    // by case 102, so this one sets the owner.
    filer->writeReference(330, m_ownerId);
    return Acad::eOk;
}

bool AcDbObject::dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view)
{
    switch (item.code) {
    case 5:
    case 105:
        return true; // the reader has placed the object under its handle
    case 330:
        m_ownerId = filer->referenceOf(item);
        return true;
    case 102: {
        const bool xdict = item.value == "{ACAD_XDICTIONARY";
        if (item.value.empty() || item.value.front() != '{') return true;
        AcDbDxfItem inner;
        // Consumes everything up to the closing 102, so codes inside the braces are not taken for
        // fields of the object.
        while (filer->nextItem(inner)) {
            if (inner.code == 102) break; // "}"
            if (inner.code == 0) {
                // Put back so that a group without its closing brace ends here and does not read
                // on into what follows.
                filer->pushBackItem();
                break;
            }
            if (xdict && inner.code == 360) rare().extDictionary = filer->referenceOf(inner);
        }
        return true;
    }
    default:
        return false;
    }
}

bool AcDbObject::isOwnSubclassMarker(std::string_view) const { return false; }

void AcDbObject::dxfInDone(AcDbDxfFiler*) {}

std::string AcDbObject::dxfTypeName() const { return arxToUtf8(isA()->dxfName()); }

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer)
{
    const bool builtIn = isA()->isBuiltIn();
    std::string_view subclass;
    AcDbDxfItem item;
    while (filer->filerStatus() == Acad::eOk && filer->nextItem(item)) {
        if (item.code >= 1000) {
            filer->pushBackItem(); // extended data belongs to the frame
            break;
        }
        if (item.code == 100) {
            if (!builtIn && !isOwnSubclassMarker(item.value)) {
                filer->pushBackItem(); // a module's class reads on from here
                break;
            }
            subclass = item.value;
            continue;
        }
        // The result is not used: a group that no class recognises is skipped and reading goes on.
        dxfInItem(filer, item, subclass);
    }
    // Runs even after reading stopped early, so a class can settle the values it gathered, as
    // AcDbMText does.
    dxfInDone(filer);
    return filer->filerStatus();
}

AcRxObject* AcDbObject::clone() const
{
    // Creates an instance of the actual class, so derived classes can be cloned through this one
    // method.
    AcRxObject* made = isA()->create();
    auto* copy = AcDbObject::cast(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    if (copy->copyFrom(this) != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other)
{
    const AcDbObject* src = AcDbObject::cast(other);
    // The classes must match exactly; a derived class is refused as well.
    if (!src || src->isA() != isA()) return Acad::eNotThatKindOfClass;
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    DxfMemoryFiler filer(src->databaseOrWorking(), AcDb::kCopyFiler);
    src->dxfOutFields(&filer);
    // Reading has to begin at the first group written.
    filer.rewind();
    const bool wasBuilding = m_building;
    // Lets the fields be filled without a normal open. The old value is put back before es is
    // tested, so a failed read restores it too.
    m_building = true;
    const Acad::ErrorStatus es = dxfInFields(&filer);
    m_building = wasBuilding;
    if (es != Acad::eOk) return es;
    // dxfInFields stops at codes from 1000 up, so extended data is copied apart from the fields. A
    // source without any clears what this object had.
    if (const std::vector<AcDbXDataRecord>* records = src->xdataRecords())
        rare().xdata = std::make_unique<std::vector<AcDbXDataRecord>>(*records);
    else if (m_rare)
        m_rare->xdata.reset();
    return Acad::eOk;
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    // Null on every failing path, so callers never see a stale pointer.
    obj = nullptr;
    AcDbStub* s = id.stub();
    if (!s) return Acad::eNullObjectId;
    if (mode == AcDb::kForRead) {
        // The test a read in place asks too (ArxReadOpen.h).
        if (const Acad::ErrorStatus es = arxReadOpenStatus(s, openErased); es != Acad::eOk) return es;
        ++s->readers;
    } else if (mode == AcDb::kForWrite) {
        if (const Acad::ErrorStatus es = arxWriteOpenStatus(s, openErased); es != Acad::eOk) return es;
        s->writer = true;
    } else {
        // A notify open tests only for existence and erasure, so it succeeds even while the object
        // is open for write.
        if (!s->object) return Acad::ePermanentlyErased;
        if (s->erased && !openErased) return Acad::eWasErased;
        switch (mode) {
        case AcDb::kForNotify:
            ++s->notifiers;
            break;
        default:
            return Acad::eInvalidOpenState;
        }
    }
    // Counts the open once, whatever its mode; refused opens have returned above.
    noteOpenOf(s, 1);
    obj = s->object;
    return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    return acdbOpenObject(obj, id, mode, openErased);
}

// Moves only the global count; the database's own count is left to the caller.
void arxNoteGlobalOpen(int delta) { g_openObjects += delta; }
