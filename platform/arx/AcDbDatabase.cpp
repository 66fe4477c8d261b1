/*
 * Implements a drawing database: a store of stubs, each tying a handle to an object, plus the
 * header variables and the ids of the standard tables and records. All of that sits in one state
 * object, which lets two databases trade contents by swapping a pointer. New objects get a stub,
 * an owner and a modified mark on their way in, and the database deletes them when it is
 * destroyed. The standard content is built in dependency order, adding only what is absent, so it
 * serves an empty drawing as well as a partly filled one.
 */
#include "platform/arx/AcDbDatabase.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbTextStyleTable.h"
#include "platform/arx/ArxObjectPool.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxWriteLog.h"

#include <atomic>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

void arxNoteGlobalOpen(int delta);

namespace {

// Number of databases alive now; atomic so that creating and destroying them on different threads
// loses no count.
std::atomic<int> g_databases{0};

// Text form of a handle for use in raw groups. A 64-bit value needs at most 16 hexadecimal digits,
// and the buffer leaves one more place; handle 16 gives "10".
std::string hex(Adesk::UInt64 h)
{
    char buf[17];
    const int n = AcDbHandle(h).toChars(buf);
    return std::string(buf, static_cast<std::size_t>(n));
}

} // namespace

int acdbDatabaseCount() { return g_databases.load(); }

// Without buildDefault the state holds no standard content until something fills it or
// ensureStandardContent is called. The second flag has no effect here.
AcDbDatabase::AcDbDatabase(bool buildDefault, bool) : m_state(std::make_unique<AcDbDatabaseState>())
{
    ++g_databases;
    if (buildDefault) buildDefaultDrawing();
}

// Teardown runs in a fixed order: the logs are cut loose and the working database cleared while
// this object is still whole, then the objects are deleted, and the pool is released last so that
// it outlives their destructors.
AcDbDatabase::~AcDbDatabase()
{
    --g_databases;
    for (ArxWriteLog* log : m_writeLogs) log->detach();
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // Objects still open now will not be closed one by one, so their share is taken off the global
    // count in one step: with three open, the delta is -3.
    if (m_state->openCount) arxNoteGlobalOpen(-m_state->openCount);
    // The database owns its objects. Each pointer is cleared after the delete so that a later
    // destructor reaching this stub finds null instead of a dead object.
    for (AcDbStub& s : m_state->stubs) {
        delete s.object;
        s.object = nullptr;
    }
    if (m_pool) m_pool->release();
}

void AcDbDatabase::makeObjectPool() { m_pool = new ArxObjectPool; }

// Makes an entry with no object yet. Handle 0 asks for the next free one; a given handle at or
// above the seed pushes the seed past it. With the seed at 0x20, handle 0x50 moves it to 0x51,
// while 0x10 leaves it alone. There is no check for a handle already in use, so callers must look
// first.
AcDbStub* AcDbDatabase::newStub(Adesk::UInt64 handle)
{
    AcDbDatabaseState& st = *m_state;
    if (handle == 0) handle = st.handseed;
    AcDbStub& s = st.stubs.emplace_back();
    s.database = this;
    s.handle = handle;
    // The map and the object ids keep this address, so the stub container must not move its
    // elements when it grows.
    st.byHandle.set(handle, &s);
    if (handle >= st.handseed) st.handseed = handle + 1;
    return &s;
}

// Null when no stub has the handle; getAcDbObjectId relies on that to tell known handles from new
// ones.
AcDbStub* AcDbDatabase::stubOfHandle(Adesk::UInt64 handle) const
{
    return m_state->byHandle.find(handle);
}

// Reserves a handle without making a stub: the seed moves on, so newStub will not pick the same
// value by itself.
Adesk::UInt64 AcDbDatabase::nextHandle() { return m_state->handseed++; }

