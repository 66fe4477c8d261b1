#pragma once
// Extents of block definitions and drawn entities. Defined by the dr-core
// work (symbol placement and measuring).

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/mfc/Types.h"

// The extents of the block definition's entities; FALSE when it has none.
BOOL GetBlockDefExtents(AcDbObjectId block, AcDbExtents& extents);
// The extents of a drawn entity; FALSE when it does not open or has none.
BOOL GetEntityExtents(AcDbObjectId id, AcDbExtents& extents);
