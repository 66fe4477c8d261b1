#pragma once
// Window-free steps the generator's context menus and drops share: presets
// of new radiators and floor-heating manifolds, placing a symbol in a slot,
// and whether a strang may be removed.

#include "scheme/model/SgSymbol.h"

class CSgFiler;

// The target takes the source's content and keeps its own slot key.
BOOL PlaceSymbol(const SG::tSymbol& source, SG::tSymbol& target);
// Only for a symbol without property block: a radiator record from the
// radiator drawing variables.
void InitRadiatorDefaults(SG::tSymbol& symbol);
// Only for a symbol without property block: a manifold record preset as
// from a distributor with 8 circuits.
void InitManifoldDefaults(SG::tSymbol& symbol);
// TRUE for every net but heating. A heating strang stays while the heating
// export object reports distributors for it or a symbol on it is linked to
// a project element.
BOOL CanRemoveStrang(const CSgFiler& scheme, int strang);
