#pragma once
// The module's scheme toolbar: the commands of the net's row of the net
// table (draw, calculate, save, delete, export and, in the two sanitary
// nets, import the other net's scheme) with their images from the support
// folder's "SchemeToolbar.bmp", localised for the edition's version name.
// The buttons are added hidden; the scheme view shows them while it shows.

#include "platform/mfc/win/WinDef.h"

class CImageList;

namespace NetModules {

// The toolbar commands' texts (status-bar prompt and tooltip) as string
// resources of the module; adding the buttons registers them.
void RegisterSchemeCommandTexts(HINSTANCE module);

// Loads the strip and adds the net's buttons (kivAddButton). A strip that
// is missing, too large, misshapen or short of the row's images adds no
// button and a line to the log; the module works on without them. Answers
// whether the buttons were added.
bool AddSchemeToolbarButtons();
// The images the buttons were added with; null when they were not.
const CImageList* SchemeToolbarImages();

} // namespace NetModules
