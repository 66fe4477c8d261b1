#pragma once
// Previews: the primitives of a block or preview shape in the palette's
// slide form, fitted into the unit square with their proportions kept and
// a 5 % margin.

#include "tools/symlibgen/Shapes.h"

class SlideFile;

namespace symlib {

constexpr double kSlideMargin = 0.05;

// FALSE with `why` when there is nothing to show.
bool PrimsToSlide(const std::vector<Prim>& prims, SlideFile& slide, QString& why);

} // namespace symlib
