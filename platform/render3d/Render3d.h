#pragma once
// The 3D view's library, whose grid controls the program's start equips.
// Nothing here draws 3D grids, so there is no grid to equip: the call does
// nothing.

namespace render3d {

// Every grid control gets its copy-options button.
void EnableGridCopyOptions();

} // namespace render3d
