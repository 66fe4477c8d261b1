// Selection by layer and type filter, model-space entities on layers, and
// erase. The host has no drawing editor: the selection service selects by
// filter ("_X") or crossing box ("_C"); a prompting selection selects
// nothing.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/ObjectAccess.h"
#include "cadadapter/SelectionFilter.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/DbSelection.h"
#include "platform/cadkit/EntityUtils.h"

namespace {

// Runs the selection service and hands back handle texts. A selection that
// finds nothing empties the caller's handles; a cancellation keeps them.
bool Select(const CString& mode, CStringArray& handles, const resbuf* filter, const CString& prompt)
{
    AcDbObjectIdArray ids;
    int result = RTERROR;
    if (!prompt.IsEmpty() && mode.IsEmpty()) {
        result = DbSsGet(CString(":$:?"), nullptr, nullptr, filter, ids);
    } else {
        result = DbSsGet(mode, nullptr, nullptr, filter, ids);
    }
    if (result == RTCAN) return false;
    handles.RemoveAll();
    for (int i = 0; i < ids.length(); ++i) handles.Add(Adapter::ToText(ids[i]));
    return handles.GetSize() > 0;
}

bool SelectFiltered(const CString& mode, CStringArray& handles, const CStringList& layers, const CStringList& types,
                    const CString& prompt)
{
    resbuf* filter = BuildSelectionFilter(layers, types);
    const bool found = Select(mode, handles, filter, prompt);
    acutRelRb(filter);
    return found;
}

} // namespace

bool CadWrapperImpl::SelectEntitiesFiltered(const CString& mode, CStringArray& handles, const CStringList& layerNames,
                                            const CStringList& typeNames, const CString& prompt)
{
    return SelectFiltered(mode, handles, layerNames, typeNames, prompt);
}

bool CadWrapperImpl::SelectEntitiesOnLayers(const CString& mode, CStringArray& handles, const CStringList& layerNames,
                                            const CString& prompt)
{
    return SelectFiltered(mode, handles, layerNames, CStringList(), prompt);
}

bool CadWrapperImpl::SelectEntities(const CString& mode, CStringArray& handles, const CString& prompt)
{
    return Select(mode, handles, nullptr, prompt);
}

bool CadWrapperImpl::GetModelSpaceEntities(const CStringList& layerNames, CStringArray& handles)
{
    if (layerNames.IsEmpty()) return false;
    handles.RemoveAll();
    AcDbDatabase* db = Adapter::WorkingDatabase();
    if (!db) return false;
    resbuf* filter = BuildSelectionFilter(layerNames, CStringList());
    AcDbObjectIdArray ids;
    const int result = DbSsGet(CString("_X"), nullptr, nullptr, filter, ids);
    acutRelRb(filter);
    if (result != RTNORM) return false;
    const AcDbObjectId modelSpace = db->modelSpaceId();
    for (int i = 0; i < ids.length(); ++i) {
        Adapter::Opened<AcDbEntity> entity(ids[i], AcDb::kForRead);
        if (entity && entity->ownerId() == modelSpace) handles.Add(Adapter::ToText(ids[i]));
    }
    return handles.GetSize() > 0;
}

bool CadWrapperImpl::EraseEntity(const CString& handle)
{
    const AcDbObjectId id = Adapter::ToId(handle);
    return !id.isNull() && EraseObject(id) != FALSE;
}
