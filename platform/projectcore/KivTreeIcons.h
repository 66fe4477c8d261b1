#pragma once
// Images of the element trees: every kind of element has two images side
// by side in the project core's tree image list (kivGetTreeImageList), its
// own and, right after it, the alternate one that an element with the
// alternate-icon flag shows while it is not selected.

enum class KivTreeIcon : int {
    Folder = 0,
    Building,
    Section,
    Storey,
    Unit,
    Room,
    Supply,
    Riser,
    Distributor,
    ProjectData,
    Restore,
    Radiator,
    Element,
    Count
};

// The index of the kind's own image (even; the alternate one follows).
constexpr int kivTreeIconIndex(KivTreeIcon icon) { return 2 * static_cast<int>(icon); }
// The own image of an element type.
int kivTreeIconIndex(int type);
constexpr int KivTreeImageCount = 2 * static_cast<int>(KivTreeIcon::Count);
