#pragma once
// The dictionary key of the medium a framework layer name carries.

#include "platform/mfc/CString.h"

// FALSE when the layer name has no medium part or the drawing has no
// medium record of it.
BOOL GetMediumDictKey(const CString& layerName, CString& key);
