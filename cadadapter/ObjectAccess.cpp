/*
 * Translates between handle texts and object ids, and answers small questions about drawing
 * objects. Objects are opened through Opened, so they close again on each return.
 */
#include "cadadapter/ObjectAccess.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/model3d/ConnectedObjects.h"

#include <memory>

namespace Adapter {

AcDbDatabase* WorkingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId ToId(const CString& handle)
{
    if (handle.IsEmpty() || handle == "0") return AcDbObjectId::kNull;
    return objIdFromHandleString(handle, nullptr, nullptr, false);
}

CString ToText(AcDbObjectId id) { return handleStringFromObjId(id); }

AcDbObjectIdArray AttributeIds(const CString& handle)
{
    AcDbObjectIdArray ids;
    Opened<AcDbBlockReference> ref(handle, AcDb::kForRead);
    if (!ref) return ids;
    // The iterator is owned by the caller, hence the unique_ptr. Only ids are collected and no
    // attribute is opened, so the list stays usable after the block reference closes.
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) ids.append(it->objectId());
    return ids;
}

bool IsConnectedObject(const AcDbEntity* entity) { return tvkDbConnectedObject::cast(entity) != nullptr; }

} // namespace Adapter
