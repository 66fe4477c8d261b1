#pragma once
// Objects of the drawing cross module borders as hexadecimal handle
// strings, never as pointers. Exported for the pipe-network plug-ins.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgRunTime.h"

// The handle text of the id ("0" for the null id).
SCHEMEUI_EXPORT CString ToHandle(AcDbObjectId id);
// The id of the handle in the current working drawing; the null id when
// there is no working drawing, the text is no handle, or the drawing holds
// no object of that handle that is not erased.
SCHEMEUI_EXPORT AcDbObjectId ToObjectId(const CString& handle);

// The scheme records keep drawn ids as plain values.
inline SG::tObjectId ToRecordId(AcDbObjectId id) { return static_cast<SG::tObjectId>(id.asOldId()); }
inline AcDbObjectId FromRecordId(SG::tObjectId value)
{
    return AcDbObjectId().setFromOldId(static_cast<Adesk::IntPtr>(value));
}
