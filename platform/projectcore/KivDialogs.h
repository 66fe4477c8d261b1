#pragma once
// Dialogs of the project core that the program opens. The project core
// here has none of its own windows: each answers FALSE (nothing was
// changed), so that a caller reloads nothing.

#include "platform/mfc/Types.h"

// The building data of the project (heights, location); `create` for a new building.
BOOL kivDialogGebaeudeDaten(bool create);
