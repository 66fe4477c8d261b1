#pragma once
// Small entity services on the drawing database.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class AcDbBlockReference;
class AcDbDatabase;
class AcDbEntity;

// Appends a new entity to model space of the working database and closes
// it. The call takes a new entity over in every case: when appending fails
// it is deleted and the answer is null. An entity that is in a database
// already is refused (null) and left to its database. `flag` is accepted for the callers
// that pass it and changes nothing.
AcDbObjectId InsertEntity(AcDbEntity* pEntity, int flag = 0);
// The same into the block of that name (model space when empty) or id.
AcDbObjectId appendAcDbEntity(AcDbEntity* pEntity, const CString& space, AcDbDatabase* pDb = nullptr);
AcDbObjectId appendAcDbEntity(AcDbEntity* pEntity, AcDbObjectId spaceId);

// Erases the object; TRUE when it is erased afterwards (also when it was
// before). EraseObjects erases every one it can and answers TRUE when all
// are erased.
BOOL EraseObject(AcDbObjectId id);
BOOL EraseObjects(const AcDbObjectIdArray& ids);

// Explodes a block reference: its block's entities, placed as the
// reference places them, are appended to the block that holds the
// reference (model space), and their ids to `ids`. The reference stays;
// callers erase it when they want. FALSE when it is no block reference or
// does not explode.
// Nested references among the parts keep their attributes.
BOOL explodeBlockRef(AcDbObjectId refId, AcDbObjectIdArray& ids);
// The insertion point; FALSE (point unchanged) when it is no block reference.
BOOL GetBlockRefPos(AcDbObjectId refId, AcGePoint3d& point);
// The name of the referenced block; empty when it is no block reference.
CString getBlockname(AcDbObjectId refId);
CString getBlockname(const AcDbBlockReference* pRef);
