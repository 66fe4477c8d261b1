#pragma once
// Copies the model space of one drawing into a new block definition of
// another: the entities with their extended data and the attributes of
// block references, and the layers, linetypes, text styles and nested
// block definitions they use that the target lacks (a record the target has
// already is used as it is, by name). Entities the database keeps only as
// read (kinds it does not model) are left out.
//
// This is the copy that loading a block from a drawing file needs; it works
// through the objects' own DXF groups, as copies inside one drawing do.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;

// The new block's id; null when the name is taken or refused.
AcDbObjectId copyDrawingIntoBlock(AcDbDatabase* target, AcDbDatabase* source, const CString& blockName);
