#pragma once
// Inserting blocks into a drawing (the working database).
//
// The optional chain of TorvekInsert and BlockRefEinfuegen carries the new
// reference's attribute texts and extended data: pairs of a group 2 (the
// attribute's tag) and a group 1 (its text) first, then, from the first
// group 1001 on, extended data for the reference. Attributes are made from
// the block's attribute definitions (constant ones excepted); a tag the
// chain does not name keeps the definition's default text.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePlane.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcGeScale3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/mfc/CString.h"

struct resbuf;

// The name callers give model space ("*Model_Space"): one text made once, so
// that a call taking the default space does not build the name each time.
const CString& ModelSpaceName();

// A new block reference in the space (a block name; model space when
// empty), on the layer (the current one when null). The block is named by
// its definition's id, by its name, or by a drawing file (a text with a
// folder or a ".dwg"/".dxf" extension), which is loaded first (BlockDefLoad);
// a file must be named by an absolute path.
// The new reference's id; null when the block, space or file is not found,
// the scale has a zero factor, or the drawing refuses a value.
// A caller that inserts many symbols may hand sources kept for all of them:
// the blocks' attribute definitions are then read once while they are
// unchanged (see AttributeSources.h); the reference is the same.
class AttributeSources;
AcDbObjectId TorvekInsert(AcDbObjectId blockDefId, AcDbObjectId layerId, const AcGePoint3d& point, double rotation,
                          const AcGeScale3d& scale, const AcGeVector3d& normal = AcGeVector3d::kZAxis,
                          const CString& ownerSpace = ModelSpaceName(), const resbuf* chain = nullptr,
                          AttributeSources* sources = nullptr);
AcDbObjectId TorvekInsert(const CString& blockOrFile, AcDbObjectId layerId, const AcGePoint3d& point,
                          double rotation, const AcGeScale3d& scale, const AcGeVector3d& normal = AcGeVector3d::kZAxis,
                          const CString& ownerSpace = ModelSpaceName(), const resbuf* chain = nullptr,
                          AttributeSources* sources = nullptr);

// The same into a space record the caller holds open for write (the forms
// above open the space themselves and are refused while another holds it).
class AcDbBlockTableRecord;
AcDbObjectId TorvekInsert(AcDbBlockTableRecord* openSpace, AcDbObjectId blockDefId, AcDbObjectId layerId,
                          const AcGePoint3d& point, double rotation, const AcGeScale3d& scale,
                          const AcGeVector3d& normal = AcGeVector3d::kZAxis, const resbuf* chain = nullptr);

// What TorvekInsert(openSpace, …) (no rotation, the world's normal, no
// chain) followed by the new reference's transformBy(xform), setLinetype
// (when linetype is given and not null) and setLineWeight (when given)
// makes: the same values, set while the reference is first open, so it is
// not opened again and its attributes are not collected for each setter.
// A caller that inserts many keeps sources for all of them: the blocks'
// attribute definitions read once while they are unchanged, and the
// attributes' frames under the placements and alignments met before (the
// same bits as worked out anew); see AttributeSources.h.
class AcGeMatrix3d;
AcDbObjectId TorvekInsertAligned(AcDbBlockTableRecord* openSpace, AcDbObjectId blockDefId, AcDbObjectId layerId,
                                 const AcGePoint3d& point, const AcGeScale3d& scale, const AcGeMatrix3d& xform,
                                 const AcDbObjectId* linetype = nullptr, const AcDb::LineWeight* lineWeight = nullptr,
                                 AttributeSources* sources = nullptr);

// Gives the new reference (open for write, in a drawing) the attributes of
// its block's attribute definitions, with the texts the old reference's
// attributes of the same tags carry. FALSE when an attribute is refused.
class AcDbBlockReference;
BOOL AttributeEinfuegen(AcDbBlockReference* newRef, const AcDbBlockReference* oldRef);

// A reference of the block (name or drawing file as above) into model
// space on the layer of that name (made when missing), placed in the
// plane: at its origin, its first axis as the reference's x direction,
// uniformly scaled.
AcDbObjectId BlockRefEinfuegen(const CString& blockName, const CString& layer, const AcGePlane& plane, double scale,
                               const resbuf* chain = nullptr);
