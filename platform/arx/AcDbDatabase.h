#pragma once
// One drawing: its objects by id and handle, the symbol tables (blocks with
// model and paper space, layers, linetypes, text styles, registered
// applications), the named object dictionary and the header variables, and
// DXF files in and out.
//
// Handles are handed out from the handle seed upwards and never reused; the
// seed is saved with the drawing. Reading a file happens in a separate
// database first, so a refused file leaves this one as it was.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcRxObject.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcadErrorStatus.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbObject;
class AcDbSymbolTable;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbRegAppTable;
class AcDbDictionary;
struct AcDbDatabaseState;
class ArxObjectPool;
class ArxWriteLog;

class AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);
    // With buildDefaultDrawing the database gets what every drawing has:
    // the tables, layer "0", the linetypes ByBlock, ByLayer and Continuous,
    // text style "Standard", application "ACAD", model and paper space and
    // the named object dictionary. Without it the database is empty, to be
    // filled by reading a file.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // ---- tables and dictionaries
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead) { return getBlockTable(pTable, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead) { return getLayerTable(pTable, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead) { return getLinetypeTable(pTable, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead) { return getTextStyleTable(pTable, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead) { return getRegAppTable(pTable, mode); }
    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode = AcDb::kForRead);
    AcDbObjectId namedObjectsDictionaryId() const;
    // The block records of "*Model_Space" and "*Paper_Space".
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    AcDbObjectId currentSpaceId() const { return modelSpaceId(); }
    AcDbObjectId layerZero() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;

    // ---- objects and handles
    // Adds an object that has no owner yet (the caller sets one); it is open
    // for write afterwards.
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj);
    Acad::ErrorStatus addAcDbObject(AcDbObject* pObj);
    // The id of the object with the handle; eUnknownHandle when there is none
    // and creation is not asked for (creation makes an id with no object yet).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                      Adesk::UInt32 xRefId = 0);
    // The next handle to be handed out.
    AcDbHandle handseed() const;
    // Moves the seed up; a seed at or below a handle in use is refused
    // (eHandleInUse).
    Acad::ErrorStatus setHandseed(const AcDbHandle& handle);
    // Objects of the database, erased ones included.
    int numberOfObjects() const;
    // Opens of objects of this database not yet closed.
    int openObjectCount() const;

    // ---- header variables
    bool mirrtext() const;
    Acad::ErrorStatus setMirrtext(bool mirror);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double scale);
    AcDb::UnitsValue insunits() const;
    Acad::ErrorStatus setInsunits(AcDb::UnitsValue units);
    AcDb::MeasurementValue measurement() const;
    Acad::ErrorStatus setMeasurement(AcDb::MeasurementValue type);
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
    bool tilemode() const { return true; }
    // Modification flag as acdbGetDbmod reports it (0 unchanged).
    int dbmod() const;
    void setDbmod(int flags);

    // ---- files. Drawings on disk are DXF (2013 format, UTF-8, millimetres).
    // Writes to a temporary file beside the target and renames it into
    // place; a failed write leaves an existing file untouched.
    Acad::ErrorStatus dxfOut(const ACHAR* fileName, int precision = 16,
                             AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT, bool saveThumbnailImage = false);
    // Replaces the content of this database by the drawing in the file. A
    // file that cannot be read whole (truncated, binary, garbage, duplicate
    // handles) is refused with eBadDxfFile, eDwgNeedsRecovery,
    // eInvalidDxfCode or eFileNotFound and changes nothing. Objects of this
    // database must all be closed (eWasOpenedForWrite otherwise).
    Acad::ErrorStatus dxfIn(const ACHAR* dxfFilename, const ACHAR* logFilename = nullptr);
    Acad::ErrorStatus readDxfFile(const ACHAR* fileName) { return dxfIn(fileName); }
    // The drawing file names of the program name DXF files on disk.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName) { return dxfIn(fileName); }
    Acad::ErrorStatus saveAs(const ACHAR* fileName, bool bBakAndRename = true,
                             AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT, void* pSecParams = nullptr);
    // Text of the last refusal, and notes of the last read (entities that
    // were dropped or repaired).
    const std::string& lastDxfError() const;
    const std::vector<std::string>& dxfInNotes() const;

    // Loads linetypes from a linetype file ("*NAME,description" lines, each
    // followed by "A,dash,gap,..."); "*" loads all. eFileNotFound for a file
    // that cannot be read, eKeyNotFound when it has no such linetype,
    // eDuplicateRecordName when the drawing has it already. Shapes and texts
    // inside dashes are left out (their dash lengths stay).
    Acad::ErrorStatus loadLineTypeFile(const ACHAR* ltn, const ACHAR* filename);

    // ---- between databases
    // A new database holding the block's entities in its model space (base
    // point at the origin); the caller owns it.
    Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId);
    // Copies the model space of pDb into a new block definition of that name
    // (with the layers, linetypes, styles, applications and nested blocks it
    // uses); blockId is the new block's id.
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* pBlockName, AcDbDatabase* pDb,
                             bool preserveSourceDatabase = true);

    // ---- internals of the engine
    AcDbStub* newStub(Adesk::UInt64 handle);
    AcDbStub* stubOfHandle(Adesk::UInt64 handle) const;
    // Makes the object resident with a new handle (or the given one), owner
    // set; returns its id, open for write when asked.
    AcDbObjectId addObjectInternal(AcDbObject* pObj, AcDbObjectId owner, bool openForWrite,
                                   Adesk::UInt64 handle = 0);
    Adesk::UInt64 nextHandle();
    void noteOpen(int delta);
    AcDbDatabaseState& state() { return *m_state; }
    const AcDbDatabaseState& state() const { return *m_state; }
    // Adds what every drawing must have and this one lacks (tables, layer
    // "0", the standard linetypes and text style, model and paper space,
    // layouts, the named object dictionary).
    // withObjects false: the tables and their standard records only (a
    // reader whose file's dictionaries are still to come).
    void ensureStandardContent(bool withObjects = true);
    // Exchanges the whole content with another database (after a read).
    void swapContent(AcDbDatabase& other);
    // The write logs watching this database (ArxWriteLog.h) and what they
    // are told: an object added or closed after a write (counted on its
    // stub too, AcDbStub::writes). A log that has given up is told no more
    // until it listens again (cleared); every attached log learns when the
    // database goes.
    void attachWriteLog(ArxWriteLog* log);
    void detachWriteLog(ArxWriteLog* log);
    void listenAgain(ArxWriteLog* log);
    void noteWritten(AcDbStub* s)
    {
        ++s->writes;
        if (!m_listeningLogs.empty()) noteWrittenToLogs(s);
    }
    // Where objects made while this database is the working one get their
    // room (ArxObjectPool.h); made at the first use, released with the
    // database.
    ArxObjectPool& objectPool()
    {
        if (!m_pool) makeObjectPool();
        return *m_pool;
    }

private:
    void buildDefaultDrawing();
    void noteWrittenToLogs(AcDbStub* s);
    void makeObjectPool();
    std::unique_ptr<AcDbDatabaseState> m_state;
    std::vector<ArxWriteLog*> m_writeLogs;     // attached
    std::vector<ArxWriteLog*> m_listeningLogs; // attached and not given up
    ArxObjectPool* m_pool = nullptr;
};

// Kept by the engine for tests: databases alive now.
int acdbDatabaseCount();
int acdbGetDbmod(AcDbDatabase* pDb);
int acdbSetDbmod(AcDbDatabase* pDb, int newVal);
