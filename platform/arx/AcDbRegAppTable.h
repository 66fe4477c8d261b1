/*
 * Binds the record, iterator and table types together through the typed symbol table templates, so
 * that lookup and walking work in terms of this record type.
 */
#pragma once
// Registered applications: the names extended data is filed under.

#include "platform/arx/AcDbSymbolTable.h"

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
    AcDbRegAppTableRecord();
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    // The base record writes this as its second group 100 marker and compares markers with it on
    // reading.
    const char* recordMarker() const override { return "AcDbRegAppTableRecord"; }
};

class AcDbRegAppTableIterator : public AcDbTypedSymbolTableIterator<AcDbRegAppTableRecord> {
public:
    explicit AcDbRegAppTableIterator(const AcDbSymbolTable* table) : AcDbTypedSymbolTableIterator(table) {}
};

class AcDbRegAppTable : public AcDbTypedSymbolTable<AcDbRegAppTableRecord, AcDbRegAppTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
    const char* tableName() const override { return "APPID"; }
};
