#pragma once
// The drawn state of a symbol as the connection and chain drawing read it:
// its block reference, its insertion point and the connection lists of the
// symbol and of its armature records.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/model/SgSymbol.h"

namespace SgDraw {

// The symbol's drawn block reference (null when not drawn).
AcDbObjectId DrawnEntity(const SG::tSymbol& symbol);
void SetDrawnEntity(SG::tSymbol& symbol, const AcDbObjectId& id);
// The insertion point; the origin before the symbol is placed.
AcGePoint3d InsertPoint(const SG::tSymbol& symbol);
void SetInsertPoint(SG::tSymbol& symbol, const AcGePoint3d& point);

// The connection list of an armature's record, made when missing.
SG::AttrConnList& ConnectionsOf(tArmature::tMedium& record);
// That list with the connection points of the record's block in the medium
// added (none without the drawing's pipe connector).
SG::AttrConnList& ReadBlockConnections(CSgDrawing& drawing, tArmature::tMedium& record, int medium);

} // namespace SgDraw
