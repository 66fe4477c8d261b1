#pragma once
// The sort rank of a calculation module: lower ranks come first among the
// workbench's module buttons and the module tabs. The beta code
// "OLD_MODULE_SORT" selects the older order.

#include "platform/mfc/Types.h"

int GetModuleSortRank(UINT moduleId);
