#pragma once
// The layer framework's services on the working database: registering the
// layer parts a drawing uses, and the layer of a trade, component and
// medium (given by their dictionary codes; a code the drawing has no record
// of leaves its part empty). The storey is the storey manager's active
// selection. A layer without trade and medium ("@FORMAT", the drawing
// sheet) carries the component alone, without a storey either.
//
// A new layer takes colour, lineweight and linetype from the medium's
// record, else from the component's (colour 7 and the default lineweight
// when neither says); the linetype is loaded from the framework's linetype
// file when the drawing lacks it.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

namespace FrameworkHelpers {

// The layer's id; with create FALSE only an existing layer. Null when the
// name would be empty or there is no working database.
AcDbObjectId GetLayerId(const char16_t* trade, const char16_t* component, const char16_t* medium, BOOL create);
// The same in the given storey (a storey record's id); the active storey
// when it is null.
AcDbObjectId GetLayerIdInStorey(AcDbObjectId storey, const char16_t* trade, const char16_t* component,
                                const char16_t* medium, BOOL create);
// The layer's name (nothing is made; `create` is the callers' and unused).
CString GetLayerNameFor(const char16_t* trade, const char16_t* component, const char16_t* medium, BOOL create);

// Register a layer part in the drawing; a part that is registered already
// keeps its record. The record's id, null on failure.
AcDbObjectId appendGewerk(const CString& displayName, const CString& code, const CString& shortName,
                          const CString& layerStandard);
AcDbObjectId appendKomponente(const CString& displayName, const CString& code, const CString& shortName, int colour,
                              int lineWeight);
AcDbObjectId appendMedium(const CString& displayName, const CString& code, const CString& shortName, int colour,
                          int lineWeight, const CString& linetype);

// One part (LayerNameMask::Part, 0 the storey) of a layer name; empty when
// the name has none or is no framework name.
CString DecomposeLayerPart(const CString& layerName, int part);

// Whether the drawing's layers are managed by the framework: the drawing
// variable "LAYERVERWALTUNG" is not 0.
BOOL IsLayerMgrActive();

} // namespace FrameworkHelpers