// The common way in for every object; from here on the database owns pObj. With openForWrite the
// object comes out open and counted as such, otherwise it is stored closed, as the building code
// below wants. A handle of 0 lets newStub choose.
AcDbObjectId AcDbDatabase::addObjectInternal(AcDbObject* pObj, AcDbObjectId owner, bool openForWrite,
                                             Adesk::UInt64 handle)
{
    AcDbStub* s = newStub(handle);
    s->object = pObj;
    pObj->attachStub(s);
    pObj->setOwnerIdInternal(owner);
    if (openForWrite) {
        s->writer = true;
        noteOpen(1);
    }
    m_state->dbmod = 1;
    noteWritten(s);
    // Called last, when the object already has its stub, owner and open state, so the callback can
    // use them.
    pObj->onAddedToDatabase();
    return AcDbObjectId(s);
}

// Two lists are kept: m_writeLogs holds each attached log, m_listeningLogs those that still want
// to hear about single objects.
void AcDbDatabase::attachWriteLog(ArxWriteLog* log)
{
    m_writeLogs.push_back(log);
    m_listeningLogs.push_back(log);
}

void AcDbDatabase::detachWriteLog(ArxWriteLog* log)
{
    std::erase(m_writeLogs, log);
    std::erase(m_listeningLogs, log);
}

// Puts back a log that dropped out of the listening list. The search keeps it from being listed
// twice, which would report each written object to it twice.
void AcDbDatabase::listenAgain(ArxWriteLog* log)
{
    if (std::find(m_listeningLogs.begin(), m_listeningLogs.end(), log) == m_listeningLogs.end())
        m_listeningLogs.push_back(log);
}

void AcDbDatabase::noteWrittenToLogs(AcDbStub* s)
{
    // A log that has given up is told no more (until it is cleared).
    const AcDbObjectId id(s);
    // note() returning false takes the log off the listening list only. It stays in m_writeLogs,
    // so swapContent and the destructor still reach it.
    std::erase_if(m_listeningLogs, [id](ArxWriteLog* log) { return !log->note(id); });
}

// The database's count and the global one must move together, because the destructor subtracts the
// former from the latter.
void AcDbDatabase::noteOpen(int delta)
{
    m_state->openCount += delta;
    arxNoteGlobalOpen(delta);
}

int AcDbDatabase::openObjectCount() const { return m_state->openCount; }

// Counts stubs, not live objects: erased entries and handles reserved without an object are
// included.
int AcDbDatabase::numberOfObjects() const { return static_cast<int>(m_state->stubs.size()); }

// Exchanges the contents by swapping the state pointers, so stubs keep their addresses. The write
// logs stay with their database and not with the contents, and the global open count needs no
// change because the sum is the same.
void AcDbDatabase::swapContent(AcDbDatabase& other)
{
    std::swap(m_state, other.m_state);
    // Everything behind the logs changed without being reported object by object, so logs on both
    // sides are told so.
    for (ArxWriteLog* log : m_writeLogs) log->noteUnlisted();
    for (ArxWriteLog* log : other.m_writeLogs) log->noteUnlisted();
    // The stubs came along with the state and still name their former database; each back pointer
    // must be turned to the new owner.
    for (AcDbStub& s : m_state->stubs) s.database = this;
    for (AcDbStub& s : other.m_state->stubs) s.database = &other;
}

// ---- the default drawing

