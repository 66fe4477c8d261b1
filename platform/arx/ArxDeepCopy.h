#pragma once
// Copies entities from a block of one database into a block of another,
// with the layers, linetypes, text styles, applications and nested block
// definitions they use (records of the same name in the target are used as
// they are). References to objects that are not copied become none;
// entities kept as read cannot be copied and are left out.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcadErrorStatus.h"

class AcDbDatabase;

// Appends copies of the source block's live entities, transformed, to the
// target block.
Acad::ErrorStatus arxCopyBlockContent(AcDbObjectId sourceBlock, AcDbObjectId targetBlock, const AcGeMatrix3d& xform);
