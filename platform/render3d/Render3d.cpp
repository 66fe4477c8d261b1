/*
 * Supplies the grid hook as an empty body that takes and returns nothing.
 */
#include "platform/render3d/Render3d.h"

namespace render3d {

void EnableGridCopyOptions() {}

} // namespace render3d
