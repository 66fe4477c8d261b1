#pragma once
// The block table: model space, paper space and the block definitions.

#include "platform/arx/AcDbBlockTableRecord.h"

class AcDbBlockTableIterator : public AcDbTypedSymbolTableIterator<AcDbBlockTableRecord> {
public:
    explicit AcDbBlockTableIterator(const AcDbSymbolTable* table) : AcDbTypedSymbolTableIterator(table) {}
};

class AcDbBlockTable : public AcDbTypedSymbolTable<AcDbBlockTableRecord, AcDbBlockTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTable);
    // An anonymous name ("*U") gets the next free number ("*U7").
    Acad::ErrorStatus add(AcDbBlockTableRecord* pRecord);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbBlockTableRecord* pRecord);
    const char* tableName() const override { return "BLOCK_RECORD"; }
};
