/*
 * Maps element types to image positions in the tree's image list, with related types sharing one
 * picture.
 */
#include "platform/projectcore/KivTreeIcons.h"

#include "platform/projectcore/ProElementTypes.h"

int kivTreeIconIndex(int type)
{
    switch (type) {
    case PRO_GEBAEUDE_ROOT:
    case PRO_STAMMDATEN_ROOT:
    case PRO_BAUTEIL_ROOT:
    // Passing a KivTreeIcon picks the constexpr overload, so this is no recursion; a scoped enum
    // does not convert to int.
    case PRO_STRANG_ROOT: return kivTreeIconIndex(KivTreeIcon::Folder);
    // Building has the value 1, so its own image is 2 and its alternate 3.
    case PRO_GEBAEUDE: return kivTreeIconIndex(KivTreeIcon::Building);
    case PRO_BAUABSCHNITT: return kivTreeIconIndex(KivTreeIcon::Section);
    case PRO_GESCHOSS: return kivTreeIconIndex(KivTreeIcon::Storey);
    case PRO_WOHNUNG: return kivTreeIconIndex(KivTreeIcon::Unit);
    case PRO_RAUM: return kivTreeIconIndex(KivTreeIcon::Room);
    case PRO_KESSEL: return kivTreeIconIndex(KivTreeIcon::Supply);
    case PRO_STRANG:
    case PRO_STRANG_TW:
    case PRO_STRANG_GAS:
    case PRO_STRANG_AW:
    case PRO_STRANG_REF: return kivTreeIconIndex(KivTreeIcon::Riser);
    case PRO_VERTEILER: return kivTreeIconIndex(KivTreeIcon::Distributor);
    case PRO_PROJDATEN_ROOT: return kivTreeIconIndex(KivTreeIcon::ProjectData);
    case PRO_AUTOSAVE:
    case PRO_AUTOSAVE_ROOT: return kivTreeIconIndex(KivTreeIcon::Restore);
    case PRO_HEIZKOERPER: return kivTreeIconIndex(KivTreeIcon::Radiator);
    // Types without a picture of their own get Element, value 12: image 24 with alternate 25, the
    // last of the 26 images.
    default: return kivTreeIconIndex(KivTreeIcon::Element);
    }
}
