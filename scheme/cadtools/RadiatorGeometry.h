#pragma once
// The block definition of a radiator, built on demand from its record: the
// outline, the optional fill, the supply and return stubs at the points
// the connection letters name, optional armatures on the stubs and the two
// invisible attribute definitions at the stubs' ends. Front views (drawing
// types 1 and 4) are built; types 0 and 2 take valid letters and add no
// block (the drawing must hold it).

#include "scheme/cadtools/RadiatorDrawParams.h"

#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/arx/base/AcGePoint3d.h"

class AcDbBlockTableRecord;

// 1 when the block exists or was built for a valid code, else 0. withCode
// takes the record's connection code, else withSecondCode the second one.
int BuildRadiatorBlock(tRadiatorDrawParams& params, const CString& name, bool withCode, bool withSecondCode);

// The stubs of a front view for a connection code (already checked):
// supply and return segment from the radiator's edge outwards, in block
// coordinates (origin the middle of the bottom edge). False for a letter
// outside A to P.
bool RadiatorStubs(const tRadiatorDrawParams& params, const CString& code, AcGeLineSeg3d& supply,
                   AcGeLineSeg3d& ret);

// Adds the block (outline, fill, armatures, stubs, attribute definitions)
// to the working drawing; its id, null when it cannot be added.
AcDbObjectId CreateRadiatorBlockDefinition(const tRadiatorDrawParams& params, AcDbObjectId& out, const CString& name,
                                           double length, double height, const AcGeLineSeg3d& supply,
                                           const AcGeLineSeg3d& ret);

// Places the armature drawing on the segment inside the radiator block
// (open for write); `end` gets the armature's far end. 1 when inserted.
int InsertArmatureIntoBlock(const tRadiatorDrawParams& params, AcDbBlockTableRecord* block, const CString& path,
                            const AcGeLineSeg3d& segment, const AcCmColor& colour, AcGePoint3d& end);

// The armature drawings named by "HK_VALVE_BLOCK", "HK_PREVENTER_BLOCK"
// and "HK_PUMP_BLOCK" in the user data folder; empty when the name is no
// plain file name.
CString GetValveBlockPath();
CString GetPreventerBlockPath();
CString GetPumpBlockPath();

void MoveBlockEntitiesToLayerZero(AcDbObjectId block);

// Copies the connections of the source block (the cooling pair) into the
// target, moved by the offset; the target's own heating connections move
// by the opposite offset. 0 when either block does not open.
int CopyCoolingConnections(const tRadiatorDrawParams& params, AcDbObjectId source, AcDbObjectId target,
                           const AcGeVector3d& offset);
