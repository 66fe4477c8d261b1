#pragma once
// Layers of a drawing (the working database when none is given), by name.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;

class tvkLayerUtil {
public:
    // Flags of addLayer and modifyLayer.
    enum Flags { kFrozen = 1, kOff = 2, kLocked = 4, kNotPlotted = 8 };

    // The layer of that name. A missing one is made for colours 1 to 256
    // (256, by layer, means nothing for a layer itself: it gets 7, as do
    // colours outside 1 to 257); colour 257 only looks it up. Null for an
    // invalid name, a missing layer with 257, or no drawing.
    static AcDbObjectId getLayerId(const CString& name, int colour = 7, AcDbDatabase* pDb = nullptr);
    // Empty when the id is no layer.
    static CString getLayername(AcDbObjectId layerId);

    // Makes the layer (or changes the one of that name) with colour index,
    // lineweight (-3 the default) and flags; the linetype stays Continuous
    // for a new layer. Layers keep no description here; it is accepted for
    // the callers. The layer's id, null on failure.
    static AcDbObjectId addLayer(const CString& name, const CString& description, int lineWeight, int colour,
                                 int flags = 0, AcDbDatabase* pDb = nullptr);
    // Changes an existing layer; false when there is none.
    static bool modifyLayer(const CString& name, const CString& description, int lineWeight, int colour,
                            int flags = 0, AcDbDatabase* pDb = nullptr);

    // Puts the entity on the layer; false when either cannot be opened.
    static bool setLayerId(AcDbObjectId entityId, AcDbObjectId layerId);
    static bool setLayername(AcDbObjectId entityId, const CString& layerName);

    // Thaws the layer and turns it on; false when it cannot be opened.
    static bool ensureLayerVisibility(AcDbObjectId layerId);
    static bool ensureLayerVisibility(const CString& name, AcDbDatabase* pDb = nullptr);
};
