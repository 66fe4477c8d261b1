#pragma once
// Moving drawn entities from short medium-code layers ("TWK", "VL", "GAS")
// and from layer "0" onto layers of the layer framework, and small entity
// helpers of the scheme and radiator drawings.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;

// The trade letter of a medium code: the medium groups first, then the
// fixed table; empty for none.
CString GetTradeOfMediumCode(const CString& code);

// Every listed entity on layer "0" goes to the layer.
void MoveEntitiesFromLayerZero(const AcDbObjectIdArray& ids, const AcDbObjectId& layer);
// Entities on layer "0" go to `layerForZero`; entities on a medium-code
// layer of up to three characters go to the framework layer of its trade,
// their component and the code. `replaced` gets the layers left.
void AssignMediumLayers(const AcDbObjectIdArray& ids, const AcDbObjectId& layerForZero,
                        AcDbObjectIdArray& replaced);
// The same for the entities of the block definition (any length of name;
// layer "0" and names with '_', "FITTINGS" and "ASHADE" stay).
void AssignMediumLayersInBlock(const CString& blockName, AcDbObjectIdArray& replaced);
// 1 when the layer component exists or was made from "SYMBOLE".
int EnsureSymbolComponent(const CString& code, AcDbDatabase* database);
// Explodes the reference into model space and erases the attribute
// definitions among the new entities; 0 when it does not explode.
int ExplodeWithoutAttDefs(const AcDbObjectId& blockRef, AcDbObjectIdArray& ids);
// The angle (0 to pi/2) of the one model-space line that lies in or crosses
// the box of the point ± one drawing unit; 0 when there is none or several.
int GetLineAngleAtPoint(const AcGePoint3d& point, double& angle);
bool AnglesEqualModPi(double a, double b, double tolerance);
