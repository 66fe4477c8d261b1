#pragma once
// The framework's layer texts: display names and short codes of the layer
// parts it knows by key ("KOMPONENTE_SYMBOLE", "KOMPONENTE_SYMBOLE_LKRZ",
// "MEDIUM_VORLAUF", "GEWERK_HEIZUNG_LKRZ", ...), German source texts
// translated through the translation module "model3d". An unknown key
// gives the empty text.

#include "platform/mfc/CString.h"

class model3dLayers {
public:
    static CString GetDisplayString(const CString& key);
};
