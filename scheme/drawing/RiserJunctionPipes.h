#pragma once
// The lines of the fittings pass where cross tees are wanted at the risers:
// the riser lines and the pipes that meet them.

#include "platform/arx/AcDbObjectId.h"

// The riser lines, then every line of model space with an end on one of
// them (at its end or on its interior, within the tolerance), in drawing
// order. A cross tee joins a riser's two pieces with the pipes of both
// sides, so the engine must see those pipes beside the riser lines.
AcDbObjectIdArray RiserLinesWithTheirPipes(const AcDbObjectIdArray& riserLines, double tolerance);
