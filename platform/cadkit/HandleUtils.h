#pragma once
// Objects cross module borders as the hexadecimal text of their handle.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;
class AcRxClass;

// Upper-case hexadecimal without leading zeros; "0" for the null id.
CString handleStringFromObjId(AcDbObjectId id);
// The object with the handle in the database (the working database when
// null). Null for text that is no handle (1 to 16 hex digits), a handle no
// object has, an object that is not of the class (when one is given), or an
// erased object unless `includeErased`.
AcDbObjectId objIdFromHandleString(const CString& handle, AcDbDatabase* pDb = nullptr,
                                   const AcRxClass* pClass = nullptr, bool includeErased = false);