namespace {

// Creates a top-level table, with no owner, and stores its id in the given state slot.
template <typename Table>
AcDbObjectId addTable(AcDbDatabase* db, AcDbObjectId& slot)
{
    slot = db->addObjectInternal(new Table, AcDbObjectId::kNull, false);
    return slot;
}

// Takes over rec, names it, stores it and lists it in the table. The table's stub must already
// hold a symbol table, as the cast is unchecked.
template <typename Record>
AcDbObjectId addRecord(AcDbDatabase* db, AcDbObjectId table, Record* rec, const char16_t* name)
{
    rec->setNameInternal(name);
    const AcDbObjectId id = db->addObjectInternal(rec, table, false);
    static_cast<AcDbSymbolTable*>(table.stub()->object)->addRecordInternal(id.stub());
    return id;
}

// Makes a table kept as plain group codes and values instead of a typed class. The extra groups
// follow the common ones, so they must bring their own subclass marker.
AcDbObjectId addRawTable(AcDbDatabase* db, const char* name, AcDbRawGroups extra = {})
{
    auto* t = new AcDbRawSymbolTable;
    t->setTableName(name);
    t->setTypeName("TABLE");
    const AcDbObjectId id = db->addObjectInternal(t, AcDbObjectId::kNull, false);
    AcDbRawGroups& g = t->groups();
    g = {{2, name}, {5, "0"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "0"}};
    g.insert(g.end(), extra.begin(), extra.end());
    return id;
}

// Raw counterpart of addRecord. The name goes to setNameInternal and also appears in the body as
// group 2, so callers must keep the two equal. handleCode exists because DIMSTYLE records carry
// their handle in group 105 and not in 5.
AcDbObjectId addRawRecord(AcDbDatabase* db, AcDbObjectId table, const char* type, const char16_t* name,
                          const AcDbRawGroups& body, int handleCode = 5)
{
    auto* r = new AcDbRawSymbolTableRecord;
    r->setTypeName(type);
    r->setNameInternal(name);
    const AcDbObjectId id = db->addObjectInternal(r, table, false);
    static_cast<AcDbSymbolTable*>(table.stub()->object)->addRecordInternal(id.stub());
    AcDbRawGroups& g = r->groups();
    g = {{handleCode, "0"}, {330, hex(table.handle().value())}, {100, "AcDbSymbolTableRecord"}};
    g.insert(g.end(), body.begin(), body.end());
    return id;
}

// With a key the new dictionary is entered in its owner, which must be a dictionary that already
// has its object. A null key makes the root, which has no owner to be entered in.
AcDbObjectId addDictionary(AcDbDatabase* db, AcDbObjectId owner, const char16_t* key)
{
    auto* d = new AcDbDictionary;
    const AcDbObjectId id = db->addObjectInternal(d, owner, false);
    if (key) static_cast<AcDbDictionary*>(owner.stub()->object)->setAtInternal(key, id.stub());
    return id;
}

// Adds a raw layout to the layouts dictionary and points it at its block, which must therefore
// exist already. The link back from the block is set by the caller.
AcDbObjectId addLayout(AcDbDatabase* db, AcDbObjectId layouts, const char16_t* key, const char* name,
                       AcDbObjectId block, int tabOrder)
{
    auto* l = new AcDbRawObject;
    l->setTypeName("LAYOUT");
    const AcDbObjectId id = db->addObjectInternal(l, layouts, false);
    static_cast<AcDbDictionary*>(layouts.stub()->object)->setAtInternal(key, id.stub());
    const std::string owner = hex(layouts.handle().value());
    // Order matters, since codes repeat: the first 70 belongs to AcDbPlotSettings and the second
    // to AcDbLayout, and the last 330 names the block while the earlier ones name the owner. Tab
    // order 0 gives 1712 and a 71 of "0"; tab order 1 gives 688 and "1".
    l->groups() = {{5, "0"},
                   {102, "{ACAD_REACTORS"},
                   {330, owner},
                   {102, "}"},
                   {330, owner},
                   {100, "AcDbPlotSettings"},
                   {1, ""},
                   {4, ""},
                   {6, ""},
                   {40, "0.0"},
                   {41, "0.0"},
                   {42, "0.0"},
                   {43, "0.0"},
                   {44, "0.0"},
                   {45, "0.0"},
                   {46, "0.0"},
                   {47, "0.0"},
                   {48, "0.0"},
                   {49, "0.0"},
                   {140, "0.0"},
                   {141, "0.0"},
                   {142, "1.0"},
                   {143, "1.0"},
                   {70, tabOrder == 0 ? "1712" : "688"},
                   {72, "1"},
                   {73, "0"},
                   {74, "5"},
                   {7, ""},
                   {75, "16"},
                   {147, "1.0"},
                   {148, "0.0"},
                   {149, "0.0"},
                   {100, "AcDbLayout"},
                   {1, name},
                   {70, "1"},
                   {71, std::to_string(tabOrder)},
                   {10, "0.0"},
                   {20, "0.0"},
                   {11, "420.0"},
                   {21, "297.0"},
                   {12, "0.0"},
                   {22, "0.0"},
                   {32, "0.0"},
                   {14, "0.0"},
                   {24, "0.0"},
                   {34, "0.0"},
                   {15, "0.0"},
                   {25, "0.0"},
                   {35, "0.0"},
                   {146, "0.0"},
                   {13, "0.0"},
                   {23, "0.0"},
                   {33, "0.0"},
                   {16, "1.0"},
                   {26, "0.0"},
                   {36, "0.0"},
                   {17, "0.0"},
                   {27, "1.0"},
                   {37, "0.0"},
                   {76, "0"},
                   {330, hex(block.handle().value())}};
    return id;
}

} // namespace

