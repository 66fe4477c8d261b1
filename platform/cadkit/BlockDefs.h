#pragma once
// Block definitions of a drawing (the working database when none is given).

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbBlockTableRecord;
class AcDbDatabase;

// The definition of that name; null when there is none.
AcDbObjectId getBlockDefId(const CString& blockName, AcDbDatabase* pDb = nullptr);

// Adds a new block definition to the block table. A record named "*U" (or
// without a name) becomes the next free anonymous block "*U<n>". The record
// is closed afterwards; its id, null when the table refuses it (the caller
// still owns the record then).
AcDbObjectId InsertBlockDef(AcDbBlockTableRecord* pBlock, AcDbDatabase* pDb = nullptr);
