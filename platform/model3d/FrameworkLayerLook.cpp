/*
 * Works out the look of a layer from its part records and makes the layer when the drawing lacks
 * it. OfRecords reads the medium's record, or the component's as a fallback, into a look that
 * starts with usable defaults; Ensure then applies that look to a new layer only. The linetype is
 * set in a separate step after the layer is made, so a linetype that cannot be found still leaves
 * a usable layer.
 */
#include "platform/model3d/FrameworkLayerLook.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/basekit/CLogger.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

namespace FrameworkLayerLook {
namespace {

// Takes what the record says; FALSE when the record cannot be read.
bool take(tvkLayerPartsBaseRecord& record, AcDbObjectId id, tLook& look)
{
    if (id.isNull() || record.open(id, AcDb::kForRead) != Acad::eOk) return false;
    // Values outside the range leave the look as it was: a record with colour 256 and lineweight
    // -1 keeps colour 7 and lineweight -3.
    if (record.getColorIndex() >= 1 && record.getColorIndex() <= 255) look.colour = record.getColorIndex();
    // -1 (by layer) means nothing for a layer itself.
    if (record.getLineWeight() >= 0 || record.getLineWeight() == -3) look.lineWeight = record.getLineWeight();
    look.linetype = record.getLinetype();
    record.close();
    return true;
}

bool isContinuous(const CString& linetype)
{
    return linetype.IsEmpty() || linetype.CompareNoCase(CString(u"Continuous")) == 0;
}

} // namespace

tLook OfRecords(AcDbObjectId component, AcDbObjectId medium)
{
    tLook look;
    const bool noMedium = medium.isNull() || tvkMedienManager::instance()->getDictkuerzel(medium) == "$OHNE$";
    tvkMediumRecord mediumRecord;
    // A medium record that can be read decides alone; the component is not asked even for values
    // the medium leaves open.
    if (!noMedium && take(mediumRecord, medium, look)) return look;
    tvkKomponenteRecord componentRecord;
    // The result is ignored on purpose of the defaults: without a readable component the look
    // stays at colour 7, lineweight -3 and no linetype.
    take(componentRecord, component, look);
    return look;
}

AcDbObjectId Ensure(const CString& name, const tLook& look, AcDbDatabase* db)
{
    if (!db || name.IsEmpty()) return AcDbObjectId::kNull;
    const AcDbObjectId existing = tvkLayerUtil::getLayerId(name, 257, db);
    if (!existing.isNull()) return existing;
    // The layer is added with an empty linetype name, and an empty or "Continuous" linetype needs
    // no further step.
    const AcDbObjectId layerId = tvkLayerUtil::addLayer(name, CString(), look.lineWeight, look.colour, 0, db);
    if (layerId.isNull() || isContinuous(look.linetype)) return layerId;
    const AcDbObjectId linetypeId = tvkLineTypeUtil::getTypeId(look.linetype, db, true);
    if (linetypeId.isNull()) {
        CLogger::Write(CString(u"Layer"), CString(u"Der Linientyp „") + look.linetype + u"“ des Layers „" + name +
                                               u"“ fehlt in der Linientypdatei; der Layer wird durchgezogen gezeichnet.");
        return layerId;
    }
    AcDbLayerTableRecord* layer = nullptr;
    // If the layer cannot be opened for write, its id is still returned and only the linetype is
    // left unset.
    if (acdbOpenObject(layer, layerId, AcDb::kForWrite) == Acad::eOk) {
        layer->setLinetypeObjectId(linetypeId);
        layer->close();
    }
    return layerId;
}

} // namespace FrameworkLayerLook
