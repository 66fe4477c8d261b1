/*
 * Registers the net element classes with the runtime under their DXF names and reads type texts
 * from connected objects.
 */
#include "platform/model3d/NetObjectClasses.h"

#include "platform/arx/AcRxClass.h"

#define TVK_NET_ELEMENT_MEMBERS(NAME, DXF)                                                                             \
    ACRX_DXF_DEFINE_MEMBERS(NAME, tvkDbConnectedObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DXF, TORVEK)

// The second argument is the DXF name, whose spelling is separate from the class name; stored
// objects are matched by it, so its mixed case must stay.
TVK_NET_ELEMENT_MEMBERS(tvkDbRohr, tvkDbRohr)
TVK_NET_ELEMENT_MEMBERS(tvkDbFlexRohr, tvkDbFlexRohr)
TVK_NET_ELEMENT_MEMBERS(tvkDbBogen, tvkDbBogen)
TVK_NET_ELEMENT_MEMBERS(tvkDbTStueck, tvkDbTStueck)
TVK_NET_ELEMENT_MEMBERS(tvkDbUebergang, TVKDBUEBERGANG)
TVK_NET_ELEMENT_MEMBERS(tvkDbFlansch, TVKDBFlansch)
TVK_NET_ELEMENT_MEMBERS(tvkDbEndbauteil, TVKDBENDBAUTEIL)
TVK_NET_ELEMENT_MEMBERS(tvkDbPipeArea, TVKDBPIPEAREA)
TVK_NET_ELEMENT_MEMBERS(tvkDbDuct, TVKDBDUCT)
TVK_NET_ELEMENT_MEMBERS(tvkDbVariant, TVKDBVARIANT)

bool tvkBauteilKlassifizierung::getTypeInfoFromEnt(const AcDbEntity* entity, CString texts[7])
{
    const tvkDbConnectedObject* object = tvkDbConnectedObject::cast(entity);
    // All seven slots are written either way, so no text of an earlier call survives.
    for (int i = 0; i < 7; ++i) texts[i] = object ? object->getTypeText(i) : CString();
    return object != nullptr;
}
