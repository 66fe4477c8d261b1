#pragma once
// Extents of block definitions and drawn block references.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/mfc/Types.h"

// The entities of the block definition; attribute definitions without
// geometric extents add an estimated box unless their tag begins "TVK_".
// FALSE when no entity gives extents.
BOOL GetBlockDefExtents(AcDbObjectId block, AcDbExtents& extents);
// A block reference's extents (best fit when the plain ones fail for
// another reason than emptiness); FALSE when it does not open or has none.
BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents);
