#pragma once
// Objects of kinds the database does not model, kept as read: their groups
// are written back unchanged (the handle and owner included), so a drawing
// made elsewhere keeps its viewports, dimension styles, layouts and
// unknown objects and entities across a read and a write. Texts are kept
// as UTF-8.

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbSymbolTable.h"

#include <string>
#include <utility>
#include <vector>

using AcDbRawGroups = std::vector<std::pair<int, std::string>>;

// What the kept-as-read classes share.
class AcDbRawContent {
public:
    const std::string& typeName() const { return m_type; }
    void setTypeName(std::string type) { m_type = std::move(type); }
    const AcDbRawGroups& groups() const { return m_groups; }
    AcDbRawGroups& groups() { return m_groups; }
    // Reads every group of the object; owner (first 330) and name (2) are
    // also handed back.
    Acad::ErrorStatus readAll(AcDbDxfFiler* filer, AcDbObjectId& owner, std::u16string* name);
    // Writes the groups as read, with the object's handle and its owner of now
    // in place of the first owner group (the one read may have been dropped).
    void writeAll(AcDbDxfFiler* filer, Adesk::UInt64 handle, AcDbObjectId owner) const;

private:
    std::string m_type;
    AcDbRawGroups m_groups;
};

class AcDbRawObject : public AcDbObject, public AcDbRawContent {
public:
    ACRX_DECLARE_MEMBERS(AcDbRawObject);
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    std::string dxfTypeName() const override { return typeName(); }
    bool readsOwnExtendedData() const override { return true; }
};

// An entity of a kind the database does not model, with the sub-entities
// (and end marker) that followed it in the file.
class AcDbRawEntity : public AcDbEntity, public AcDbRawContent {
public:
    ACRX_DECLARE_MEMBERS(AcDbRawEntity);
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    std::string dxfTypeName() const override { return typeName(); }
    bool readsOwnExtendedData() const override { return true; }
    Adesk::UInt64 seqEndHandle() const override { return m_subs.empty() ? 0 : m_seqEnd; }
    void setSeqEndHandle(Adesk::UInt64 h) override { m_seqEnd = h; }
    bool adoptSubEntity(AcDbStub* sub) override;
    void getOwnedSubObjects(std::vector<AcDbStub*>& out) const override;

private:
    std::vector<AcDbStub*> m_subs;
    Adesk::UInt64 m_seqEnd = 0;
};

class AcDbRawSymbolTableRecord : public AcDbSymbolTableRecord, public AcDbRawContent {
public:
    ACRX_DECLARE_MEMBERS(AcDbRawSymbolTableRecord);
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    std::string dxfTypeName() const override { return typeName(); }
    bool readsOwnExtendedData() const override { return true; }
    const char* recordMarker() const override { return ""; }
};

// VPORT, VIEW, UCS and DIMSTYLE, and any table the file brings.
class AcDbRawSymbolTable : public AcDbSymbolTable, public AcDbRawContent {
public:
    ACRX_DECLARE_MEMBERS(AcDbRawSymbolTable);
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool readsOwnExtendedData() const override { return true; }
    const char* tableName() const override { return m_tableName.c_str(); }
    void setTableName(std::string name) { m_tableName = std::move(name); }
    bool acceptsRecord(const AcDbSymbolTableRecord* pRecord) const override;

private:
    std::string m_tableName;
};
