#pragma once
// The main toolbar's buttons and their 20x20 images, registered as a toolbar
// resource for the frame to load. The images are drawn here (the support
// folder's toolbar bitmaps are not part of this program).

#include "platform/mfc/Types.h"

constexpr UINT MainToolBarResource = 0xE800;

// Registers the toolbar; the CAD buttons only with the CAD configuration.
void RegisterMainToolBar(bool withCad);