void AcDbDatabase::buildDefaultDrawing()
{
    ensureStandardContent();
    // Adding the content marked the drawing as modified; a fresh drawing has to start out
    // unmodified.
    m_state->dbmod = 0;
}

namespace {

// Finds the record by name or adds one. An erased record counts as absent. make is called only
// when a record is needed, so nothing is allocated for a name that exists.
template <typename Record>
AcDbObjectId ensureRecord(AcDbDatabase* db, AcDbObjectId table, const char16_t* name, Record* (*make)())
{
    AcDbStub* t = table.stub();
    if (AcDbStub* found = static_cast<AcDbSymbolTable*>(t->object)->findByName(name); found && !found->erased)
        return AcDbObjectId(found);
    return addRecord(db, table, make(), name);
}

// Same find-or-add rule for blocks, but a new block also gets layer 0 as its begin layer, so
// layerZero must be set before the call.
AcDbObjectId blockNamed(AcDbDatabase* db, const char16_t* name)
{
    AcDbStub* t = db->state().blockTable.stub();
    if (AcDbStub* found = static_cast<AcDbSymbolTable*>(t->object)->findByName(name); found && !found->erased)
        return AcDbObjectId(found);
    auto* btr = new AcDbBlockTableRecord;
    btr->setNameInternal(name);
    const AcDbObjectId id = db->addObjectInternal(btr, db->state().blockTable, false);
    static_cast<AcDbSymbolTable*>(t->object)->addRecordInternal(id.stub());
    btr->setBeginLayerId(db->state().layerZero);
    return id;
}

} // namespace

