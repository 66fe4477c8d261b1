// The framework's properties for an entity's companions, and the part
// records behind a layer name.
#include "platform/model3d/tvkFrameworkManager.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/tvkEntPropsContainer.h"

namespace {

// An empty code stands for an unused part and gives the null id without asking the register.
AcDbObjectId recordOf(const tvkBaseLayerPartManager* manager, const CString& shortCode, AcDbDatabase* db)
{
    return shortCode.IsEmpty() ? AcDbObjectId::kNull : manager->getAtLayerkuerzel(shortCode, db);
}

} // namespace

// Fills props only after every check has passed, which is what keeps them unchanged on FALSE.
// lineTypeId is left alone even on success.
BOOL tvkFrameworkManager::getEntityPropsFor(AcDbObjectId entityId, const CString& componentCode,
                                           tvkEntPropsContainer& props) const
{
    AcDbEntity* entity = nullptr;
    if (entityId.isNull() || acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk) return FALSE;
    ACHAR* layerName = entity->layer(); // a copy the caller frees
    const CString layer(layerName);
    acutDelString(layerName);
    AcDbDatabase* db = entity->database();
    // Closed as soon as its layer name and database are taken out; the lookups below need only
    // those two.
    entity->close();

    LayerNameMask::Parts parts;
    if (!deComposeLayername(layer, parts, db)) return FALSE;
    const AcDbObjectId component = tvkKomponentenManager::instance()->getAtDictkuerzel(componentCode, db);
    if (component.isNull()) return FALSE;
    // Two codes are in play: the dictionary code finds the record, and the record's own layer code
    // goes into the name. The other five parts stay as the entity's layer had them.
    parts[LayerNameMask::kComponent] = tvkKomponentenManager::instance()->getLayerkuerzel(component);
    props.layerName = getLayerMask(db).compose(parts, false);
    props.layerId = tvkLayerUtil::getLayerId(props.layerName, 257, db);
    props.colorIndex = 256;
    props.lineWeight = AcDb::kLnWtByLayer;
    return TRUE;
}

// Clears all six ids before anything can fail, so the caller never sees old values. Only four
// parts are looked up; section and plant stay null on success too.
BOOL tvkFrameworkManager::getObjectIds(const CString& layerName, AcDbObjectId& storey, AcDbObjectId& section,
                                      AcDbObjectId& trade, AcDbObjectId& plant, AcDbObjectId& component,
                                      AcDbObjectId& medium, AcDbDatabase* pDb) const
{
    storey = section = trade = plant = component = medium = AcDbObjectId::kNull;
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    LayerNameMask::Parts parts;
    if (!db || !deComposeLayername(layerName, parts, db)) return FALSE;
    storey = recordOf(tvkGeschossManager::instance(), parts[LayerNameMask::kStorey], db);
    trade = recordOf(tvkGewerkeManager::instance(), parts[LayerNameMask::kTrade], db);
    component = recordOf(tvkKomponentenManager::instance(), parts[LayerNameMask::kComponent], db);
    medium = recordOf(tvkMedienManager::instance(), parts[LayerNameMask::kMedium], db);
    return TRUE;
}
