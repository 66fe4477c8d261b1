#pragma once
// Where a drawing's content is, as its file tells other programs: the
// model-space extents ($EXTMIN, $EXTMAX) and the active viewport, a plan
// view that shows them whole. Written afresh on every save, so that the
// drawing opens where it is drawn.

#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/base/AcDbExtents.h"

class AcDbDatabase;

// The box around every visible entity of model space (block references
// through their blocks); false when there is none, or when it is too large
// to be written as numbers.
bool dxfModelSpaceExtents(const AcDbDatabase& db, AcDbExtents& extents);

// Sets the view of a viewport record's groups to a plan view of the
// extents: centre (12, 22) and height (40) with a small margin, for the
// record's aspect ratio (41); view direction, target and twist, where the
// record has them, to those of a plan view.
void dxfFitViewport(AcDbRawGroups& groups, const AcDbExtents& extents);
