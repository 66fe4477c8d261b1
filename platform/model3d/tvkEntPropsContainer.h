#pragma once
// The drawing properties an entity is given when it is made to match
// another: its layer (by name and id), colour index, line weight and line
// type. A null id means the property is not set.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

struct tvkEntPropsContainer {
    CString layerName;
    AcDbObjectId layerId;
    int colorIndex = 256;                           // by layer
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    AcDbObjectId lineTypeId;
};