// Fills gaps and keeps what is there. The order follows the references: tables first, then
// linetypes, layer 0 which needs Continuous, the blocks which need layer 0, and last the layouts
// which need the blocks. With withObjects false, no dictionaries or layouts are touched.
void AcDbDatabase::ensureStandardContent(bool withObjects)
{
    AcDbDatabaseState& st = *m_state;
    if (st.blockTable.isNull()) addTable<AcDbBlockTable>(this, st.blockTable);
    if (st.layerTable.isNull()) addTable<AcDbLayerTable>(this, st.layerTable);
    if (st.textStyleTable.isNull()) addTable<AcDbTextStyleTable>(this, st.textStyleTable);
    if (st.linetypeTable.isNull()) addTable<AcDbLinetypeTable>(this, st.linetypeTable);
    if (st.viewTable.isNull()) st.viewTable = addRawTable(this, "VIEW");
    if (st.ucsTable.isNull()) st.ucsTable = addRawTable(this, "UCS");
    const bool newVport = st.vportTable.isNull();
    if (newVport) st.vportTable = addRawTable(this, "VPORT");
    if (st.regAppTable.isNull()) addTable<AcDbRegAppTable>(this, st.regAppTable);
    const bool newDimStyles = st.dimStyleTable.isNull();
    if (newDimStyles) st.dimStyleTable = addRawTable(this, "DIMSTYLE", {{100, "AcDbDimStyleTable"}, {71, "1"}});
    AcDbObjectId layouts;
    bool newLayouts = false;
    bool layoutsUsable = false;
    if (withObjects) {
        if (st.namedObjects.isNull()) st.namedObjects = addDictionary(this, AcDbObjectId::kNull, nullptr);
        auto* nod = static_cast<AcDbDictionary*>(st.namedObjects.stub()->object);
        if (!nod->has(u"ACAD_GROUP")) addDictionary(this, st.namedObjects, u"ACAD_GROUP");
        // layouts receives the existing entry on success; otherwise a new dictionary is made, and
        // newLayouts later forces both layouts to be added.
        newLayouts = nod->getAt(u"ACAD_LAYOUT", layouts) != Acad::eOk;
        if (newLayouts) layouts = addDictionary(this, st.namedObjects, u"ACAD_LAYOUT");
        // A file may hold something else under that name; then no layouts are added.
        layoutsUsable = AcDbDictionary::cast(layouts.stub()->object) != nullptr;
    }

    st.ltByBlock = ensureRecord<AcDbLinetypeTableRecord>(this, st.linetypeTable, u"ByBlock",
                                                         [] { return new AcDbLinetypeTableRecord; });
    st.ltByLayer = ensureRecord<AcDbLinetypeTableRecord>(this, st.linetypeTable, u"ByLayer",
                                                         [] { return new AcDbLinetypeTableRecord; });
    st.ltContinuous = ensureRecord<AcDbLinetypeTableRecord>(this, st.linetypeTable, u"Continuous", [] {
        auto* continuous = new AcDbLinetypeTableRecord;
        // The setter is bracketed by setBuilding because the record is not in a database, and so
        // not open for write, at this point.
        continuous->setBuilding(true);
        continuous->setComments(u"Solid line");
        continuous->setBuilding(false);
        return continuous;
    });
    const AcDbObjectId continuousId = st.ltContinuous;
    st.layerZero = ensureRecord<AcDbLayerTableRecord>(this, st.layerTable, u"0", [] { return new AcDbLayerTableRecord; });
    // Only a layer without a linetype gets Continuous, so a layer 0 that was already there keeps
    // its own.
    if (auto* zero = static_cast<AcDbLayerTableRecord*>(st.layerZero.stub()->object); zero->linetypeObjectId().isNull())
        zero->setLinetypeInternal(continuousId);
    // A current layer that is missing or erased falls back to layer 0; a usable choice is kept.
    // The text style below is treated the same way.
    if (st.clayer.isNull() || st.clayer.isErased()) st.clayer = st.layerZero;
    st.textStyleStandard = ensureRecord<AcDbTextStyleTableRecord>(this, st.textStyleTable, u"Standard", [] {
        auto* standard = new AcDbTextStyleTableRecord;
        standard->setBuilding(true);
        standard->setFileName(u"txt");
        standard->setBuilding(false);
        return standard;
    });
    if (st.textstyle.isNull() || st.textstyle.isErased()) st.textstyle = st.textStyleStandard;
    ensureRecord<AcDbRegAppTableRecord>(this, st.regAppTable, u"ACAD", [] { return new AcDbRegAppTableRecord; });

    // A file without an active viewport gets one: CAD programs open a
    // drawing in it.
    auto* vports = static_cast<AcDbSymbolTable*>(st.vportTable.stub()->object);
    const AcDbStub* active = vports->findByName(u"*Active");
    // An erased viewport record counts as none, just as in ensureRecord.
    if (newVport || !active || active->erased)
        addRawRecord(this, st.vportTable, "VPORT", u"*Active",
                     {{100, "AcDbViewportTableRecord"}, {2, "*Active"}, {70, "0"},   {10, "0.0"},  {20, "0.0"},
                      {11, "1.0"},  {21, "1.0"},  {12, "0.0"}, {22, "0.0"},  {13, "0.0"},  {23, "0.0"},
                      {14, "10.0"}, {24, "10.0"}, {15, "10.0"}, {25, "10.0"}, {16, "0.0"}, {26, "0.0"},
                      {36, "1.0"},  {17, "0.0"},  {27, "0.0"}, {37, "0.0"},  {40, "1000.0"}, {41, "1.34"},
                      {42, "50.0"}, {43, "0.0"},  {44, "0.0"}, {50, "0.0"},  {51, "0.0"},  {71, "0"},
                      {72, "100"},  {73, "1"},    {74, "3"},   {75, "0"},    {76, "0"},    {77, "0"},
                      {78, "0"}});
    // Standard is added only along with a new table; a table that was already there is left as it
    // is, even without that style.
    if (newDimStyles) {
        st.dimStyleStandard = addRawRecord(this, st.dimStyleTable, "DIMSTYLE", u"Standard",
                                           {{100, "AcDbDimStyleTableRecord"}, {2, "Standard"}, {70, "0"}}, 105);
        // The table's reference to its style can only be appended now, because the handle did not
        // exist before the record was added.
        static_cast<AcDbRawSymbolTable*>(st.dimStyleTable.stub()->object)
            ->groups()
            .push_back({340, hex(st.dimStyleStandard.handle().value())});
    }

    st.modelSpace = blockNamed(this, ACDB_MODEL_SPACE);
    st.paperSpace = blockNamed(this, ACDB_PAPER_SPACE);
    auto* model = static_cast<AcDbBlockTableRecord*>(st.modelSpace.stub()->object);
    auto* paper = static_cast<AcDbBlockTableRecord*>(st.paperSpace.stub()->object);
    // blockNamed sets the layer on blocks it creates, so these checks serve blocks that were found
    // and had none.
    if (model->beginLayerId().isNull()) model->setBeginLayerId(st.layerZero);
    if (paper->beginLayerId().isNull()) paper->setBeginLayerId(st.layerZero);
    // A new dictionary holds no layouts, so one is added even if the block already names a layout.
    // With an existing dictionary each block is judged alone: if only the paper space lacks a
    // layout, only Layout1 is added.
    if (layoutsUsable && (newLayouts || model->getLayoutId().isNull())) {
        const AcDbObjectId modelLayout = addLayout(this, layouts, u"Model", "Model", st.modelSpace, 0);
        // The block was not opened for write here, so setBuilding brackets the change.
        model->setBuilding(true);
        model->setLayoutId(modelLayout);
        model->setBuilding(false);
    }
    if (layoutsUsable && (newLayouts || paper->getLayoutId().isNull())) {
        const AcDbObjectId paperLayout = addLayout(this, layouts, u"Layout1", "Layout1", st.paperSpace, 1);
        paper->setBuilding(true);
        paper->setLayoutId(paperLayout);
        paper->setBuilding(false);
    }
}

