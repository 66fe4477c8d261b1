#pragma once
// The dialog templates of the workbench's form views, defined in code and
// registered with the program's resources under the program's module, so a
// module's own template of the same id (current resource module) still wins
// inside that module's scope.

#include "platform/mfc/Types.h"

namespace ViewTemplates {

inline constexpr UINT IDD_EMPTY_FORM = 4037;   // overview and empty view: no controls
inline constexpr UINT IDD_PROJEKT_FORM = 4028; // project data

// Registers both templates once; later calls do nothing.
void Register();

} // namespace ViewTemplates
