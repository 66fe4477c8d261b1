#pragma once
// The layer framework of a drawing (the working database when none is
// given): layer names composed from their six parts by the drawing's layer
// mask (the text variable "MODB_LAYERMASKE" of the drawing, the default
// mask when it has none; see LayerNameMask.h), and decomposed again with
// the drawing's registers of storeys, trades, components and media telling
// which codes exist.

#include "platform/arx/AcDbObjectId.h"
#include "platform/model3d/LayerNameMask.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;
struct tvkEntPropsContainer;

class tvkFrameworkManager {
public:
    static tvkFrameworkManager* instance();
    // Names the linetype file that layers of the framework load their
    // linetypes from. FALSE for an empty name.
    static BOOL initialize(const CString& linetypeFile);

    LayerNameMask getLayerMask(AcDbDatabase* pDb = nullptr) const;
    int getMaxKeyLength(char16_t partLetter, AcDbDatabase* pDb = nullptr) const;
    BOOL isKeyInLayerMask(const CString& partLetter, AcDbDatabase* pDb = nullptr) const;

    // The parts are layer codes; with asPattern an empty part means any.
    CString composeLayername(const CString& storey, const CString& section, const CString& trade,
                             const CString& plant, const CString& component, const CString& medium, bool asPattern,
                             AcDbDatabase* pDb = nullptr) const;
    // FALSE (parts emptied) when the name does not have the mask's shape.
    BOOL deComposeLayername(const CString& name, CString& storey, CString& section, CString& trade, CString& plant,
                            CString& component, CString& medium, AcDbDatabase* pDb = nullptr) const;
    BOOL deComposeLayername(const CString& name, LayerNameMask::Parts& parts, AcDbDatabase* pDb = nullptr) const;

    // The name from part records (null ids leave their part empty). The
    // colour flag is the callers' and does not change the name.
    CString getLayername(AcDbObjectId storey, AcDbObjectId section, AcDbObjectId trade, AcDbObjectId plant,
                         AcDbObjectId component, AcDbObjectId medium, bool colourFlag = true,
                         bool asPattern = false) const;
    // With a positive colour flag a missing layer of that name is made
    // first, with the look of its medium's or component's record
    // (FrameworkLayerLook.h); an existing one stays as it is.
    CString getLayername(AcDbObjectId storey, AcDbObjectId trade, AcDbObjectId component, AcDbObjectId medium,
                         int colourFlag) const;

    // Appends the drawing's layers that fit the pattern; their number.
    int getAllMatchingLayers(const CString& pattern, AcDbObjectIdArray& ids, AcDbDatabase* pDb = nullptr) const;
    // The properties for a companion of the entity in another component: its
    // framework layer with the component part replaced by the component's
    // short code (`componentCode` is its dictionary code), that layer's id
    // when it exists, colour and line weight by layer. FALSE, props
    // unchanged, when the entity does not open, its layer is no framework
    // name or the component is not registered.
    BOOL getEntityPropsFor(AcDbObjectId entityId, const CString& componentCode, tvkEntPropsContainer& props) const;
    // The part records of a framework layer name, in the order of
    // getLayername; null where a part is empty or no register knows it
    // (building sections and plants have none). FALSE, all null, when the
    // name is no framework name.
    BOOL getObjectIds(const CString& layerName, AcDbObjectId& storey, AcDbObjectId& section, AcDbObjectId& trade,
                      AcDbObjectId& plant, AcDbObjectId& component, AcDbObjectId& medium,
                      AcDbDatabase* pDb = nullptr) const;
    // The medium code in a layer name; empty when it has none.
    CString GetMediumOfLayerName(const CString& layerName, AcDbDatabase* pDb = nullptr) const;

private:
    LayerNameMask::PartCheck partCheck(AcDbDatabase* db) const;
};
