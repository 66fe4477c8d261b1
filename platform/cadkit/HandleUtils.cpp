/*
 * Turns object ids into handle text and back. The way back runs its tests in turn (handle text,
 * database, erased state, class) and answers the null id at the first that fails.
 */
#include "platform/cadkit/HandleUtils.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcRxClass.h"

CString handleStringFromObjId(AcDbObjectId id)
{
    if (id.isNull()) return CString("0");
    return CString(id.handle().toString());
}

AcDbObjectId objIdFromHandleString(const CString& handle, AcDbDatabase* pDb, const AcRxClass* pClass,
                                   bool includeErased)
{
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    const AcDbHandle h(handle.GetString());
    if (!db || h.isNull()) return AcDbObjectId::kNull;
    AcDbObjectId id;
    // The false asks for a lookup without creating an id for an unknown handle.
    if (db->getAcDbObjectId(id, false, h) != Acad::eOk || !id.isValid()) return AcDbObjectId::kNull;
    // An erased object keeps its id, so the lookup still finds it and it needs a test of its own.
    if (id.isErased() && !includeErased) return AcDbObjectId::kNull;
    if (pClass && !(id.objectClass() && id.objectClass()->isDerivedFrom(pClass))) return AcDbObjectId::kNull;
    return id;
}
