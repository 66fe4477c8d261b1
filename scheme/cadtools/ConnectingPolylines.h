#pragma once
// Drawing connecting polylines and replacing manifold blocks.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class AcDbPolyline;

// A new polyline (not yet in the drawing) of the three-leg form from a to b
// across the level, on the layer (when given), colour ByLayer.
void BuildLevelPolyline(const AcGePoint3d& a, const AcGePoint3d& b, double level, const AcDbObjectId* layer,
                        AcDbPolyline*& poly);
// That polyline in model space; null when it cannot be added.
void DrawLevelConnection(AcDbObjectId& out, const AcGePoint3d& a, const AcGePoint3d& b, double level,
                         const AcDbObjectId* layer);
// The five-leg form in model space.
void DrawJogConnection(AcDbObjectId& out, const AcGePoint3d& a, const AcGePoint3d& b, double level, double xLevel,
                       double level2, const AcDbObjectId* layer);
// Replaces the manifold by the block with `add` more outlets from the
// fittings folder, in the old one's place; FALSE (the old block stays) when
// there is none or its name gives no plain file name.
BOOL ReplaceManifoldBlock(AcDbObjectId& manifold, int add);