// ---- tables

namespace {

// Shared by the table getters. p is cleared first, so a null id leaves the caller with a null
// pointer and eNullObjectId, as happens in a database whose tables were not built.
template <typename T>
Acad::ErrorStatus openTable(AcDbObjectId id, T*& p, AcDb::OpenMode mode)
{
    p = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    return acdbOpenObject(p, id, mode);
}

} // namespace

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& p, AcDb::OpenMode mode)
{
    return openTable(m_state->blockTable, p, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& p, AcDb::OpenMode mode)
{
    return openTable(m_state->layerTable, p, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& p, AcDb::OpenMode mode)
{
    return openTable(m_state->linetypeTable, p, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& p, AcDb::OpenMode mode)
{
    return openTable(m_state->textStyleTable, p, mode);
}

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& p, AcDb::OpenMode mode)
{
    return openTable(m_state->regAppTable, p, mode);
}

// The dictionary can be absent while the tables exist, for instance after
// ensureStandardContent(false) on an empty state; the result is then eNullObjectId.
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& p, AcDb::OpenMode mode)
{
    return openTable(m_state->namedObjects, p, mode);
}

// These ids are read from the current state, so after swapContent they answer for the new
// contents. Each is null until its slot has been filled.
AcDbObjectId AcDbDatabase::blockTableId() const { return m_state->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m_state->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m_state->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m_state->textStyleTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return m_state->regAppTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_state->namedObjects; }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return m_state->modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return m_state->paperSpace; }
AcDbObjectId AcDbDatabase::layerZero() const { return m_state->layerZero; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return m_state->ltByLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return m_state->ltByBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return m_state->ltContinuous; }

// ---- objects and handles

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj)
{
    // Both refusals leave objId unset and pObj with the caller.
    if (!pObj) return Acad::eNullObjectPointer;
    if (!pObj->isNewObject()) return Acad::eAlreadyInDb;
    // Keeps the owner the object already names. The object comes back open for write, so the
    // caller must close it but no longer delete it.
    objId = addObjectInternal(pObj, pObj->ownerId(), true);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* pObj)
{
    AcDbObjectId id;
    return addAcDbObject(id, pObj);
}

// Looks a handle up and can reserve it when unknown. A reserved id has a stub but no object, which
// allows a reference to be made before its target arrives. The last argument is ignored.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                                const AcDbHandle& objHandle, Adesk::UInt32)
{
    retId.setNull();
    // Must come before newStub, which would take a zero handle as a request for the next free one.
    if (objHandle.isNull()) return Acad::eNullHandle;
    if (AcDbStub* s = stubOfHandle(objHandle.value())) {
        retId = AcDbObjectId(s);
        return Acad::eOk;
    }
    if (!createIfNotFound) return Acad::eUnknownHandle;
    retId = AcDbObjectId(newStub(objHandle.value()));
    return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m_state->handseed); }

