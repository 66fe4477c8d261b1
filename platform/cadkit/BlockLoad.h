#pragma once
// Loading block definitions from drawing files. The program names drawing
// files by Windows-style ".dwg" paths; every load goes through ToDiskPath,
// so the file read is the DXF file of that name.

#include "platform/arx/AcDbObjectId.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;

// The block definition made from the model space of the drawing file. With
// an empty name the block is named after the file's base name. A drawing
// that has a block of that name already keeps it and gets its id. Null when
// the file is missing, cannot be read, or the name is no valid block name.
AcDbObjectId BlockDefLoad(const CString& filePath, const CString& blockName = CString(),
                          AcDbDatabase* pDb = nullptr);
// The same with the name taken from the file.
AcDbObjectId DwgLoad(const CString& filePath, AcDbDatabase* pDb = nullptr);
// A file name that comes from a drawing, a scheme or a project, joined to
// its folder (".dwg" added when it has no extension). Only a plain file
// name is taken (IsPlainFileName: no separator, no "..", no drive, not
// absolute); any other answers null as for a missing file.
AcDbObjectId BlockDefLoadFrom(const CString& folder, const CString& fileName, const CString& blockName = CString(),
                              AcDbDatabase* pDb = nullptr);

