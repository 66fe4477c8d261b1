#pragma once
// The label of a drawn radiator: its attributes filled by tag from the
// radiator's record, and texts enlarged to the label's width.

#include "platform/arx/AcDbObjectId.h"

// 1 when the label was filled; 0 without a label or a readable record.
int FillRadiatorLabel(AcDbObjectId radiator, AcDbObjectId label);
