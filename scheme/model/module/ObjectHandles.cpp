#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"

CString ToHandle(AcDbObjectId id) { return CString(id.handle().toString()); }

AcDbObjectId ToObjectId(const CString& handle)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbHandle h(handle.GetString());
    AcDbObjectId id;
    if (!db || h.isNull() || db->getAcDbObjectId(id, false, h) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}
