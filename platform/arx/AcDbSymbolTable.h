#pragma once
// The symbol tables: named records, unique by name without regard to case,
// kept in the order they were added. A table must be open for write to add
// a record; the added record is open for write afterwards.

#include "platform/arx/AcDbObject.h"

#include <string>
#include <unordered_map>
#include <vector>

class AcDbSymbolTable;
class AcDbSymbolTableIterator;

class AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
    AcDbSymbolTableRecord();
    ~AcDbSymbolTableRecord() override;

    // A copy for the caller (free with acutDelString).
    Acad::ErrorStatus getName(ACHAR*& pName) const;
    // Points into the record; valid while the record is unchanged.
    Acad::ErrorStatus getName(const ACHAR*& pName) const;
    const std::u16string& name() const { return m_name; }
    // eInvalidSymbolTableName for an empty name or one with a character of
    // <>/\":;?*|,=` (a leading '*' only for blocks); eDuplicateRecordName when
    // the table holds another record of that name.
    Acad::ErrorStatus setName(const ACHAR* pName);
    bool isDependent() const { return false; }
    bool isResolved() const { return true; }

    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

    // Record flags of group 70 that the class does not model, kept as read.
    Adesk::Int16 extraFlags() const { return m_flags; }
    void setExtraFlags(Adesk::Int16 flags) { m_flags = flags; }
    void setNameInternal(const std::u16string& name) { m_name = name; }
    virtual bool allowsLeadingStar() const { return false; }
    // The subclass marker of the record kind ("AcDbLayerTableRecord").
    virtual const char* recordMarker() const = 0;

protected:
    Adesk::Int16 m_flags = 0;

private:
    std::u16string m_name;
};

class AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
    AcDbSymbolTable();
    ~AcDbSymbolTable() override;

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& recordId, bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode openMode,
                            bool openErasedRec = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // The table must be open for write and the record new, of the table's
    // record class, with a valid unique name (eDuplicateRecordName).
    Acad::ErrorStatus add(AcDbSymbolTableRecord* pRecord);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

    // ---- engine internals
    // The DXF table name ("LAYER").
    virtual const char* tableName() const = 0;
    virtual bool acceptsRecord(const AcDbSymbolTableRecord* pRecord) const = 0;
    const std::vector<AcDbStub*>& records() const { return m_records; }
    // Enters a record read from a file (no checks but the name's uniqueness).
    bool addRecordInternal(AcDbStub* record);
    // A further record of a name the table holds (the viewports of a split
    // view share theirs); the name still finds the first one.
    void addSameNamedRecordInternal(AcDbStub* record) { m_records.push_back(record); }
    void renameRecord(AcDbStub* record, const std::u16string& oldName, const std::u16string& newName);
    AcDbStub* findByName(std::u16string_view name) const;
    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;

private:
    std::vector<AcDbStub*> m_records;
    std::unordered_map<std::u16string, AcDbStub*> m_byName; // lower-case key
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool goForward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedRec = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

protected:
    friend class AcDbSymbolTable;
    explicit AcDbSymbolTableIterator(const AcDbSymbolTable* table) : m_table(table) {}
    void skip(bool forward, bool skipDeleted);

    const AcDbSymbolTable* m_table;
    int m_index = 0;
};

// The typed tables share their code through this template.
template <typename Record, typename Iterator>
class AcDbTypedSymbolTable : public AcDbSymbolTable {
public:
    using AcDbSymbolTable::getAt;
    using AcDbSymbolTable::newIterator;
    Acad::ErrorStatus getAt(const ACHAR* entryName, Record*& pRec, AcDb::OpenMode openMode,
                            bool openErasedRec = false) const
    {
        pRec = nullptr;
        AcDbObjectId id;
        const Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec);
        if (es != Acad::eOk) return es;
        return acdbOpenObject(pRec, id, openMode, openErasedRec);
    }
    Acad::ErrorStatus newIterator(Iterator*& pIterator, bool atBeginning = true, bool skipDeleted = true) const
    {
        pIterator = new Iterator(this);
        pIterator->start(atBeginning, skipDeleted);
        return Acad::eOk;
    }
    bool acceptsRecord(const AcDbSymbolTableRecord* pRecord) const override
    {
        return pRecord && pRecord->isKindOf(Record::desc());
    }
};

template <typename Record>
class AcDbTypedSymbolTableIterator : public AcDbSymbolTableIterator {
public:
    using AcDbSymbolTableIterator::getRecord;
    Acad::ErrorStatus getRecord(Record*& pRecord, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedRec = false) const
    {
        pRecord = nullptr;
        AcDbObjectId id;
        const Acad::ErrorStatus es = getRecordId(id);
        if (es != Acad::eOk) return es;
        return acdbOpenObject(pRecord, id, openMode, openErasedRec);
    }

protected:
    explicit AcDbTypedSymbolTableIterator(const AcDbSymbolTable* table) : AcDbSymbolTableIterator(table) {}
};
