/*
 * Converts between object ids and handle text through the CAD kit's handle helpers.
 */
#include "scheme/model/module/ObjectHandles.h"

#include "platform/cadkit/HandleUtils.h"

CString ToHandle(AcDbObjectId id) { return handleStringFromObjId(id); }

AcDbObjectId ToObjectId(const CString& handle) { return objIdFromHandleString(handle, nullptr, nullptr, false); }
