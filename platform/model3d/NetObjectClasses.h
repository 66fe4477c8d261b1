#pragma once
// The element classes of the 3D net, each a connected object under its own
// DXF name, which the classification of net elements reads:
//   tvkDbRohr "tvkDbRohr" (straight pipe)     tvkDbFlexRohr "tvkDbFlexRohr"
//   tvkDbBogen "tvkDbBogen" (bend)             tvkDbTStueck "tvkDbTStueck" (tee)
//   tvkDbUebergang "TVKDBUEBERGANG"            tvkDbFlansch "TVKDBFlansch"
//   tvkDbEndbauteil "TVKDBENDBAUTEIL"          tvkDbPipeArea "TVKDBPIPEAREA"
//   tvkDbDuct "TVKDBDUCT"                      tvkDbVariant "TVKDBVARIANT"
// (the net component, "TVKDBNETCOMPONENT", is in ConnectedObjects.h).
// They add no fields; nothing here draws them, files keep them.
// tvkBauteilKlassifizierung answers an object's own seven type texts.

#include "platform/model3d/ConnectedObjects.h"

#define TVK_NET_ELEMENT_CLASS(NAME)                                                                                    \
    class NAME : public tvkDbConnectedObject {                                                                          \
    public:                                                                                                            \
        ACRX_DECLARE_MEMBERS(NAME);                                                                                    \
        NAME() = default;                                                                                              \
    };

TVK_NET_ELEMENT_CLASS(tvkDbRohr)
TVK_NET_ELEMENT_CLASS(tvkDbFlexRohr)
TVK_NET_ELEMENT_CLASS(tvkDbBogen)
TVK_NET_ELEMENT_CLASS(tvkDbTStueck)
TVK_NET_ELEMENT_CLASS(tvkDbUebergang)
TVK_NET_ELEMENT_CLASS(tvkDbFlansch)
TVK_NET_ELEMENT_CLASS(tvkDbEndbauteil)
TVK_NET_ELEMENT_CLASS(tvkDbPipeArea)
TVK_NET_ELEMENT_CLASS(tvkDbDuct)
TVK_NET_ELEMENT_CLASS(tvkDbVariant)

#undef TVK_NET_ELEMENT_CLASS

class tvkBauteilKlassifizierung {
public:
    // The object's seven type texts; false (texts emptied) for an entity
    // that is no connected object.
    static bool getTypeInfoFromEnt(const AcDbEntity* entity, CString texts[7]);
};
