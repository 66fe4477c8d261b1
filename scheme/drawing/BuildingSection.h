#pragma once
// The building-section view beside a drawn scheme: storey lines, slabs,
// floor build-up, suspended ceilings, storey names and clear heights, from
// the storey records of the storey manager.

#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/Types.h"

// Draws the view along the ground line from `start`, `length` long; FALSE
// (nothing drawn) when the active storey records have no height at all.
BOOL DrawBuildingSection(const AcGePoint3d& start, double length);
