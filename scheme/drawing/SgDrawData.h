#pragma once
// The kinds of draw data a drawn symbol carries while its scheme is drawn:
// what its drawing produced and what later passes need of it.

#include "scheme/model/SgSymbolDrawData.h"

namespace SgDraw {

// A valve or other armature on a pipe: its state per pipe run.
class tArmature : public SG::tSymbolDrawData {
public:
    ~tArmature() override = default;
};

} // namespace SgDraw
