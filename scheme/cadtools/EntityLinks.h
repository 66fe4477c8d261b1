#pragma once
// Links between drawn entities that the heating net object keeps (a symbol
// and its label, for example).

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/Types.h"

// Asks the heating net object to link the two entities by their handles;
// FALSE without a heating net object or when it does not link them.
BOOL LinkEntities(const AcDbObjectId& a, const AcDbObjectId& b);
