/*
 * Finds, creates and changes the layers of a drawing and moves entities onto them. Names are first
 * resolved to ids by a lookup that opens the layer table for reading; a record is created only
 * when that finds nothing usable. Whatever a function opens it closes again before returning,
 * because an object left open for write blocks later opens.
 */
#include "platform/cadkit/tvkLayerUtil.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLayerTable.h"

namespace {

AcDbDatabase* drawing(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// Gives the null id for a missing drawing, an empty name or an unknown layer alike, so callers can
// pass the result on and test it in one place.
AcDbObjectId findLayer(AcDbDatabase* db, const CString& name)
{
    AcDbLayerTable* table = nullptr;
    if (!db || name.IsEmpty() || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name.GetString(), id) != Acad::eOk) id.setNull();
    table->close();
    return id;
}

// Limits the index to the colours a layer can have: 5 stays 5, while 0, 256 and 300 become 7.
int layerColour(int colour) { return colour >= 1 && colour <= 255 ? colour : 7; }

void applyProperties(AcDbLayerTableRecord* layer, int lineWeight, int colour, int flags)
{
    AcCmColor c;
    c.setColorIndex(static_cast<Adesk::UInt16>(layerColour(colour)));
    layer->setColor(c);
    layer->setLineWeight(static_cast<AcDb::LineWeight>(lineWeight));
    // Each state is set either way, not just switched on: flags 5 freezes and locks the layer but
    // also turns it on and makes it plottable, and flags 0 undoes all four.
    layer->setIsFrozen((flags & tvkLayerUtil::kFrozen) != 0);
    layer->setIsOff((flags & tvkLayerUtil::kOff) != 0);
    layer->setIsLocked((flags & tvkLayerUtil::kLocked) != 0);
    layer->setIsPlottable((flags & tvkLayerUtil::kNotPlotted) == 0);
}

// A new layer with Continuous; null when the name is refused.
AcDbObjectId makeLayer(AcDbDatabase* db, const CString& name, int lineWeight, int colour, int flags)
{
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    auto* layer = new AcDbLayerTableRecord;
    AcDbObjectId id;
    // The record belongs to this function until the table accepts it, so the failure paths before
    // that delete it. After a successful add the database owns it, and it may only be closed.
    if (layer->setName(name.GetString()) != Acad::eOk) {
        delete layer;
        table->close();
        return AcDbObjectId::kNull;
    }
    applyProperties(layer, lineWeight, colour, flags);
    layer->setLinetypeObjectId(db->continuousLinetype());
    if (table->add(id, layer) != Acad::eOk) {
        delete layer;
        table->close();
        return AcDbObjectId::kNull;
    }
    layer->close();
    table->close();
    return id;
}

} // namespace

AcDbObjectId tvkLayerUtil::getLayerId(const CString& name, int colour, AcDbDatabase* pDb)
{
    AcDbDatabase* db = drawing(pDb);
    if (!db) return AcDbObjectId::kNull;
    const AcDbObjectId id = findLayer(db, name);
    // Colour 257 ends here with the null id when the layer is missing, so a pure lookup never
    // changes the drawing.
    if (!id.isNull() || colour == 257 || name.IsEmpty()) return id;
    return makeLayer(db, name, AcDb::kLnWtByLwDefault, colour, 0);
}

CString tvkLayerUtil::getLayername(AcDbObjectId layerId)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return CString();
    const CString name(layer->name());
    layer->close();
    return name;
}

AcDbObjectId tvkLayerUtil::addLayer(const CString& name, const CString& description, int lineWeight, int colour,
                                    int flags, AcDbDatabase* pDb)
{
    AcDbDatabase* db = drawing(pDb);
    if (!db || name.IsEmpty()) return AcDbObjectId::kNull;
    // An existing layer is changed in place and keeps its id, so entities on it stay valid.
    // modifyLayer reports only success, hence the second lookup for the id.
    if (modifyLayer(name, description, lineWeight, colour, flags, db)) return findLayer(db, name);
    return makeLayer(db, name, lineWeight, colour, flags);
}

bool tvkLayerUtil::modifyLayer(const CString& name, const CString&, int lineWeight, int colour, int flags,
                               AcDbDatabase* pDb)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, findLayer(drawing(pDb), name), AcDb::kForWrite) != Acad::eOk) return false;
    applyProperties(layer, lineWeight, colour, flags);
    layer->close();
    return true;
}

bool tvkLayerUtil::setLayerId(AcDbObjectId entityId, AcDbObjectId layerId)
{
    AcDbEntity* entity = nullptr;
    // The layer id is tested before the entity is opened, so this early return leaves nothing
    // open.
    if (layerId.isNull() || acdbOpenObject(entity, entityId, AcDb::kForWrite) != Acad::eOk) return false;
    const bool ok = entity->setLayer(layerId) == Acad::eOk;
    entity->close();
    return ok;
}

bool tvkLayerUtil::setLayername(AcDbObjectId entityId, const CString& layerName)
{
    // The name is looked up in the entity's own drawing, not the working one, since a layer id is
    // valid only within its database. An unknown name gives the null id and so false.
    return setLayerId(entityId, findLayer(entityId.database(), layerName));
}

bool tvkLayerUtil::ensureLayerVisibility(AcDbObjectId layerId)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForWrite) != Acad::eOk) return false;
    // Frozen and off are separate states, and either one hides the layer, so both are cleared; a
    // lock is left as it is.
    layer->setIsFrozen(false);
    layer->setIsOff(false);
    layer->close();
    return true;
}

bool tvkLayerUtil::ensureLayerVisibility(const CString& name, AcDbDatabase* pDb)
{
    return ensureLayerVisibility(findLayer(drawing(pDb), name));
}
