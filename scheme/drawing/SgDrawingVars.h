#pragma once
// The variable store the drawing reads and writes: the module's store when
// the application object made one, else a store of the drawing's own on the
// working database (tests, and runs before the module started).

#include "platform/cadkit/TORVEKVARS.h"

TORVEKVARS& DrawingVars();
