#pragma once
// The pipe-network library's layer-part texts by key: "KOMPONENTE_TEXTE",
// "KOMPONENTE_ZEICHNEN", "KOMPONENTE_FORMATE" give the display names, their
// "_LKRZ" forms the short codes that layer names carry. German source texts
// translated through the translation module "netkit"; an unknown key gives
// the empty text.

#include "platform/mfc/CString.h"

class LayerPartDefines {
public:
    static CString GetDisplayString(const CString& key);
};