// The seed may only stay or rise, because lowering it could hand out a handle in use. With the
// seed at 0x50, 0x4F is refused while 0x50 and 0x60 are accepted.
Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle)
{
    if (handle.value() < m_state->handseed) return Acad::eHandleInUse;
    m_state->handseed = handle.value();
    return Acad::eOk;
}

// ---- header variables

bool AcDbDatabase::mirrtext() const { return m_state->mirrtext; }

Acad::ErrorStatus AcDbDatabase::setMirrtext(bool mirror)
{
    m_state->mirrtext = mirror;
    m_state->dbmod = 1;
    return Acad::eOk;
}

double AcDbDatabase::ltscale() const { return m_state->ltscale; }

Acad::ErrorStatus AcDbDatabase::setLtscale(double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0)) return Acad::eInvalidInput;
    m_state->ltscale = scale;
    m_state->dbmod = 1;
    return Acad::eOk;
}

AcDb::UnitsValue AcDbDatabase::insunits() const { return m_state->insunits; }

Acad::ErrorStatus AcDbDatabase::setInsunits(AcDb::UnitsValue units)
{
    m_state->insunits = units;
    m_state->dbmod = 1;
    return Acad::eOk;
}

AcDb::MeasurementValue AcDbDatabase::measurement() const { return m_state->measurement; }

Acad::ErrorStatus AcDbDatabase::setMeasurement(AcDb::MeasurementValue type)
{
    m_state->measurement = type;
    m_state->dbmod = 1;
    return Acad::eOk;
}

AcDbObjectId AcDbDatabase::clayer() const { return m_state->clayer; }

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId)
{
    // The layer must belong to this database, as an id from another one would point outside the
    // drawing. The cast checks the class, so an id of some other kind of object is refused too.
    if (layerId.isNull() || layerId.database() != this || !AcDbLayerTableRecord::cast(layerId.stub()->object))
        return Acad::eInvalidInput;
    m_state->clayer = layerId;
    m_state->dbmod = 1;
    return Acad::eOk;
}

double AcDbDatabase::textsize() const { return m_state->textsize; }

Acad::ErrorStatus AcDbDatabase::setTextsize(double size)
{
    // The same negated form as in setLtscale, again to catch NaN.
    if (!(size > 0.0)) return Acad::eInvalidInput;
    m_state->textsize = size;
    return Acad::eOk;
}

AcDbObjectId AcDbDatabase::textstyle() const { return m_state->textstyle; }

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId styleId)
{
    // Same conditions as for the current layer, with a text style record required.
    if (styleId.isNull() || styleId.database() != this || !AcDbTextStyleTableRecord::cast(styleId.stub()->object))
        return Acad::eInvalidInput;
    m_state->textstyle = styleId;
    return Acad::eOk;
}

int AcDbDatabase::dbmod() const { return m_state->dbmod; }

// Replaces the whole value. Changes made through this class assign 1 instead of adding a bit, so
// after setDbmod(5) a call to setLtscale leaves 1.
void AcDbDatabase::setDbmod(int flags) { m_state->dbmod = flags; }

// The reference points into the state, as does the one from dxfInNotes. It follows the contents
// through swapContent and ends with them, so copy the text to keep it longer.
const std::string& AcDbDatabase::lastDxfError() const { return m_state->lastError; }

const std::vector<std::string>& AcDbDatabase::dxfInNotes() const { return m_state->notes; }

// A null database reads as 0, the same as an unmodified one.
int acdbGetDbmod(AcDbDatabase* pDb) { return pDb ? pDb->dbmod() : 0; }

// Returns the former value so that a caller can put it back later; for null nothing is set and 0
// is returned.
int acdbSetDbmod(AcDbDatabase* pDb, int newVal)
{
    if (!pDb) return 0;
    const int old = pDb->dbmod();
    pDb->setDbmod(newVal);
    return old;
}
