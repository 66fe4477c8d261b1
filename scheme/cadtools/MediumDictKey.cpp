/*
 * Resolves a layer name in two lookups, name to medium and medium to record; the caller's key is
 * written only when both succeed and the record's key is not empty.
 */
#include "scheme/cadtools/MediumDictKey.h"

#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/tvkFrameworkManager.h"

BOOL GetMediumDictKey(const CString& layerName, CString& key)
{
    const CString medium = tvkFrameworkManager::instance()->GetMediumOfLayerName(layerName);
    if (medium.IsEmpty()) return FALSE;
    tvkMedienManager* media = tvkMedienManager::instance();
    const AcDbObjectId record = media->getAtLayerkuerzel(medium);
    if (record.isNull()) return FALSE;
    const CString code = media->getDictkuerzel(record);
    if (code.IsEmpty()) return FALSE;
    key = code;
    return TRUE;
}
