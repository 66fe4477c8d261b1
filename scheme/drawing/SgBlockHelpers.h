#pragma once
// Block helpers the drawing's passes share (with the extents of
// BlockExtents.h): the connection-type index of a block name, and small list
// operations on draw data.

#include "scheme/drawing/BlockExtents.h"

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgSchemeExtents.h"

namespace SG {
class tSymbolDrawData;
}

// 0 single connection (and pipe-run manifold), 1 row, 2 ring, 3 T-piece,
// 4 ring of cold and hot water; 0 for any other name.
int GetConnTypeIndex(const CString& blockName);
// The first listed entity that is a block reference named `name` (any
// case), or whose block has the symbol type `type` when that is not 0; a
// null id when none.
const AcDbObjectId& FindDrawDataBlock(const SG::tSymbolDrawData& data, int type, const wchar_t* name);
void TranslateExtents(AcDbExtents& extents, const AcGeVector3d& v);
// The extents of the entities that open; empty when none does.
void GetEntitiesExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents);
// Each block reference among the ids that has no attributes gets those of
// its definition: a part nested in a symbol's block comes out of the
// explosion without them, and its connection points are its attributes.
void GiveDefinitionAttributes(const AcDbObjectIdArray& ids);
// Every occurrence of the id removed.
void RemoveAllIds(CArrayEx<AcDbObjectId>& ids, const AcDbObjectId& id);

// Conversions between the drawing's extents and the model's plain records.
SG::tExtents3 ToExtents3(const AcDbExtents& extents);
AcDbExtents ToAcDbExtents(const SG::tExtents3& extents);
// The id of a run-time id value of the model's records, and back.
AcDbObjectId ToId(std::uintptr_t value);
std::uintptr_t ToIdValue(const AcDbObjectId& id);
