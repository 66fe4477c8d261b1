#pragma once
// The selection service for a host without a drawing editor.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

// Appends to `ids` the model-space entities of the working drawing that pass
// the filter (an empty filter passes all): mode "X" or "_X" all of them,
// mode "_C" with both points only the block references whose position lies
// strictly inside the box of the points (x and y). Other modes select
// nothing. RTNORM when this call appended an id, else RTERROR.
int DbSsGet(const CString& mode, const AcGePoint3d* point1, const AcGePoint3d* point2, const resbuf* filter,
            AcDbObjectIdArray& ids);
